// Widget: the base of every UI node that can take touches (buttons, pictures,
// labels, panels, bars, scroll views, text fields). It adds the enabled flag,
// the touch-enabled flag and one touch listener with the four phases. The
// TouchDispatcher decides who gets a touch; a widget only records the points
// of the touch it owns so handlers can read them.
// Depends on: engine/core/Node, engine/ui/TextureCache (picture sizes).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace eng {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

const char* touchEventTypeName(TouchEventType type);

class Widget : public Node {
public:
    using TouchListener = std::function<void(Node* sender, TouchEventType type)>;

    Widget() = default;
    // Tells the dispatcher to forget this widget, so a touch that is still
    // down never reaches a destroyed owner.
    ~Widget() override;

    std::string_view getTypeName() const override { return "Widget"; }

    // A disabled widget is skipped by hit-testing: the touch falls through to
    // whatever lies below it.
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    // Only touch-enabled widgets take touches. Buttons, text fields and scroll
    // views start touch-enabled; every other widget opts in.
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }

    // A modal widget (touch-enabled, enabled, visible) takes every touch the
    // search reaches it with, wherever the point lies and whatever its scale,
    // so nothing drawn below it gets one: an open dialog while it scales in,
    // a curtain over the screen. What is drawn above it (its own buttons)
    // still comes first.
    bool isTouchModal() const { return _touchModal; }
    void setTouchModal(bool modal) { _touchModal = modal; }

    // One listener per widget; a second call replaces the first.
    void addTouchEventListener(TouchListener listener) { _listener = std::move(listener); }
    bool hasTouchEventListener() const { return static_cast<bool>(_listener); }

    // World points of the touch this widget owns (began, latest move, release).
    Vec2 getTouchBeganPosition() const { return _touchBegan; }
    Vec2 getTouchMovePosition() const { return _touchMoved; }
    Vec2 getTouchEndPosition() const { return _touchEnded; }
    // True from BEGAN until ENDED or CANCELED.
    bool isHighlighted() const { return _highlighted; }
    // While highlighted: whether the finger is over the widget now.
    bool isTouchInside() const { return _highlighted && _touchInside; }

    // An explicit size wins: pictures and text no longer resize the widget.
    void setContentSize(Size size) override;
    bool hasExplicitSize() const { return _explicitSize; }

    // Called by the TouchDispatcher only. The listener runs last, so it may
    // remove this widget; nothing touches `this` after it returns.
    void handleTouch(TouchEventType type, Vec2 worldPoint);

protected:
    // Subclass hook that runs before the listener (buttons switch pictures,
    // text fields attach the keyboard).
    virtual void onTouch(TouchEventType /*type*/, Vec2 /*worldPoint*/) {}
    // The size the widget chooses for itself, kept only while no size was set explicitly.
    void setNaturalSize(Size size);
    // Natural size from the picture's pixel size (0 when it cannot be read).
    void fitToPicture(const std::string& picture);

private:
    bool _enabled = true;
    bool _touchEnabled = false;
    bool _touchModal = false;
    bool _highlighted = false;
    bool _touchInside = false;
    bool _explicitSize = false;
    Vec2 _touchBegan;
    Vec2 _touchMoved;
    Vec2 _touchEnded;
    TouchListener _listener;
};

}  // namespace eng
