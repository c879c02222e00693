// TitleScene: the title picture with its start button "Button_1" and the
// curtain in "Panel_2". When entered the curtain closes and is hidden after
// 1.2 s; then, on a first start (no mission slot ready), the main mission is
// made ready and the town is told to open its first-event dialog. The start
// button sets nextScene to the town and leaves through the curtain and the
// loading hub. While the curtain is up nothing can be touched, so the
// first-start setting always runs before the player can leave.
// Depends on: Curtain, SingletonClass, ScreenLayout, ScreenLanguage, engine/core, engine/ui.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "screenkit/Curtain.h"

class TitleScene : public eng::Scene {
public:
    static constexpr float kCurtainTime = 1.2f;  // the curtain is hidden this long after entering
    static constexpr int kFirstStartTownPopUp = 100;

    static std::unique_ptr<eng::Scene> createScene();
    TitleScene();

    std::string_view getTypeName() const override { return "TitleScene"; }
    void onEnter() override;
    void onExit() override;

    void SetStartUpSpine();
    void HideUpSpine();
    // First start: the main mission becomes ready and the town opens its
    // first-event dialog; on later starts nothing changes.
    static void SetFirstGameSetting();
    void ButtonTouch(eng::Node* sender, eng::TouchEventType phase);
    void SetNextSpine();

    Curtain& GetCurtain() { return _curtain; }

private:
    eng::Node* _root = nullptr;
    Curtain _curtain;
};
