// StatusLine: see the header.
// Depends on: engine/core (actions), engine/ui (Text, TextWrap).
#include "dialogs/StatusLine.h"

#include <utility>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"

namespace StatusLine {
namespace {
constexpr int kFadeTag = 0x57a7;
}  // namespace

void Show(eng::Text* label, const std::string& text) {
    if (label == nullptr) return;
    eng::setWrappedString(label, text);
    // Without this, the fade of an earlier message would go on and hide the new text too soon.
    label->stopActionByTag(kFadeTag);
    label->setVisible(true);
    // An earlier fade may have left the label partly or fully transparent.
    label->setOpacity(255);
    auto fade =
        eng::Sequence::create(eng::DelayTime::create(kShownSeconds), eng::FadeOut::create(0.5f),
                              eng::CallFuncN::create([](eng::Node* node) { node->setVisible(false); }));
    // The tag lets the next Show() find and stop this sequence.
    fade->setTag(kFadeTag);
    label->runAction(std::move(fade));
}

}  // namespace StatusLine
