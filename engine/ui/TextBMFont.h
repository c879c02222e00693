// TextBMFont: a label drawn from a bitmap font file (".fnt"): the font file
// and the string. Headless it keeps both and estimates no size.
// Depends on: engine/ui/Widget.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/BitmapFont.h"
#include "engine/ui/Widget.h"

namespace eng {

class TextBMFont : public Widget {
public:
    TextBMFont() { setAnchorPoint({0.5f, 0.5f}); }
    static std::unique_ptr<TextBMFont> create(const std::string& text = "", const std::string& fontFile = "");

    std::string_view getTypeName() const override { return "TextBMFont"; }

    void setFntFile(std::string fontFile) {
        _fontFile = std::move(fontFile);
        _font.reset();
        _fontLoaded = false;
    }
    const std::string& getFntFile() const { return _fontFile; }
    void setString(std::string text) { _text = std::move(text); }
    const std::string& getString() const { return _text; }

    // Glyphs from the font's pages; the laid-out text sits in the content box by the anchor.
    void draw(DrawContext& context) const override;

private:
    std::string _fontFile;
    std::string _text;
    mutable std::shared_ptr<const BitmapFont> _font;  // loaded when first drawn
    mutable bool _fontLoaded = false;
};

}  // namespace eng
