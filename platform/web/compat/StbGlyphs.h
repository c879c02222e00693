// The browser build's glyph measurements and cells from stb_truetype, kept in
// a header of their own so tests/web/WebFontTest.cpp can hold them natively
// against SDL_ttf's: the text renderer places each cell with its pen at the
// cell's left edge (past the outline) and the baseline at the font's ascent,
// so these numbers must be the ones SDL_ttf gives the desktop.
// The includer includes <stb_truetype.h> (and its implementation once) first.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace qh::webfont {

struct LineMetrics {
    float scale = 1.0f;
    long fixedScale = 0;  // 26.6 pixels per font unit, in 16.16, as FreeType scales advances
    int ascent = 0, descent = 0, lineSkip = 0;
};

struct GlyphBox {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
};

// One glyph's picture: coverage, w x h, with the pen at (penX, baseline).
struct GlyphCell {
    int w = 0, h = 0, penX = 0, baseline = 0;
    std::vector<unsigned char> coverage;
};

inline LineMetrics lineMetrics(const stbtt_fontinfo& info, int size) {
    LineMetrics m;
    const int px = std::max(1, size);
    m.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px));
    const long unitsPerEm =
        std::max(1L, static_cast<long>(info.data[info.head + 18] << 8 | info.data[info.head + 19]));
    m.fixedScale = (static_cast<long>(px) * 64L * 65536L + unitsPerEm / 2) / unitsPerEm;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * m.scale));
    m.descent = static_cast<int>(std::floor(static_cast<float>(descent) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * m.scale));
    return m;
}

inline GlyphBox glyphBox(const stbtt_fontinfo& info, int glyph, const LineMetrics& line) {
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&info, glyph, line.scale, line.scale, &x0, &y0, &x1, &y1);
    // The advance in 26.6 fixed point, rounded to a whole pixel as hinting does:
    // rounding the float instead puts an advance of 12.496 on 12, not 13.
    const long advance26 = (static_cast<long>(advance) * line.fixedScale + 0x8000L) >> 16;
    return {x0, x1, -y1, -y0, static_cast<int>((advance26 + 32) >> 6)};
}

// The cell's size and where the pen sits in it, for a glyph of `box`.
inline GlyphCell cellFrame(const GlyphBox& box, const LineMetrics& line, int outline) {
    GlyphCell cell;
    const int left = std::min(0, box.minx);
    cell.w = std::max(box.advance, box.maxx) - left + 2 * outline;
    cell.h = line.ascent - line.descent + 2 * outline;
    cell.penX = -left + outline;
    cell.baseline = line.ascent + outline;
    return cell;
}

// The glyph drawn into its cell, grown by `outline` pixels (a disc) when set.
inline GlyphCell renderCell(const stbtt_fontinfo& info, int glyph, const GlyphBox& box,
                            const LineMetrics& line, int outline) {
    GlyphCell cell = cellFrame(box, line, outline);
    if (cell.w <= 0 || cell.h <= 0) return cell;
    const int gw = std::max(box.maxx - box.minx, 0);
    const int gh = std::max(box.maxy - box.miny, 0);
    std::vector<unsigned char> ink(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh));
    if (gw > 0 && gh > 0) stbtt_MakeGlyphBitmap(&info, ink.data(), gw, gh, gw, line.scale, line.scale, glyph);
    const auto at = [&cell](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(cell.w) + static_cast<std::size_t>(x);
    };
    cell.coverage.assign(static_cast<std::size_t>(cell.w) * static_cast<std::size_t>(cell.h), 0);
    const int ox = cell.penX + box.minx;
    const int oy = cell.baseline - box.maxy;
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x) {
            const int cx = ox + x, cy = oy + y;
            if (cx >= 0 && cx < cell.w && cy >= 0 && cy < cell.h)
                cell.coverage[at(cx, cy)] = ink[static_cast<std::size_t>(y * gw + x)];
        }
    }
    const int o = outline;
    if (o > 0) {
        // The outline is the stroke of the glyph's edge, `o` pixels to each
        // side: a neighbour r pixels away with coverage c has its edge about
        // r - c + 0.5 away, so it covers this pixel by o + c - r. Taking the
        // neighbours' coverage as it is (a hard disc) loses the faint last row
        // of a curve and falls a pixel short.
        const int reach = o + 1;
        struct Step {
            int dx, dy;
            float falloff;  // (o - r) * 255
        };
        std::vector<Step> disc;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const float r = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                if (r < static_cast<float>(reach))
                    disc.push_back({dx, dy, (static_cast<float>(o) - r) * 255.0f});
            }
        }
        const auto grow = [&](const std::vector<unsigned char>& from, unsigned char beyond) {
            std::vector<unsigned char> to(from.size(), 0);
            for (int y = 0; y < cell.h; ++y) {
                for (int x = 0; x < cell.w; ++x) {
                    float best = 0.0f;
                    for (const Step& step : disc) {
                        const int sx = x + step.dx, sy = y + step.dy;
                        const bool inside = sx >= 0 && sy >= 0 && sx < cell.w && sy < cell.h;
                        const unsigned char c = inside ? from[at(sx, sy)] : beyond;
                        if (c != 0) best = std::max(best, static_cast<float>(c) + step.falloff);
                        if (best >= 255.0f) break;
                    }
                    to[at(x, y)] = static_cast<unsigned char>(std::clamp(best, 0.0f, 255.0f));
                }
            }
            return to;
        };
        // A stroke is a ring: within `o` of the edge on either side, so the
        // middle of a stem wider than 2 * o stays clear (a label faded out shows
        // the fill there, not the outline under it).
        std::vector<unsigned char> empty(cell.coverage.size());
        for (std::size_t i = 0; i < empty.size(); ++i)
            empty[i] = static_cast<unsigned char>(255 - cell.coverage[i]);
        std::vector<unsigned char> grown = grow(cell.coverage, 0);
        const std::vector<unsigned char> clear = grow(empty, 255);
        for (std::size_t i = 0; i < grown.size(); ++i) grown[i] = std::min(grown[i], clear[i]);
        cell.coverage.swap(grown);
    }
    return cell;
}

}  // namespace qh::webfont
