// Camera: the eye of a scene, a 3D position looking down the -z axis at the
// design surface. Scenes own one default camera; drawing offsets the scene by
// the camera's x/y distance from its home (the centre of the win size), so
// moving the camera a few points shakes the whole picture.
// Depends on: Types.
#pragma once

#include "engine/core/Types.h"

namespace eng {

class Camera {
public:
    Camera() = default;

    const Vec3& getPosition3D() const { return _position; }
    void setPosition3D(Vec3 position) { _position = position; }
    // Where the camera looks straight at a surface of `winSize`: its centre, at
    // the distance that shows the surface at scale 1 (60 degree field of view).
    static Vec3 homePosition(Size winSize);
    // x/y offset from homePosition(winSize), to apply to everything drawn.
    Vec2 getOffset(Size winSize) const;

private:
    Vec3 _position;
};

}  // namespace eng
