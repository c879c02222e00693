// ScrollView: inner container, scroll range, jumps, glides and drags.
// Depends on: engine/ui/Layout, engine/core/ActionInterval (MoveTo for glides).
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"

namespace eng {

namespace {
// Tag of the inner container's glide; no other action runs on the container.
constexpr int kGlideTag = 0x5C1011;
// Scheduling, querying and cancelling a throw must all use this same key.
constexpr const char* kInertiaKey = "scroll_inertia";
// Speed kept after one second of gliding, and the speed (points/s) at which a glide stops.
constexpr float kInertiaKeptPerSecond = 0.03f;
// A throw at 800 points/s drops to this speed after about 1.3 seconds, as 0.03 to the power 1.3 is
// about 0.01.
constexpr float kInertiaStopSpeed = 8.0f;
// A finger resting this many frames before letting go throws nothing.
constexpr std::uint64_t kRestFrames = 4;
}  // namespace

// The container is attached with attachChild because this class's addChild forwards to _inner,
// which is not set yet. The tree owns the container; _inner only points to it.
ScrollView::ScrollView() {
    setClippingEnabled(true);
    setTouchEnabled(true);
    auto inner = Layout::create();
    inner->setName("InnerContainer");
    _inner = static_cast<Layout*>(attachChild(std::move(inner), 0));
}

// A new view size changes the container's minimum size and its scroll range, so the current inner
// size is applied again. The container can grow with the view this way but does not shrink back
// with it.
void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    // Keep the distance from the top edge, as lists are read from the top.
    const float oldTop = _inner->getPositionY() + _inner->getContentSize().height;
    _inner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // With a view of 400 and a container of 600 at y = -200, the top is at 400. Growing to 1000
    // gives y = -600, so the top stays at 400.
    const float newY = oldTop - _inner->getContentSize().height;
    _inner->setPosition(clampOffset({_inner->getPositionX(), newY}));
}

Size ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}

// The offset that shows the far right and the top; 0 shows the left and the bottom. Capping at 0
// keeps the lower bound of std::clamp from exceeding the upper one, which would be undefined
// behaviour.
Vec2 ScrollView::lowestOffset() const {
    const Size view = getContentSize();
    const Size inner = _inner->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampOffset(Vec2 offset) const {
    const Vec2 lowest = lowestOffset();
    return {std::clamp(offset.x, lowest.x, 0.0f), std::clamp(offset.y, lowest.y, 0.0f)};
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    _inner->setPosition(clampOffset(position));
}

// Vertical percent counts down from the top while y grows upwards, hence the inversion. With a
// view of 400 and a container of 1000, 0 percent gives y = -600, 25 gives -450 and 100 gives 0.
Vec2 ScrollView::offsetForPercent(float verticalPercent, float horizontalPercent) const {
    const float v = std::clamp(verticalPercent, 0.0f, 100.0f) / 100.0f;
    const float h = std::clamp(horizontalPercent, 0.0f, 100.0f) / 100.0f;
    const Vec2 lowest = lowestOffset();
    return {lowest.x * h, lowest.y * (1.0f - v)};
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.0f);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.0f);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0.0f);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100.0f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    scrollToPercentVertical(percent, 0.0f);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    scrollToPercentHorizontal(percent, 0.0f);
}

void ScrollView::scrollToTop(float seconds) {
    scrollToPercentVertical(0.0f, seconds);
}
void ScrollView::scrollToBottom(float seconds) {
    scrollToPercentVertical(100.0f, seconds);
}

// The container's current x is passed on, so a vertical scroll leaves the horizontal position
// alone.
void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    glideTo({_inner->getPositionX(), offsetForPercent(percent, 0.0f).y}, seconds);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds) {
    glideTo({offsetForPercent(0.0f, percent).x, _inner->getPositionY()}, seconds);
}

// True only for a timed scroll run as an action; a throw after a drag is reported by isGliding.
bool ScrollView::isScrolling() const {
    return _inner->getActionByTag(kGlideTag) != nullptr;
}

bool ScrollView::isGliding() const {
    return _inner->isScheduled(kInertiaKey);
}

void ScrollView::stopInertia() {
    _inner->unschedule(kInertiaKey);
    _velocity = {};
}

// Averages the finger's speed over its last few frames. _sampleCount keeps counting past the
// buffer size, and the modulo maps it to a slot, so the newest sample is at _sampleCount - 1 and
// older ones lie behind it until they are overwritten.
Vec2 ScrollView::releaseVelocity() const {
    if (_sampleCount < 2) return {};
    const Sample& last = _samples[(_sampleCount - 1) % kSamples];
    const std::uint64_t now = Director::getInstance()->getTotalFrames();
    if (now > last.frame + kRestFrames) return {};
    // The oldest sample still within the window of recent frames.
    const std::size_t available = std::min(_sampleCount, kSamples);
    const Sample* first = &last;
    for (std::size_t i = 1; i < available; ++i) {
        const Sample& s = _samples[(_sampleCount - 1 - i) % kSamples];
        if (last.frame - s.frame > kRestFrames) break;
        first = &s;
    }
    if (last.frame == first->frame) return {};  // every move in one frame: a scripted drag
    // Time comes from frame numbers and the nominal frame interval: 30 points over 3 frames at
    // 1/60 s is 600 points/s.
    const float seconds = static_cast<float>(last.frame - first->frame) *
                          static_cast<float>(Director::getInstance()->getAnimationInterval());
    return (last.point - first->point) * (1.0f / seconds);
}

void ScrollView::startInertia(Vec2 velocity) {
    if (_direction == Direction::VERTICAL) velocity.x = 0.0f;
    if (_direction == Direction::HORIZONTAL) velocity.y = 0.0f;
    if (_direction == Direction::NONE || std::hypot(velocity.x, velocity.y) < kInertiaStopSpeed) return;
    _velocity = velocity;
    _inner->schedule(
        [this](float dt) {
            // Moves first and slows down afterwards. An axis that hits its end loses its speed
            // while the other carries on, and when neither has enough left the callback
            // unschedules itself in the same frame.
            const Vec2 wanted = _inner->getPosition() + _velocity * dt;
            const Vec2 clamped = clampOffset(wanted);
            if (clamped.x != wanted.x) _velocity.x = 0.0f;  // met an end
            if (clamped.y != wanted.y) _velocity.y = 0.0f;
            _inner->setPosition(clamped);
            // Raising to the power dt makes the slowdown independent of the frame rate: two steps
            // of half a second keep 0.03 of the speed, just as one step of a second does.
            _velocity = _velocity * std::pow(kInertiaKeptPerSecond, dt);
            if (std::hypot(_velocity.x, _velocity.y) < kInertiaStopSpeed) stopInertia();
        },
        kInertiaKey);
}

// Both kinds of movement are cancelled first, since a running throw or an older glide would keep
// moving the container away from the new target.
void ScrollView::glideTo(Vec2 target, float seconds) {
    stopInertia();
    _inner->stopActionByTag(kGlideTag);
    target = clampOffset(target);
    // Written as a negation so that NaN also jumps at once.
    if (!(seconds > 0.0f)) {
        _inner->setPosition(target);
        return;
    }
    auto glide = MoveTo::create(seconds, target);
    glide->setTag(kGlideTag);
    _inner->runAction(std::move(glide));
}

// A press stops any movement and starts a new sample series, moves drag the container and add
// samples, and a release turns the samples into a throw.
void ScrollView::onTouch(TouchEventType type, Vec2 worldPoint) {
    const std::uint64_t frame = Director::getInstance()->getTotalFrames();
    if (type == TouchEventType::BEGAN) {
        glideTo(_inner->getPosition(), 0.0f);  // a finger stops a glide
        _lastTouch = worldPoint;
        _sampleCount = 0;
        _samples[_sampleCount++ % kSamples] = {frame, worldPoint};
        return;
    }
    if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) {
        // A flick often ends outside the list, which the dispatcher reports as
        // CANCELED: it throws the list all the same.
        startInertia(releaseVelocity());
        _sampleCount = 0;
        return;
    }
    if (type != TouchEventType::MOVED) return;
    _samples[_sampleCount++ % kSamples] = {frame, worldPoint};
    Vec2 delta = worldPoint - _lastTouch;
    // Follows the finger even where clamping swallows the movement, so after dragging past an end
    // the list moves as soon as the finger turns back.
    _lastTouch = worldPoint;
    if (_direction == Direction::NONE) return;
    if (_direction == Direction::VERTICAL) delta.x = 0.0f;
    if (_direction == Direction::HORIZONTAL) delta.y = 0.0f;
    _inner->setPosition(clampOffset(_inner->getPosition() + delta));
}

Node* ScrollView::addChild(std::unique_ptr<Node> child, int localZOrder) {
    return _inner->addChild(std::move(child), localZOrder);
}

// Empties the container but keeps it, as _inner must stay valid.
void ScrollView::removeAllChildren() {
    _inner->removeAllChildren();
}

// Entries come first, so one that shares a name with a direct child wins; the fallback is what
// finds "InnerContainer" itself.
Node* ScrollView::getChildByName(std::string_view name) const {
    if (Node* found = _inner->getChildByName(name)) return found;
    return Node::getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
    if (Node* found = _inner->getChildByTag(tag)) return found;
    return Node::getChildByTag(tag);
}

void ScrollView::endDraw(DrawContext& context) const {
    const Size view = getContentSize();
    const Size inner = _inner->getContentSize();
    // Requiring content taller than the view also keeps the divisor lowest away from zero.
    if (_scrollBar && _direction != Direction::HORIZONTAL && inner.height > view.height &&
        view.height > 0.0f) {
        // A thin grey thumb at the right edge: its length shows how much of the list fits.
        const float length = view.height * view.height / inner.height;
        // For a view of 400 and content of 1000 the thumb is 160 long and travels 240. At y = -600
        // the fraction is 1 and the thumb sits at 240, touching the top; at y = -150 it sits at
        // 60.
        const float travel = view.height - length;
        const float lowest = view.height - inner.height;                                 // negative
        const float fraction = std::clamp(_inner->getPositionY() / lowest, 0.0f, 1.0f);  // 1 at the top
        const float y = travel * fraction;
        context.addSolid(this, {view.width - 6.0f, y, 4.0f, length},
                         context.tint({128, 128, 128}, {255, 255, 255, 160}));
    }
    Layout::endDraw(context);
}

}  // namespace eng
