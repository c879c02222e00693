// Sprite: picture path and picture-driven content size.
// Depends on: engine/ui/Widget.
#include "engine/ui/Sprite.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& picture) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setTexture(picture);
    return sprite;
}

void Sprite::setTexture(const std::string& picture) {
    _picture = picture;
    fitToPicture(picture);
}

}  // namespace eng
