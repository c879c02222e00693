// Camera: home position and drawing offset. Depends on: Types.
#include "engine/core/Camera.h"

#include <cmath>
#include <numbers>

namespace eng {

Vec3 Camera::homePosition(Size winSize) {
    // Distance at which a 60 degree vertical field of view spans the height.
    const float distance = winSize.height / (2.0f * std::tan(std::numbers::pi_v<float> / 6.0f));
    return {winSize.width * 0.5f, winSize.height * 0.5f, distance};
}

Vec2 Camera::getOffset(Size winSize) const {
    const Vec3 home = homePosition(winSize);
    return {_position.x - home.x, _position.y - home.y};
}

}  // namespace eng
