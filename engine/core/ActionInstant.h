// Instant actions: they do their one thing on their first step (or when a
// Sequence reaches them) and are done. Show, Hide, Place, FlipX, CallFunc,
// CallFuncN, RemoveSelf. Depends on: Action, Node, Types.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/Types.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    // Calls update(1) once.
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}

private:
    bool _done = false;
};

class Show : public ActionInstant {
public:
    static std::unique_ptr<Show> create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static std::unique_ptr<Hide> create();
    void update(float t) override;
};

// Puts the node at `position`.
class Place : public ActionInstant {
public:
    static std::unique_ptr<Place> create(Vec2 position);
    void update(float t) override;

private:
    explicit Place(Vec2 position) : _position(position) {}
    Vec2 _position;
};

class FlipX : public ActionInstant {
public:
    static std::unique_ptr<FlipX> create(bool flipped);
    void update(float t) override;

private:
    explicit FlipX(bool flipped) : _flipped(flipped) {}
    bool _flipped;
};

// Calls `func` on the main loop when reached. The call-back may remove the
// target, stop the target's actions or run new ones: this action and its
// Sequence stay alive until the step returns. An empty function does nothing.
class CallFunc : public ActionInstant {
public:
    static std::unique_ptr<CallFunc> create(std::function<void()> func);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> func) : _func(std::move(func)) {}
    std::function<void()> _func;
};

// As CallFunc, with the target passed in.
class CallFuncN : public ActionInstant {
public:
    static std::unique_ptr<CallFuncN> create(std::function<void(Node*)> func);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> func) : _func(std::move(func)) {}
    std::function<void(Node*)> _func;
};

// Removes the target from its parent (destroyed at the end of the frame).
class RemoveSelf : public ActionInstant {
public:
    static std::unique_ptr<RemoveSelf> create();
    void update(float t) override;
};

}  // namespace eng
