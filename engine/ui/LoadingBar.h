// LoadingBar: a picture shown up to a percentage of its width, filling from
// the left or from the right. The percent is always within 0..100: larger
// values become 100, smaller ones and NaN become 0.
// Depends on: engine/ui/Widget, engine/ui/TextureCache.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }
    static std::unique_ptr<LoadingBar> create(const std::string& picture = "", float percent = 0.0f);

    std::string_view getTypeName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& picture);
    const std::string& getPicture() const { return _picture; }

    void setPercent(float percent);
    float getPercent() const { return _percent; }

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    void draw(DrawContext& context) const override;

private:
    std::string _picture;
    float _percent = 0.0f;
    Direction _direction = Direction::LEFT;
};

}  // namespace eng
