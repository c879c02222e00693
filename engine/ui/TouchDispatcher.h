// TouchDispatcher: routes touches and the back key into the running scene.
//
// Who takes a touch: on BEGAN the running scene is searched in reverse draw
// order (the node drawn last first: children of z >= 0 from the last, then the
// node itself, then children of z < 0), and the first Widget that is
// touch-enabled, enabled and contains the point takes it. Buttons and every
// other touch-enabled widget (pictures, labels, panels, scroll views, text
// fields) are tried in that one interleaved order, so a touch-enabled panel on
// top blocks what lies below it. A modal widget (Widget::setTouchModal) takes
// the touch wherever the point is, so nothing below it is reached. Skipped: hidden nodes with their whole
// subtree, disabled widgets (the touch falls through), the stencil of a
// ClippingNode, and the children of a clipping panel or scroll view when the
// point lies outside it.
//
// After BEGAN, MOVED, ENDED and CANCELED go to the widget that took the BEGAN
// (its owner), wherever the finger is. A release is ENDED when the point is
// inside the owner and the owner is still in the running scene, visible and
// enabled, otherwise CANCELED. A touch nobody took is dropped. One exception:
// when the owner sits in a scroll view and the finger travels more than 10
// points along the view's direction, the owner gets CANCELED and the scroll
// view takes the touch over (BEGAN at the first point, then the moves), so lists full of
// buttons still scroll under a finger. An owner destroyed mid-touch is
// forgotten: the rest of that touch goes nowhere.
//
// Points are in scene (world) coordinates. Touch ids let several fingers be
// down at once; each has its own owner.
//
// The back key: keyReleased hands the key to the running scene, which gives
// it to itself and its layers when their keypad is enabled.
// Depends on: engine/core/Director, Scene, engine/ui/Widget, ClippingNode, Layout.
#pragma once

#include <map>

#include "engine/core/Types.h"
#include "engine/ui/Widget.h"

namespace eng {

class TouchDispatcher {
public:
    // Never destroyed, so widgets destroyed at process exit can still unregister.
    static TouchDispatcher& getInstance();

    // Each returns the owner the phase was delivered to, or null.
    Widget* touchBegan(Vec2 point, int touchId = 0);
    Widget* touchMoved(Vec2 point, int touchId = 0);
    Widget* touchEnded(Vec2 point, int touchId = 0);
    // The system took the touch away (an incoming call ...): CANCELED to the owner.
    Widget* touchCancelled(Vec2 point, int touchId = 0);
    Widget* dispatch(TouchEventType phase, Vec2 point, int touchId = 0);

    // The widget a BEGAN at `point` would go to under `root`; no event is sent.
    static Widget* findTouchTarget(Node* root, Vec2 point);

    // A touch as a window reports it, delivered as on a phone: one that begins
    // outside the attached text field closes its keyboard first, and a move or
    // an end of a touch that is not down is dropped. `lastPoints` keeps where
    // each touch that is down was last, for the window to cancel them there.
    enum class WindowPhase { Began, Moved, Ended };
    void windowTouch(WindowPhase phase, Vec2 point, int touchId, std::map<int, Vec2>& lastPoints);

    Widget* getTouchOwner(int touchId = 0) const;
    bool isTouchDown(int touchId = 0) const { return _touches.count(touchId) != 0; }

    // Delivers a key release to the running scene (and its layers).
    void keyReleased(KeyCode key);

    // Forgets every touch in progress (tests, scene resets).
    void reset() { _touches.clear(); }
    // Called by ~Widget.
    void forgetWidget(Widget* widget);

private:
    TouchDispatcher() = default;

    // Touch id -> owner; the owner is null once forgotten.
    std::map<int, Widget*> _touches;
};

}  // namespace eng
