// Layout: a panel, the grouping widget of layout files. It may fill its area
// with a solid background colour (with its own opacity) or a picture, and may
// clip its children to its area: with clipping on, touches outside the panel
// never reach its children.
// Depends on: engine/ui/Widget.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static std::unique_ptr<Layout> create() { return std::make_unique<Layout>(); }

    std::string_view getTypeName() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType type) { _backGroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backGroundType; }
    // Setting a colour also turns the solid background on.
    void setBackGroundColor(Color3B color) {
        _backGroundColor = color;
        _backGroundType = BackGroundColorType::SOLID;
    }
    Color3B getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backGroundOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }

    void setBackGroundImage(std::string picture) { _backGroundImage = std::move(picture); }
    const std::string& getBackGroundImage() const { return _backGroundImage; }

    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const { return _clipping; }

    // Clipping starts before the background, so both are cut to the panel.
    void beginDraw(DrawContext& context) const override;
    void endDraw(DrawContext& context) const override;

private:
    BackGroundColorType _backGroundType = BackGroundColorType::NONE;
    Color3B _backGroundColor;
    std::uint8_t _backGroundOpacity = 255;
    std::string _backGroundImage;
    bool _clipping = false;
};

}  // namespace eng
