// DrawContext: the scene walk. Depends on: engine/core/Node.
#include "engine/render/DrawContext.h"

namespace eng {

// Walks a node tree depth first, with _state holding the transforms and opacity of the node being
// drawn. visitRoot() seeds that state; visit() derives each node's from its parent's and restores
// it afterwards, so siblings start equal.
void DrawContext::visit(const Node& node) {
    if (!node.isVisible()) return;
    const DrawState parent = _state;
    _state.parentWorld = parent.world;
    _state.world = parent.world * node.getNodeToParentTransform();
    _state.opacity = mul(node.getOpacity(), parent.childOpacity);
    _state.childOpacity = node.isCascadeOpacityEnabled() ? _state.opacity : 255;

    node.beginDraw(*this);
    const auto& children = node.getChildren();
    std::size_t i = 0;
    // The split needs children sorted by local z: a negative one after a z of 0 would draw over
    // the node.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        if (node.drawsChild(*children[i])) visit(*children[i]);
    }
    node.draw(*this);
    for (; i < children.size(); ++i) {
        if (node.drawsChild(*children[i])) visit(*children[i]);
    }
    node.endDraw(*this);

    _state = parent;
}

void DrawContext::visitRoot(const Node& root, Vec2 offset) {
    _state = {};
    _state.world.tx = -offset.x;
    _state.world.ty = -offset.y;
    _state.parentWorld = _state.world;
    visit(root);
}

}  // namespace eng
