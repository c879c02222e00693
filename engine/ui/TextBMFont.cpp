// TextBMFont: creation helper.
// Depends on: nothing beyond its header.
#include "engine/ui/TextBMFont.h"

namespace eng {

std::unique_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile) {
    auto label = std::make_unique<TextBMFont>();
    label->setFntFile(fontFile);
    label->setString(text);
    return label;
}

}  // namespace eng
