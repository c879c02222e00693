// HeadlessDriver: drives the engine without a window, for end-to-end tests
// and the demo executable. It steps the Director's main loop at a fixed
// delta, sends touches through the TouchDispatcher exactly as a window would
// (so the node drawn on top takes them), presses the back key, finds nodes by
// path from the running scene and dumps the tree as JSON.
//
// Typical use:
//     eng::HeadlessDriver driver;                  // 1/60 s per frame
//     eng::Director::getInstance()->runWithScene(std::move(scene));
//     driver.step(10);
//     ASSERT_TRUE(driver.tap("Root/Panel_1/Button_start")) << driver.getLastError();
//     EXPECT_EQ(driver.dump("Root/Panel_1/Text_title")["text"], "Started");
//
// Paths are those of NodeInspector, from the running scene. Touch helpers aim
// at the centre of the node's content and return true when the node itself
// or one of its descendants took the touch; otherwise false, and
// getLastError() says why (missing node, nothing there, or which node was on
// top instead). When tap or drag finds another widget on top, that widget
// gets CANCELED at once, so a failed tap never sets off the wrong action.
// Depends on: engine/core/Director, Scene, engine/ui/TouchDispatcher, NodeInspector.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Types.h"
#include "engine/ui/Widget.h"

namespace eng {

class Scene;

class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameDelta = 1.0f / 60.0f);

    float getFrameDelta() const { return _frameDelta; }
    // Runs `frames` frames of the main loop at the frame delta.
    void step(int frames = 1);
    // Runs `frames` frames at `delta` seconds each (a delta at or below zero
    // runs frames that advance nothing); the driver's own delta is unchanged.
    void step(int frames, float delta);
    // Runs as many whole frames as cover `seconds` (at least one when > 0).
    void stepSeconds(float seconds);

    Scene* getScene() const;
    Node* find(std::string_view path) const;
    template <class T>
    T* findAs(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // First node of that name anywhere in the running scene.
    Node* findByName(std::string_view name) const;

    // BEGAN then ENDED at the node's centre.
    bool tap(std::string_view path, int touchId = 0);
    // One phase at the node's centre.
    bool touch(std::string_view path, TouchEventType phase, int touchId = 0);
    // Began at the centre, `steps` moves along `delta`, released at the end.
    bool drag(std::string_view path, Vec2 delta, int steps = 5, int touchId = 0);
    // Any phase at a scene point; returns the owner it reached, or null.
    Widget* touchAt(Vec2 point, TouchEventType phase, int touchId = 0);
    // Taps a text field and types into it (insertText, so its limit applies).
    bool typeText(std::string_view path, const std::string& text);

    void pressBack();

    // JSON of the node at `path` ("" = the scene); null JSON on a miss.
    nlohmann::ordered_json dump(std::string_view path = "") const;
    std::string dumpString(std::string_view path = "", int indent = 2) const;

    // The centre of the node's content, in scene coordinates.
    static Vec2 centreOf(const Node& node);

    const std::string& getLastError() const { return _lastError; }

private:
    bool deliver(std::string_view path, TouchEventType phase, Vec2 point, int touchId);
    bool beginOn(std::string_view path, Vec2 point, int touchId);
    Node* require(std::string_view path);

    float _frameDelta;
    std::string _lastError;
};

}  // namespace eng
