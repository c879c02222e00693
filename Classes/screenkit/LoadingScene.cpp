// LoadingScene: the hub between playing scenes; see the header.
// Depends on: SceneRegistry, SingletonClass, ScreenLayout, ScreenLanguage, engine/core.
#include "screenkit/LoadingScene.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "progress/SingletonClass.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ScreenLayout.h"

namespace {

// Builds its picture in the constructor, starts a one-shot timer on entering and lets that timer
// choose the next scene. nextScene is read when the timer fires, not when the hub is created.
// SceneRegistry builds the scene, and its ownership is handed to the Director.
const std::string kMidKorean;  // Korean keeps the layout's picture
const std::string kMidJapanese = "res/GameRes/en/common/scene_midjp.png";
const std::string kMidOther = "res/GameRes/en/common/scene_miden.png";

}  // namespace

std::unique_ptr<eng::Scene> LoadingScene::createScene() {
    return std::make_unique<LoadingScene>();
}

LoadingScene::LoadingScene() {
    _root = ScreenLayout::Load(this, "LoadingScene.csb");
    eng::Node* panel = ScreenLayout::CentrePanel(_root, "Panel_1");
    // A missing layout or panel only costs the picture; the timer still starts in onEnter and the
    // game moves on.
    if (panel == nullptr || ScreenLanguage::IsKorean()) return;
    if (eng::Node* mid = panel->getChildByName("scene_mid")) {
        ScreenLanguage::SetPicture(mid, ScreenLanguage::Pick(kMidKorean, kMidJapanese, kMidOther));
    }
}

void LoadingScene::onEnter() {
    scheduleOnce([this](float) { NextScene(); }, "LoadingScene.next", kWaitTime);
}

void LoadingScene::onExit() {
    ScreenLayout::Purge(this);
}

void LoadingScene::NextScene() {
    const int wanted = SingletonClass::getInstance().nextScene;
    std::unique_ptr<eng::Scene> next = SceneRegistry::Create(wanted);
    // The town is tried only if it was not the scene that just failed: an unregistered 2 falls
    // back to 0, while a failed 0 goes straight to the log below.
    if (next == nullptr && wanted != SceneRegistry::SCENE_TOWN) {
        eng::logMessage("LoadingScene: no scene registered for nextScene " + std::to_string(wanted) +
                        "; going to the town");
        next = SceneRegistry::Create(SceneRegistry::SCENE_TOWN);
    }
    if (next == nullptr) {
        eng::logMessage("LoadingScene: no town scene registered; staying in the loading hub");
        // The timer ran once, so nothing here tries again.
        return;
    }
    eng::Director::getInstance()->replaceScene(std::move(next));
}
