// FontMetrics: how wide a character is in a label's font, and how tall a line.
// Read from the measurements file the art generator writes beside each font
// ("font_en_kr.ttf" -> "font_en_kr.metrics": every character's advance, the
// line metrics and the Latin kerning pairs of the font's face 0). Headless
// and the window both lay text out from these numbers, so a line breaks at
// the same place in a test, in the content checker and on screen.
// A font without a measurements file is measured by estimate (0.55 em for
// narrow characters, 1 em for wide ones), reported once by file name.
// Depends on: engine/services/FileUtils, engine/core/Log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class FontMetrics {
public:
    // The font a label with no font of its own is drawn in.
    static constexpr const char* kDefaultFont = "res/GameRes/font/font_en_kr.ttf";

    // The metrics of a label's font (through the file search paths); cached
    // by file, never null.
    static const FontMetrics& forFont(std::string_view fontName);
    // Parses a measurements file's text; `source` names it in messages.
    // Malformed lines are skipped and reported; no usable advance gives the estimate.
    static std::unique_ptr<FontMetrics> parse(std::string_view text, const std::string& source);
    static std::unique_ptr<FontMetrics> estimate();
    // Drops the cache (tests that swap files or search paths).
    static void clearCache();

    bool isMeasured() const { return _measured; }
    float advance(char32_t code, float fontSize) const;
    float kerning(char32_t left, char32_t right, float fontSize) const;
    // Baseline-to-baseline distance, and the part above the baseline.
    float lineHeight(float fontSize) const { return fontSize * _lineHeight; }
    float ascent(float fontSize) const { return fontSize * _ascent; }

private:
    struct Run {
        char32_t first, last;
        float advance;  // em
    };
    std::vector<Run> _runs;                             // sorted, not overlapping
    std::unordered_map<std::uint64_t, float> _kerning;  // (left << 32 | right) -> em
    float _lineHeight = 1.2f;
    float _ascent = 0.95f;
    bool _measured = false;
};

// True for characters set full-width when a font lacks them (CJK, Hangul, full-width forms).
bool isWideCharacter(char32_t code);

}  // namespace eng
