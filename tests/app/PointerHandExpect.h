// Test support: the guided hand points at a node from just outside it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "screenkit/PointerHand.h"

namespace qh::test {

// The fingertip (the hand's anchor) sits at the centre of the target's bottom
// edge, or of its top edge when the hand is turned over, within the hand's
// bob; the hand's own box stays clear of the target's. World space, at rest.
inline void ExpectHandPointsAt(const eng::Node& hand, const eng::Node& target) {
    const eng::Rect box = PointerHand::RestingWorldBox(target);
    const eng::Vec2 tip = hand.getParent()->convertToWorldSpace(hand.getPosition());
    EXPECT_NEAR(tip.x, box.getMinX() + box.size.width * 0.5f, 0.5f)
        << "the fingertip is off the target's centre";
    if (hand.getRotation() == 0.0f) {
        EXPECT_LE(tip.y, box.getMinY()) << "a hand below the target must not reach into it";
        EXPECT_GE(tip.y, box.getMinY() - 30.0f) << "the hand strays from the target";
    } else {
        EXPECT_GE(tip.y, box.getMaxY()) << "a hand above the target must not reach into it";
        EXPECT_LE(tip.y, box.getMaxY() + 30.0f) << "the hand strays from the target";
    }
    const eng::Rect drawn = PointerHand::RestingWorldBox(hand);
    const bool apart = drawn.getMaxY() <= box.getMinY() + 0.5f || drawn.getMinY() >= box.getMaxY() - 0.5f ||
                       drawn.getMaxX() <= box.getMinX() || drawn.getMinX() >= box.getMaxX();
    EXPECT_TRUE(apart) << "the hand covers what it points at";
}

}  // namespace qh::test
