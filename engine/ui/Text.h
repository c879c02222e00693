// Text: a label drawn with a TrueType font: string, font path, font size,
// text colour and an optional outline. Headless, its content size is an
// estimate from the font size and the longest line until a size is set
// explicitly, so a touchable label still has an area.
// Depends on: engine/ui/Widget.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Widget.h"

namespace eng {

class Text : public Widget {
public:
    Text();
    static std::unique_ptr<Text> create(const std::string& text = "", const std::string& font = "",
                                        float fontSize = 20.0f);

    std::string_view getTypeName() const override { return "Text"; }

    // Copied into the label's own buffer, which is kept: a label whose text changes
    // often stops allocating once the buffer has held its longest text.
    void setString(std::string_view text);
    const std::string& getString() const { return _text; }
    void setFontName(std::string font) { _font = std::move(font); }
    const std::string& getFontName() const { return _font; }
    // Sizes at or below zero are refused (kept as they were).
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    void setTextColor(Color4B color) { _textColor = color; }
    Color4B getTextColor() const { return _textColor; }

    // Outline size 0 (or less) turns the outline off.
    void enableOutline(Color4B color, int size);
    void disableOutline() { _outlineSize = 0; }
    bool isOutlineEnabled() const { return _outlineSize > 0; }
    Color4B getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineSize; }

    void draw(DrawContext& context) const override;

private:
    void updateEstimatedSize();

    std::string _text;
    std::string _font;
    float _fontSize = 20.0f;
    Color4B _textColor;
    Color4B _outlineColor{0, 0, 0, 255};
    int _outlineSize = 0;
};

}  // namespace eng
