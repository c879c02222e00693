// ActionManager: per-target lists of owned actions, stepped in order.
// Depends on: Action, Node, Log.
//
// Removal never erases while a step runs: the slot is nulled, the action goes
// to _retired (destroyed after the step loop) and compact() closes the holes
// afterwards. Erasing with std::erase keeps vector capacities, so a steady
// frame allocates nothing.
#include "engine/core/ActionManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target) {
        logMessage(action ? "ActionManager::addAction: null target" : "ActionManager::addAction: null action");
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
    if (!_updating) compact();
}

void ActionManager::removeAllActions() {
    for (auto& element : _elements) {
        if (!element) continue;
        for (std::size_t i = 0; i < element->actions.size(); ++i) retire(*element, i);
        element->target = nullptr;
    }
    _byTarget.clear();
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

void ActionManager::update(float dt) {
    if (_updating) {
        logMessage("ActionManager::update: called from inside an action step; ignored");
        return;
    }
    _updating = true;
    // Elements and actions added during the loop are stepped from the next frame on.
    const std::size_t elementCount = _elements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = _elements[e].get();
        if (!element || !element->target || element->liveCount == 0) continue;
        if (!element->target->isRunning()) continue;
        const std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            Action* action = element->actions[i].get();
            if (!action) continue;
            action->step(dt);
            // The step may have removed this action, all actions of the target,
            // or taken the target out of the running scene.
            if (element->actions[i].get() == action && action->isDone()) retire(*element, i);
            if (!element->target || !element->target->isRunning()) break;
        }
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
