// TitleScene: title, first-start setting and the way to the town; see the header.
// Depends on: Curtain, SingletonClass, ScreenLayout, ScreenLanguage, engine/core, engine/ui.
#include "app/TitleScene.h"

#include <string>

#include "engine/core/Log.h"
#include "progress/SingletonClass.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ScreenLayout.h"
#include "screenkit/UiSound.h"

namespace {

// Korean keeps the layout's pictures.
void LocalisePictures(eng::Node* panel) {
    // A missing panel is accepted here because the constructor passes on whatever CentrePanel
    // returned. Any language other than Korean and Japanese gets the English pictures.
    if (panel == nullptr || ScreenLanguage::IsKorean()) return;
    const bool japanese = ScreenLanguage::IsJapanese();
    ScreenLanguage::SetPicture(
        panel->getChildByName("map1_2"),
        japanese ? "res/GameRes/en/0title/title_bg_jp.jpg" : "res/GameRes/en/0title/title_bg_en.jpg");
    ScreenLanguage::SetPicture(
        panel->getChildByName("title_logo_3"),
        japanese ? "res/GameRes/en/0title/title_logo_jp.png" : "res/GameRes/en/0title/title_logo_en.png");
}

}  // namespace

std::unique_ptr<eng::Scene> TitleScene::createScene() {
    return std::make_unique<TitleScene>();
}

TitleScene::TitleScene() {
    _root = ScreenLayout::Load(this, "TitleScene.csb");
    eng::Node* title = ScreenLayout::CentrePanel(_root, "Panel_1");
    eng::Node* curtainPanel = ScreenLayout::CentrePanel(_root, "Panel_2");
    // A missing panel leaves start null without a lookup. The message below is kept for a panel
    // that exists but lacks the button, so it names the right cause.
    if (auto* start = title != nullptr ? title->getChildByName<eng::Widget>("Button_1") : nullptr) {
        start->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonTouch(sender, phase); });
    } else if (title != nullptr) {
        eng::logMessage("TitleScene: TitleScene.csb has no Panel_1/Button_1; the title cannot be left");
    }
    _curtain.Init(curtainPanel);
    LocalisePictures(title);
}

void TitleScene::onEnter() {
    SetStartUpSpine();
}

void TitleScene::onExit() {
    ScreenLayout::Purge(this);
}

void TitleScene::SetStartUpSpine() {
    _curtain.SetStartUpSpine(true);
    // Runs once, 1.2 s after entering. The callback then hides the curtain and does the
    // first-start setting, unless START was pressed earlier and has already done the setting.
    scheduleOnce([this](float) { HideUpSpine(); }, "TitleScene.curtain", kCurtainTime);
}

void TitleScene::HideUpSpine() {
    if (!_curtain.IsLeaving()) _curtain.HideUpSpine();  // START already closes it again
    SetFirstGameSetting();
}

void TitleScene::SetFirstGameSetting() {
    SingletonClass& game = SingletonClass::getInstance();
    // One ready mission in any slot marks a later start, and nothing is changed. This check is
    // what allows the call from both HideUpSpine and ButtonTouch: once a mission is ready, the
    // other call returns here and leaves openTownPopUp alone.
    for (const MISSION_ST& mission : game.missions) {
        if (mission.isReady) return;
    }
    game.SetFirstReadyMission(MISSION_MAIN);
    game.openTownPopUp = kFirstStartTownPopUp;
}

void TitleScene::ButtonTouch(eng::Node* /*sender*/, eng::TouchEventType phase) {
    // Only the end of a touch counts, so one press does not start the exit several times through
    // its other phases.
    if (phase != eng::TouchEventType::ENDED) return;
    UiSound::PlayClick();
    // pressed while the curtain still slides off: the first start is set up before leaving
    SetFirstGameSetting();
    // The destination is stored before the curtain starts to close, so it is already in place when
    // the scene is left.
    SingletonClass::getInstance().nextScene = SceneRegistry::SCENE_TOWN;
    SetNextSpine();
}

void TitleScene::SetNextSpine() {
    _curtain.SetNextSpine();
}
