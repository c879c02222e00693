// TextWrap: estimated-advance line breaking. Depends on: engine/ui/Utf8, Text.
#include "engine/ui/TextWrap.h"

#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// Breaks text in a single pass, copying characters to the result while adding up estimated
// advances, with wide characters told apart by code point range. The position of the last space
// and the width since it are kept for the current line, so that a narrow word that overflows can
// move down whole when that space is turned into a line break.
bool IsWide(char32_t code) {
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

}  // namespace

std::string wrapText(std::string_view text, float fontSize, float width) {
    // Written as negated comparisons so that NaN is caught as well; the text then comes back
    // unwrapped.
    if (!(fontSize > 0.0f) || !(width > 0.0f)) return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    float lineWidth = 0.0f;
    std::size_t lastSpace = std::string::npos;  // in `out`, on the current line
    float widthAfterSpace = 0.0f;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t code = utf8::next(text, pos);
        if (code == U'\n') {
            out.push_back('\n');
            lineWidth = widthAfterSpace = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        const bool wide = IsWide(code);
        const float advance = fontSize * (wide ? 1.0f : 0.55f);
        // At font size 20 and width 100 a narrow character takes 11, so nine fit (99) and the
        // tenth (110) breaks. The first test lets a line take one character even when the width is
        // smaller than that.
        if (lineWidth > 0.0f && lineWidth + advance > width) {
            if (code == U' ') {
                out.push_back('\n');
                lineWidth = widthAfterSpace = 0.0f;
                lastSpace = std::string::npos;
                continue;
            }
            if (!wide && lastSpace != std::string::npos) {
                out[lastSpace] = '\n';
                // The word's start is already in the result, so its width carries over: at size 20
                // and width 60, "ab cde" overflows at "e", the space becomes the break and the new
                // line starts at 22 for "cd".
                lineWidth = widthAfterSpace;
            } else {
                out.push_back('\n');
                lineWidth = 0.0f;
            }
            lastSpace = std::string::npos;
            widthAfterSpace = 0.0f;
        }
        out.append(text.substr(start, pos - start));
        lineWidth += advance;
        if (code == U' ') {
            lastSpace = out.size() - 1;
            widthAfterSpace = 0.0f;
        } else {
            widthAfterSpace += advance;
        }
    }
    return out;
}

void setWrappedString(Text* label, std::string_view text) {
    if (label == nullptr) return;
    label->setString(wrapText(text, label->getFontSize(), label->getContentSize().width));
}

}  // namespace eng
