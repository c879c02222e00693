// PointerHand: the guided start's pointing hand, beside what it points at.
// The hand picture points up with its fingertip at the top centre. PointAt
// rests the fingertip just off the target's box, below it when the hand fits
// there on screen and above it (turned over) when not, so the hand never
// covers the target or its caption; the hand then bobs away from the target
// and back. The box is measured in world space at the target's resting scale
// (a dialog may still be growing in), so the hand finds its target on any
// screen shape.
// Depends on: engine/core (Node, actions, Director).
#pragma once

#include "engine/core/Types.h"

namespace eng {
class Node;
}  // namespace eng

namespace PointerHand {

// The target's box in world space as it rests (every ancestor at scale 1).
eng::Rect RestingWorldBox(const eng::Node& target);

// Places `hand` (a child of `layer`) against `target` and starts its bob
// (tagged `actionTag`, so a later call replaces it). Returns the fingertip's
// resting point in `layer`'s space.
eng::Vec2 PointAt(eng::Node& layer, eng::Node& hand, const eng::Node& target, int actionTag);

// The same against a box already in world space.
eng::Vec2 PointAtBox(eng::Node& layer, eng::Node& hand, const eng::Rect& worldBox, int actionTag);

}  // namespace PointerHand
