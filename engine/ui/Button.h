// Button: a touchable picture with normal, pressed and disabled pictures and
// an optional title. It takes touches from the start (touch-enabled); the
// pressed picture shows while the finger that began on it is down over it. A disabled
// button ignores touches (they fall through to what lies below) and shows its
// disabled picture when it has one.
// Depends on: engine/ui/Widget, engine/ui/TextureCache.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

class Button : public Widget {
public:
    Button();
    static std::unique_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                          const std::string& disabled = "");

    std::string_view getTypeName() const override { return "Button"; }

    // Empty pressed or disabled pictures fall back to the normal one.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& picture);
    void loadTexturePressed(const std::string& picture) { _pressed = picture; }
    void loadTextureDisabled(const std::string& picture) { _disabled = picture; }
    const std::string& getNormalPicture() const { return _normal; }
    const std::string& getPressedPicture() const { return _pressed; }
    const std::string& getDisabledPicture() const { return _disabled; }
    // The picture shown now: disabled, pressed or normal.
    const std::string& getCurrentPicture() const;

    void setTitleText(std::string text) { _titleText = std::move(text); }
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(std::string font) { _titleFont = std::move(font); }
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(Color3B color) { _titleColor = color; }
    Color3B getTitleColor() const { return _titleColor; }

    void draw(DrawContext& context) const override;

private:
    std::string _normal;
    std::string _pressed;
    std::string _disabled;
    std::string _titleText;
    std::string _titleFont;
    float _titleFontSize = 14.0f;
    Color3B _titleColor;
};

}  // namespace eng
