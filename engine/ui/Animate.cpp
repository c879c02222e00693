// Animate: frame index from progress, picture switching on change only.
// Depends on: engine/core/ActionInterval, Log, engine/ui/Sprite, engine/ui/Button.
#include "engine/ui/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace eng {

namespace {
// Maps action progress in 0..1 to a frame index and changes the target's picture only when that
// index changes. The constructor fixes the duration; startWithTarget() saves the picture to
// restore and resets the index, update() picks and shows frames, and stop() puts the saved picture
// back. Sprite and Button targets are told apart by dynamic_cast, both when reading and when
// writing the picture.
float animationDuration(std::size_t frames, float delay, unsigned loops) {
    // The negated test also catches a NaN delay.
    if (!(delay > 0.0f)) return 0.0f;
    return static_cast<float>(frames) * delay * static_cast<float>(std::max(loops, 1u));
}
}  // namespace

// The base class is initialised before the members, so frames.size() is read before the vector is
// moved from.
Animate::Animate(std::vector<std::string> frames, float delayPerFrame, unsigned loops,
                 bool restoreOriginalFrame)
    : ActionInterval(animationDuration(frames.size(), delayPerFrame, loops)),
      _frames(std::move(frames)),
      _delay(delayPerFrame > 0.0f ? delayPerFrame : 0.0f),
      _loops(std::max(loops, 1u)),
      _restoreOriginal(restoreOriginalFrame) {}

std::unique_ptr<Animate> Animate::create(std::vector<std::string> frames, float delayPerFrame, unsigned loops,
                                         bool restoreOriginalFrame) {
    return std::unique_ptr<Animate>(
        new Animate(std::move(frames), delayPerFrame, loops, restoreOriginalFrame));
}

const std::string* Animate::currentPictureOf(Node* target) {
    if (auto* sprite = dynamic_cast<Sprite*>(target)) return &sprite->getPicture();
    if (auto* button = dynamic_cast<Button*>(target)) return &button->getNormalPicture();
    return nullptr;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const std::string* picture = currentPictureOf(target);
    // Under RepeatForever this runs every round: warn once, and copy the
    // picture only when it is to be restored (assigning into the kept string
    // reuses its buffer), so an endless animation allocates nothing.
    if (target != nullptr && picture == nullptr && !_warned) {
        _warned = true;
        logMessage("Animate: \"" + target->getName() + "\" is a " + std::string(target->getTypeName()) +
                   ", not a Sprite or Button; its picture stays");
    }
    if (_restoreOriginal) {
        if (picture != nullptr) {
            _originalPicture = *picture;
        } else {
            _originalPicture.clear();
        }
    }
    // Matches no frame, so the first update of a round shows its picture even if the index is the
    // one shown last.
    _current = -1;
}

void Animate::show(const std::string& picture) {
    Node* target = getTarget();
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        sprite->setTexture(picture);
    } else if (auto* button = dynamic_cast<Button*>(target)) {
        button->loadTextureNormal(picture);
    }
}

void Animate::update(float t) {
    if (_frames.empty() || getTarget() == nullptr) return;
    const std::size_t total = _frames.size() * _loops;
    const float progress = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
    // Three frames and two loops make 6 steps: t = 0.5 gives step 3, frame 0 of the second round.
    // At t = 1 the product is 6, one past the end, and is held at 5, the last frame.
    const auto step = std::min(static_cast<std::size_t>(progress * static_cast<float>(total)), total - 1);
    const int index = static_cast<int>(step % _frames.size());
    if (index == _current) return;
    _current = index;
    show(_frames[static_cast<std::size_t>(index)]);
}

void Animate::stop() {
    // show() works on getTarget(), so the picture goes back before the base class ends the action.
    if (_restoreOriginal && getTarget() != nullptr) show(_originalPicture);
    ActionInterval::stop();
}

}  // namespace eng
