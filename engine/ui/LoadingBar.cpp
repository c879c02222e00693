// LoadingBar: clamped percent and picture-driven size.
// Depends on: engine/ui/Widget.
#include "engine/ui/LoadingBar.h"

#include <cmath>

namespace eng {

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
    if (std::isnan(percent) || percent < 0.0f) {
        _percent = 0.0f;
    } else if (percent > 100.0f) {
        _percent = 100.0f;
    } else {
        _percent = percent;
    }
}

}  // namespace eng
