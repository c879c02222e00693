// Instant actions. Depends on: Node.
#include "engine/core/ActionInstant.h"

#include "engine/core/Node.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Cleared on every start, so an action that has fired can fire again in the next round of a
    // Repeat.
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    if (_done) return;
    // Set before update, which may run a call-back, so the action already counts as done while
    // that code runs. Composites call update directly and never touch this flag.
    _done = true;
    update(1.0f);
}

std::unique_ptr<Show> Show::create() {
    return std::unique_ptr<Show>(new Show());
}
void Show::update(float /*t*/) {
    if (_target) _target->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
    return std::unique_ptr<Hide>(new Hide());
}
void Hide::update(float /*t*/) {
    if (_target) _target->setVisible(false);
}

std::unique_ptr<Place> Place::create(Vec2 position) {
    return std::unique_ptr<Place>(new Place(position));
}
void Place::update(float /*t*/) {
    // Sets an absolute position, so where the node stood before does not matter.
    if (_target) _target->setPosition(_position);
}

std::unique_ptr<FlipX> FlipX::create(bool flipped) {
    return std::unique_ptr<FlipX>(new FlipX(flipped));
}
void FlipX::update(float /*t*/) {
    if (_target) _target->setFlippedX(_flipped);
}

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> func) {
    return std::unique_ptr<CallFunc>(new CallFunc(std::move(func)));
}
void CallFunc::update(float /*t*/) {
    // Called through the reference: no copy of the function per call.
    if (_target && _func) _func();
}

std::unique_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> func) {
    return std::unique_ptr<CallFuncN>(new CallFuncN(std::move(func)));
}
void CallFuncN::update(float /*t*/) {
    // Calling an empty std::function throws, hence the test. The call-back may stop this action
    // and clear _target, so nothing is read after the call.
    if (_target && _func) _func(_target);
}

std::unique_ptr<RemoveSelf> RemoveSelf::create() {
    return std::unique_ptr<RemoveSelf>(new RemoveSelf());
}
void RemoveSelf::update(float /*t*/) {
    // The last use of the target: removal may also stop this action.
    if (_target) _target->removeFromParent();
}

}  // namespace eng
