// TextWrap: line breaks for a label that must stay inside a width. Labels are
// drawn line by line at their '\n's; this puts breaks where the text would
// run past `width`, from an estimate of each character's advance (0.55 em for
// narrow characters, 1 em for wide ones: CJK, Hangul, full-width forms), so
// it errs towards short lines. Narrow-script lines break at spaces (the space
// is dropped); wide characters break anywhere; a word wider than the line is
// cut. Existing line breaks are kept.
// Depends on: engine/ui/Utf8, engine/ui/Text.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class Text;

std::string wrapText(std::string_view text, float fontSize, float width);
// The label shows `text` wrapped to its own width (give it an explicit size)
// at its font size. A null label is ignored.
void setWrappedString(Text* label, std::string_view text);

}  // namespace eng
