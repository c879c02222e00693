// NodeGrid: grid state and vertex lift of the wave.
// Depends on: engine/core/Node.
#include "engine/ui/NodeGrid.h"

#include <cmath>

namespace eng {

void NodeGrid::setGrid(GridSize size) {
    _grid = (size.columns > 0 && size.rows > 0) ? size : GridSize{};
}

void NodeGrid::clearGrid() {
    _grid = {};
    _phase = 0.0f;
    _amplitude = 0.0f;
}

float NodeGrid::getVertexLift(int column, int row) const {
    if (!isGridActive() || column < 0 || row < 0 || column > _grid.columns || row > _grid.rows) return 0.0f;
    // Vertices further along both axes lag the wave a little, so it rolls diagonally.
    const Size size = getContentSize();
    const float x = size.width * static_cast<float>(column) / static_cast<float>(_grid.columns);
    const float y = size.height * static_cast<float>(row) / static_cast<float>(_grid.rows);
    return std::sin(_phase + (x + y) * 0.01f) * _amplitude;
}

}  // namespace eng
