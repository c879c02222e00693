// FontMetrics: the measurements file reader and the per-file cache.
// Depends on: engine/services/FileUtils, engine/core/Log.
#include "engine/ui/FontMetrics.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"

namespace eng {

namespace {

// Looked up by the caller's view of the name, so asking for a font already
// measured (every label's every change) builds no string.
using MetricsCache = std::map<std::string, std::unique_ptr<FontMetrics>, std::less<>>;

// forFont() returns references to the objects held here. Adding another font leaves them valid,
// while clearCache() destroys the objects, so such a reference must not be kept across it.
MetricsCache& Cache() {
    static MetricsCache cache;
    return cache;
}

// Reads `count` whole numbers separated by spaces. What follows the last number is not looked at,
// so a '\r' at the end of a row does no harm.
bool ReadInts(std::string_view rest, long* values, int count) {
    for (int i = 0; i < count; ++i) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), values[i]);
        if (error != std::errc{}) return false;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    return true;
}

// Only the extension changes: "fonts/a.ttf" is measured by "fonts/a.metrics".
std::string MetricsPathOf(const std::string& fontPath) {
    return std::filesystem::path(fontPath).replace_extension(".metrics").string();
}

}  // namespace

// Inclusive ranges of East Asian scripts and full-width forms, whose glyphs usually fill a square.
// advance() counts them as a full font size instead of 0.55 of it when no run covers them.
bool isWideCharacter(char32_t code) {
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
           (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
}

std::unique_ptr<FontMetrics> FontMetrics::estimate() {
    return std::make_unique<FontMetrics>();
}

// Collects the values in font units and scales them after the last row, so a "units" row counts
// wherever it stands in the text. The result is never null: text without usable advances gives the
// estimate.
std::unique_ptr<FontMetrics> FontMetrics::parse(std::string_view text, const std::string& source) {
    auto metrics = std::make_unique<FontMetrics>();
    float units = 1000.0f;
    long line[3] = {0, 0, 0};
    bool haveLine = false;
    int lineNumber = 0;
    int bad = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (row.empty() || row.front() == '#') continue;
        long v[3] = {0, 0, 0};
        // Stays false for an unknown keyword, so such a row is reported like a malformed one.
        bool ok = false;
        if (row.starts_with("units ")) {
            ok = ReadInts(row.substr(6), v, 1) && v[0] > 0;
            if (ok) units = static_cast<float>(v[0]);
        } else if (row.starts_with("line ")) {
            ok = ReadInts(row.substr(5), line, 3) && line[0] + line[1] + line[2] > 0;
            haveLine = haveLine || ok;
        } else if (row.starts_with("adv ")) {
            ok = ReadInts(row.substr(4), v, 3) && v[0] >= 0 && v[1] >= v[0] && v[1] <= 0x10FFFF && v[2] >= 0;
            if (ok) {
                metrics->_runs.push_back(
                    {static_cast<char32_t>(v[0]), static_cast<char32_t>(v[1]), static_cast<float>(v[2])});
            }
        } else if (row.starts_with("kern ")) {
            ok = ReadInts(row.substr(5), v, 3) && v[0] >= 0 && v[1] >= 0 && v[0] <= 0x10FFFF &&
                 v[1] <= 0x10FFFF;
            if (ok) {
                // A code point fits in 32 bits, so the left one in the upper half and the right
                // one in the lower give each ordered pair its own key. kerning() must build the
                // key in the same way.
                metrics->_kerning[static_cast<std::uint64_t>(v[0]) << 32 | static_cast<std::uint64_t>(v[1])] =
                    static_cast<float>(v[2]);
            }
        }
        // Only the first bad row is logged; the rows after it are still read.
        if (!ok && ++bad == 1)
            logMessage(source + ":" + std::to_string(lineNumber) + ": not a font measurement");
    }
    if (metrics->_runs.empty()) {
        logMessage(source + ": no character advances; text in this font is measured by estimate");
        return estimate();
    }
    // advance() searches the runs by their first character and needs them in this order, whatever
    // order the file has.
    std::sort(metrics->_runs.begin(), metrics->_runs.end(),
              [](const Run& a, const Run& b) { return a.first < b.first; });
    for (Run& run : metrics->_runs) run.advance /= units;
    for (auto& [pair, value] : metrics->_kerning) value /= units;
    if (haveLine) {
        metrics->_lineHeight = static_cast<float>(line[0] + line[1] + line[2]) / units;
        metrics->_ascent = static_cast<float>(line[0]) / units;
    }
    metrics->_measured = true;
    return metrics;
}

const FontMetrics& FontMetrics::forFont(std::string_view fontName) {
    // An empty name shares the cache entry of the default font.
    const std::string_view wanted = fontName.empty() ? std::string_view(kDefaultFont) : fontName;
    auto& cache = Cache();
    if (const auto found = cache.find(wanted); found != cache.end()) return *found->second;
    const std::string name(wanted);
    const FileUtils& files = FileUtils::getInstance();
    std::string fontPath = files.fullPathForFilename(name);
    std::unique_ptr<FontMetrics> metrics;
    const std::string metricsName = MetricsPathOf(fontPath.empty() ? name : fontPath);
    if (const auto text = files.readText(metricsName)) {
        metrics = parse(*text, metricsName);
    } else {
        logMessage("text: " + metricsName + " missing; text in " + name + " is measured by estimate");
        metrics = estimate();
    }
    // An estimate is stored as well, so a font without measurements is looked up and logged once
    // until the cache is cleared.
    return *cache.emplace(name, std::move(metrics)).first->second;
}

void FontMetrics::clearCache() {
    Cache().clear();
}

float FontMetrics::advance(char32_t code, float fontSize) const {
    if (code == U'\n') return 0.0f;
    if (_measured) {
        // upper_bound finds the first run that starts after the character, so the run before it is
        // the only candidate. With runs 32..126 and 160..255, character 130 leads to 32..126, lies
        // past its end and falls through to the estimate. Runs that overlap would hide one another
        // here, since no earlier run is tried.
        const auto at = std::upper_bound(_runs.begin(), _runs.end(), code,
                                         [](char32_t c, const Run& run) { return c < run.first; });
        if (at != _runs.begin() && code <= std::prev(at)->last) return std::prev(at)->advance * fontSize;
    }
    // Not in the font (or no measurements): the window draws a box or a fallback glyph this wide.
    return fontSize * (isWideCharacter(code) ? 1.0f : 0.55f);
}

// The order of the pair matters: "AV" and "VA" are separate entries, and a pair without one adds
// nothing.
float FontMetrics::kerning(char32_t left, char32_t right, float fontSize) const {
    if (_kerning.empty()) return 0.0f;
    const auto found =
        _kerning.find(static_cast<std::uint64_t>(left) << 32 | static_cast<std::uint64_t>(right));
    return found == _kerning.end() ? 0.0f : found->second * fontSize;
}

}  // namespace eng
