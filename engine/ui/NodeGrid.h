// NodeGrid: a node whose children are drawn through a deformable grid, so a
// grid effect (Waves3D) can bend a whole picture. Headless it keeps the grid
// state the effect writes (grid size, wave phase, amplitude) and can say how
// far any grid vertex is lifted; the renderer reads the same state.
// Depends on: engine/core/Node.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace eng {

struct GridSize {
    int columns = 0;
    int rows = 0;
    constexpr bool operator==(const GridSize&) const = default;
};

class NodeGrid : public Node {
public:
    static std::unique_ptr<NodeGrid> create() { return std::make_unique<NodeGrid>(); }

    std::string_view getTypeName() const override { return "NodeGrid"; }

    // Set by a grid effect when it starts; a grid with no columns is inactive.
    void setGrid(GridSize size);
    GridSize getGridSize() const { return _grid; }
    bool isGridActive() const { return _grid.columns > 0 && _grid.rows > 0; }
    void clearGrid();

    // Wave state: phase in radians, amplitude in points.
    void setWave(float phase, float amplitude) {
        _phase = phase;
        _amplitude = amplitude;
    }
    float getWavePhase() const { return _phase; }
    float getWaveAmplitude() const { return _amplitude; }

    // Lift (z, in points) of grid vertex (column, row) in the current wave;
    // 0 when the grid is inactive or the vertex is outside it.
    float getVertexLift(int column, int row) const;

    // With an active grid the children are drawn off-screen and shown through
    // the lifted mesh (seen in perspective from the scene's camera distance).
    void beginDraw(DrawContext& context) const override;
    void endDraw(DrawContext& context) const override;

private:
    GridSize _grid;
    float _phase = 0.0f;
    float _amplitude = 0.0f;
};

}  // namespace eng
