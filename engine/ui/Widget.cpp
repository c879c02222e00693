// Widget: touch bookkeeping shared by every UI node.
// Depends on: engine/ui/TouchDispatcher (to be forgotten on destruction), TextureCache.
#include "engine/ui/Widget.h"

#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"

namespace eng {

const char* touchEventTypeName(TouchEventType type) {
    switch (type) {
        case TouchEventType::BEGAN:
            return "began";
        case TouchEventType::MOVED:
            return "moved";
        case TouchEventType::ENDED:
            return "ended";
        case TouchEventType::CANCELED:
            return "canceled";
    }
    return "?";
}

Widget::~Widget() {
    TouchDispatcher::getInstance().forgetWidget(this);
}

void Widget::setContentSize(Size size) {
    _explicitSize = true;
    Node::setContentSize(size);
}

void Widget::setNaturalSize(Size size) {
    if (!_explicitSize) Node::setContentSize(size);
}

void Widget::fitToPicture(const std::string& picture) {
    if (_explicitSize) return;
    Node::setContentSize(TextureCache::getInstance().getPictureSize(picture).value_or(Size{}));
}

void Widget::handleTouch(TouchEventType type, Vec2 worldPoint) {
    switch (type) {
        case TouchEventType::BEGAN:
            _touchBegan = _touchMoved = worldPoint;
            _highlighted = true;
            _touchInside = true;
            break;
        case TouchEventType::MOVED:
            _touchMoved = worldPoint;
            _touchInside = hitTest(worldPoint);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            _touchEnded = worldPoint;
            _highlighted = false;
            break;
    }
    onTouch(type, worldPoint);
    // Copy: the listener may replace itself or destroy this widget's subtree
    // (removal defers destruction to the end of the frame, but be safe).
    if (_listener) {
        TouchListener listener = _listener;
        listener(this, type);
    }
}

}  // namespace eng
