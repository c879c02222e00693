// IntroScene: the first scene. When created it shows the logo of
// "IntroScene.csb" for 2.5 s (wait 0.5, fade in 0.5, wait 0.5, fade out 0.5,
// wait 0.5), empties the roster and, on the first pass of the process, loads
// the text tables and the catalogs; when entered it loads the save and applies
// the sound options; then it replaces itself with the title scene. It runs
// again after a cloud load, then only reloading the save.
// Depends on: GameDataLoader, PlayerData, MyUnitMgr, SingletonClass,
// ProfileSaver, SoundSwitches, ScreenLayout, TitleScene, engine/core.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Scene.h"

class IntroScene : public eng::Scene {
public:
    static constexpr float kLogoStep = 0.5f;  // each of the five steps of the logo sequence

    static std::unique_ptr<eng::Scene> createScene();
    IntroScene();

    std::string_view getTypeName() const override { return "IntroScene"; }
    void onEnter() override;
    void onExit() override;

    // Replaces the running scene with a new title scene, no transition.
    void SetTitleScene();

private:
    eng::Node* _root = nullptr;
};
