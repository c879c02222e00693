// GameRegistration: scenes for the loading hub and releases for shutdown.
// Depends on: SceneRegistry, AppDelegate, the profile, progress and data
// singletons, the shared dialogs; each scene added here by its subsystem.
#include "app/GameRegistration.h"

#include "app/AppDelegate.h"
#include "app/SceneRegistry.h"
#include "battle/BulletMgr.h"
#include "battle/GameScene.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "battle/UnitMgr.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/XmlLoader.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "profile/MyUnitMgr.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "town/HelloWorld.h"
#include "town/InfoTop.h"
#include "town/TownUnitView.h"
#include "world/WorldScene.h"

// Fills two tables at start-up: what the loading hub can open and what is released at shutdown. No
// scene is built and no singleton is released here; the calls hand over lambdas and function
// addresses to be run later. SceneRegistry keeps one factory per nextScene value, and LoadingScene
// reaches a scene only through it. A scene left out of this list cannot be opened by the hub,
// which then falls back to the town.
void RegisterGameParts() {
    TownUnitView::Install();  // units and the roster show and sound through the game's view
    // The string has to equal what the scene's getTypeName() returns, because the registry stores
    // it as given and does not compare the two. The lambda builds a new scene each time
    // SceneRegistry::Create runs it.
    SceneRegistry::Register(SceneRegistry::SCENE_TOWN, "HelloWorld", [] { return HelloWorld::createScene(); });
    SceneRegistry::Register(SceneRegistry::SCENE_WORLD, "WorldScene", [] { return WorldScene::create(); });
    SceneRegistry::Register(SceneRegistry::SCENE_BATTLE, "GameScene", [] { return GameScene::createScene(); });

    // Only the address of releaseInstance is passed, so registering does not run it.
    AppDelegate::RegisterRelease("UnitMgr", &UnitMgr::releaseInstance);
    AppDelegate::RegisterRelease("BulletMgr", &BulletMgr::releaseInstance);
    AppDelegate::RegisterRelease("InGameEffectMgr", &InGameEffectMgr::releaseInstance);
    AppDelegate::RegisterRelease("InGameNumberMgr", &InGameNumberMgr::releaseInstance);

    AppDelegate::RegisterRelease("MyUnitMgr", &MyUnitMgr::releaseInstance);
    AppDelegate::RegisterRelease("SingletonClass", &SingletonClass::releaseInstance);
    AppDelegate::RegisterRelease("LanguageData", &LanguageData::releaseInstance);
    AppDelegate::RegisterRelease("XmlLoader", &XmlLoader::releaseInstance);
    AppDelegate::RegisterRelease("AchivmentSingleton", &AchivmentSingleton::releaseInstance);
    AppDelegate::RegisterRelease("YesNoPopUp", &YesNoPopUp::releaseInstance);
    AppDelegate::RegisterRelease("WarningPopUp", &WarningPopUp::releaseInstance);
    AppDelegate::RegisterRelease("PassiveSkill", &PassiveSkill::releaseInstance);
    AppDelegate::RegisterRelease("StageMgr", &StageMgr::releaseInstance);
    AppDelegate::RegisterRelease("EventClass", &EventClass::releaseInstance);
    AppDelegate::RegisterRelease("InfoTop", &InfoTop::releaseInstance);
}
