// The browser build's SDL-shaped layer under platform/sdl's GlRenderer and
// TextRenderer: pictures decoded with stb_image, screenshots written with
// stb_image_write, fonts rasterised with stb_truetype, and characters the
// fallback font lacks drawn by the browser on a 2D canvas.
#include "SDL.h"
#include "SDL_image.h"
#include "SDL_ttf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include "StbGlyphs.h"

namespace {

// Image and font calls share this one message, so IMG_GetError and TTF_GetError both return the
// latest failure of either kind. A success does not clear it, and the pointer they return is only
// good until the next failure assigns a new text.
std::string gError;

// The pixels start zeroed, that is, fully transparent, and rows are packed with no padding (a
// width of 10 gives a pitch of 40). Marking the surface as owned hands the buffer to
// SDL_FreeSurface.
SDL_Surface* ownedSurface(int w, int h) {
    auto* surface = new SDL_Surface;
    surface->w = w;
    surface->h = h;
    surface->pitch = w * 4;
    surface->pixels =
        std::calloc(static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(h, 1)) * 4, 1);
    surface->owned = true;
    return surface;
}

// Appends to `bytes` without clearing it, so callers pass an empty vector. An empty file still
// returns true, which is why TTF_OpenFont also tests for empty data.
bool readFile(const char* file, std::vector<unsigned char>& bytes) {
    std::FILE* in = std::fopen(file, "rb");
    if (in == nullptr) return false;
    unsigned char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(in);
    return true;
}

// Path of the one font that the canvas backs up; empty means no font has that backing.
std::string gCanvasFallback;

#ifdef __EMSCRIPTEN__
// Metrics of one character in the browser's sans-serif font at `px` pixels:
// [advance, left, right, ascent, descent] of the drawn ink, rounded out.
EM_JS(void, qh_canvas_metrics, (unsigned code, int px, int* out), {
    const c = Module.qhGlyphCanvas || (Module.qhGlyphCanvas = document.createElement('canvas'));
    const g = c.getContext('2d', {willReadFrequently : true});
    g.font = px + 'px QuillhavenSans, sans-serif';
    const m = g.measureText(String.fromCodePoint(code));
    const v = [
        Math.round(m.width), Math.floor(-m.actualBoundingBoxLeft), Math.ceil(m.actualBoundingBoxRight),
        Math.ceil(m.actualBoundingBoxAscent), Math.ceil(m.actualBoundingBoxDescent)
    ];
    for (let i = 0; i < 5; ++i) HEAP32[(out >> 2) + i] = v[i] | 0;
});
// Draws the character white on a w x h cell with its baseline at `baseline`
// and its pen at `penX`, grown by `outline` pixels, into `pixels` (RGBA).
EM_JS(void, qh_canvas_draw,
      (unsigned code, int px, int outline, int w, int h, int penX, int baseline, unsigned char* pixels), {
          const c = Module.qhGlyphCanvas || (Module.qhGlyphCanvas = document.createElement('canvas'));
          c.width = Math.max(w, 1);
          c.height = Math.max(h, 1);
          const g = c.getContext('2d', {willReadFrequently : true});
          g.clearRect(0, 0, w, h);
          g.font = px + 'px QuillhavenSans, sans-serif';
          g.fillStyle = '#fff';
          g.strokeStyle = '#fff';
          const text = String.fromCodePoint(code);
          if (outline > 0) {
              // A canvas stroke is centred on the glyph's edge, so half of its width falls
              // outside: an outline of 2 needs a line width of 4. The fill drawn afterwards covers
              // the inner part.
              g.lineWidth = outline * 2;
              // Round joins keep sharp corners from growing spikes that reach past the cell's
              // outline margin.
              g.lineJoin = 'round';
              g.strokeText(text, penX, baseline);
          }
          g.fillText(text, penX, baseline);
          HEAPU8.set(g.getImageData(0, 0, w, h).data, pixels);
      });
#endif

}  // namespace

// The requested format and flags are ignored because all surfaces here are RGBA, so this is a
// plain deep copy. The source stays with the caller, and both surfaces have to be freed.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* surface, Uint32, Uint32) {
    if (surface == nullptr) return nullptr;
    SDL_Surface* copy = ownedSurface(surface->w, surface->h);
    // Rows are copied one at a time because the source pitch may include padding, while the copy's
    // pitch is exactly w * 4.
    for (int row = 0; row < surface->h; ++row) {
        std::memcpy(static_cast<unsigned char*>(copy->pixels) + row * copy->pitch,
                    static_cast<const unsigned char*>(surface->pixels) + row * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    }
    return copy;
}

// Wraps the caller's pixels without copying them. `owned` stays false, so the buffer must outlive
// the surface and the caller still has to release it.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int, int pitch, Uint32) {
    auto* surface = new SDL_Surface;
    surface->w = width;
    surface->h = height;
    surface->pitch = pitch;
    surface->pixels = pixels;
    return surface;
}

// Frees the pixels only when the surface owns them; wrapped buffers are left alone. Owned pixels
// must come from the malloc family, since they are released with free.
void SDL_FreeSurface(SDL_Surface* surface) {
    if (surface == nullptr) return;
    if (surface->owned) std::free(surface->pixels);
    delete surface;
}

SDL_Surface* IMG_Load(const char* file) {
    std::vector<unsigned char> bytes;
    if (!readFile(file, bytes)) {
        gError = std::string("cannot read ") + file;
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any picture to RGBA, which the pitch of w * 4 below relies on.
    // `channels` receives the file's own count and is not used.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        gError = stbi_failure_reason() != nullptr ? stbi_failure_reason() : "undecodable picture";
        return nullptr;
    }
    auto* surface = new SDL_Surface;
    surface->w = w;
    surface->h = h;
    surface->pitch = w * 4;
    surface->pixels = pixels;  // stb allocates with malloc, freed with free
    surface->owned = true;
    return surface;
}

// Returns 0 on success and -1 on failure, whereas stbi_write_png returns 0 on failure. Passing the
// pitch as the stride lets surfaces with padded rows be written too.
int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    if (surface == nullptr ||
        stbi_write_png(file, surface->w, surface->h, 4, surface->pixels, surface->pitch) == 0) {
        gError = std::string("cannot write ") + file;
        return -1;
    }
    return 0;
}

const char* IMG_GetError() {
    return gError.c_str();
}

// `info` keeps a pointer into `data`, so the bytes must not change or move once the font is
// initialised, and the struct must not be copied. `line` is derived from `info` and `size` and has
// to be recomputed when the size changes.
struct TTF_Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    qh::webfont::LineMetrics line;
    int size = 0;
    int outline = 0;
    bool canvasBehind = false;  // the browser draws what the file lacks
};

namespace {
int gInit = 0;

// Ink bounds in pixels relative to the pen and baseline, with y pointing up, so a descender has a
// negative miny. `canvas` tells the renderer which source measured the character and must draw it.
struct Box {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    bool canvas = false;
};

// Glyph index 0 means the font file lacks the character. Only a font with the canvas behind it
// goes to the browser then; any other font measures its own missing-character glyph.
Box boxOf(TTF_Font* font, Uint32 ch) {
    Box box;
    const int glyph = stbtt_FindGlyphIndex(&font->info, static_cast<int>(ch));
    if (glyph == 0 && font->canvasBehind) {
#ifdef __EMSCRIPTEN__
        int m[5] = {0, 0, 0, 0, 0};
        qh_canvas_metrics(ch, font->size, m);
        // Canvas descent counts downwards, so it is negated to fit y-up bounds. Metrics {9, 0, 8,
        // 11, 3} become minx 0, maxx 8, miny -3, maxy 11, advance 9.
        box = {m[1], m[2], -m[4], m[3], m[0], true};
#endif
        return box;
    }
    const qh::webfont::GlyphBox glyphBox = qh::webfont::glyphBox(font->info, glyph, font->line);
    box = {glyphBox.minx, glyphBox.maxx, glyphBox.miny, glyphBox.maxy, glyphBox.advance, false};
    return box;
}
}  // namespace

int TTF_Init() {
    gInit = 1;
    return 0;
}
int TTF_WasInit() {
    return gInit;
}
void TTF_Quit() {
    gInit = 0;
}
const char* TTF_GetError() {
    return gError.c_str();
}
// Call this before opening the font it names: TTF_OpenFont compares the path once, and fonts
// already open keep their setting. Null turns the fallback off for fonts opened later.
void qhSetCanvasFallbackFont(const char* file) {
    gCanvasFallback = file != nullptr ? file : "";
}

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
    auto* font = new TTF_Font;
    if (!readFile(file, font->data) || font->data.empty()) {
        gError = std::string("cannot read ") + file;
        delete font;
        return nullptr;
    }
    // Index 0 picks the first font of a collection; a negative offset means the data is not a
    // recognised font.
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font->info, font->data.data(), offset) == 0) {
        gError = std::string("not a font: ") + file;
        delete font;
        return nullptr;
    }
    // Must follow stbtt_InitFont, because the line metrics are read from `info`.
    TTF_SetFontSize(font, ptsize);
    // The paths are compared as text, so two spellings of the same file do not match.
    font->canvasBehind = !gCanvasFallback.empty() && gCanvasFallback == file;
    return font;
}

// Sizes below 1 are raised to 1, and the line metrics are refreshed together with the size so that
// later measuring and drawing agree.
int TTF_SetFontSize(TTF_Font* font, int ptsize) {
    font->size = std::max(1, ptsize);
    font->line = qh::webfont::lineMetrics(font->info, font->size);
    return 0;
}

void TTF_CloseFont(TTF_Font* font) {
    delete font;
}
void TTF_SetFontHinting(TTF_Font*, int) {}
// Negative widths become 0. The outline enlarges rendered cells only; TTF_GlyphMetrics32 and the
// line metrics do not include it.
void TTF_SetFontOutline(TTF_Font* font, int outline) {
    font->outline = std::max(0, outline);
}
int TTF_FontAscent(const TTF_Font* font) {
    return font->line.ascent;
}
int TTF_FontLineSkip(const TTF_Font* font) {
    return font->line.lineSkip;
}

// With the canvas behind it, a font claims every character it lacks except the control ranges:
// 0x85 gives 0, while 0xA0 gives 1.
int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
    if (stbtt_FindGlyphIndex(&font->info, static_cast<int>(ch)) != 0) return 1;
    return font->canvasBehind && ch >= 0x20 && !(ch >= 0x7F && ch < 0xA0) ? 1 : 0;
}

// Each output pointer may be null when the caller does not need that value. The result is 0 even
// for a character the font lacks.
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
    const Box box = boxOf(font, ch);
    if (minx) *minx = box.minx;
    if (maxx) *maxx = box.maxx;
    if (miny) *miny = box.miny;
    if (maxy) *maxy = box.maxy;
    if (advance) *advance = box.advance;
    return 0;
}

// The cell is the glyph's advance (or ink, when wider) across and a whole
// line high, baseline at the ascent, grown by the outline on every side.
SDL_Surface* TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color) {
    // The colour argument is ignored: cells come out white with the shape in alpha, so tinting is
    // left to whoever draws them.
    const Box box = boxOf(font, ch);
    const qh::webfont::GlyphBox glyphBox{box.minx, box.maxx, box.miny, box.maxy, box.advance};
    if (box.canvas) {
        // For minx -1, maxx 8, advance 9, ascent 12, descent -3 and outline 2, the cell is 14 wide
        // and 19 high, with the pen at x 3 and the baseline at y 14.
        const qh::webfont::GlyphCell frame = qh::webfont::cellFrame(glyphBox, font->line, font->outline);
        if (frame.w <= 0 || frame.h <= 0) return nullptr;
        SDL_Surface* surface = ownedSurface(frame.w, frame.h);
#ifdef __EMSCRIPTEN__
        qh_canvas_draw(ch, font->size, font->outline, frame.w, frame.h, frame.penX, frame.baseline,
                       static_cast<unsigned char*>(surface->pixels));
#endif
        return surface;
    }
    const int glyph = stbtt_FindGlyphIndex(&font->info, static_cast<int>(ch));
    const qh::webfont::GlyphCell cell =
        qh::webfont::renderCell(font->info, glyph, glyphBox, font->line, font->outline);
    if (cell.w <= 0 || cell.h <= 0) return nullptr;
    SDL_Surface* surface = ownedSurface(cell.w, cell.h);
    auto* out = static_cast<unsigned char*>(surface->pixels);
    // Coverage has one byte per pixel and the surface has no row padding, so one index serves
    // both. Colour stays white even where alpha is 0, which avoids dark fringes when the cell is
    // filtered.
    for (std::size_t i = 0; i < cell.coverage.size(); ++i) {
        out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = 255;
        out[i * 4 + 3] = cell.coverage[i];
    }
    return surface;
}
