// UnitTownFigure: an owned unit's figure roaming the town. It stands, turns,
// now and then hops to a random spot, can be picked up and dragged, and a
// tap asks the town to show the unit's info. The figure node itself, its
// sounds and the info dialog belong to the screens (UnitView); this file
// only moves the node and keeps the unit's town state.
// Depends on: UnitClass, UnitView (also the tutorial lock), engine core
// nodes, eng::randomInt / eng::randomFloat.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "units/UnitClass.h"
#include "units/UnitView.h"

namespace {

constexpr float kTownHeight = 1136.0f;  // the design height the depth counts from
constexpr float kIdleTick = 0.5f;       // a standing figure reconsiders this often
constexpr float kMoveTime = 3.0f;       // after this long a hopping figure stands again
constexpr float kHopTime = 2.0f;
constexpr float kHopHeight = 30.0f;
constexpr int kHopJumps = 5;
constexpr float kHeldScale = 1.5f;

}  // namespace

eng::Vec2 UnitClass::RandomTownPoint() {
    const float x = eng::randomFloat(kTownMinX, kTownMaxX);
    const float y = eng::randomFloat(kTownMinY, kTownMaxY);
    return {x, y};
}

eng::Vec2 UnitClass::HopPosition(eng::Vec2 from, eng::Vec2 to, float seconds) {
    const float t = std::clamp(seconds / kHopTime, 0.0f, 1.0f);
    if (t >= 1.0f) return to;
    // Five bounces: each one a parabola of the hop height over a fifth of the way.
    const float bounce = t * static_cast<float>(kHopJumps);
    const float within = bounce - std::floor(bounce);
    const float lift = kHopHeight * 4.0f * within * (1.0f - within);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + lift};
}

int UnitClass::TownZOrder(float y) {
    const float depth = kTownHeight - y;
    if (!std::isfinite(depth)) return 0;
    return static_cast<int>(std::clamp(depth, -1.0e9f, 1.0e9f));
}

void UnitClass::SetMyUnitSprite(eng::Node* layer, eng::Vec2 position, eng::Node* town) {
    if (!layer) return;
    if (!townLayer || !townButton) {
        std::unique_ptr<eng::Node> figure = UnitView::Get().CreateTownFigure(*this);
        if (!figure) return;  // a view that draws no figures
        townButton = layer->addChild(std::move(figure));
        townLayer = layer;
        townScene = town;
    } else if (townButton->getParent() != layer) {
        std::unique_ptr<eng::Node> figure = townButton->detachFromParent();
        townButton = layer->addChild(std::move(figure));
        townLayer = layer;
        townScene = town;
    }
    townButton->stopAllActions();
    townButton->setPosition(position);
    townButton->setLocalZOrder(TownZOrder(position.y));
    hopStart = townTarget = position;  // a hop under way ends here
}

void UnitClass::UIUpdate(float dt, int /*i*/) {
    if (!townButton) return;
    uiTimer += dt;
    switch (uiUnitState) {
        case UIUNIT_STATE_IDLE:
            if (uiTimer >= kIdleTick) {
                uiTimer = 0.0f;
                const int roll = eng::randomInt(0, 100);
                if (roll <= 44) {
                    townButton->setFlippedX(true);
                } else if (roll <= 89) {
                    townButton->setFlippedX(false);
                } else {
                    UITargetMove();
                }
            }
            break;
        case UIUNIT_STATE_MOVE:
            townButton->setPosition(HopPosition(hopStart, townTarget, uiTimer));
            if (uiTimer >= kMoveTime) {
                uiTimer = 0.0f;
                uiUnitState = UIUNIT_STATE_IDLE;
            }
            townButton->setLocalZOrder(TownZOrder(townButton->getPositionY()));
            break;
        case UIUNIT_STATE_HOLD:
            uiTimer = 0.0f;
            break;
    }
}

void UnitClass::UITargetMove() {
    if (!townButton) return;
    townTarget = RandomTownPoint();
    hopStart = townButton->getPosition();
    townButton->setFlippedX(!(hopStart.x < townTarget.x));
    uiUnitState = UIUNIT_STATE_MOVE;
    uiTimer = 0.0f;  // the hop and the 3 s count start now, even after a quick drag
}

void UnitClass::ButtonUIUnitTouch(eng::Node* sender, FIGURE_TOUCH phase, eng::Vec2 point) {
    // The guided start steers the player to the shop; the figure stays put.
    if (UnitView::Get().TownFiguresLocked()) return;
    if (!sender || sender != townButton) return;
    switch (phase) {
        case FIGURE_TOUCH::BEGAN:
            touchStart = point;
            UnitView::Get().TownFigurePicked(*this);
            townButton->setScale(kHeldScale);
            uiUnitState = UIUNIT_STATE_HOLD;
            townButton->stopAllActions();  // a running hop ends where it is (HOLD stops stepping it)
            isDragged = false;
            break;
        case FIGURE_TOUCH::MOVED: {
            const eng::Vec2 finger = point;
            eng::Node* parent = townButton->getParent();
            townButton->setPosition(parent ? parent->convertToNodeSpace(finger) : finger);
            const float dx = finger.x - touchStart.x;
            const float dy = finger.y - touchStart.y;
            if (std::sqrt(dx * dx + dy * dy) > kDragDistance) isDragged = true;
            break;
        }
        case FIGURE_TOUCH::ENDED:
        case FIGURE_TOUCH::CANCELED:
            townButton->setScale(1.0f);
            if (isDragged) {
                isDragged = false;  // before the hop: a figure never hops while held
                UITargetMove();
            } else {
                uiUnitState = UIUNIT_STATE_IDLE;
                // May open a dialog; quietly when the system took the touch away.
                UnitView::Get().TownFigureTapped(*this, phase == FIGURE_TOUCH::ENDED);
            }
            break;
    }
}
