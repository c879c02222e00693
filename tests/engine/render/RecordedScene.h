// A scene drawn into the recording renderer: the draw tests run one, draw a
// frame and read back the commands each node asked for.
// Depends on: engine/core/Director, engine/render/Renderer.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace eng::test {

// Installs a fresh recording renderer and runs an empty scene with it; the
// Director owns the scene. Set the frame and design sizes before: the scene
// takes its size from them.
inline Scene* runRecordedScene() {
    setRenderer(std::make_unique<RecordingRenderer>());
    auto scene = Scene::create();
    Scene* raw = scene.get();
    Director::getInstance()->runWithScene(std::move(scene));
    return raw;
}

// Drops the scene and goes back to the default renderer.
inline void stopRecordedScene() {
    Director::getInstance()->reset();
    setRenderer(nullptr);
}

}  // namespace eng::test
