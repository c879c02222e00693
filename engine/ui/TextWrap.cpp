// TextWrap: measured line breaking by script, and shrink-to-fit.
// Depends on: engine/ui/FontMetrics, engine/ui/Utf8, engine/ui/Text.
#include "engine/ui/TextWrap.h"

#include <algorithm>
#include <optional>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// Measures text glyph by glyph and breaks it greedily into lines, which are stored as byte ranges
// into the caller's text. breakLines decodes one '\n'-separated paragraph at a time into glyphs
// and hands it to BreakParagraph, which appends at least one line for it. The character classes
// decide where a break may fall, and the metrics decide when one is needed. wrapText joins the
// resulting ranges into a string, while fitText repeats the whole layout at smaller and smaller
// sizes until the block fits or the floor is reached.
constexpr float kFloorSize = 20.0f;
constexpr float kSlack = 0.5f;  // a line this much wider than its box still fits (rounding of the box)

enum class Kind { Space, Digit, Latin, Hangul, Katakana, Ideographic };

// The order of the tests matters, because the ideographic range 0x2E80-0x312F also contains the
// wide space 0x3000 and the katakana block. Hiragana lands in Ideographic, and so does the middle
// dot that the katakana test lets through. Whatever matches no range counts as Latin, so an
// unlisted script breaks at spaces only.
Kind KindOf(char32_t c) {
    if (c == U' ' || c == U'\t' || c == 0x3000) return Kind::Space;
    if (c >= U'0' && c <= U'9') return Kind::Digit;
    if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F)) {
        return Kind::Hangul;
    }
    // Katakana and its prolonged-sound mark; the middle dot ・ separates words instead.
    if ((c >= 0x30A0 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F)) {
        return Kind::Katakana;
    }
    if ((c >= 0x2E80 && c <= 0x312F) || (c >= 0x3190 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF65) || (c >= 0x20000 && c <= 0x3FFFD) ||
        c == 0x2026 || c == 0x2025) {
        return Kind::Ideographic;
    }
    return Kind::Latin;
}

// Characters no line may start with.
bool NoLineStart(char32_t c) {
    // Beyond MayBreakBetween, this set also steers the cutting of an overlong word and the count
    // of leftover characters on a last line, so an addition here changes all three.
    static constexpr std::u32string_view kClosing =
        U")]},.:;!?%）」』】〕〉》］｝〙〗〟’”｠»、。，．・：；？！ーｰ…‥〜～ゝゞ々ヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ";
    return (c >= 0x31F0 && c <= 0x31FF) || kClosing.find(c) != std::u32string_view::npos;
}

// Characters no line may end with.
bool NoLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{（「『【〔〈《［｛〘〖〝‘“｟«";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool IsWideKind(Kind k) {
    return k == Kind::Katakana || k == Kind::Ideographic;
}

// May a line break between `left` and `right` (neither a space)?
bool MayBreakBetween(char32_t left, char32_t right) {
    // Punctuation is tested before the kinds, so it wins over them: 「 followed by 体 stays together
    // although two ideographs may otherwise part.
    if (NoLineStart(right) || NoLineEnd(left)) return false;
    const Kind a = KindOf(left), b = KindOf(right);
    if (a == Kind::Katakana && b == Kind::Katakana) return false;  // one katakana word
    if (!IsWideKind(a) && !IsWideKind(b)) return false;            // Latin and Hangul words break at spaces
    // Only this direction is barred: a line may still end between 体 and a following 3.
    if (a == Kind::Digit && IsWideKind(b)) return false;           // 3体, 1,000ゴールド
    return true;
}

struct Glyph {
    char32_t code;
    // Offsets into the whole text, not the paragraph, so they can be copied into a TextLine as
    // they are.
    std::size_t begin, end;  // bytes
};

void BreakParagraph(const std::vector<Glyph>& glyphs, const FontMetrics& metrics, float fontSize, float width,
                    std::vector<TextLine>& out, bool& cutWord) {
    const std::size_t count = glyphs.size();
    std::size_t start = 0;
    const auto emit = [&](std::size_t from, std::size_t to, float lineWidth) {
        // A paragraph of spaces alone has no ink, so its single line is empty: begin equals end
        // and the width is 0.
        if (from >= to) {
            const std::size_t at = from < count ? glyphs[from].begin : (count ? glyphs[count - 1].end : 0);
            out.push_back({at, at, 0.0f});
        } else {
            out.push_back({glyphs[from].begin, glyphs[to - 1].end, lineWidth});
        }
    };
    if (count == 0) return;
    // Kerning is skipped before the first glyph, since its left neighbour stands on another line.
    // A range must therefore be measured afresh when a break moves; subtracting advances would
    // leave that kerning in.
    const auto widthOf = [&](std::size_t from, std::size_t to) {
        float sum = 0.0f;
        for (std::size_t k = from; k < to; ++k) {
            sum += metrics.advance(glyphs[k].code, fontSize) +
                   (k > from ? metrics.kerning(glyphs[k - 1].code, glyphs[k].code, fontSize) : 0.0f);
        }
        return sum;
    };
    // Both describe the line before the current one and outlive the loop pass, because only the
    // last line looks back at them to even out a short ending.
    std::size_t previousStart = 0;
    bool previousBrokeBetweenCharacters = false;  // the last break fell inside kana and Han text
    while (start < count) {
        struct Candidate {
            std::size_t end, resume;
            float width;
        };
        // The latest permitted break on this line. Each new one replaces the last, so the line is
        // filled as far as it can be.
        std::optional<Candidate> candidate;
        float lineWidth = 0.0f;
        float widthBeforeSpaces = 0.0f;
        std::size_t lastInk = start;  // one past the last non-space on the line
        bool broke = false;
        for (std::size_t j = start; j < count; ++j) {
            const char32_t code = glyphs[j].code;
            const bool space = KindOf(code) == Kind::Space;
            const bool prevSpace = j > start && KindOf(glyphs[j - 1].code) == Kind::Space;
            if (j > start) {
                if (space && !prevSpace) {
                    // The line ends before the run of spaces and the next starts after it. In "ab
                    // cd" the candidate has end 2 and resume 4, with the width of "ab" alone.
                    std::size_t resume = j;
                    while (resume < count && KindOf(glyphs[resume].code) == Kind::Space) ++resume;
                    candidate = Candidate{j, resume, lineWidth};
                } else if (!space && !prevSpace && MayBreakBetween(glyphs[j - 1].code, code)) {
                    candidate = Candidate{j, j, lineWidth};
                }
            }
            const float advance = metrics.advance(code, fontSize) +
                                  (j > start ? metrics.kerning(glyphs[j - 1].code, code, fontSize) : 0.0f);
            // Spaces never trigger a break, so they may hang past the edge. The first glyph is
            // accepted even when it is wider than the box, which guarantees that every line takes
            // at least one glyph and the loop advances. With a width of 100, a line reaching 100.5
            // stays and one reaching 100.6 breaks.
            if (width > 0.0f && !space && j > start && lineWidth + advance > width + kSlack) {
                previousStart = start;
                previousBrokeBetweenCharacters = false;
                if (candidate && candidate->end > start) {
                    emit(start, candidate->end, candidate->width);
                    // Equal offsets mean that no space was dropped, so the break fell directly
                    // between two characters.
                    previousBrokeBetweenCharacters = candidate->resume == candidate->end;
                    start = candidate->resume;
                } else {
                    // One word wider than the line: cut it, keeping a closing mark with what it closes.
                    std::size_t cut = j;
                    // If the glyph that overflows is a closing mark at index 5, the cut moves from
                    // 5 to 4 and glyph 4 goes down with it. The second test keeps at least one
                    // glyph on the line being cut.
                    if (NoLineStart(code) && cut - 1 > start) --cut;
                    float cutWidth = 0.0f;
                    for (std::size_t k = start; k < cut; ++k) {
                        cutWidth += metrics.advance(glyphs[k].code, fontSize) +
                                    (k > start ? metrics.kerning(glyphs[k - 1].code, glyphs[k].code, fontSize)
                                               : 0.0f);
                    }
                    emit(start, cut, cutWidth);
                    cutWord = true;
                    start = cut;
                }
                broke = true;
                break;
            }
            lineWidth += advance;
            if (!space) {
                widthBeforeSpaces = lineWidth;
                lastInk = j + 1;
            }
        }
        if (!broke) {
            // No Japanese line ends with one or two characters left over ("増えま" / "す。"):
            // the break moves back while the last line still fits.
            const std::size_t end = std::max(lastInk, start);
            // Marks that cannot start a line do not count as characters here: "す。" has a tail of
            // 1.
            std::size_t tail = 0;
            for (std::size_t k = start; k < end; ++k) tail += NoLineStart(glyphs[k].code) ? 0 : 1;
            if (previousBrokeBetweenCharacters && !out.empty() && tail <= 2 && width > 0.0f) {
                // Walks back through the previous line, leaving at least two glyphs on it. For
                // "増えま" / "す。" start is 3 and end is 5; k = 2 passes each test, giving "増え" /
                // "ます。".
                for (std::size_t k = start - 1; k > previousStart + 1; --k) {
                    if (!MayBreakBetween(glyphs[k - 1].code, glyphs[k].code)) continue;
                    // Going further back only adds glyphs to the last line, so the search stops
                    // here and the original break stands.
                    if (widthOf(k, end) > width + kSlack) break;
                    // Prefers a last line of three glyphs or more, and settles for two only when k
                    // has reached the earliest position allowed.
                    if (end - k < 3 && k > previousStart + 2) continue;
                    // The previous line was already emitted, so it is rewritten in place with its
                    // shorter range and its new width.
                    out.back() = {glyphs[previousStart].begin, glyphs[k - 1].end, widthOf(previousStart, k)};
                    start = k;
                    widthBeforeSpaces = widthOf(k, end);
                    break;
                }
            }
            emit(start, end, widthBeforeSpaces);
            return;
        }
    }
}

}  // namespace

float measureLine(std::string_view line, const FontMetrics& metrics, float fontSize) {
    float width = 0.0f;
    char32_t previous = 0;
    // utf8::next moves pos past at least one byte even on malformed input, so the loop ends.
    for (std::size_t pos = 0; pos < line.size();) {
        const char32_t code = utf8::next(line, pos);
        width +=
            metrics.advance(code, fontSize) + (previous ? metrics.kerning(previous, code, fontSize) : 0.0f);
        previous = code;
    }
    return width;
}

void breakLines(std::string_view text, const FontMetrics& metrics, float fontSize, float width,
                std::vector<TextLine>& lines, bool* cutWord) {
    // One paragraph's characters at a time, in storage kept across calls, so
    // laying out a label again (a ticker's next tip) allocates nothing.
    thread_local std::vector<Glyph> paragraph;
    lines.clear();
    bool cut = false;
    std::size_t pos = 0;
    // Runs once more after each '\n', so "a\n" gives two lines, the second empty, and an empty
    // text gives one empty line.
    while (true) {
        paragraph.clear();
        const std::size_t paragraphStart = pos;
        bool more = false;
        while (pos < text.size()) {
            const std::size_t begin = pos;
            const char32_t code = utf8::next(text, pos);
            if (code == U'\n') {
                more = true;
                break;
            }
            paragraph.push_back({code, begin, pos});
        }
        if (paragraph.empty()) {
            lines.push_back({paragraphStart, paragraphStart, 0.0f});
        } else {
            // The flag is only ever raised by this call, so one cut word in any paragraph marks
            // the whole text.
            BreakParagraph(paragraph, metrics, fontSize, width, lines, cut);
        }
        if (!more) break;
    }
    if (cutWord != nullptr) *cutWord = cut;
}

std::vector<TextLine> breakLines(std::string_view text, const FontMetrics& metrics, float fontSize,
                                 float width, bool* cutWord) {
    std::vector<TextLine> lines;
    breakLines(text, metrics, fontSize, width, lines, cutWord);
    return lines;
}

std::string wrapText(std::string_view text, std::string_view font, float fontSize, float width) {
    // Written as a negation so that a NaN size also returns the text unwrapped.
    if (!(fontSize > 0.0f)) return std::string(text);
    const auto lines = breakLines(text, FontMetrics::forFont(font), fontSize, width);
    std::string out;
    out.reserve(text.size() + lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back('\n');
        // Only the ranges are copied, so spaces dropped at a break vanish, while the text's own
        // '\n's come back as separators between lines.
        out.append(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    }
    return out;
}

float fitFloorSize(float fontSize) {
    return std::min(fontSize, kFloorSize);
}

float blockHeight(const FontMetrics& metrics, float fontSize, std::size_t lines) {
    // Without this, lines - 1 would wrap around, as the count is unsigned.
    if (lines == 0) return 0.0f;
    return static_cast<float>(lines - 1) * metrics.lineHeight(fontSize) + fontSize;
}

FittedText fitText(std::string_view text, std::string_view font, float fontSize, Size box) {
    return fitText(text, font, fontSize, box, fitFloorSize(fontSize));
}

FittedText fitText(std::string_view text, std::string_view font, float fontSize, Size box, float floorSize) {
    FittedText fitted;
    fitText(text, font, fontSize, box, floorSize, fitted);
    return fitted;
}

void fitText(std::string_view text, std::string_view font, float fontSize, Size box, float floorSize,
             FittedText& fitted) {
    const FontMetrics& metrics = FontMetrics::forFont(font);
    // std::clamp requires its lower bound not to exceed its upper one, so fontSize must be at
    // least 1.
    const float floor = std::clamp(floorSize, 1.0f, fontSize);
    // Steps down a point at a time and lands exactly on the floor: from 22.5 with a floor of 20 it
    // tries 22.5, 21.5, 20.5 and 20.
    for (float size = fontSize;; size = std::max(floor, size - 1.0f)) {
        fitted.fontSize = size;
        bool cutWord = false;
        breakLines(text, metrics, size, box.width, fitted.lines, &cutWord);
        float widest = 0.0f;
        for (const TextLine& line : fitted.lines) widest = std::max(widest, line.width);
        fitted.size = {widest, blockHeight(metrics, size, fitted.lines.size())};
        // A box side of zero or less is unlimited. The width still needs checking after wrapping,
        // since a single glyph can be wider than the box.
        fitted.fits = (box.width <= 0.0f || widest <= box.width + kSlack) &&
                      (box.height <= 0.0f || fitted.size.height <= box.height + kSlack);
        if ((fitted.fits && !cutWord) || size <= floor) return;
    }
}

void setWrappedString(Text* label, std::string_view text) {
    if (label == nullptr) return;
    // The text is passed on without any break inserted here.
    label->setString(std::string(text));
}

}  // namespace eng
