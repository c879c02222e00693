// Waves3D: a grid effect that rolls waves across a NodeGrid. Over its
// duration the wave phase runs from 0 to waves x 2 pi (so back-to-back rounds
// under RepeatForever join without a jump) at a constant amplitude. It sets
// the grid size on start and leaves the grid in place when it stops. A target
// that is not a NodeGrid is left alone.
// Depends on: engine/core/ActionInterval, engine/ui/NodeGrid.
#pragma once

#include <memory>

#include "engine/core/ActionInterval.h"
#include "engine/ui/NodeGrid.h"

namespace eng {

class Waves3D : public ActionInterval {
public:
    static std::unique_ptr<Waves3D> create(float duration, GridSize gridSize, unsigned waves,
                                           float amplitude);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    GridSize getGridSize() const { return _gridSize; }
    unsigned getWaves() const { return _waves; }
    float getAmplitude() const { return _amplitude; }

private:
    Waves3D(float duration, GridSize gridSize, unsigned waves, float amplitude)
        : ActionInterval(duration), _gridSize(gridSize), _waves(waves), _amplitude(amplitude) {}

    GridSize _gridSize;
    unsigned _waves;
    float _amplitude;
};

}  // namespace eng
