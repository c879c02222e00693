// TextRenderer: TrueType labels for the window backend, through SDL2_ttf.
//
// Each glyph is rendered once per font, size and outline into a shared glyph
// page (an RGBA texture, white with coverage in alpha, tinted by the vertex
// colour), so a label that does not change costs no texture work: a frame
// only looks glyphs up. A new label adds its new glyphs to a page with one
// sub-image upload each.
//
// Fonts: the label's font file (through the file search paths); a character
// it lacks, or a font file that is missing, falls back to Noto Sans CJK
// (Korean, Japanese and Latin in one family), then DejaVu Sans. A character no
// font has is drawn as a hollow box, never skipped and never a crash.
// Pen positions and line breaks come from engine/ui/FontMetrics and TextWrap,
// so the window breaks every line where the headless engine does.
// Depends on: SDL2_ttf, GLESv2, engine/render/DrawList, engine/ui/FontMetrics, engine/services/FileUtils.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"

namespace qh {

class TextRenderer {
public:
    struct Sink {
        virtual ~Sink() = default;
        // One textured quad (GL texture name; 0 = the renderer's white texture).
        virtual void quad(unsigned texture, const eng::Vertex (&corners)[4]) = 0;
    };

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when SDL_ttf could not start or no font at all was found (labels then show boxes).
    bool isReady() const;
    // Lays out `run` and hands its quads to `sink`, outline first.
    void draw(const eng::TextRun& run, Sink& sink);
    // Width and height of the text as drawn (points), from the font's
    // measurements (engine/ui/FontMetrics); lines longer than `wrapWidth`
    // (when above 0) break as eng::breakLines breaks them.
    eng::Size measure(std::string_view text, std::string_view font, float fontSize, float wrapWidth = 0.0f);

    // Glyph pages created or updated since the last call.
    unsigned takeUploadCount();
    std::size_t cachedGlyphCount() const;
    std::size_t pageCount() const;
    // The fallback font file in use ("" when none was found).
    const std::string& fallbackFontPath() const;

    struct Impl;

private:
    void layout(std::string_view text, std::string_view font, float fontSize, float wrapWidth);
    std::unique_ptr<Impl> _impl;
};

// The first CJK-capable font found on this machine, "" when none.
std::string findSystemFallbackFont();

}  // namespace qh
