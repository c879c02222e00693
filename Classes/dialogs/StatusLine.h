// StatusLine: a dialog's one-line answer to a button that otherwise shows
// nothing (saved where, not available here): the label shows the text,
// wrapped to its width, and fades out after a few seconds.
// Depends on: engine/core (actions), engine/ui (Text, TextWrap).
#pragma once

#include <string>

namespace eng {
class Text;
}  // namespace eng

namespace StatusLine {

constexpr float kShownSeconds = 4.0f;

// Shows `text` on `label` (nothing without one) and hides it after kShownSeconds.
void Show(eng::Text* label, const std::string& text);

}  // namespace StatusLine
