// TextField: a one-line text input. Touching it attaches the keyboard; typed
// text arrives through insertText and deleteBackward (the headless driver
// calls them, a window backend feeds them from its keyboard). The text never
// exceeds the maximum length, counted in characters (UTF-8 code points), when
// that limit is on. The event listener hears attach, detach, insert and
// delete; setString is silent.
// Depends on: engine/ui/Widget, engine/ui/Utf8.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

enum class TextFieldEventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };

class TextField : public Widget {
public:
    using EventListener = std::function<void(Node* sender, TextFieldEventType type)>;

    TextField();
    static std::unique_ptr<TextField> create(const std::string& placeholder = "",
                                             const std::string& font = "", float fontSize = 20.0f);

    std::string_view getTypeName() const override { return "TextField"; }

    // Cut to the maximum length when that limit is on.
    void setString(std::string text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(std::string text) { _placeholder = std::move(text); }
    const std::string& getPlaceHolder() const { return _placeholder; }
    // What a label would show: the text, or the placeholder while it is empty.
    const std::string& getDisplayedString() const { return _text.empty() ? _placeholder : _text; }

    void setFontName(std::string font) { _font = std::move(font); }
    const std::string& getFontName() const { return _font; }
    void setFontSize(float size) {
        if (size > 0.0f) _fontSize = size;
    }
    float getFontSize() const { return _fontSize; }
    void setTextColor(Color4B color) { _textColor = color; }
    Color4B getTextColor() const { return _textColor; }

    // A length of 0 or less turns the limit off.
    void setMaxLengthEnabled(bool enabled) {
        _maxLengthEnabled = enabled;
        applyLimit();
    }
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length) {
        _maxLength = length;
        applyLimit();
    }
    int getMaxLength() const { return _maxLength; }

    void addEventListener(EventListener listener) { _listener = std::move(listener); }

    bool isAttachedWithIME() const { return _attached; }
    void attachWithIME();
    void detachWithIME();
    // Appends as much of `text` as the limit allows; fires INSERT_TEXT when
    // anything was added. Ignored while detached.
    void insertText(const std::string& text);
    // Removes the last character; fires DELETE_BACKWARD when one was removed.
    void deleteBackward();

    // Text an input method is still composing (Korean syllables, Japanese
    // kana before conversion): shown after the text, not part of it yet.
    void setCompositionText(std::string text) { _composition = std::move(text); }
    const std::string& getCompositionText() const { return _composition; }

    // The field the keyboard is attached to, or null (one at a time: attaching
    // another field detaches this one).
    static TextField* getAttachedField();

    ~TextField() override;
    void draw(DrawContext& context) const override;

protected:
    void onTouch(TouchEventType type, Vec2 worldPoint) override;

private:
    void applyLimit();
    void notify(TextFieldEventType type);

    std::string _text;
    std::string _placeholder;
    std::string _font;
    float _fontSize = 20.0f;
    Color4B _textColor;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _attached = false;
    std::string _composition;
    mutable std::string _shown;  // text + composition, rebuilt when drawn
    EventListener _listener;
};

}  // namespace eng
