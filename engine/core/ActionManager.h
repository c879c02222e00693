// ActionManager: owns every running action, grouped by target node, and steps
// them once per frame (called by the Scheduler before per-node updates and
// timers, with the time-scaled dt). Depends on: Action, Node.
//
// Order: targets in the order they first got an action, actions of one target
// in the order they were run. Only targets that are running (part of the
// running scene) advance; the others keep their actions frozen.
//
// Mutation during a step is safe: an action run during the step is stepped
// in the same frame when its target already had actions and has not been
// reached yet, else first in the next frame; an action removed during the
// step is stopped at once and destroyed after the step, so the code still on
// the stack (the call-back, its Sequence) stays valid. In steady state a step
// allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Takes ownership and starts the action on `target`; null arguments are
    // refused (logged) and give null.
    Action* addAction(std::unique_ptr<Action> action, Node* target);

    // Found by address only (never dereferenced), so a pointer to an action
    // that has already finished is harmless.
    void removeAction(Action* action);
    void removeActionFromTarget(Action* action, const Node* target);
    // The first action of `target` with `tag`.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // One frame: steps every action of every running target by dt.
    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<std::unique_ptr<Action>> actions;  // null slots are removed actions
        std::size_t liveCount = 0;
        bool hasHoles = false;
    };

    Element* findElement(const Node* target) const;
    bool removeFromElement(Element& element, const Action* action);
    void retire(Element& element, std::size_t index);
    // Retires the first (or, with `all`, every) action tagged `tag` on `target`.
    void removeTagged(int tag, const Node* target, bool all, const char* caller);
    void compact();

    // One entry per live action in stepping order, rebuilt after any change:
    // a frame in which nothing is added or removed reads only this array and
    // the actions, never the elements.
    struct Step {
        Node* target;
        Action* action;
        Element* element;
        std::uint32_t elementIndex;  // in _elements
        std::uint32_t index;         // in element->actions
        std::uint32_t count;         // element->actions.size() when built
        bool endless;                // never done: no need to ask
    };

    void rebuildSteps();
    // Steps the actions [from, count) of _elements[e], as a frame does once
    // something changed during it.
    void stepElement(std::size_t e, std::size_t from, std::size_t count, float dt);

    std::vector<std::unique_ptr<Element>> _elements;  // null slots are emptied targets
    std::unordered_map<const Node*, Element*> _byTarget;
    std::vector<std::unique_ptr<Action>> _retired;  // removed while stepping; freed after
    std::vector<Step> _steps;
    std::size_t _changes = 0;  // counts additions and removals: unchanged means _steps is exact
    bool _stepsDirty = false;
    bool _updating = false;
    bool _elementsHaveHoles = false;
};

}  // namespace eng
