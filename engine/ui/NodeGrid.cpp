// NodeGrid: grid state and vertex lift of the wave.
// Depends on: engine/core/Node.
#include "engine/ui/NodeGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"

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

void NodeGrid::beginDraw(DrawContext& context) const {
    if (isGridActive()) context.list().addMarker(this, DrawCommandType::GRID_BEGIN);
}

void NodeGrid::endDraw(DrawContext& context) const {
    if (!isGridActive()) return;
    const Size screen = Director::getInstance()->getVisibleSize();
    if (screen.width <= 0.0f || screen.height <= 0.0f) return;
    // A grid without a size of its own covers the screen.
    Size size = getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) size = screen;
    const Vec3 eye = Camera::homePosition(screen);
    const Vec2 centre{eye.x, eye.y};
    DrawList& list = context.list();
    const auto first = static_cast<std::uint32_t>(list.vertices.size());
    const Color4B white{255, 255, 255, context.state().opacity};
    for (int row = 0; row <= _grid.rows; ++row) {
        for (int column = 0; column <= _grid.columns; ++column) {
            const Vec2 local{size.width * static_cast<float>(column) / static_cast<float>(_grid.columns),
                             size.height * static_cast<float>(row) / static_cast<float>(_grid.rows)};
            const Vec2 flat = context.state().world.apply(local);
            // A vertex lifted towards the eye looks larger, as under a perspective camera.
            const float lift = std::min(getVertexLift(column, row), eye.z * 0.5f);
            const float grow = eye.z / (eye.z - lift);
            const Vec2 shown = centre + (flat - centre) * grow;
            list.vertices.push_back(
                {shown.x, shown.y, flat.x / screen.width, 1.0f - flat.y / screen.height, white});
        }
    }
    list.addGridEnd(this, first, _grid.columns, _grid.rows);
}

}  // namespace eng
