// TextRenderer: font loading with fallback, the glyph cache, label layout.
// Depends on: SDL2_ttf, GLESv2, AtlasPacker, engine/ui/Utf8, engine/services/FileUtils.
#include "platform/sdl/TextRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextWrap.h"
#include "engine/ui/Utf8.h"
#include "platform/sdl/AtlasPacker.h"

namespace qh {

namespace {

// A page takes 4 bytes per pixel, so 4 MiB each and 32 MiB for all eight.
constexpr int kPageSize = 1024;
constexpr int kMaxPages = 8;
// Upper limit pointSize() puts on font sizes; it keeps a single glyph from filling much more than
// a fraction of a page.
constexpr int kMaxPointSize = 256;

// Together with std::equal_to<> this lets the maps be searched with a string_view, without
// building a std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The cached result for one character. With no texture and no box it draws nothing, yet the pen
// still moves on.
struct Glyph {
    unsigned texture = 0;  // 0: no picture (a space, or a box)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float width = 0, height = 0;  // pixels of the cell
    float offsetX = 0;            // cell left relative to the pen
    float offsetTop = 0;          // cell top below the line top
    // SDL_ttf's own advance, or an estimate for a box. draw() uses it only to size the replacement
    // box; the pen follows FontMetrics.
    float advance = 0;
    bool box = false;  // no font has it
};

// One font file at one size and outline.
struct FontInstance {
    int size = 0;
    // Both faces are borrowed from Impl::faces and shared with other instances, so select() must
    // run before one is measured or rendered.
    TTF_Font* font = nullptr;      // null when the file is missing
    TTF_Font* fallback = nullptr;  // the system font at the same size and outline
    int ascent = 0;
    int lineSkip = 0;
    int outline = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Glyphs are only ever added to a page; its texture lives until the TextRenderer is destroyed.
struct Page {
    GLuint texture = 0;
    AtlasPacker packer{kPageSize, kPageSize, 2};
};

}  // namespace

// Returns the first candidate that exists, or an empty string. The CJK fonts come first because
// they cover far more characters than DejaVu.
std::string findSystemFallbackFont() {
    static const char* const candidates[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::error_code error;
    for (const char* path : candidates) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

struct TextRenderer::Impl {
    // While this is false, measure() gives a zero size and draw() does nothing.
    bool ttfStarted = false;
    std::string fallbackPath;
    // font name as the label gives it -> resolved file ("" = missing)
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> resolved;
    // "path|size|outline" -> instance
    std::unordered_map<std::string, std::unique_ptr<FontInstance>> instances;
    // label font name -> last instance used at (size, outline), to skip the key string per frame
    struct Recent {
        int size = -1;
        int outline = -1;
        FontInstance* instance = nullptr;
    };
    std::unordered_map<std::string, std::vector<Recent>, StringHash, std::equal_to<>> recent;
    // One open face per font file, shared by all its sizes and outlines (a face of a CJK
    // font holds megabytes of tables): set to an instance's size and outline before use.
    struct Face {
        TTF_Font* font = nullptr;  // null: the file could not be opened (said once)
        int size = 0;
        int outline = 0;
    };
    // Owns the open fonts, keyed by file path; the destructor closes them.
    std::unordered_map<std::string, Face> faces;
    std::vector<Page> pages;
    unsigned uploads = 0;
    std::size_t glyphCount = 0;
    std::vector<std::uint32_t> convert;  // scratch for one glyph's pixels
    struct Line {
        std::size_t begin = 0, end = 0;  // bytes of the text
        float width = 0;
    };
    std::vector<Line> lines;  // of the last layout; kept to avoid allocating per label

    // The size counts only on the first call for a path. Later callers get the same face at
    // whatever size and outline it was last given, and must call select(). A failed open is kept
    // as null, so it is tried and logged once.
    TTF_Font* open(const std::string& path, int size) {
        if (path.empty()) return nullptr;
        if (const auto found = faces.find(path); found != faces.end()) return found->second.font;
        Face face;
        face.font = TTF_OpenFont(path.c_str(), size);
        face.size = size;
        if (face.font == nullptr) {
            eng::logMessage("text: cannot open font " + path + ": " + TTF_GetError());
        } else {
            TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        }
        faces.emplace(path, face);
        return face.font;
    }

    // Sets the shared face of `font` to the instance's size and outline.
    void select(TTF_Font* font, const FontInstance& instance) {
        for (auto& [path, face] : faces) {
            if (face.font != font) continue;
            // Unchanged values are not set again, since a change makes SDL_ttf drop the glyphs it
            // has cached for the face.
            if (face.size != instance.size) TTF_SetFontSize(font, instance.size);
            if (face.outline != instance.outline) TTF_SetFontOutline(font, instance.outline);
            face.size = instance.size;
            face.outline = instance.outline;
            return;
        }
    }

    // Remembers misses too, as an empty path, so a missing font is logged once per name. An empty
    // name stands for the default font. The returned reference stays valid, because unordered_map
    // does not move its elements when it grows.
    const std::string& resolve(std::string_view name) {
        if (const auto found = resolved.find(name); found != resolved.end()) return found->second;
        const std::string file(name.empty() ? std::string_view(eng::FontMetrics::kDefaultFont) : name);
        std::string path = eng::FileUtils::getInstance().fullPathForFilename(file);
        if (path.empty()) {
            eng::logMessage("text: font " + file + " not found; using " +
                            (fallbackPath.empty() ? std::string("boxes") : fallbackPath));
        }
        return resolved.emplace(std::string(name), path).first->second;
    }

    // Looks first in the short list kept under the label's font name, then under the full key. The
    // instances live on the heap behind unique_ptr, so the raw pointers in the lists and in draw()
    // stay valid while the maps grow.
    FontInstance* instance(std::string_view name, int size, int outline) {
        auto found = recent.find(name);
        if (found == recent.end()) found = recent.emplace(std::string(name), std::vector<Recent>{}).first;
        auto& list = found->second;
        for (const Recent& r : list) {
            if (r.size == size && r.outline == outline) return r.instance;
        }
        const std::string& path = resolve(name);
        // Names that lead to the same file share an instance. Missing fonts all have an empty
        // path, so at size 24 without outline they share the key "|24|0".
        const std::string key = path + "|" + std::to_string(size) + "|" + std::to_string(outline);
        auto& slot = instances[key];
        if (!slot) {
            slot = std::make_unique<FontInstance>();
            slot->size = size;
            slot->outline = outline;
            slot->font = open(path, size);
            slot->fallback = open(fallbackPath, size);
            // Line measurements come from the label's own font and from the fallback only when
            // that is missing. With neither, size 20 gives an ascent of 20 and a line skip of 24.
            TTF_Font* metrics = slot->font != nullptr ? slot->font : slot->fallback;
            // The shared face may still be at another instance's size, so it is set before the
            // ascent and line skip are read.
            if (metrics != nullptr) select(metrics, *slot);
            slot->ascent = metrics != nullptr ? TTF_FontAscent(metrics) : size;
            slot->lineSkip = metrics != nullptr ? TTF_FontLineSkip(metrics) : size * 6 / 5;
        }
        list.push_back({size, outline, slot.get()});
        return slot.get();
    }

    // Puts a rendered glyph surface on a page; false when every page is full.
    bool place(SDL_Surface* surface, Glyph& glyph) {
        const int w = surface->w;
        const int h = surface->h;
        std::optional<AtlasPacker::Place> spot;
        Page* page = nullptr;
        // Only the newest page is tried; once a glyph does not fit there, older pages receive
        // nothing more.
        if (!pages.empty()) {
            page = &pages.back();
            spot = page->packer.insert(w, h);
        }
        if (!spot) {
            if (static_cast<int>(pages.size()) >= kMaxPages) return false;
            Page fresh;
            glGenTextures(1, &fresh.texture);
            glBindTexture(GL_TEXTURE_2D, fresh.texture);
            // A null pointer reserves the storage but leaves its contents undefined, so it is
            // cleared below.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Start transparent: linear filtering reads the padding around glyphs.
            std::vector<std::uint32_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0u);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RGBA, GL_UNSIGNED_BYTE,
                            clear.data());
            pages.push_back(std::move(fresh));
            page = &pages.back();
            spot = page->packer.insert(w, h);
            // A glyph too big for an empty page is refused; the new page stays for the glyphs that
            // follow.
            if (!spot) return false;
        }
        // On a little-endian machine this format lies in memory as the bytes R, G, B, A, so the
        // coverage is read from byte 3 of each pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        if (rgba == nullptr) return false;
        convert.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int row = 0; row < h; ++row) {
            // Surface rows may carry padding, so the step is the pitch in bytes, while `convert`
            // is packed without gaps.
            const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
            for (int col = 0; col < w; ++col) {
                // White, with the coverage as alpha: the vertex colour tints it.
                const std::uint32_t alpha = src[col * 4 + 3];
                // Coverage 0x80 becomes 0x80FFFFFF, which a little-endian machine stores as FF FF
                // FF 80, the byte order the upload expects.
                convert[static_cast<std::size_t>(row * w + col)] = 0x00FFFFFFu | (alpha << 24);
            }
        }
        SDL_FreeSurface(rgba);
        glBindTexture(GL_TEXTURE_2D, page->texture);
        // Rows of 4-byte pixels always meet this alignment. It is set here because an earlier
        // upload elsewhere could have left another value.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, convert.data());
        ++uploads;
        glyph.texture = page->texture;
        // Texture coordinates are fractions of the page: a cell at x 256 and 32 wide spans 0.25 to
        // 0.28125. v0 belongs to the glyph's top row, since the surface's first row is uploaded
        // first.
        glyph.u0 = static_cast<float>(spot->x) / kPageSize;
        glyph.v0 = static_cast<float>(spot->y) / kPageSize;
        glyph.u1 = static_cast<float>(spot->x + w) / kPageSize;
        glyph.v1 = static_cast<float>(spot->y + h) / kPageSize;
        glyph.width = static_cast<float>(w);
        glyph.height = static_cast<float>(h);
        return true;
    }

    // Every outcome is cached, including boxes and failures, so each character is rendered at most
    // once per instance. A glyph refused because the pages were full therefore stays a box.
    const Glyph& glyph(FontInstance& font, char32_t code) {
        if (const auto found = font.glyphs.find(code); found != font.glyphs.end()) return found->second;
        Glyph glyph;
        TTF_Font* source = nullptr;
        const auto code32 = static_cast<Uint32>(code);
        // The choice is made per character, so one label can mix its own font with the fallback.
        if (font.font != nullptr && TTF_GlyphIsProvided32(font.font, code32))
            source = font.font;
        else if (font.fallback != nullptr && TTF_GlyphIsProvided32(font.fallback, code32))
            source = font.fallback;
        // Undoes the usual 6/5 line spacing to estimate the letter size: a line skip of 24 gives
        // 20, and a box then advances 12.
        const int em = std::max(1, font.lineSkip * 5 / 6);
        if (source == nullptr) {
            glyph.box = true;
            glyph.advance = static_cast<float>(em) * 0.6f;
        } else {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            // Must come before measuring and rendering, because the face may be set for another
            // instance.
            select(source, font);
            TTF_GlyphMetrics32(source, code32, &minx, &maxx, &miny, &maxy, &advance);
            glyph.advance = static_cast<float>(advance);
            // Blanks and characters without any width need no room on a page.
            if (code != U' ' && code != U'\t' && maxx > minx) {
                SDL_Surface* surface =
                    TTF_RenderGlyph32_Blended(source, code32, SDL_Color{255, 255, 255, 255});
                // When rendering fails, the glyph keeps neither picture nor box and leaves a gap
                // as wide as its advance.
                if (surface != nullptr) {
                    // The cell is a whole line high with the baseline at the font's ascent.
                    glyph.offsetX = static_cast<float>(-font.outline);
                    // Brings the fallback's baseline onto that of the label's own font. With
                    // ascents of 20 and 23 and an outline of 2, the result is 20 - 23 - 2 = -5:
                    // the cell starts 5 pixels above the line top.
                    glyph.offsetTop = static_cast<float>(font.ascent - TTF_FontAscent(source) - font.outline);
                    if (!place(surface, glyph)) {
                        glyph.texture = 0;  // pages full: drawn as a box rather than wrongly
                        glyph.box = true;
                    }
                    SDL_FreeSurface(surface);
                }
            }
        }
        ++glyphCount;
        return font.glyphs.emplace(code, glyph).first->second;
    }
};

// A failed start leaves an object that can still be called: ttfStarted stays false and text is
// simply not drawn.
TextRenderer::TextRenderer() : _impl(std::make_unique<Impl>()) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        eng::logMessage(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
        return;
    }
    _impl->ttfStarted = true;
    _impl->fallbackPath = findSystemFallbackFont();
    if (_impl->fallbackPath.empty()) {
        eng::logMessage(
            "text: no Noto Sans CJK or DejaVu font on this machine; characters a label's own font lacks show "
            "as boxes");
    }
}

// Fonts must be closed before TTF_Quit(), and deleting the textures needs the GL context still
// current. Instances only borrow their faces, so nothing is closed through them.
TextRenderer::~TextRenderer() {
    for (auto& [path, face] : _impl->faces) {
        if (face.font != nullptr) TTF_CloseFont(face.font);
    }
    for (Page& page : _impl->pages) glDeleteTextures(1, &page.texture);
    if (_impl->ttfStarted) TTF_Quit();
}

bool TextRenderer::isReady() const {
    return _impl->ttfStarted;
}

// Returns the glyph uploads since the last call and starts again at 0.
unsigned TextRenderer::takeUploadCount() {
    return std::exchange(_impl->uploads, 0u);
}
std::size_t TextRenderer::cachedGlyphCount() const {
    return _impl->glyphCount;
}
std::size_t TextRenderer::pageCount() const {
    return _impl->pages.size();
}
const std::string& TextRenderer::fallbackFontPath() const {
    return _impl->fallbackPath;
}

namespace {

// Rounds to whole points from 1 to kMaxPointSize: 17.5 gives 18, 0.3 gives 1 and 400 gives 256.
int pointSize(float fontSize) {
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, kMaxPointSize);
}

}  // namespace

// Leaves its result in _impl->lines as byte ranges into this text, so they mean nothing for
// another text and last only until the next call.
void TextRenderer::layout(std::string_view text, std::string_view font, float fontSize, float wrapWidth) {
    // Lines and pen positions come from the font's measurements, the same
    // numbers the headless engine breaks lines with; SDL_ttf only draws glyphs.
    _impl->lines.clear();
    const eng::FontMetrics& metrics = eng::FontMetrics::forFont(font);
    for (const eng::TextLine& line : eng::breakLines(text, metrics, fontSize, wrapWidth)) {
        _impl->lines.push_back({line.begin, line.end, line.width});
    }
}

// The width is that of the widest line and the height is the line count times the line height. As
// a side effect the lines stay in _impl->lines, where draw() reads them.
eng::Size TextRenderer::measure(std::string_view text, std::string_view font, float fontSize,
                                float wrapWidth) {
    if (!_impl->ttfStarted) return {};
    layout(text, font, fontSize, wrapWidth);
    float widest = 0;
    for (const Impl::Line& line : _impl->lines) widest = std::max(widest, line.width);
    const eng::FontMetrics& metrics = eng::FontMetrics::forFont(font);
    return {widest, static_cast<float>(_impl->lines.size()) * metrics.lineHeight(fontSize)};
}

void TextRenderer::draw(const eng::TextRun& run, Sink& sink) {
    if (!_impl->ttfStarted || run.text.empty()) return;
    const int size = pointSize(run.fontSize);
    FontInstance& fill = *_impl->instance(run.font, size, 0);
    // The outline is a second set of glyphs, rendered thicker, with its width limited to 16.
    // Fetching it does not disturb `fill`, which is on the heap.
    FontInstance* outline =
        run.outlineSize > 0 ? _impl->instance(run.font, size, std::min(run.outlineSize, 16)) : nullptr;
    // Also fills _impl->lines for the loop below, so nothing may lay out another text in between.
    // It works with the exact font size, while the glyph pictures use the rounded one.
    const eng::Size measured = measure(run.text, run.font, run.fontSize);
    const eng::FontMetrics& metrics = eng::FontMetrics::forFont(run.font);
    const float lineStep = metrics.lineHeight(run.fontSize);
    // Label space has y pointing up, so this is the upper edge of the text block. With anchor 0.5,
    // a box 100 high and text 40 high, it is 0.5 * 60 + 40 = 70, leaving 30 above and 30 below.
    const float top = run.anchor.y * (run.box.height - measured.height) + measured.height;
    const eng::AffineTransform& m = run.world;

    auto emit = [&](const Glyph& g, float x, float y, eng::Color4B color) {
        // (x, y): cell top-left in label space, y up.
        const float x1 = x + g.width;
        const float y0 = y - g.height;
        const eng::Vec2 bl = m.apply({x, y0}), br = m.apply({x1, y0}), tr = m.apply({x1, y}),
                        tl = m.apply({x, y});
        // Corners run bottom-left, bottom-right, top-right, top-left. The lower ones take v1
        // because the picture's rows run downwards while y points up.
        const eng::Vertex corners[4] = {{bl.x, bl.y, g.u0, g.v1, color},
                                        {br.x, br.y, g.u1, g.v1, color},
                                        {tr.x, tr.y, g.u1, g.v0, color},
                                        {tl.x, tl.y, g.u0, g.v0, color}};
        sink.quad(g.texture, corners);
    };
    // Draws a plain rectangle from its lower left corner; texture 0 stands for no picture.
    auto emitSolid = [&](float x, float y, float w, float h, eng::Color4B color) {
        const eng::Vec2 bl = m.apply({x, y}), br = m.apply({x + w, y}), tr = m.apply({x + w, y + h}),
                        tl = m.apply({x, y + h});
        const eng::Vertex corners[4] = {{bl.x, bl.y, 0, 1, color},
                                        {br.x, br.y, 1, 1, color},
                                        {tr.x, tr.y, 1, 0, color},
                                        {tl.x, tl.y, 0, 0, color}};
        sink.quad(0, corners);
    };

    // The outline pass finishes all lines before the fill pass begins, so a letter's outline
    // cannot cover its neighbour's fill. Without an outline only the second pass runs.
    for (int pass = outline != nullptr ? 0 : 1; pass < 2; ++pass) {
        FontInstance& font = pass == 0 ? *outline : fill;
        const eng::Color4B color = pass == 0 ? run.outlineColor : run.color;
        float lineTop = top;
        for (const Impl::Line& line : _impl->lines) {
            // Each line sits in the box by the anchor: centred labels centre every line.
            float pen = run.anchor.x * (run.box.width - line.width);
            const std::string_view text = run.text.substr(line.begin, line.end - line.begin);
            char32_t previous = 0;
            // next() moves pos past the character it reads, so the loop has no step of its own.
            for (std::size_t pos = 0; pos < text.size();) {
                const char32_t code = eng::utf8::next(text, pos);
                // Kerning applies between two characters of one line; `previous` is 0 at each line
                // start, so the first gets none.
                if (previous != 0) pen += metrics.kerning(previous, code, run.fontSize);
                previous = code;
                const Glyph& g = _impl->glyph(font, code);
                // Boxes are drawn in the fill pass only; in the outline pass a box glyph has no
                // texture and is skipped.
                if (g.box && pass == 1) {
                    // The replacement box: a hollow rectangle the height of capitals.
                    const float em = static_cast<float>(std::max(1, fill.lineSkip * 5 / 6));
                    // For a letter size of 20 and an advance of 12, the box is 9.6 wide and 14
                    // high with sides 1.4 thick, and it starts 1.2 after the pen so that it sits
                    // centred in its advance.
                    const float w = g.advance * 0.8f, h = em * 0.7f, t = std::max(1.0f, em * 0.07f);
                    const float x = pen + g.advance * 0.1f;
                    // The ascent below the line top is the baseline, so the box stands where the
                    // letters stand.
                    const float y = lineTop - static_cast<float>(fill.ascent);
                    emitSolid(x, y, w, t, color);
                    emitSolid(x, y + h - t, w, t, color);
                    emitSolid(x, y, t, h, color);
                    emitSolid(x + w - t, y, t, h, color);
                } else if (g.texture != 0) {
                    // offsetTop counts downwards and y points up, so it is subtracted: an offset
                    // of -5 raises the cell by 5.
                    emit(g, pen + g.offsetX, lineTop - g.offsetTop, color);
                }
                // Moves on even when nothing was drawn, and by the same measurements layout()
                // used, so the drawn line is as wide as the measured one.
                pen += metrics.advance(code, run.fontSize);
            }
            lineTop -= lineStep;
        }
    }
}

}  // namespace qh
