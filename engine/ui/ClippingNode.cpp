// ClippingNode: stencil ownership and clipping parameters.
// Depends on: engine/core/Node.
#include "engine/ui/ClippingNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawContext.h"

namespace eng {

namespace {
// Drawn before every real child; the value only orders, it is never shown.
constexpr int kStencilZOrder = std::numeric_limits<int>::min();
}  // namespace

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil) {
    auto node = std::make_unique<ClippingNode>();
    if (stencil) node->setStencil(std::move(stencil));
    return node;
}

Node* ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
    if (Node* old = getStencil()) removeChild(old);
    _stencil = stencil ? addChild(std::move(stencil), kStencilZOrder) : nullptr;
    return _stencil;
}

Node* ClippingNode::getStencil() const {
    if (_stencil == nullptr) return nullptr;
    // Compare addresses only: the stencil may have been removed behind our back.
    const auto& children = getChildren();
    return std::find(children.begin(), children.end(), _stencil) != children.end() ? _stencil : nullptr;
}

void ClippingNode::setAlphaThreshold(float threshold) {
    _alphaThreshold = std::isnan(threshold) ? 1.0f : std::clamp(threshold, 0.0f, 1.0f);
}

void ClippingNode::beginDraw(DrawContext& context) const {
    const Node* stencil = getStencil();
    if (stencil == nullptr) return;  // nothing to clip by: the children show as they are
    context.list().addMarker(this, DrawCommandType::CLIP_BEGIN, _inverted, _alphaThreshold);
    context.visit(*stencil);
    context.list().addMarker(this, DrawCommandType::CLIP_CONTENT);
}

void ClippingNode::endDraw(DrawContext& context) const {
    if (getStencil() != nullptr) context.list().addMarker(this, DrawCommandType::CLIP_END);
}

}  // namespace eng
