// Layout: background and clipping drawn around the panel's children.
// Depends on: engine/render/DrawContext.
#include "engine/ui/Layout.h"

#include "engine/render/DrawContext.h"

namespace eng {

// Draws a panel in two halves around its children: beginDraw lays down the clip shape, then the
// solid colour, then the picture, and endDraw closes the clip. Both halves read _clipping, so it
// must not change between them, or the clip markers lose their pairing.
void Layout::beginDraw(DrawContext& context) const {
    const Size size = getContentSize();
    const Rect area{0.0f, 0.0f, size.width, size.height};
    if (_clipping) {
        context.list().addMarker(this, DrawCommandType::CLIP_BEGIN);
        context.addSolid(this, area, {255, 255, 255, 255});
        context.list().addMarker(this, DrawCommandType::CLIP_CONTENT);
    }
    if (_backGroundType == BackGroundColorType::SOLID && _backGroundOpacity > 0) {
        Color4B color = context.tint(_backGroundColor);
        // The panel's own opacity multiplies the tinted alpha, so the two fade together.
        color.a = DrawContext::mul(color.a, _backGroundOpacity);
        context.addSolid(this, area, color);
    }
    if (!_backGroundImage.empty()) {
        context.addPicture(this, textureIdFor(_backGroundImage), BlendFunc::alphaBlend(), area, isFlippedX(),
                           false, context.tint(getColor()));
    }
}

void Layout::endDraw(DrawContext& context) const {
    if (_clipping) context.list().addMarker(this, DrawCommandType::CLIP_END);
}

}  // namespace eng
