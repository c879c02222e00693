// DrawContext: the one walk of a scene per frame, and the helpers node types
// use to add their own commands to the DrawList.
//
// The walk: a hidden node is skipped with its whole subtree. For a visible
// node: beginDraw(), then children of z < 0, then draw() (the node's own
// picture), then children of z >= 0, then endDraw(). Children a node does not
// draw as content (a clipping node's stencil) are skipped. Opacity cascades as
// the node tree says; colour tints only the node's own picture.
//
// Node types override Node::beginDraw / draw / endDraw; the walk itself knows
// no node type.
//
// The helpers are inline so engine/core nodes use them without linking this
// library; visit() lives in DrawContext.cpp.
// Depends on: engine/render/DrawList, engine/core/Node.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

namespace eng {

// Normalised picture coordinates; v = 0 is the top row of the picture.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

struct DrawState {
    AffineTransform world;            // node content space -> world (design points)
    AffineTransform parentWorld;      // parent content space -> world
    std::uint8_t opacity = 255;       // displayed opacity of this node
    std::uint8_t childOpacity = 255;  // what children multiply in (255 when the node does not cascade)
};

class DrawContext {
public:
    explicit DrawContext(DrawList& list) : _list(list) {}

    DrawList& list() { return _list; }
    const DrawState& state() const { return _state; }

    // Walks `node` and its subtree under the current state as parent.
    void visit(const Node& node);
    // Walks the whole tree of `root` from an identity transform shifted by `offset`.
    void visitRoot(const Node& root, Vec2 offset);

    // The node's colour multiplied by an extra colour, with the displayed opacity.
    Color4B tint(Color3B nodeColor, Color4B extra = {}) const {
        return {mul(nodeColor.r, extra.r), mul(nodeColor.g, extra.g), mul(nodeColor.b, extra.b),
                mul(_state.opacity, extra.a)};
    }

    // A rectangle of the node's content space, textured by `uv` of `texture`.
    void addRect(const Node* node, TextureId texture, BlendFunc blend, Rect local, UvRect uv, Color4B color) {
        const AffineTransform& m = _state.world;
        const Vec2 bl = m.apply(local.origin);
        const Vec2 br = m.apply({local.getMaxX(), local.getMinY()});
        const Vec2 tr = m.apply({local.getMaxX(), local.getMaxY()});
        const Vec2 tl = m.apply({local.getMinX(), local.getMaxY()});
        const Vertex corners[4] = {{bl.x, bl.y, uv.u0, uv.v1, color},
                                   {br.x, br.y, uv.u1, uv.v1, color},
                                   {tr.x, tr.y, uv.u1, uv.v0, color},
                                   {tl.x, tl.y, uv.u0, uv.v0, color}};
        _list.addQuad(node, texture, blend, corners);
    }

    // A picture filling `local`, mirrored inside it as asked.
    void addPicture(const Node* node, TextureId texture, BlendFunc blend, Rect local, bool flipX, bool flipY,
                    Color4B color, UvRect uv = {}) {
        if (flipX) std::swap(uv.u0, uv.u1);
        if (flipY) std::swap(uv.v0, uv.v1);
        addRect(node, texture, blend, local, uv, color);
    }

    void addSolid(const Node* node, Rect local, Color4B color) {
        addRect(node, kWhiteTexture, BlendFunc::alphaBlend(), local, {}, color);
    }

    static std::uint8_t mul(std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
    }

private:
    DrawList& _list;
    DrawState _state;
};

}  // namespace eng
