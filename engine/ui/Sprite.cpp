// Sprite: picture path and picture-driven content size.
// Depends on: engine/ui/Widget.
#include "engine/ui/Sprite.h"

#include "engine/render/DrawContext.h"

namespace eng {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(picture);
    return sprite;
}

void Sprite::setTexture(const std::string& picture) {
    _picture = picture;
    // The id is stored here so draw needs no lookup by path. Change _picture only through this
    // method, or the name and the drawn texture disagree.
    _texture = textureIdFor(picture);
    fitToPicture(picture);
}

void Sprite::draw(DrawContext& context) const {
    // Only an empty path skips drawing; a path whose file is missing still goes on to addPicture.
    if (_picture.empty()) return;
    const Size size = getContentSize();
    context.addPicture(this, _texture, _blend, {0.0f, 0.0f, size.width, size.height}, isFlippedX(), _flippedY,
                       context.tint(getColor()));
}

}  // namespace eng
