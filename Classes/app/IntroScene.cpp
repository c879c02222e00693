// IntroScene: logo, start-up load and save load; see the header.
// Depends on: GameDataLoader, PlayerData, MyUnitMgr, SingletonClass, ProfileSaver,
// SoundSwitches, ScreenLayout, TitleScene, engine/core (actions, Director, Log).
#include "app/IntroScene.h"

#include "app/ProfileSaver.h"
#include "app/TitleScene.h"
#include "data/GameDataLoader.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "screenkit/ScreenLayout.h"
#include "screenkit/SoundSwitches.h"

std::unique_ptr<eng::Scene> IntroScene::createScene() {
    return std::make_unique<IntroScene>();
}

IntroScene::IntroScene() {
    _root = ScreenLayout::Load(this, "IntroScene.csb");
    eng::Node* panel = ScreenLayout::CentrePanel(_root, "Panel_1");
    eng::Node* logo = panel != nullptr ? panel->getChildByName("Sprite") : nullptr;
    // The logo sequence also carries the hand-over, so without a logo an
    // invisible node runs it: the intro never stays on screen for good.
    if (logo == nullptr) {
        eng::logMessage("IntroScene: IntroScene.csb has no Panel_1/Sprite; the intro shows no logo");
        logo = addChild(eng::Node::create());
    }
    logo->setOpacity(0);
    logo->runAction(eng::Sequence::create(eng::DelayTime::create(kLogoStep), eng::FadeIn::create(kLogoStep),
                                          eng::DelayTime::create(kLogoStep), eng::FadeOut::create(kLogoStep),
                                          eng::DelayTime::create(kLogoStep),
                                          eng::CallFunc::create([this] { SetTitleScene(); })));

    // The load when the scene is entered rebuilds the roster from the store.
    MyUnitMgr::getInstance().DeleteAllUnits();
    SingletonClass& game = SingletonClass::getInstance();
    if (!game.isFirstRun) return;
    GameDataLoader::LoadAll();  // text tables first: the catalogs copy names out of them
    game.isFirstRun = false;
}

void IntroScene::onEnter() {
    PlayerData::getInstance().LoadData();
    ProfileSaver::MarkLoaded();
    SoundSwitches::Apply();
}

void IntroScene::onExit() {
    ScreenLayout::Purge(this);
}

void IntroScene::SetTitleScene() {
    eng::Director::getInstance()->replaceScene(TitleScene::createScene());
}
