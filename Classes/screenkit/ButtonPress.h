// ButtonPress: how every button of the game answers a touch. It grows to its
// pressed scale while the finger is on it, shrinks back when the touch ends
// or is taken away, and acts only on release.
// Depends on: engine/ui (the touch phases), engine/core (Node).
#pragma once

#include "engine/ui/Widget.h"

namespace eng {
class Node;
}

// Applies the press scale for `phase`; true when the phase is the release
// that should act (ENDED). A null button does nothing and never acts.
bool ButtonReleased(eng::Node* button, eng::TouchEventType phase, float pressedScale);
