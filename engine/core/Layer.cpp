// Layer and LayerColor. Depends on: Director (win size).
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/render/DrawContext.h"

namespace eng {

// Takes the win size once, at construction, so a later change of frame or design resolution does
// not resize an existing layer; a colour layer stores no colour itself but splits it into the
// node's tint and opacity.
Layer::Layer() {
    setContentSize(Director::getInstance()->getWinSize());
}

Layer::~Layer() = default;

LayerColor::LayerColor(Color4B color) {
    setColor4B(color);
}

LayerColor::LayerColor(Color4B color, float width, float height) {
    setColor4B(color);
    // Replaces the win size that the Layer constructor has already set.
    setContentSize({width, height});
}

Color4B LayerColor::getColor4B() const {
    const Color3B& c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

void LayerColor::setColor4B(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(DrawContext& context) const {
    const Size size = getContentSize();
    context.addSolid(this, {0.0f, 0.0f, size.width, size.height}, context.tint(getColor()));
}

}  // namespace eng
