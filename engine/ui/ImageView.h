// ImageView: the widget flavour of a sprite, as layouts name it; a picture
// that can be made touchable.
// Depends on: engine/ui/Sprite.
#pragma once

#include "engine/ui/Sprite.h"

namespace eng {

class ImageView : public Sprite {
public:
    static std::unique_ptr<ImageView> create(const std::string& picture = "");
    std::string_view getTypeName() const override { return "ImageView"; }
    void loadTexture(const std::string& picture) { setTexture(picture); }
};

}  // namespace eng
