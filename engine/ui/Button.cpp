// Button: pictures by state and picture-driven size.
// Depends on: engine/ui/Widget.
#include "engine/ui/Button.h"

namespace eng {

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

std::unique_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto button = std::make_unique<Button>();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    _pressed = pressed;
    _disabled = disabled;
}

void Button::loadTextureNormal(const std::string& picture) {
    _normal = picture;
    fitToPicture(picture);
}

const std::string& Button::getCurrentPicture() const {
    if (!isEnabled() && !_disabled.empty()) return _disabled;
    if (isTouchInside() && !_pressed.empty()) return _pressed;
    return _normal;
}

}  // namespace eng
