// Action: something that changes a node over time (move, fade, call-back ...),
// stepped once per frame by the ActionManager while its target is running.
// FiniteTimeAction adds a duration; everything that can sit in a Sequence,
// Spawn or Repeat is one. Depends on: nothing but the Node forward declaration.
//
// Life of an action:
//   create -> Node::runAction (ActionManager takes ownership and calls
//   startWithTarget) -> step(dt) each frame, which calls update(t) ->
//   isDone() -> stop() -> destroyed by the ActionManager.
// An action removed while it is being stepped (its call-back removed the node
// or stopped all its actions) is stopped at once but destroyed only after its
// step has returned, so code inside step/update may keep using `this`; it must
// check getTarget() for null before touching the target again.
//
// Actions come and go every few frames (a tip's move, a pop-up's scale), so
// the memory of a finished one is kept for the next action of its size on the
// same thread instead of going back to the heap: in steady state running an
// action allocates nothing.
#pragma once

#include <cstddef>
#include <memory>

namespace eng {

class Node;

class Action {
public:
    static constexpr int INVALID_TAG = -1;

    virtual ~Action() = default;
    Action(const Action&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    Action& operator=(const Action&) = delete;

    // Binds the action to `target` and resets it to its beginning. Called again
    // by Repeat and RepeatForever for every round. Overrides call the base first.
    virtual void startWithTarget(Node* target);
    // Ends the action: it leaves the target alone from now on (getTarget() is
    // null). Overrides stop their inner actions, then call the base.
    virtual void stop();
    // Advances by dt seconds (already scaled by the time scale).
    virtual void step(float dt) = 0;
    // Sets the state at progress t, 0 = start, 1 = end. Easings may pass values
    // outside 0..1 (overshoot); implementations must accept them.
    virtual void update(float t);
    virtual bool isDone() const = 0;
    // True for an action that is never done whatever happens (RepeatForever):
    // the manager then skips asking isDone after each step.
    virtual bool isEndless() const { return false; }

    // The node the action works on; null before start and after stop.
    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    // Seconds of game time (scaled by the time scale); 0 for instant actions.
    float getDuration() const { return _duration; }

protected:
    explicit FiniteTimeAction(float duration) : _duration(duration > 0.0f ? duration : 0.0f) {}

    // Fixed at construction: the composites read it once, when they are built.
    const float _duration;
};

}  // namespace eng
