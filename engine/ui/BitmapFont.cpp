// BitmapFont: ".fnt" parsing and measuring.
// Depends on: engine/services/FileUtils, engine/core/Log, engine/ui/Utf8.
#include "engine/ui/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// Reads a font description line by line into metrics, page pictures and a glyph table, and
// measures text with them. loadCached() goes through one map shared by the whole program and calls
// parse() only for a path that is not in it yet. Fonts are handed out as shared pointers to const,
// so all users of a path read the same object.
std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> fonts;
    return fonts;
}

// The value of key=... in a line; quoted values lose their quotes.
std::string_view valueOf(std::string_view line, std::string_view key) {
    std::size_t at = 0;
    while ((at = line.find(key, at)) != std::string_view::npos) {
        // The key must begin a word and be followed by "=". Looking for "id" in "char width=9
        // id=65" first hits the middle of "width", rejects it and goes on to find 65.
        const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
        const std::size_t eq = at + key.size();
        if (wordStart && eq < line.size() && line[eq] == '=') {
            std::size_t begin = eq + 1;
            if (begin < line.size() && line[begin] == '"') {
                const std::size_t end = line.find('"', begin + 1);
                // A missing closing quote takes the rest of the line as the value.
                return line.substr(begin + 1, end == std::string_view::npos ? std::string_view::npos : end - begin - 1);
            }
            // Stopping at "\r" too keeps files with Windows line ends from carrying it into the
            // value.
            const std::size_t end = line.find_first_of(" \t\r", begin);
            return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        }
        at = eq;
    }
    return {};
}

// Reads the leading whole number, so "12.5" gives 12; a missing key, text without a number or a
// value out of range gives the fallback. The result passes through float, which is exact up to
// 16777216 and so holds every Unicode code point.
float number(std::string_view line, std::string_view key, float fallback = 0.0f) {
    const std::string_view text = valueOf(line, key);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end != text.data() ? static_cast<float>(value) : fallback;
}

// The blank after the word matters: without it a "chars count=95" line would be read as a glyph.
bool startsWith(std::string_view line, std::string_view word) {
    return line.size() > word.size() && line.substr(0, word.size()) == word &&
           (line[word.size()] == ' ' || line[word.size()] == '\t');
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::parse(std::string_view text, const std::string& path) {
    auto font = std::make_shared<BitmapFont>();
    const std::size_t slash = path.find_last_of('/');
    // The slash stays on, so "fonts/a.fnt" gives "fonts/" and a page name can be appended
    // directly.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (startsWith(line, "common")) {
            font->_lineHeight = number(line, "lineHeight");
            font->_base = number(line, "base");
            // Kept at 1 or more so that the page size can be used as a divisor.
            font->_scaleW = std::max(1.0f, number(line, "scaleW", 1.0f));
            font->_scaleH = std::max(1.0f, number(line, "scaleH", 1.0f));
        } else if (startsWith(line, "page")) {
            // Negative ids become 0 before the cast, because converting a negative float to an
            // unsigned type is undefined.
            const auto id = static_cast<std::size_t>(std::max(0.0f, number(line, "id")));
            if (id > 64) continue;  // a damaged file must not make us allocate wildly
            // Pages may come in any order: id 2 first makes three entries, and the gaps stay empty
            // until their lines arrive.
            if (font->_pages.size() <= id) font->_pages.resize(id + 1);
            font->_pages[id] = folder + std::string(valueOf(line, "file"));
        } else if (startsWith(line, "char")) {
            BitmapGlyph glyph{number(line, "x"),       number(line, "y"),       number(line, "width"),
                              number(line, "height"),  number(line, "xoffset"), number(line, "yoffset"),
                              number(line, "xadvance"), static_cast<int>(number(line, "page"))};
            font->_glyphs[static_cast<char32_t>(number(line, "id", -1.0f))] = glyph;
        }
    }
    if (font->_lineHeight <= 0.0f) {
        logMessage(path + ": bitmap font has no \"common lineHeight=\" line; its labels draw nothing");
        return nullptr;
    }
    // Done after the last line, when every page has its final place, so a page number indexes both
    // lists alike.
    for (const std::string& page : font->_pages) font->_pageTextures.push_back(textureIdFor(page));
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::loadCached(const std::string& path) {
    auto& fonts = cache();
    if (const auto found = fonts.find(path); found != fonts.end()) return found->second;
    std::shared_ptr<const BitmapFont> font;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (const auto text = FileUtils::getInstance().readText(path)) {
        // The resolved path is preferred, so page pictures are looked for beside the file that was
        // found.
        font = parse(*text, full.empty() ? path : full);
    } else {
        logMessage(path + ": bitmap font file not found; its labels draw nothing");
    }
    fonts.emplace(path, font);  // misses too, so the message comes once
    return font;
}

// Fonts still held elsewhere live on; a path that failed before is tried again on its next load.
void BitmapFont::clearCache() { cache().clear(); }

// The pointer leads into this font's own table, so it must not outlive the font.
const BitmapGlyph* BitmapFont::find(char32_t code) const {
    const auto found = _glyphs.find(code);
    return found == _glyphs.end() ? nullptr : &found->second;
}

TextureId BitmapFont::getPageTexture(int page) const {
    return page >= 0 && static_cast<std::size_t>(page) < _pageTextures.size() ? _pageTextures[static_cast<std::size_t>(page)]
                                                                                : kWhiteTexture;
}

// With line height 20, an "A" advancing 8 and no glyph for "B", "A\nB" measures 10 by 40, as the
// box advances 10. Empty text is still one line high, and a line break at the end adds a line.
Size BitmapFont::measure(std::string_view text) const {
    float widest = 0.0f;
    float width = 0.0f;
    float lines = 1.0f;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = utf8::next(text, pos);
        if (code == U'\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            lines += 1.0f;
            continue;
        }
        const BitmapGlyph* glyph = find(code);
        width += glyph != nullptr ? glyph->xAdvance : boxAdvance();
    }
    // The last line has no break after it, so its width is compared here.
    return {std::max(widest, width), lines * _lineHeight};
}

}  // namespace eng
