// Actions that take time: ActionInterval, the base other modules derive from
// (frame animation, grid effects ...), the property tweens (move, jump, scale,
// rotate, fade, tint, delay) and the composites (Sequence, Spawn, Repeat,
// RepeatForever). Depends on: Action, Node, Types.
//
// Writing a new interval action: derive from ActionInterval, pass the duration
// to its constructor, override startWithTarget (call the base first, then read
// the start values from the target) and update(t) (t is 0 at the start and 1 at
// the end; easings may overshoot). step() and isDone() come from the base.
// update(1) is always the last call before stop(), however large the last dt.
//
// Elapsed time is kept in double so that 150 frames of 1/60 s end a 2.5 s
// action exactly on the 150th frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds advanced since the start (may exceed the duration by the last dt).
    double getElapsed() const { return _elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double _elapsed = 0.0;
    bool _stepped = false;
};

// ---- property tweens ---------------------------------------------------------

// The travel the moves and jumps share. Moves running together on one node
// add up: each frame only the change since its previous frame is applied on
// top of where others put it. The "To" forms measure their delta from where
// the node stands when they start and land exactly on their end when nothing
// else moved the node meanwhile.
class Travel : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // `jumps` parabolic hops of `height` points on the way; 0 travels straight.
    Travel(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), _delta(delta), _height(height), _jumps(jumps) {}
    // Makes this a "To" form ending at `end`.
    void landOn(Vec2 end) {
        _lands = true;
        _endPosition = end;
    }

private:
    Vec2 _delta;
    float _height;
    int _jumps;
    bool _lands = false;
    Vec2 _endPosition;
    Vec2 _originalStart;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

// Moves by `delta`.
class MoveBy : public Travel {
public:
    static std::unique_ptr<MoveBy> create(float duration, Vec2 delta);

protected:
    MoveBy(float duration, Vec2 delta) : Travel(duration, delta, 0.0f, 0) {}
};

// Moves to `position`.
class MoveTo : public MoveBy {
public:
    static std::unique_ptr<MoveTo> create(float duration, Vec2 position);

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2{}) { landOn(position); }
};

// `jumps` parabolic hops of `height` points while travelling `delta`.
class JumpBy : public Travel {
public:
    static std::unique_ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);

protected:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : Travel(duration, delta, height, jumps > 0 ? jumps : 1) {}
};

class JumpTo : public JumpBy {
public:
    static std::unique_ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);

private:
    JumpTo(float duration, Vec2 position, float height, int jumps) : JumpBy(duration, Vec2{}, height, jumps) {
        landOn(position);
    }
};

class ScaleTo : public ActionInterval {
public:
    static std::unique_ptr<ScaleTo> create(float duration, float scale);
    static std::unique_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), _endX(sx), _endY(sy) {}
    float _endX, _endY;
    float _startX = 1.0f, _startY = 1.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static std::unique_ptr<ScaleBy> create(float duration, float scale);
    static std::unique_ptr<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), _factorX(sx), _factorY(sy) {}
    float _factorX, _factorY;
};

// What the two turns share: `degrees` asked for, and the rotation the node
// had when the turn started.
class Turn : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    Turn(float duration, float degrees) : ActionInterval(duration), _degrees(degrees) {}
    float _degrees;
    float _startAngle = 0.0f;
};

// Turns from the current rotation to exactly `degrees` (clockwise), the whole
// way: from 0, RotateTo(1080) spins three full turns and RotateTo(-270) turns
// 270 degrees anticlockwise. No shortest-path folding, so the end value is
// always the one asked for.
class RotateTo : public Turn {
public:
    static std::unique_ptr<RotateTo> create(float duration, float degrees);
    void update(float t) override;

private:
    using Turn::Turn;
};

// Turns by `degrees` from the current rotation.
class RotateBy : public Turn {
public:
    static std::unique_ptr<RotateBy> create(float duration, float degrees);
    void update(float t) override;

private:
    using Turn::Turn;
};

// Opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static std::unique_ptr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), _endOpacity(opacity) {}
    std::uint8_t _endOpacity;
    std::uint8_t _startOpacity = 255;
};

// To 255 from wherever the opacity is.
class FadeIn : public FadeTo {
public:
    static std::unique_ptr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// To 0 from wherever the opacity is.
class FadeOut : public FadeTo {
public:
    static std::unique_ptr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static std::unique_ptr<TintTo> create(float duration, Color3B color);
    static std::unique_ptr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), _endColor(color) {}
    Color3B _endColor;
    Color3B _startColor;
};

// Does nothing for `duration` seconds.
class DelayTime : public ActionInterval {
public:
    static std::unique_ptr<DelayTime> create(float duration);
    void update(float t) override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// ---- composites ----------------------------------------------------------------

// The actions of a variadic Sequence::create or Spawn::create, in order.
template <class... Actions>
std::vector<std::unique_ptr<FiniteTimeAction>> makeActionList(std::unique_ptr<Actions>... actions) {
    std::vector<std::unique_ptr<FiniteTimeAction>> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}

// Runs its actions one after another. Every action is started, brought to its
// end (update(1)) and stopped exactly once per round, in order, even when one
// large dt jumps over several of them; instant actions at a boundary therefore
// run exactly once. Progress only moves forward: an easing that swings t back
// does not rewind finished actions.
class Sequence : public ActionInterval {
public:
    template <class... Actions>
    static std::unique_ptr<Sequence> create(std::unique_ptr<Actions>... actions) {
        return create(makeActionList(std::move(actions)...));
    }
    // Null entries are dropped.
    static std::unique_ptr<Sequence> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::size_t getActionCount() const { return _spans.size(); }

private:
    // What a frame reads of each action, in one array that also owns them:
    struct Span {
        std::unique_ptr<FiniteTimeAction> action;
        double end;      // its cumulative end time,
        double inverse;  // and 1 / its length when multiplying gives the division's bits, else 0
    };
    Sequence(float duration, std::vector<Span> spans);

    std::vector<Span> _spans;
    std::size_t _current = 0;  // first action not yet finished this round
    bool _currentStarted = false;
};

// Runs its actions side by side; lasts as long as the longest. Each finishes
// (update(1), stop) when its own duration is reached.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static std::unique_ptr<Spawn> create(std::unique_ptr<Actions>... actions) {
        return create(makeActionList(std::move(actions)...));
    }
    static std::unique_ptr<Spawn> create(std::vector<std::unique_ptr<FiniteTimeAction>> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(float duration, std::vector<std::unique_ptr<FiniteTimeAction>> actions);

    // What a frame reads of each action, in one array that also owns them:
    // the action and whether it finished this round.
    struct Part {
        std::unique_ptr<FiniteTimeAction> action;
        bool finished;
    };

    std::vector<Part> _parts;
};

// Runs `action` `times` times in a row (restarting it from the target's
// current state each round); 0 times does nothing.
class Repeat : public ActionInterval {
public:
    static std::unique_ptr<Repeat> create(std::unique_ptr<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(std::unique_ptr<FiniteTimeAction> action, unsigned times);

    std::unique_ptr<FiniteTimeAction> _inner;
    unsigned _times;
    unsigned _roundsDone = 0;
};

// Restarts `action` for ever, carrying the time left over from one round into
// the next. Never done, so it cannot sit inside a Sequence (it is no
// FiniteTimeAction); stop it by tag or with stopAllActions. An instant inner
// action runs once per frame.
class RepeatForever : public Action {
public:
    static std::unique_ptr<RepeatForever> create(std::unique_ptr<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    bool isEndless() const override { return true; }
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

private:
    explicit RepeatForever(std::unique_ptr<FiniteTimeAction> action);

    void updateInner(float t);

    std::unique_ptr<FiniteTimeAction> _inner;
    double _elapsed = 0.0;
    // The inner duration, kept here: reading it through _inner each frame made
    // the division wait for the inner action's memory.
    double _length;
    double _inverse = 0.0;  // 1 / the inner duration when multiplying gives the division's bits
    Sequence* _sequence;    // _inner when it is exactly a Sequence, whose update is then called directly
};

}  // namespace eng
