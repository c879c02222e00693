// TextWrap: where a label's lines break, measured with its font's metrics.
//
// Breaks follow each script's own habit, read from the characters themselves
// (a line may mix scripts, as a Japanese sentence holds a Latin name):
//  - Latin and Hangul break at spaces only: a Korean word (eojeol) stays whole;
//  - kana and Han break between any two characters, except that no line starts
//    with a closing bracket, 、。，．・：；？！ー…, a small kana or ゝゞ々, no line
//    ends with an opening bracket, a katakana word stays whole, and a number
//    stays with the counter after it (3体);
//  - a word wider than the line breaks where it runs out of room (last resort).
// Spaces at a break are dropped; existing '\n's are kept.
// Depends on: engine/ui/FontMetrics, engine/ui/Utf8, engine/ui/Text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class FontMetrics;
class Text;

struct TextLine {
    std::size_t begin = 0, end = 0;  // bytes of the text, the line's own characters only
    float width = 0.0f;
};

// Width of one line of text (no '\n') as drawn: advances plus kerning.
float measureLine(std::string_view line, const FontMetrics& metrics, float fontSize);
// Lines of `text` no wider than `width` where the text allows; width <= 0 breaks only at '\n'.
// `cutWord`, when given, is set when a word wider than the line had to be cut.
std::vector<TextLine> breakLines(std::string_view text, const FontMetrics& metrics, float fontSize,
                                 float width, bool* cutWord = nullptr);
// The same into `lines` (emptied first), keeping its storage.
void breakLines(std::string_view text, const FontMetrics& metrics, float fontSize, float width,
                std::vector<TextLine>& lines, bool* cutWord = nullptr);
// The same, as one string with '\n' between the lines.
std::string wrapText(std::string_view text, std::string_view font, float fontSize, float width);

// The text of a label with a box, laid out to stay inside it: wrapped at the
// box width and, when the lines still do not fit, drawn smaller, down to the
// floor size. `fits` is false when even the floor does not fit (the lines are
// then those of the floor size).
struct FittedText {
    float fontSize = 0.0f;
    std::vector<TextLine> lines;
    Size size;  // of the widest line, and the block's height
    bool fits = true;
};
// The smallest size a label of `fontSize` shrinks to: 20 points, or its own size when smaller.
float fitFloorSize(float fontSize);
// Height of `lines` lines of text: full line steps, the last one only as tall as the font size.
float blockHeight(const FontMetrics& metrics, float fontSize, std::size_t lines);
// A size that fits only by cutting a word is passed over for a smaller one
// that keeps every word whole; at the floor a cut word is accepted.
FittedText fitText(std::string_view text, std::string_view font, float fontSize, Size box, float floorSize);
FittedText fitText(std::string_view text, std::string_view font, float fontSize, Size box);
// The same into `fitted`, keeping the storage of its lines (a label laid out again).
void fitText(std::string_view text, std::string_view font, float fontSize, Size box, float floorSize,
             FittedText& fitted);

// The label shows `text`, wrapped (and shrunk where needed) to its own box;
// give it an explicit size. A null label is ignored.
void setWrappedString(Text* label, std::string_view text);

}  // namespace eng
