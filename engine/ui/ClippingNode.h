// ClippingNode: shows its children only where the stencil's pictures are
// opaque (alpha above the threshold), or only where they are not when
// inverted. The stencil is a node of its own: it is kept as a child so that
// it enters and leaves the running scene (and runs actions) with the clipping
// node, but it is never drawn, dumped as a child, or hit by touches.
//
// Danger: removeAllChildren() through a Node* also removes the stencil;
// getStencil() then reports null rather than a dangling node.
// Depends on: engine/core/Node.
#pragma once

#include <memory>

#include "engine/core/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    // The stencil may be null (then nothing is clipped until one is set).
    static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr);

    std::string_view getTypeName() const override { return "ClippingNode"; }

    // Replaces (and removes) any previous stencil; returns the new one.
    Node* setStencil(std::unique_ptr<Node> stencil);
    Node* getStencil() const;
    bool isStencil(const Node* node) const { return node != nullptr && node == getStencil(); }

    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }
    // 0..1; pixels of the stencil with alpha above it count as stencil.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold);

    void beginDraw(DrawContext& context) const override;
    void endDraw(DrawContext& context) const override;
    bool drawsChild(const Node& child) const override { return &child != _stencil; }

private:
    Node* _stencil = nullptr;
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
};

}  // namespace eng
