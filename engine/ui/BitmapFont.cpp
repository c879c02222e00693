// BitmapFont: ".fnt" parsing and measuring.
// Depends on: engine/services/FileUtils, engine/core/Log, engine/ui/Utf8.
#include "engine/ui/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// Turns .fnt text into a glyph table, line measures and page textures, and keeps the result per
// path. loadCached() looks in the map first, then reads the file and hands the text to parse(),
// which walks it line by line: valueOf() cuts out one value, and LineNumbers checks it and
// remembers whether the line is still good. Fonts are handed out as shared pointers to const, so
// clearCache() drops only the map's share and a font in use lives on with its holders.
std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> fonts;
    return fonts;
}

// The value of key=... in a line (quoted values lose their quotes); nothing
// when the key is absent.
std::optional<std::string_view> valueOf(std::string_view line, std::string_view key) {
    std::size_t at = 0;
    // A hit counts only at the start of a word and directly before '=', so a search for "x" passes
    // over "xoffset=" and one for "id" passes over the middle of "width=".
    while ((at = line.find(key, at)) != std::string_view::npos) {
        const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
        const std::size_t eq = at + key.size();
        if (wordStart && eq < line.size() && line[eq] == '=') {
            std::size_t begin = eq + 1;
            if (begin < line.size() && line[begin] == '"') {
                const std::size_t end = line.find('"', begin + 1);
                // Without a closing quote the value runs to the end of the line.
                return line.substr(begin + 1,
                                   end == std::string_view::npos ? std::string_view::npos : end - begin - 1);
            }
            // '\r' ends a value too, so a number at the end of a line with Windows line ends still
            // parses.
            const std::size_t end = line.find_first_of(" \t\r", begin);
            return line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        }
        at = eq;
    }
    return std::nullopt;
}

// Pixel sizes and offsets of any real font lie far inside this.
constexpr long long kMaxPixels = 1 << 16;
constexpr long long kMaxPage = 64;  // a damaged file must not make us allocate wildly
constexpr long long kMaxCodePoint = 0x10FFFF;

// The whole-number values of one line, each checked against its range; the
// first value at fault is reported (file, line, key) and fails the line.
class LineNumbers {
public:
    LineNumbers(std::string_view line, const std::string& path, int number,
                const char* outcome = "line skipped")
        : _line(line), _path(path), _number(number), _outcome(outcome) {}

    // `fallback` stands for an absent key; without one the key is required.
    float get(std::string_view key, long long low, long long high, std::optional<long long> fallback = 0) {
        const std::optional<std::string_view> text = valueOf(_line, key);
        if (!text) {
            if (!fallback) fault("has no \"" + std::string(key) + "=\"");
            return static_cast<float>(fallback.value_or(0));
        }
        long long value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // from_chars stops at the first character that is no digit: "12.5" would pass as 12 if
        // `end` were not compared with the end of the text. Numbers too large for long long come
        // back as an error.
        if (text->empty() || error != std::errc() || end != text->data() + text->size() || value < low ||
            value > high) {
            fault("\"" + std::string(key) + "\" = " + std::string(*text) + " is not a whole number in " +
                  std::to_string(low) + ".." + std::to_string(high));
            return static_cast<float>(fallback.value_or(0));
        }
        // Exact in float: whole numbers up to 16777216 fit, and the largest bound used here is
        // 0x10FFFF, which is 1114111.
        return static_cast<float>(value);
    }
    bool ok() const { return _ok; }

private:
    void fault(const std::string& what) {
        if (!_ok) return;
        _ok = false;
        logMessage(_path + ":" + std::to_string(_number) + ": " + what + "; " + _outcome);
    }

    std::string_view _line;
    // A reference, and _line is a view, so the path and the text must outlive this object; parse()
    // makes a new one for each line.
    const std::string& _path;
    int _number;
    const char* _outcome;
    bool _ok = true;
};

// A blank must follow the word, so "chars count=95" is not taken for a "char" line.
bool startsWith(std::string_view line, std::string_view word) {
    return line.size() > word.size() && line.substr(0, word.size()) == word &&
           (line[word.size()] == ' ' || line[word.size()] == '\t');
}

}  // namespace

std::shared_ptr<const BitmapFont> BitmapFont::parse(std::string_view text, const std::string& path) {
    auto font = std::make_shared<BitmapFont>();
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        LineNumbers numbers(line, path, lineNumber);
        if (startsWith(line, "common")) {
            const float lineHeight = numbers.get("lineHeight", 1, kMaxPixels);
            const float base = numbers.get("base", -kMaxPixels, kMaxPixels);
            if (!numbers.ok()) continue;
            // A page size at fault falls back to 1 (texture coordinates in pixels) rather than losing the
            // font.
            LineNumbers pageSize(line, path, lineNumber, "using 1");
            const float scaleW = pageSize.get("scaleW", 1, kMaxPixels, 1);
            const float scaleH = pageSize.get("scaleH", 1, kMaxPixels, 1);
            font->_lineHeight = lineHeight;
            font->_base = base;
            font->_scaleW = scaleW;
            font->_scaleH = scaleH;
        } else if (startsWith(line, "page")) {
            const auto id = static_cast<std::size_t>(numbers.get("id", 0, kMaxPage));
            if (!numbers.ok()) continue;
            // Pages may come in any order. If id 2 comes first, the list grows to three, and 0 and
            // 1 stay empty names until their own lines fill them.
            if (font->_pages.size() <= id) font->_pages.resize(id + 1);
            font->_pages[id] = folder + std::string(valueOf(line, "file").value_or(""));
        } else if (startsWith(line, "char")) {
            // The id is required, because a fallback of 0 would file a glyph without an id under
            // character 0.
            const auto code = static_cast<char32_t>(numbers.get("id", 0, kMaxCodePoint, std::nullopt));
            // Braced initialisers are evaluated from left to right, so the fault reported is the
            // first one in this order.
            const BitmapGlyph glyph{numbers.get("x", 0, kMaxPixels),
                                    numbers.get("y", 0, kMaxPixels),
                                    numbers.get("width", 0, kMaxPixels),
                                    numbers.get("height", 0, kMaxPixels),
                                    numbers.get("xoffset", -kMaxPixels, kMaxPixels),
                                    numbers.get("yoffset", -kMaxPixels, kMaxPixels),
                                    numbers.get("xadvance", -kMaxPixels, kMaxPixels),
                                    static_cast<int>(numbers.get("page", 0, kMaxPage))};
            // A later line for the same character replaces the earlier glyph.
            if (numbers.ok()) font->_glyphs[code] = glyph;
        }
    }
    // Catches a "common" line without the key as well: an absent lineHeight reads as 0 and is no
    // fault for LineNumbers.
    if (font->_lineHeight <= 0.0f) {
        logMessage(path + ": bitmap font has no \"common lineHeight=\" line; its labels draw nothing");
        return nullptr;
    }
    // Runs once all names are known and covers gaps too, so that an index in _pageTextures is the
    // page id.
    for (const std::string& page : font->_pages) font->_pageTextures.push_back(textureIdFor(page));
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::loadCached(const std::string& path) {
    auto& fonts = cache();
    // A stored null counts as found, so a font that failed is not read again until clearCache().
    if (const auto found = fonts.find(path); found != fonts.end()) return found->second;
    std::shared_ptr<const BitmapFont> font;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (const auto text = FileUtils::getInstance().readText(path)) {
        // The resolved path goes to parse() so that page names get the folder the file was found
        // in; the cache key stays the path the caller asked for.
        font = parse(*text, full.empty() ? path : full);
    } else {
        logMessage(path + ": bitmap font file not found; its labels draw nothing");
    }
    fonts.emplace(path, font);  // misses too, so the message comes once
    return font;
}

void BitmapFont::clearCache() {
    cache().clear();
}

const BitmapGlyph* BitmapFont::find(char32_t code) const {
    const auto found = _glyphs.find(code);
    return found == _glyphs.end() ? nullptr : &found->second;
}

// parse() does not compare a glyph's page with the pages listed, so an id without a page can
// arrive here and gets the white texture.
TextureId BitmapFont::getPageTexture(int page) const {
    return page >= 0 && static_cast<std::size_t>(page) < _pageTextures.size()
               ? _pageTextures[static_cast<std::size_t>(page)]
               : kWhiteTexture;
}

// Empty text is still one line high. With a line height of 20 and advances of 10, 12 and 8,
// "ab\nc" measures 22 by 40.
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
    // The last line has no newline to close it, so its width is compared here.
    return {std::max(widest, width), lines * _lineHeight};
}

}  // namespace eng
