// ButtonPress: the press scale and the release of the game's buttons.
// Depends on: engine/core (Node).
#include "screenkit/ButtonPress.h"

#include "engine/core/Node.h"

bool ButtonReleased(eng::Node* button, eng::TouchEventType phase, float pressedScale) {
    if (button == nullptr) return false;
    switch (phase) {
        case eng::TouchEventType::BEGAN:
            button->setScale(pressedScale);
            return false;
        case eng::TouchEventType::MOVED:
            return false;
        case eng::TouchEventType::ENDED:
            button->setScale(1.0f);
            return true;
        case eng::TouchEventType::CANCELED:
            button->setScale(1.0f);
            return false;
    }
    return false;
}
