// TouchDispatcher: reverse-draw-order hit search and owner tracking.
// Depends on: engine/core/Director, Scene, engine/ui/ClippingNode, Layout, ScrollView.
#include "engine/ui/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace eng {

namespace {

Widget* asTarget(Node* node, Vec2 point) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget == nullptr || !widget->isTouchEnabled() || !widget->isEnabled()) return nullptr;
    return widget->isTouchModal() || widget->hitTest(point) ? widget : nullptr;
}

// Points a finger must travel along a list before the list takes the touch.
constexpr float kScrollSlop = 10.0f;

// The nearest scroll view above `widget` that can scroll now, or null.
ScrollView* scrollingAncestor(const Widget* widget) {
    for (Node* n = widget->getParent(); n != nullptr; n = n->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(n);
        if (view != nullptr && view->isTouchEnabled() && view->isEnabled() &&
            view->getDirection() != ScrollView::Direction::NONE && view->isVisibleInTree()) {
            return view;
        }
    }
    return nullptr;
}

float travelAlong(const ScrollView& view, Vec2 delta) {
    switch (view.getDirection()) {
        case ScrollView::Direction::VERTICAL:
            return std::abs(delta.y);
        case ScrollView::Direction::HORIZONTAL:
            return std::abs(delta.x);
        default:
            return std::max(std::abs(delta.x), std::abs(delta.y));
    }
}

Widget* search(Node* node, Vec2 point) {
    if (!node->isVisible()) return nullptr;
    const auto* clipping = dynamic_cast<const ClippingNode*>(node);
    const auto* panel = dynamic_cast<const Layout*>(node);
    const bool childrenReachable = panel == nullptr || !panel->isClippingEnabled() || node->hitTest(point);

    // Copy: a hit test never changes the tree, but keep the walk independent of it.
    const std::vector<Node*> children = node->getChildren();
    // A stencil only shapes the clip; it never takes touches.
    const auto searchChild = [clipping, point](Node* child) -> Widget* {
        return clipping != nullptr && clipping->isStencil(child) ? nullptr : search(child, point);
    };
    auto it = children.rbegin();
    if (childrenReachable) {
        for (; it != children.rend() && (*it)->getLocalZOrder() >= 0; ++it) {
            if (Widget* found = searchChild(*it)) return found;
        }
    } else {
        while (it != children.rend() && (*it)->getLocalZOrder() >= 0) ++it;
    }
    if (Widget* self = asTarget(node, point)) return self;
    if (!childrenReachable) return nullptr;
    for (; it != children.rend(); ++it) {
        if (Widget* found = searchChild(*it)) return found;
    }
    return nullptr;
}

}  // namespace

TouchDispatcher& TouchDispatcher::getInstance() {
    static TouchDispatcher* instance = new TouchDispatcher();  // intentionally never destroyed
    return *instance;
}

Widget* TouchDispatcher::findTouchTarget(Node* root, Vec2 point) {
    return root != nullptr ? search(root, point) : nullptr;
}

Widget* TouchDispatcher::getTouchOwner(int touchId) const {
    const auto it = _touches.find(touchId);
    return it != _touches.end() ? it->second : nullptr;
}

Widget* TouchDispatcher::touchBegan(Vec2 point, int touchId) {
    // A second BEGAN for a finger that is still down: the old touch is lost.
    if (isTouchDown(touchId)) touchCancelled(point, touchId);
    Widget* owner = findTouchTarget(Director::getInstance()->getRunningScene(), point);
    if (owner == nullptr) return nullptr;
    _touches[touchId] = owner;
    owner->handleTouch(TouchEventType::BEGAN, point);
    return owner;
}

Widget* TouchDispatcher::touchMoved(Vec2 point, int touchId) {
    Widget* owner = getTouchOwner(touchId);
    if (owner == nullptr) return nullptr;
    ScrollView* view = scrollingAncestor(owner);
    const Vec2 began = owner->getTouchBeganPosition();
    if (view != nullptr && travelAlong(*view, point - began) > kScrollSlop) {
        // The finger is scrolling the list, not pressing the entry: the entry is
        // cancelled and the list owns the rest of the touch.
        _touches[touchId] = view;
        owner->handleTouch(TouchEventType::CANCELED, point);
        if (getTouchOwner(touchId) != view) return nullptr;  // forgotten meanwhile
        view->handleTouch(TouchEventType::BEGAN, began);
        if (getTouchOwner(touchId) == view) view->handleTouch(TouchEventType::MOVED, point);
        return view;
    }
    owner->handleTouch(TouchEventType::MOVED, point);
    return owner;
}

Widget* TouchDispatcher::touchEnded(Vec2 point, int touchId) {
    const auto it = _touches.find(touchId);
    if (it == _touches.end()) return nullptr;
    Widget* owner = it->second;
    _touches.erase(it);  // before the handler, which may start a new touch
    if (owner == nullptr) return nullptr;
    // A removed owner lives on until the frame ends but is no longer on screen.
    const bool inside =
        owner->isRunning() && owner->isVisibleInTree() && owner->isEnabled() && owner->hitTest(point);
    owner->handleTouch(inside ? TouchEventType::ENDED : TouchEventType::CANCELED, point);
    return owner;
}

Widget* TouchDispatcher::touchCancelled(Vec2 point, int touchId) {
    const auto it = _touches.find(touchId);
    if (it == _touches.end()) return nullptr;
    Widget* owner = it->second;
    _touches.erase(it);
    if (owner != nullptr) owner->handleTouch(TouchEventType::CANCELED, point);
    return owner;
}

Widget* TouchDispatcher::dispatch(TouchEventType phase, Vec2 point, int touchId) {
    switch (phase) {
        case TouchEventType::BEGAN:
            return touchBegan(point, touchId);
        case TouchEventType::MOVED:
            return touchMoved(point, touchId);
        case TouchEventType::ENDED:
            return touchEnded(point, touchId);
        case TouchEventType::CANCELED:
            return touchCancelled(point, touchId);
    }
    return nullptr;
}

void TouchDispatcher::keyReleased(KeyCode key) {
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->dispatchKeyReleased(key);
}

void TouchDispatcher::forgetWidget(Widget* widget) {
    for (auto& [id, owner] : _touches) {
        if (owner == widget) owner = nullptr;
    }
}

void TouchDispatcher::windowTouch(WindowPhase phase, Vec2 point, int touchId,
                                  std::map<int, Vec2>& lastPoints) {
    if (phase == WindowPhase::Began) {
        if (TextField* field = TextField::getAttachedField()) {
            Node* scene = Director::getInstance()->getRunningScene();
            if (scene == nullptr || findTouchTarget(scene, point) != field) field->detachWithIME();
        }
        lastPoints[touchId] = point;
        touchBegan(point, touchId);
    } else if (phase == WindowPhase::Moved) {
        if (!isTouchDown(touchId)) return;
        lastPoints[touchId] = point;
        touchMoved(point, touchId);
    } else {
        lastPoints.erase(touchId);
        if (isTouchDown(touchId)) touchEnded(point, touchId);
    }
}

}  // namespace eng
