// LoadingBar: clamped percent and picture-driven size.
// Depends on: engine/ui/Widget.
#include "engine/ui/LoadingBar.h"

#include <cmath>

#include "engine/render/DrawContext.h"

namespace eng {

// Shows part of a picture in proportion to a percentage. The setters only store the picture name
// and a percent held within range, so drawing can turn the percent into a fraction without
// checking it again. That fraction shortens the quad and its texture range together.
std::unique_ptr<LoadingBar> LoadingBar::create(const std::string& picture, float percent) {
    auto bar = std::make_unique<LoadingBar>();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& picture) {
    _picture = picture;
    fitToPicture(picture);
}

void LoadingBar::setPercent(float percent) {
    // NaN fails every comparison, so without its own test it would fall through to the last branch
    // and be stored.
    if (std::isnan(percent) || percent < 0.0f) {
        _percent = 0.0f;
    } else if (percent > 100.0f) {
        _percent = 100.0f;
    } else {
        _percent = percent;
    }
}

void LoadingBar::draw(DrawContext& context) const {
    if (_picture.empty() || _percent <= 0.0f) return;
    const Size size = getContentSize();
    const float shown = _percent / 100.0f;
    // The picture is cut, not squeezed: the visible part keeps its pixels.
    const bool fromLeft = _direction == Direction::LEFT;
    // Filling from the right at 25 percent of a 200 wide bar, x is 150 and u runs from 0.75 to 1.
    const float x = fromLeft ? 0.0f : size.width * (1.0f - shown);
    const UvRect uv = fromLeft ? UvRect{0.0f, 0.0f, shown, 1.0f} : UvRect{1.0f - shown, 0.0f, 1.0f, 1.0f};
    context.addPicture(this, textureIdFor(_picture), BlendFunc::alphaBlend(),
                       {x, 0.0f, size.width * shown, size.height}, isFlippedX(), false,
                       context.tint(getColor()), uv);
}

}  // namespace eng
