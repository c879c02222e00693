// ImageView: creation helper.
// Depends on: engine/ui/Sprite.
#include "engine/ui/ImageView.h"

namespace eng {

std::unique_ptr<ImageView> ImageView::create(const std::string& picture) {
    auto view = std::make_unique<ImageView>();
    view->setTexture(picture);
    return view;
}

}  // namespace eng
