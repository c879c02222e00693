// Button: pictures by state and picture-driven size.
// Depends on: engine/ui/Widget.
#include "engine/ui/Button.h"

#include "engine/render/DrawContext.h"

namespace eng {

// Picks a picture from the widget's state and draws it over the content size, then adds the title.
// Loading the normal picture is what calls fitToPicture(); changing the pressed or disabled one
// leaves the size alone. draw() asks getCurrentPicture() each time, so no stored picture has to be
// updated when the enabled or touch state changes.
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

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    _pressed = pressed;
    _disabled = disabled;
}

void Button::loadTextureNormal(const std::string& picture) {
    _normal = picture;
    fitToPicture(picture);
}

const std::string& Button::getCurrentPicture() const {
    // Asked first, so the disabled picture wins over a touch that is still inside.
    if (!isEnabled() && !_disabled.empty()) return _disabled;
    if (isTouchInside() && !_pressed.empty()) return _pressed;
    return _normal;
}

void Button::draw(DrawContext& context) const {
    const Size size = getContentSize();
    const std::string& picture = getCurrentPicture();
    if (!picture.empty()) {
        context.addPicture(this, textureIdFor(picture), BlendFunc::alphaBlend(),
                           {0.0f, 0.0f, size.width, size.height}, isFlippedX(), false,
                           context.tint(getColor()));
    }
    // Reached without a picture too, so a button can consist of its title alone.
    if (_titleText.empty()) return;
    TextRun run;
    run.text = _titleText;
    run.font = _titleFont;
    run.fontSize = _titleFontSize;
    run.color = context.tint(_titleColor);
    run.world = context.state().world;
    run.box = size;
    run.anchor = {0.5f, 0.5f};
    context.list().addText(this, run);
}

}  // namespace eng
