// LoadingScene: the short hub every change of playing scene passes through.
// It shows "LoadingScene.csb" for 0.5 s and then replaces itself with the
// scene `nextScene` names (0 town, 1 world map, 2 battle), created through
// SceneRegistry. When that scene is not registered (or gives nothing) the
// hub logs it and falls back to the town; without a town either it stays.
// Depends on: SceneRegistry, SingletonClass (nextScene), ScreenLayout,
// ScreenLanguage, engine/core (Scene, Director).
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Scene.h"

class LoadingScene : public eng::Scene {
public:
    static constexpr float kWaitTime = 0.5f;

    static std::unique_ptr<eng::Scene> createScene();
    LoadingScene();

    std::string_view getTypeName() const override { return "LoadingScene"; }
    void onEnter() override;
    void onExit() override;

    // Replaces the running scene with the one `nextScene` names.
    void NextScene();

private:
    eng::Node* _root = nullptr;
};
