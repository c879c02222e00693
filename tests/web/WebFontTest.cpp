// The browser build's glyphs (platform/web/compat/StbGlyphs.h, stb_truetype)
// held against SDL_ttf's, which the desktop draws with: for every character
// of the game's text, in the game's font files, at every size its labels use,
// the advance, the ink's left and right, the ascent and where the ink lands in
// the cell must agree within a pixel, or the browser spaces words differently.
#include <SDL_ttf.h>

#include <gtest/gtest.h>

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wuseless-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/web/compat/StbGlyphs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Utf8.h"

namespace {

namespace fs = std::filesystem;
using qh::webfont::GlyphBox;
using qh::webfont::GlyphCell;
using qh::webfont::LineMetrics;

// Draws the same glyphs through the stb_truetype helpers and through SDL_ttf, and compares their
// measurements and pixels. For each font file the test gathers the characters in the resource
// files and the label sizes in the layouts, then loops over size, outline and character. Both
// renderings are reduced to an Ink in the same coordinates, which sitsAlike compares. Differences
// are collected as text and reported together at the end, so one bad glyph does not hide the
// others.
const fs::path kRes = fs::path(QH_SOURCE_DIR) / "res";
// Labels the code makes rather than a layout (the world map's plates).
constexpr int kCodeSizes[] = {36};
// Outline widths in pixels; 0 is the bare glyph, the only pass that also compares the font's
// metrics.
constexpr int kOutlines[] = {0, 2, 3};

// Binary mode matters because the font files are read here too, and a translation of line ends
// would damage them. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every character of the layouts and the text tables, in all three languages.
std::set<char32_t> gameCharacters() {
    std::set<char32_t> codes;
    const auto take = [&codes](const fs::path& file) {
        const std::string text = readAll(file);
        // The loop has no step of its own: it ends only because next moves pos forward.
        for (std::size_t pos = 0; pos < text.size();) {
            const char32_t code = eng::utf8::next(text, pos);
            // Spaces and control characters have no ink to compare, and 0xFFFD is Unicode's
            // replacement character, not part of the game's text.
            if (code > U' ' && code != 0xFFFD) codes.insert(code);
        }
    };
    for (const auto& entry : fs::directory_iterator(kRes)) {
        if (entry.path().extension() == ".csb") take(entry.path());
    }
    for (const char* folder : {"GameRes/txt", "GameRes/xml"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRes / folder)) {
            if (entry.is_regular_file()) take(entry.path());
        }
    }
    return codes;
}

std::set<int> layoutSizes() {
    std::set<int> sizes(std::begin(kCodeSizes), std::end(kCodeSizes));
    // Only the leading digits are captured, so a size written as 24.5 would count as 24. The set
    // keeps each size once, however many labels use it.
    const std::regex size("fontSize=\"([0-9]+)");
    for (const auto& entry : fs::directory_iterator(kRes)) {
        if (entry.path().extension() != ".csb") continue;
        const std::string text = readAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), size), end; it != end; ++it)
            sizes.insert(std::stoi((*it)[1]));
    }
    return sizes;
}

// The box is half-open: ink in column 5 alone has left 5 and right 6. When any is false, no pixel
// reached half coverage and the four edges hold nothing but their start values.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom past the last inked pixel
    bool any = false;
    double middleX = 0, middleY = 0;  // the coverage's centre of mass
};

// Pitch is the distance in bytes between rows and step the distance between pixels, so the same
// scan reads four-byte colour pixels and plain coverage bytes.
Ink inkOf(const unsigned char* alpha, int w, int h, int pitch, int step) {
    // The box starts inside out, with left at w and right at 0, so the first inked pixel sets all
    // four edges through min and max.
    Ink ink{w, h, 0, 0, false, 0, 0};
    double mass = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int a = alpha[y * pitch + x * step];
            mass += a;
            // Faint pixels count here too, by their weight, before the threshold below drops them
            // from the box. The 0.5 puts the weight in the middle of the pixel.
            ink.middleX += a * (x + 0.5);
            ink.middleY += a * (y + 0.5);
            if (a < 128) continue;  // the edge lies where the ink is half
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
            ink.any = true;
        }
    }
    // A blank cell has no mass, and dividing by it would give NaN.
    if (mass > 0) {
        ink.middleX /= mass;
        ink.middleY /= mass;
    }
    return ink;
}

// SDL_ttf's cell for one glyph: its ink relative to the pen and the line top.
Ink sdlInk(TTF_Font* font, char32_t code, int outline) {
    SDL_Surface* surface =
        TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255});
    // A failed rendering gives an empty Ink, which counts as a difference as soon as the other
    // side has ink.
    if (surface == nullptr) return {};
    // In this format the alpha is the fourth byte of a pixel on little-endian machines, hence the
    // offset of 3 and the step of 4 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr) return {};
    Ink ink = inkOf(static_cast<const unsigned char*>(rgba->pixels) + 3, rgba->w, rgba->h, rgba->pitch, 4);
    SDL_FreeSurface(rgba);
    // The renderer puts the cell's left edge `outline` pixels before the pen.
    ink.left -= outline;
    ink.right -= outline;
    ink.middleX -= outline;
    return ink;
}

// Shifts the cell left by the outline just as sdlInk does, so both results are measured from the
// pen. The coverage has one byte per pixel and no padding, so the pitch is the width and the step
// is 1.
Ink compatInk(const stbtt_fontinfo& info, int glyph, const GlyphBox& box, const LineMetrics& line,
              int outline) {
    const GlyphCell cell = qh::webfont::renderCell(info, glyph, box, line, outline);
    Ink ink = inkOf(cell.coverage.data(), cell.w, cell.h, cell.w, 1);
    ink.left -= outline;
    ink.right -= outline;
    ink.middleX -= outline;
    return ink;
}

// Writes the character as UTF-8 by hand in one to three bytes, which reaches up to U+FFFF. U+00E9,
// for example, becomes C3 A9. The hex code is added because the character itself may not show in a
// terminal.
std::string describe(char32_t code) {
    const auto c = static_cast<unsigned>(code);
    std::string utf8;
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
        utf8 += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                 static_cast<char>(0x80 | (c & 0x3F))};
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", c);
    return "'" + utf8 + "' " + hex;
}

// The limit is included: 10 and 11 are near each other, 10 and 12 are not unless by is 2.
bool near(int a, int b, int by = 1) {
    return std::abs(a - b) <= by;
}

// Light hinting moves no ink sideways, so across the ink must agree within a
// pixel; down it snaps each stroke's edges to whole pixels, which moves an
// edge by up to a pixel in the fill and again in the outline drawn around it,
// while the ink's centre stays within a pixel.
bool sitsAlike(const Ink& mine, const Ink& real) {
    if (mine.any != real.any) return false;
    // With no ink on either side the edges are only start values, which depend on the cell's size,
    // so comparing them would report a false difference.
    if (!real.any) return true;
    return near(mine.left, real.left) && near(mine.right, real.right) && near(mine.top, real.top, 2) &&
           near(mine.bottom, real.bottom, 2) && std::abs(mine.middleX - real.middleX) <= 1.0 &&
           std::abs(mine.middleY - real.middleY) <= 1.0;
}

// The test runs once for each font name listed at the bottom, while SDL_ttf is started and shut
// down once for the whole suite. Fonts must be closed before the shutdown, which the test does at
// the end of each outline pass.
class WebFontTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(WebFontTest, GlyphsMeasureAndSitAsSdlTtfDrawsThem) {
    const fs::path file = kRes / "GameRes/font" / GetParam();
    const std::string bytes = readAll(file);
    ASSERT_FALSE(bytes.empty()) << file << " is missing (the build generates it)";
    // stb_truetype does not copy the font: info keeps pointing into these bytes, so the string
    // must outlive every use of info.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info{};
    ASSERT_NE(stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0)), 0) << file;
    const std::set<char32_t> codes = gameCharacters();
    ASSERT_GT(codes.size(), 500u) << "the game's text was not found under " << kRes;

    std::vector<std::string> faults;
    const auto fault = [&faults](const std::string& what) {
        // A wrong scale could fail every character at every size and outline; the limit of 40
        // keeps the report readable.
        if (faults.size() < 40) faults.push_back(what);
    };
    std::size_t compared = 0;
    for (const int size : layoutSizes()) {
        for (const int outline : kOutlines) {
            TTF_Font* font = TTF_OpenFont(file.c_str(), size);
            ASSERT_NE(font, nullptr) << TTF_GetError();
            // The tolerances in sitsAlike count on light hinting. Hinting and outline both have to
            // be set before a metric or glyph is read from this font.
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            TTF_SetFontOutline(font, outline);
            const LineMetrics line = qh::webfont::lineMetrics(info, size);
            const std::string at = " at size " + std::to_string(size) + " outline " + std::to_string(outline);
            // lineMetrics takes no outline, so its result is held against SDL_ttf for the plain
            // font only. These heights must match exactly.
            if (outline == 0 &&
                (line.ascent != TTF_FontAscent(font) || line.lineSkip != TTF_FontLineSkip(font))) {
                fault("ascent/line skip " + std::to_string(line.ascent) + "/" +
                      std::to_string(line.lineSkip) + " against SDL_ttf's " +
                      std::to_string(TTF_FontAscent(font)) + "/" + std::to_string(TTF_FontLineSkip(font)) +
                      at);
            }
            for (const char32_t code : codes) {
                const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
                // Glyph 0 is the font's sign for a missing character. Only characters found by
                // both libraries are compared, since one font need not cover all three languages.
                if (glyph == 0 || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(code))) continue;
                ++compared;
                const GlyphBox box = qh::webfont::glyphBox(info, glyph, line);
                if (outline == 0) {
                    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
                    TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &advance);
                    // The advance must be exact because its error adds up along a line: one pixel
                    // too many is 20 pixels after 20 characters. The ink's edges do not add up, so
                    // a pixel of difference is accepted.
                    if (box.advance != advance || !near(box.minx, minx) || !near(box.maxx, maxx)) {
                        fault(describe(code) + at + ": advance/minx/maxx " + std::to_string(box.advance) +
                              "/" + std::to_string(box.minx) + "/" + std::to_string(box.maxx) + ", SDL_ttf " +
                              std::to_string(advance) + "/" + std::to_string(minx) + "/" +
                              std::to_string(maxx));
                    }
                }
                const Ink mine = compatInk(info, glyph, box, line, outline);
                const Ink real = sdlInk(font, code, outline);
                if (!sitsAlike(mine, real)) {
                    fault(describe(code) + at + ": ink x [" + std::to_string(mine.left) + "," +
                          std::to_string(mine.right) + ") y [" + std::to_string(mine.top) + "," +
                          std::to_string(mine.bottom) + "), SDL_ttf x [" + std::to_string(real.left) + "," +
                          std::to_string(real.right) + ") y [" + std::to_string(real.top) + "," +
                          std::to_string(real.bottom) + ")");
                }
            }
            TTF_CloseFont(font);
        }
    }
    // If every character had been skipped, the list of faults would be empty too; this keeps such
    // a run from passing.
    EXPECT_GT(compared, 0u);
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << "the browser's glyphs differ from the desktop's (first " << faults.size()
                                << "):\n"
                                << report;
}

INSTANTIATE_TEST_SUITE_P(GameFonts, WebFontTest, ::testing::Values("font_en_kr.ttf", "font_jp.ttf"));

}  // namespace
