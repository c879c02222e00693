// TextBMFont: a label drawn from a bitmap font file (".fnt"): the font file
// and the string. Headless it keeps both and estimates no size.
// Depends on: engine/ui/Widget.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

class TextBMFont : public Widget {
public:
    TextBMFont() { setAnchorPoint({0.5f, 0.5f}); }
    static std::unique_ptr<TextBMFont> create(const std::string& text = "", const std::string& fontFile = "");

    std::string_view getTypeName() const override { return "TextBMFont"; }

    void setFntFile(std::string fontFile) { _fontFile = std::move(fontFile); }
    const std::string& getFntFile() const { return _fontFile; }
    void setString(std::string text) { _text = std::move(text); }
    const std::string& getString() const { return _text; }

private:
    std::string _fontFile;
    std::string _text;
};

}  // namespace eng
