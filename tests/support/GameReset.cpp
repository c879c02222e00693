// GameReset: see the header. Releases follow the game's shutdown order (the
// profile's four together), then the ones it leaves to process exit.
#include "tests/support/GameReset.h"

#include "app/AppDelegate.h"
#include "app/ProfileSaver.h"
#include "battle/BulletMgr.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "battle/UnitMgr.h"
#include "data/ContentReport.h"
#include "data/EventClass.h"
#include "data/GameDataLoader.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "profile/CloudKeyManager.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "screenkit/InfoTop.h"
#include "screenkit/SceneRegistry.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "units/UnitView.h"

namespace qh::test {

// Puts the process-wide state back to a known start in three layers, which resetAll runs in the
// order scenes, singletons, environment. Scenes go first, so no node is left that could reach for
// a singleton after its release. The profile's four singletons form a step of their own, shared by
// the full release and by a restart that keeps the catalogs.
void resetScenes() {
    eng::test::resetEngine();
    eng::setAudio(nullptr);
}

void releaseProfile() {
    MyUnitMgr::releaseInstance();
    SingletonClass::releaseInstance();
    AchivmentSingleton::releaseInstance();
    PlayerData::releaseInstance();
}

void resetSingletons() {
    // The loaded-content flag has to fall together with the catalogs released below; if it stayed
    // set, the next launch would take the emptied catalogs for loaded ones.
    GameDataLoader::ResetForTests();
    UnitMgr::releaseInstance();
    releaseProfile();
    LanguageData::releaseInstance();
    XmlLoader::releaseInstance();
    InGameEffectMgr::releaseInstance();
    BulletMgr::releaseInstance();
    YesNoPopUp::releaseInstance();
    WarningPopUp::releaseInstance();
    PassiveSkill::releaseInstance();
    InGameNumberMgr::releaseInstance();
    StageMgr::releaseInstance();
    InfoTop::releaseInstance();
    EventClass::releaseInstance();
    UnitDef::releaseInstance();
    CloudKeyManager::releaseInstance();
    ContentReport::releaseInstance();
    // These last three keep static state and have no instance to release, so they are cleared in
    // place.
    ProfileSaver::Reset();
    SceneRegistry::Clear();
    AppDelegate::ClearQuitRequest();
}

void resetEnvironment() {
    eng::resetLanguage();
    eng::seedRandom(kResetSeed);
    eng::setWallClock({});
    // A sink set by a test can capture its fixture, as the town's log capture does, so it must not
    // outlive the case.
    eng::setLogSink({});
    eng::setLogLevel(eng::LogLevel::Info);
    UnitView::Install(nullptr);
}

void resetAll() {
    resetScenes();
    resetSingletons();
    resetEnvironment();
}

}  // namespace qh::test
