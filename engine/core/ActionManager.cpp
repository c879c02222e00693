// ActionManager: per-target lists of owned actions, stepped in order.
// Depends on: Action, Node, Log.
//
// Removal never erases while a step runs: the slot is nulled, the action goes
// to _retired (destroyed after the step loop) and compact() closes the holes
// afterwards. Erasing with std::erase keeps vector capacities, so a steady
// frame allocates nothing.
#include "engine/core/ActionManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

namespace {
// A frame asks for the memory of the action this many entries ahead: enough
// steps in between to hide a trip to memory, few enough that it is still in
// cache when its turn comes.
constexpr std::size_t kPrefetchAhead = 8;
// A tree built in one expression is allocated parts first, its root last, so
// its parts usually sit in the few lines just below the root. Reading those
// ahead covers a typical tree; where they hold something else the read only
// costs bandwidth, never a result.
constexpr std::uintptr_t kLinesBelowRoot = 8;
constexpr std::uintptr_t kLine = 64;
}  // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target) {
        logMessage(action ? "ActionManager::addAction: null target"
                          : "ActionManager::addAction: null action");
        return nullptr;
    }
    Element* element = findElement(target);
    if (!element) {
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        element = fresh.get();
        _elements.push_back(std::move(fresh));
        _byTarget.emplace(target, element);
    }
    Action* raw = action.get();
    element->actions.push_back(std::move(action));
    ++element->liveCount;
    _stepsDirty = true;
    ++_changes;
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::retire(Element& element, std::size_t index) {
    std::unique_ptr<Action>& slot = element.actions[index];
    if (!slot) return;
    // Stop first: composites still on the stack see a null target and bail out.
    if (slot->getTarget()) slot->stop();
    if (_updating) {
        _retired.push_back(std::move(slot));
    } else {
        slot.reset();
    }
    --element.liveCount;
    element.hasHoles = true;
    _elementsHaveHoles = true;
    _stepsDirty = true;
    ++_changes;
}

bool ActionManager::removeFromElement(Element& element, const Action* action) {
    for (std::size_t i = 0; i < element.actions.size(); ++i) {
        if (element.actions[i].get() == action) {
            retire(element, i);
            return true;
        }
    }
    return false;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& element : _elements) {
        if (element && removeFromElement(*element, action)) break;
    }
    if (!_updating) compact();
}

void ActionManager::removeActionFromTarget(Action* action, const Node* target) {
    if (!action) return;
    if (Element* element = findElement(target)) removeFromElement(*element, action);
    if (!_updating) compact();
}

void ActionManager::removeTagged(int tag, const Node* target, bool all, const char* caller) {
    if (tag == Action::INVALID_TAG) {
        logMessage(std::string("ActionManager::") + caller + ": invalid tag");
        return;
    }
    Element* element = findElement(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            retire(*element, i);
            if (!all) break;
        }
    }
    if (!_updating) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeTagged(tag, target, false, "removeActionByTag");
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeTagged(tag, target, true, "removeAllActionsByTag");
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = findElement(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) retire(*element, i);
    // Forget the target now: it may be about to be destroyed. Actions run on
    // it later in this frame get a fresh element.
    element->target = nullptr;
    _byTarget.erase(target);
    _elementsHaveHoles = true;
    _stepsDirty = true;
    ++_changes;
    if (!_updating) compact();
}

void ActionManager::removeAllActions() {
    for (auto& element : _elements) {
        if (!element) continue;
        for (std::size_t i = 0; i < element->actions.size(); ++i) retire(*element, i);
        element->target = nullptr;
    }
    _byTarget.clear();
    _stepsDirty = true;
    ++_changes;
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    const Element* element = findElement(target);
    if (!element) return nullptr;
    for (const auto& action : element->actions) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = findElement(target);
    return element ? element->liveCount : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const auto& element : _elements) {
        if (element && element->target) count += element->liveCount;
    }
    return count;
}

void ActionManager::rebuildSteps() {
    _steps.clear();
    for (std::size_t e = 0; e < _elements.size(); ++e) {
        Element* element = _elements[e].get();
        if (!element || !element->target || element->liveCount == 0) continue;
        const auto count = static_cast<std::uint32_t>(element->actions.size());
        for (std::uint32_t i = 0; i < count; ++i) {
            if (Action* action = element->actions[i].get()) {
                _steps.push_back({element->target, action, element, static_cast<std::uint32_t>(e), i, count,
                                  action->isEndless()});
            }
        }
    }
    _stepsDirty = false;
}

void ActionManager::stepElement(std::size_t e, std::size_t from, std::size_t count, float dt) {
    Element* element = _elements[e].get();
    for (std::size_t i = from; i < count; ++i) {
        Action* action = element->actions[i].get();
        if (!action) continue;
        action->step(dt);
        // The step may have removed this action, all actions of the target,
        // or taken the target out of the running scene.
        if (element->actions[i].get() == action && action->isDone()) retire(*element, i);
        if (!element->target || !element->target->isRunning()) break;
    }
}

void ActionManager::update(float dt) {
    if (_updating) {
        logMessage("ActionManager::update: called from inside an action step; ignored");
        return;
    }
    if (_stepsDirty) rebuildSteps();
    _updating = true;
    // Elements counted now are stepped this frame; an action added during the
    // loop to one of them that has not been reached yet is stepped too, others
    // from the next frame on. Until something changes, _steps lists exactly
    // that, with valid targets (a target's removal or destruction retires its
    // actions); from the first change on, the elements are walked instead.
    // An action that finishes on its own leaves the other entries exact.
    const std::size_t elementCount = _elements.size();
    std::size_t expected = _changes;
    std::size_t resumeAt = elementCount;
    const std::size_t stepCount = _steps.size();
    for (std::size_t s = 0; s < stepCount; ++s) {
        const Step& step = _steps[s];
        if (s + kPrefetchAhead < stepCount) {
            const Step& ahead = _steps[s + kPrefetchAhead];
            const auto root = reinterpret_cast<std::uintptr_t>(ahead.action);
            for (std::uintptr_t line = 0; line <= kLinesBelowRoot; ++line) {
                __builtin_prefetch(reinterpret_cast<const void*>(root - line * kLine));
            }
            __builtin_prefetch(ahead.target);
        }
        // A target taken out of the running scene (before its element, or by
        // one of its actions) keeps the rest of its actions frozen.
        if (!step.target->isRunning()) continue;
        step.action->step(dt);
        if (_changes == expected) {
            if (step.endless || !step.action->isDone()) continue;
            retire(*step.element, step.index);
            if (_changes == ++expected) continue;
        } else if (step.element->actions[step.index].get() == step.action && step.action->isDone()) {
            retire(*step.element, step.index);
        }
        // Something else changed: finish this element as the walk would, then walk the rest.
        Element* element = step.element;
        if (element->target && element->target->isRunning())
            stepElement(step.elementIndex, step.index + 1u, step.count, dt);
        resumeAt = step.elementIndex + 1u;
        break;
    }
    for (std::size_t e = resumeAt; e < elementCount; ++e) {
        Element* element = _elements[e].get();
        if (!element || !element->target || element->liveCount == 0) continue;
        if (!element->target->isRunning()) continue;
        stepElement(e, 0, element->actions.size(), dt);
    }
    _updating = false;
    compact();
    _retired.clear();
}

void ActionManager::compact() {
    if (!_elementsHaveHoles) return;
    for (auto& element : _elements) {
        if (element && element->hasHoles) {
            std::erase(element->actions, nullptr);
            element->hasHoles = false;
        }
    }
    std::erase_if(_elements, [this](const std::unique_ptr<Element>& element) {
        if (!element) return true;
        if (element->liveCount > 0 && element->target) return false;
        if (element->target) {
            auto it = _byTarget.find(element->target);
            if (it != _byTarget.end() && it->second == element.get()) _byTarget.erase(it);
        }
        return true;
    });
    _elementsHaveHoles = false;
}

}  // namespace eng
