// Text: a label drawn with a TrueType font: string, font path, font size,
// text colour and an optional outline. Without a size of its own its content
// size is the text's, measured with the font's metrics; given a size (a box)
// it keeps its text inside: lines wrap at the box width and, where they still
// do not fit, the text is drawn smaller down to a floor size (TextWrap).
// Depends on: engine/ui/Widget, engine/ui/TextWrap, engine/ui/FontMetrics.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/TextWrap.h"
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
    void setFontName(std::string font);
    const std::string& getFontName() const { return _font; }
    // Sizes at or below zero are refused (kept as they were).
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // The smallest size the text shrinks to in its box (default: fitFloorSize
    // of the font size). Sizes at or below zero go back to the default.
    void setMinFontSize(float size);
    float getMinFontSize() const;
    bool hasMinFontSize() const { return _minFontSize > 0.0f; }

    void setTextColor(Color4B color) { _textColor = color; }
    Color4B getTextColor() const { return _textColor; }

    // Outline size 0 (or less) turns the outline off.
    void enableOutline(Color4B color, int size);
    void disableOutline() { _outlineSize = 0; }
    bool isOutlineEnabled() const { return _outlineSize > 0; }
    Color4B getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineSize; }

    // How the text is laid out in the box (a label without a box: at its
    // own lines and size). Recomputed when the text, font, size or box change.
    const FittedText& getLayout() const;
    // The lines as drawn, joined by '\n'.
    const std::string& getDrawnString() const;

    void draw(DrawContext& context) const override;

private:
    void updateNaturalSize();

    struct LayoutCache {
        bool valid = false;
        Size box;
        FittedText fitted;
        std::string drawn;
    };
    mutable LayoutCache _layout;

    std::string _text;
    std::string _font;
    float _fontSize = 20.0f;
    float _minFontSize = 0.0f;  // 0: the default floor
    Color4B _textColor;
    Color4B _outlineColor{0, 0, 0, 255};
    int _outlineSize = 0;
};

}  // namespace eng
