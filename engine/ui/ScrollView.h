// ScrollView: a clipping panel whose children live in an inner container
// (a Layout named "InnerContainer") that is moved to scroll. Children added
// to the scroll view go to the inner container, and name or tag lookups on
// the scroll view search the inner container first, so list entries authored
// as children of the scroll view are found either way.
//
// A finger that lets go while moving leaves the list gliding on (inertia),
// slowing down until it stops or meets an end; a new touch, a jump or a
// scroll stops it. Moves that all arrive within one frame (a scripted drag)
// carry no speed.
//
// Scroll offset: the inner container's position. Vertically it runs from
// (height - innerHeight) at the top to 0 at the bottom; horizontally from 0 at
// the left to (width - innerWidth) at the right. Percent 0 is the top (or
// left), 100 the bottom (or right). The inner container is never smaller than
// the view.
//
// Depends on: engine/ui/Layout.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ui/Layout.h"

namespace eng {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    ScrollView();
    static std::unique_ptr<ScrollView> create() { return std::make_unique<ScrollView>(); }

    std::string_view getTypeName() const override { return "ScrollView"; }

    Layout* getInnerContainer() const { return _inner; }
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    void setContentSize(Size size) override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setScrollBarEnabled(bool enabled) { _scrollBar = enabled; }
    bool isScrollBarEnabled() const { return _scrollBar; }

    // Immediate jumps.
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Glides over `seconds` (linear; 0 or less jumps), as an action on the
    // inner container, so it advances only in the running scene and stops
    // with the container's actions; a later scroll, jump or finger replaces it.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void scrollToPercentVertical(float percent, float seconds);
    void scrollToPercentHorizontal(float percent, float seconds);
    bool isScrolling() const;
    // True while the list glides on after a flick.
    bool isGliding() const;

    // Inner-container offset, clamped to the scroll range of each axis.
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 position);

    // Children go to the inner container, through a Node* as well.
    using Node::addChild;
    using Node::getChildByName;
    Node* addChild(std::unique_ptr<Node> child, int localZOrder) override;
    // Empties the inner container (the container itself stays).
    void removeAllChildren() override;
    Node* getChildByName(std::string_view name) const override;
    Node* getChildByTag(int tag) const override;

    // The scroll bar sits on top of the entries, inside the clip.
    void endDraw(DrawContext& context) const override;

protected:
    // Finger drags move the inner container along the allowed axes.
    void onTouch(TouchEventType type, Vec2 worldPoint) override;

private:
    // The inner container's lowest position on each axis (0 when it fits).
    Vec2 lowestOffset() const;
    Vec2 clampOffset(Vec2 offset) const;
    Vec2 offsetForPercent(float verticalPercent, float horizontalPercent) const;
    void glideTo(Vec2 target, float seconds);
    void startInertia(Vec2 velocity);
    void stopInertia();
    Vec2 releaseVelocity() const;

    Layout* _inner = nullptr;  // owned as a child; lives as long as the view
    Direction _direction = Direction::VERTICAL;
    bool _scrollBar = true;
    Vec2 _lastTouch;
    // Recent finger positions with their frame numbers, for the speed at release.
    struct Sample {
        std::uint64_t frame = 0;
        Vec2 point;
    };
    static constexpr std::size_t kSamples = 8;
    Sample _samples[kSamples];
    std::size_t _sampleCount = 0;
    Vec2 _velocity;
};

}  // namespace eng
