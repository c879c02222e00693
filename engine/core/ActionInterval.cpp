// Interval actions: timing, tweens and composites. Depends on: Node, Log.
//
// Composites call into their children, and a child (a CallFunc deep inside)
// may stop the whole action tree. After every child call a composite checks
// its own _target and returns at once when it has been stopped.
#include "engine/core/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/ActionMath.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

using namespace actionmath;

// ---- ActionInterval ----------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    // Keeps isDone false until the first step, so even an action of duration 0 gets one update(1)
    // before it can end.
    _stepped = false;
}

void ActionInterval::step(float dt) {
    if (!_target) return;
    _stepped = true;
    // A dt of zero or less leaves the clock where it is, but the update below still runs with the
    // old progress.
    if (dt > 0.0f) _elapsed += dt;
    // The final update gets exactly 1 however far the frame ran past the end, so tweens land on
    // their end value. The division is used only while the end is not reached: 0.25 s of 0.5 s
    // gives 0.5.
    update(reachesEnd(_elapsed, _duration) ? 1.0f : static_cast<float>(_elapsed / _duration));
}

bool ActionInterval::isDone() const {
    return _stepped && reachesEnd(_elapsed, _duration);
}

// ---- moves and jumps ----------------------------------------------------------------------

void Travel::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update sees no outside movement unless something moves the
    // node in between.
    _startPosition = _previousPosition = target->getPosition();
    if (_lands) {
        _originalStart = target->getPosition();
        // Measured afresh on each start, because the way to a fixed end depends on where the node
        // stands now. A second round that starts at the end point has a delta of zero.
        _delta = _endPosition - _originalStart;
    }
}

void Travel::update(float t) {
    if (!_target) return;
    Vec2 offset;
    if (_jumps > 0) {
        // The position within the current jump. With 2 jumps, t = 0.25 gives phase 0.5 and the hop
        // 4 * 0.5 * 0.5 = 1 times the height, its peak; at phase 0 the hop is 0, so the node is
        // back on the straight line between jumps.
        const float phase = fractionOf(t * static_cast<float>(_jumps));
        const float hop = _height * 4.0f * phase * (1.0f - phase);
        offset = Vec2(_delta.x * t, _delta.y * t + hop);
    } else {
        offset = _delta * t;
    }
    // Whatever moved the node since our last frame is kept.
    _startPosition += _target->getPosition() - _previousPosition;
    // Built from the start, not added to the last frame, so rounding does not pile up. With a
    // delta of 100, the node is at 50 at t = 0.5; if another action then pushes it by 10, the
    // start becomes 10 and t = 0.6 puts it at 70. Two moves on one node therefore add up.
    const Vec2 position = _startPosition + offset;
    _target->setPosition(position);
    _previousPosition = position;
    // The snap is made only if the start never shifted; otherwise it would wipe out the movement
    // that something else added.
    if (_lands && t == 1.0f && _startPosition == _originalStart) {
        _target->setPosition(_endPosition);  // start + (end - start) is not always end in float
        _previousPosition = _endPosition;
    }
}

std::unique_ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return std::unique_ptr<MoveBy>(new MoveBy(duration, delta));
}

std::unique_ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return std::unique_ptr<MoveTo>(new MoveTo(duration, position));
}

std::unique_ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return std::unique_ptr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

std::unique_ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return std::unique_ptr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

// ---- scale, rotation, opacity, colour ------------------------------------------------

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

std::unique_ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return std::unique_ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start and not at creation, so an action waiting in a Sequence begins from the scale
    // its predecessors left.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return std::unique_ptr<ScaleBy>(new ScaleBy(duration, scale, scale));
}

std::unique_ptr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return std::unique_ptr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first: it reads the start scale that the end is computed from. From scale 2 a
    // factor of 1.5 ends at 3, and a second round goes on from there to 4.5.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

void Turn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle that both RotateTo and RotateBy count from.
    _startAngle = target->getRotation();
}

std::unique_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return std::unique_ptr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::update(float t) {
    // Goes straight from one number to the other and does not look for the shorter way round: 350
    // to 10 degrees turns back through 180.
    if (_target) _target->setRotation(lerp(_startAngle, _degrees, t));
}

std::unique_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return std::unique_ptr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::update(float t) {
    // Counts from the stored start angle, so a rotation set by something else during the run is
    // overwritten, unlike the movement that Travel keeps.
    if (_target) _target->setRotation(_startAngle + _degrees * t);
}

std::unique_ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return std::unique_ptr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The fade begins at the opacity the node has now, so a node that is already half faded does
    // not jump.
    _startOpacity = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_startOpacity, _endOpacity, t));
}

std::unique_ptr<FadeIn> FadeIn::create(float duration) {
    return std::unique_ptr<FadeIn>(new FadeIn(duration));
}

std::unique_ptr<FadeOut> FadeOut::create(float duration) {
    return std::unique_ptr<FadeOut>(new FadeOut(duration));
}

std::unique_ptr<TintTo> TintTo::create(float duration, Color3B color) {
    return std::unique_ptr<TintTo>(new TintTo(duration, color));
}

std::unique_ptr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startColor = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // The three channels are blended separately, each from its own start value.
    _target->setColor({lerpByte(_startColor.r, _endColor.r, t), lerpByte(_startColor.g, _endColor.g, t),
                       lerpByte(_startColor.b, _endColor.b, t)});
}

std::unique_ptr<DelayTime> DelayTime::create(float duration) {
    return std::unique_ptr<DelayTime>(new DelayTime(duration));
}

// Nothing to change on the node; the wait comes from the duration alone, which step or the
// enclosing composite counts off.
void DelayTime::update(float /*t*/) {}

// ---- Sequence ---------------------------------------------------------------------------

namespace {
void dropNulls(std::vector<std::unique_ptr<FiniteTimeAction>>& actions, const char* who) {
    const std::size_t before = actions.size();
    // Removes the nulls and keeps the others in order. Both callers do this first, because they
    // then read the duration of each entry without a test. One message is logged however many were
    // dropped.
    std::erase(actions, nullptr);
    if (actions.size() != before) logMessage(std::string(who) + ": null action dropped");
}
}  // namespace

std::unique_ptr<Sequence> Sequence::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    dropNulls(actions, "Sequence::create");
    std::vector<Span> spans;
    spans.reserve(actions.size());
    double total = 0.0;
    for (auto& action : actions) {
        const double begin = total;
        // Ends are running totals, kept in double: durations 0.5, 0 and 1 give ends 0.5, 0.5 and
        // 1.5. An instant action thus shares its end with the one before it. An empty list leaves
        // a total of 0.
        total += action->getDuration();
        // The same subtraction update() does, so the same length.
        const double inverse = exactInverse(total - begin);
        spans.push_back({std::move(action), total, inverse});
    }
    return std::unique_ptr<Sequence>(new Sequence(static_cast<float>(total), std::move(spans)));
}

Sequence::Sequence(float duration, std::vector<Span> spans)
    : ActionInterval(duration), _spans(std::move(spans)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started here. Each is started when its turn comes, so it reads the state of the
    // node as the earlier ones left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the current action can be running: earlier ones were stopped as they ended and later
    // ones have not been started.
    if (_currentStarted && _current < _spans.size() && _spans[_current].action->getTarget()) {
        _spans[_current].action->stop();
    }
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!_target) return;
    // At the end every remaining action is finished without comparing times, so rounding cannot
    // leave the last one out.
    const bool atEnd = t >= 1.0f;
    const double now = static_cast<double>(t) * _duration;
    // Bring every action whose end has been reached to its end, in order.
    while (_current < _spans.size() && (atEnd || now + kTimeEpsilon >= _spans[_current].end)) {
        // One long frame can pass several actions, and each still gets its start and its
        // update(1). With durations 0.5, 0 and 1, a jump to t = 0.4 means 0.6 s: the first two are
        // finished here and the third goes on below.
        FiniteTimeAction* action = _spans[_current].action.get();
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        action->update(1.0f);
        if (!_target) return;  // the action stopped us (a call-back stopped all actions)
        if (action->getTarget()) action->stop();
        // The index only moves forward until the next start, so a curve that swings back does not
        // replay actions that have ended.
        ++_current;
        _currentStarted = false;
    }
    if (_current >= _spans.size()) return;
    FiniteTimeAction* action = _spans[_current].action.get();
    if (!_currentStarted) {
        action->startWithTarget(_target);
        _currentStarted = true;
    }
    // Each span begins where the one before it ends. Continuing the example, 0.6 s is 0.1 s into
    // the third action, whose progress is 0.1 / 1 = 0.1.
    const double begin = _current == 0 ? 0.0 : _spans[_current - 1].end;
    const double length = _spans[_current].end - begin;
    action->update(length > 0.0 ? static_cast<float>(divide(now - begin, length, _spans[_current].inverse))
                                : 1.0f);
}

// ---- Spawn ---------------------------------------------------------------------------------

std::unique_ptr<Spawn> Spawn::create(std::vector<std::unique_ptr<FiniteTimeAction>> actions) {
    dropNulls(actions, "Spawn::create");
    float longest = 0.0f;
    // The longest part sets the duration; shorter ones end on their own earlier. Parts of 0.3 and
    // 0.5 s make a Spawn of 0.5 s, or 0 if there are none.
    for (const auto& action : actions) longest = std::max(longest, action->getDuration());
    return std::unique_ptr<Spawn>(new Spawn(longest, std::move(actions)));
}

Spawn::Spawn(float duration, std::vector<std::unique_ptr<FiniteTimeAction>> actions)
    : ActionInterval(duration) {
    _parts.reserve(actions.size());
    for (auto& action : actions) _parts.push_back({std::move(action), false});
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the marks of an earlier round; without this update would skip every part when the
    // Spawn is repeated.
    for (Part& part : _parts) part.finished = false;
    // All parts start together, before the first update, unlike the children of a Sequence.
    for (Part& part : _parts) part.action->startWithTarget(target);
}

void Spawn::stop() {
    for (Part& part : _parts) {
        // Finished parts were already stopped by update.
        if (!part.finished && part.action->getTarget()) part.action->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!_target) return;
    const double now = static_cast<double>(t) * _duration;
    // Parts of the same length (a hop, its turn and its tint) share one division.
    float lastLength = 0.0f;
    // With lastLength at 0 to begin with, a part of length 0 would reuse this 0 and never divide
    // by its length.
    float lastProgress = 0.0f;
    for (Part& part : _parts) {
        if (part.finished) continue;
        FiniteTimeAction* action = part.action.get();
        const float length = action->getDuration();
        // Each part ends by its own length; the test on t catches the longest ones even if `now`
        // falls just short through rounding.
        if (t >= 1.0f || reachesEnd(now, length)) {
            action->update(1.0f);
            // A call-back in this part stopped the whole Spawn, and with it the other parts, so
            // the loop must not go on updating them.
            if (!_target) return;
            if (action->getTarget()) action->stop();
            part.finished = true;
        } else {
            // Progress is measured against the part's own length: at 0.15 s a part of 0.3 s is at
            // 0.5, while one of 0.5 s is at 0.3.
            if (length != lastLength) {
                lastLength = length;
                lastProgress = static_cast<float>(now / length);
            }
            action->update(lastProgress);
            if (!_target) return;
        }
    }
}

// ---- Repeat ----------------------------------------------------------------------------------

std::unique_ptr<Repeat> Repeat::create(std::unique_ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) logMessage("Repeat::create: null action; it does nothing");
    return std::unique_ptr<Repeat>(new Repeat(std::move(action), times));
}

// The duration is read before the action is moved into _inner. A null action forces _times to 0,
// which is what lets the other methods use _inner without a null test once they know that _times
// is above 0.
Repeat::Repeat(std::unique_ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action ? action->getDuration() * static_cast<float>(times) : 0.0f),
      _inner(std::move(action)),
      _times(_inner ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _roundsDone = 0;
    // The first round starts here; update starts the later ones. With no rounds to do the inner
    // action is never started.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!_target || _roundsDone >= _times) return;
    // Progress counted in rounds: 3 times at t = 0.5 is 1.5, so one round is finished and the
    // second stands at 0.5. At the end the exact count is used, so the last round is sure to
    // finish.
    const double progress = t >= 1.0f ? static_cast<double>(_times) : static_cast<double>(t) * _times;
    // Runs once for each round passed, so a long frame skips none. An instant inner action, with
    // its total duration of 0, gets its rounds one after another in a single update(1).
    while (_roundsDone < _times && progress + kTimeEpsilon >= _roundsDone + 1.0) {
        _inner->update(1.0f);
        if (!_target) return;
        if (_inner->getTarget()) _inner->stop();
        ++_roundsDone;
        // Starting again lets the inner action read the node afresh, which is how a relative move
        // carries on from where it got to. After the last round it stays stopped.
        if (_roundsDone < _times) _inner->startWithTarget(_target);
    }
    if (_roundsDone < _times) _inner->update(static_cast<float>(progress - _roundsDone));
}

// ---- RepeatForever ------------------------------------------------------------------------------

std::unique_ptr<RepeatForever> RepeatForever::create(std::unique_ptr<FiniteTimeAction> action) {
    if (!action) logMessage("RepeatForever::create: null action; it does nothing");
    return std::unique_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

// The later members are computed from _inner, so it has to be declared before them. The typeid
// test accepts exactly Sequence; a class derived from it gets null here.
RepeatForever::RepeatForever(std::unique_ptr<FiniteTimeAction> action)
    : _inner(std::move(action)),
      _length(_inner ? _inner->getDuration() : 0.0),
      _inverse(_inner ? exactInverse(_inner->getDuration()) : 0.0),
      _sequence(_inner && typeid(*_inner) == typeid(Sequence) ? static_cast<Sequence*>(_inner.get())
                                                              : nullptr) {}

void RepeatForever::updateInner(float t) {
    if (_sequence) {
        // The qualified name skips the virtual call. This is right only because _sequence is set
        // for an exact Sequence, with no override that could be missed.
        _sequence->Sequence::update(t);
    } else {
        _inner->update(t);
    }
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Only the time within the current round is kept, so the value stays small however long the
    // action runs.
    _elapsed = 0.0;
    if (_inner) _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner && _inner->getTarget()) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!_target || !_inner) return;
    const double length = _length;
    // Handled apart because the loop below takes one length off the time per round, and taking off
    // 0 would get it nowhere.
    if (length <= 0.0) {  // an instant inner action: once per frame
        updateInner(1.0f);
        if (!_target) return;
        _inner->stop();
        _inner->startWithTarget(_target);
        return;
    }
    if (dt > 0.0f) _elapsed += dt;
    // Time left over carries into the next round, so the rhythm does not drift: with length 0.5
    // and 1.2 s on the clock, two rounds end here, 0.2 s remain, and the last line passes 0.4.
    for (unsigned rounds = 0; _elapsed + kTimeEpsilon >= length; ++rounds) {
        if (rounds == kMaxRoundsPerStep) {
            // Limits the work of one huge frame. The whole rounds still left are dropped, so their
            // call-backs do not run, but the position within the round is kept.
            _elapsed = std::fmod(_elapsed, length);
            break;
        }
        updateInner(1.0f);
        // The inner action may have stopped this one; starting it again would bring a stopped
        // action back to life on a null target.
        if (!_target) return;
        if (_inner->getTarget()) _inner->stop();
        _inner->startWithTarget(_target);
        // The tolerance lets a round end slightly before its length is reached, so the difference
        // can fall just below 0; the next round must not begin at a negative time.
        _elapsed = std::max(0.0, _elapsed - length);
    }
    updateInner(static_cast<float>(divide(_elapsed, length, _inverse)));
}

}  // namespace eng
