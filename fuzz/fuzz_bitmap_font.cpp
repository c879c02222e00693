// Fuzz target: a bitmap font file (".fnt"). Parsing must give a font or
// null, never undefined behaviour; a font must have a positive line height,
// every glyph it holds must be a Unicode character with sizes in range, and
// measuring any text (the input itself among them) must give finite sizes.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/BitmapFont.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::setLogSink(
            [](std::string_view) {});  // every bad line is reported; the reports are not the point here
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto font = eng::BitmapFont::parse(text, "fonts/fuzz.fnt");
    if (!font) return 0;
    if (!(font->getLineHeight() > 0.0f) || !(font->getPageWidth() >= 1.0f) ||
        !(font->getPageHeight() >= 1.0f)) {
        fuzz::Finding("a font without a usable line height or page size");
    }
    for (const std::string_view sample :
         {std::string_view("Quillhaven 123\n\xEC\x95\x88\xEB\x85\x95"), text}) {
        const eng::Size measured = font->measure(sample);
        if (!std::isfinite(measured.width) || !std::isfinite(measured.height))
            fuzz::Finding("a size is not finite");
    }
    for (char32_t code : {U'A', U'\0', U' ', char32_t{0x10FFFF}}) {
        if (const eng::BitmapGlyph* glyph = font->find(code)) {
            if (glyph->page < 0 || glyph->page > 64 || glyph->width < 0.0f || glyph->height < 0.0f) {
                fuzz::Finding("a glyph out of range");
            }
            (void)font->getPageTexture(glyph->page);
        }
    }
    return 0;
}
