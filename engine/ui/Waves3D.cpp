// Waves3D: writes phase and amplitude into the target grid.
// Depends on: engine/ui/NodeGrid.
#include "engine/ui/Waves3D.h"

#include <numbers>
#include <string>

#include "engine/core/Log.h"

namespace eng {

std::unique_ptr<Waves3D> Waves3D::create(float duration, GridSize gridSize, unsigned waves, float amplitude) {
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<Waves3D>(new Waves3D(duration, gridSize, waves, amplitude));
}

void Waves3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* grid = dynamic_cast<NodeGrid*>(target)) {
        grid->setGrid(_gridSize);
        // Phase 0 matches what update(0) would set, so the grid has its amplitude before the first
        // update.
        grid->setWave(0.0f, _amplitude);
    } else if (target != nullptr) {
        logMessage("Waves3D: \"" + target->getName() + "\" is a " + std::string(target->getTypeName()) +
                   ", not a NodeGrid; nothing waves");
    }
}

void Waves3D::update(float t) {
    if (auto* grid = dynamic_cast<NodeGrid*>(getTarget())) {
        // With 3 waves, t = 0.5 gives 3 pi and t = 1 gives 6 pi, a whole number of turns, which is
        // where the next round starts.
        const float phase = t * static_cast<float>(_waves) * 2.0f * std::numbers::pi_v<float>;
        grid->setWave(phase, _amplitude);
    }
}

}  // namespace eng
