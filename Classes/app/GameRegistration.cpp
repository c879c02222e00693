// GameRegistration: scenes for the loading hub and releases for shutdown.
// Depends on: SceneRegistry, ShutdownOrder, the profile, progress and data
// singletons, the shared dialogs; each scene added here by its subsystem.
#include "app/GameRegistration.h"

#include "app/ShutdownOrder.h"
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
#include "screenkit/InfoTop.h"
#include "screenkit/SceneRegistry.h"
#include "town/HelloWorld.h"
#include "town/TownUnitView.h"
#include "world/WorldScene.h"

// Fills the two tables that let generic code reach concrete classes: SceneRegistry maps a
// nextScene number to a function that builds the scene, and ShutdownOrder maps a class name to the
// function that releases its singleton. Only functions are stored, so no scene is built and
// nothing is released here. AppDelegate calls this before it runs the intro, so the entries are in
// place before a loading scene looks one up, and its destructor later runs the releases through
// ReleaseAll.
void RegisterGameParts() {
    TownUnitView::Install();  // units and the roster show and sound through the game's view
    SceneRegistry::Register(SceneRegistry::SCENE_TOWN, "HelloWorld",
                            [] { return HelloWorld::createScene(); });
    SceneRegistry::Register(SceneRegistry::SCENE_WORLD, "WorldScene", [] { return WorldScene::create(); });
    SceneRegistry::Register(SceneRegistry::SCENE_BATTLE, "GameScene",
                            [] { return GameScene::createScene(); });

    // The order of these lines does not decide the order of release, which ShutdownOrder fixes by
    // name. The text must therefore match a name in that order exactly: any other name is logged
    // and ignored, and its singleton is not released at shutdown.
    ShutdownOrder::Register("UnitMgr", &UnitMgr::releaseInstance);
    ShutdownOrder::Register("BulletMgr", &BulletMgr::releaseInstance);
    ShutdownOrder::Register("InGameEffectMgr", &InGameEffectMgr::releaseInstance);
    ShutdownOrder::Register("InGameNumberMgr", &InGameNumberMgr::releaseInstance);

    ShutdownOrder::Register("MyUnitMgr", &MyUnitMgr::releaseInstance);
    ShutdownOrder::Register("SingletonClass", &SingletonClass::releaseInstance);
    ShutdownOrder::Register("LanguageData", &LanguageData::releaseInstance);
    ShutdownOrder::Register("XmlLoader", &XmlLoader::releaseInstance);
    ShutdownOrder::Register("AchivmentSingleton", &AchivmentSingleton::releaseInstance);
    ShutdownOrder::Register("YesNoPopUp", &YesNoPopUp::releaseInstance);
    ShutdownOrder::Register("WarningPopUp", &WarningPopUp::releaseInstance);
    ShutdownOrder::Register("PassiveSkill", &PassiveSkill::releaseInstance);
    ShutdownOrder::Register("StageMgr", &StageMgr::releaseInstance);
    ShutdownOrder::Register("EventClass", &EventClass::releaseInstance);
    ShutdownOrder::Register("InfoTop", &InfoTop::releaseInstance);
}
