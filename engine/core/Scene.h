// Scene: the root of a node tree that the Director runs. Owns a default
// camera and receives key releases (the phone's back key) when keypad
// handling is enabled. Its content size is the win size at creation.
// Depends on: Node, Camera, Types.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Types.h"

namespace eng {

class Scene : public Node {
public:
    Scene();
    ~Scene() override;

    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    std::string_view getTypeName() const override { return "Scene"; }

    // Back and menu keys reach onKeyReleased only while enabled (default off).
    void setKeypadEnabled(bool enabled) { _keypadEnabled = enabled; }
    bool isKeypadEnabled() const { return _keypadEnabled; }
    virtual void onKeyReleased(KeyCode /*key*/) {}

    // The input dispatcher's entry for a key release: this scene first (when
    // its keypad is enabled), then every running Layer of its tree with the
    // keypad enabled, in tree order (parent before children, draw order).
    // A handler may replace the scene or remove layers: the walk stops at
    // nodes that were removed meanwhile.
    void dispatchKeyReleased(KeyCode key);

    // The default camera; at its home position when the scene is created.
    Camera* getDefaultCamera() { return &_camera; }
    const Camera* getDefaultCamera() const { return &_camera; }

private:
    Camera _camera;
    bool _keypadEnabled = false;
};

}  // namespace eng
