// The start of the real game, headless, from a fresh store: start-up
// settings, intro -> title (a first start readies the main mission) ->
// "Button_1" -> loading hub -> the scene the hub opens; the background save.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "app/GameRegistration.h"
#include "app/IntroScene.h"
#include "app/TitleScene.h"
#include "data/UnitDef.h"
#include "engine/host/HostActivity.h"
#include "host/GameSharing.h"
#include "screenkit/Curtain.h"
#include "screenkit/LoadingScene.h"
#include "screenkit/ShellRequests.h"

namespace {

// Stands in for the town until the town registers itself.
class StubTown : public eng::Scene {
public:
    std::string_view getTypeName() const override { return "StubTown"; }
};

class ShellFlowTest : public GameFlowFixture {
protected:
    // The scene the hub opens for the town: the real one once it registers
    // (at launch), else the stub. Call after Launch().
    static std::string TownSceneName() {
        if (!SceneRegistry::IsRegistered(SceneRegistry::SCENE_TOWN)) {
            SceneRegistry::Register(SceneRegistry::SCENE_TOWN, "StubTown",
                                    [] { return std::make_unique<StubTown>(); });
        }
        return SceneRegistry::GetSceneName(SceneRegistry::SCENE_TOWN);
    }
};

TEST_F(ShellFlowTest, StartUpSettingsFollowTheFrame) {
    Launch();
    eng::Director* director = eng::Director::getInstance();
    EXPECT_EQ(director->getSurfaceAttributes(), (eng::SurfaceAttributes{8, 8, 8, 8, 24, 8}));
    EXPECT_EQ(director->getWindowTitle(), "Quillhaven");
    EXPECT_EQ(director->getFrameSize().width, 640.0f);
    EXPECT_EQ(director->getFrameSize().height, 1136.0f);
    EXPECT_FLOAT_EQ(director->getFrameZoomFactor(), 0.75f);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FALSE(eng::FileUtils::getInstance().fullPathForFilename("IntroScene.csb").empty());
    EXPECT_EQ(SceneName(), "IntroScene");

    struct Case {
        float width, height, designWidth;
        eng::ResolutionPolicy policy;
    };
    const Case cases[] = {
        {1080, 2400, 568, eng::ResolutionPolicy::FIXED_WIDTH},   // narrower than 1:2
        {1080, 1920, 640, eng::ResolutionPolicy::FIXED_HEIGHT},  // 16:9
        {1536, 2048, 640, eng::ResolutionPolicy::FIXED_HEIGHT},  // tablet
        {568, 1136, 640, eng::ResolutionPolicy::FIXED_HEIGHT},   // exactly half: not narrow
    };
    for (const Case& c : cases) {
        AppDelegate::ApplyDesignResolution({c.width, c.height});
        EXPECT_EQ(director->getDesignResolutionSize().width, c.designWidth) << c.width << "x" << c.height;
        EXPECT_EQ(director->getDesignResolutionSize().height, 1136.0f);
        EXPECT_EQ(director->getResolutionPolicy(), c.policy) << c.width << "x" << c.height;
    }
}

TEST_F(ShellFlowTest, APhoneViewIsKeptAndNoWindowIsMade) {
    AppDelegate::Options options;
    options.viewFrameSize = {1080, 2400};
    bool windowMade = false;
    options.createWindow = [&](const std::string&, eng::Size, float) { windowMade = true; };
    options.host = host.get();
    app = std::make_unique<AppDelegate>(std::move(options));
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    eng::Director* director = eng::Director::getInstance();
    EXPECT_FALSE(windowMade);
    EXPECT_EQ(director->getFrameSize().width, 1080.0f);
    EXPECT_EQ(director->getDesignResolutionSize().width, 568.0f);
    EXPECT_EQ(director->getResolutionPolicy(), eng::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(director->getVisibleSize().width, 568.0f);

    // Without a view the desktop window is made, 640 x 1136 at zoom 0.75.
    app.reset();
    ResetEverything();
    AppDelegate::Options desktop;
    eng::Size asked;
    float zoom = 0.0f;
    desktop.createWindow = [&](const std::string& title, eng::Size size, float z) {
        EXPECT_EQ(title, "Quillhaven");
        asked = size;
        zoom = z;
    };
    app = std::make_unique<AppDelegate>(std::move(desktop));
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(asked.width, 640.0f);
    EXPECT_EQ(asked.height, 1136.0f);
    EXPECT_FLOAT_EQ(zoom, 0.75f);
}

TEST_F(ShellFlowTest, FreshStartRunsIntroTitleHubAndTheTown) {
    Launch();
    const std::string town = TownSceneName();
    // The intro loaded the content and wrote a fresh save.
    EXPECT_EQ(UnitDef::getInstance().GetUnitCount(), UnitDef::kKindCount);
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("version"), PlayerData::kSaveVersion);
    EXPECT_FALSE(SingletonClass::getInstance().isFirstRun);

    // 2.5 s of logo, then the title replaces the intro on the next frame.
    Step(150);
    EXPECT_EQ(SceneName(), "IntroScene");
    Step(1);
    ASSERT_EQ(SceneName(), "TitleScene");

    // Under the curtain nothing can be pressed; 1.2 s later it is gone and
    // the first start has readied the main mission.
    EXPECT_FALSE(Tap("TitleScene/Panel_1/Button_1"));
    EXPECT_FALSE(SingletonClass::getInstance().missions[MISSION_MAIN].isReady);
    StepSeconds(1.2f);
    EXPECT_FALSE(driver.find("TitleScene/Panel_2")->isVisible());
    const SingletonClass& game = SingletonClass::getInstance();
    EXPECT_TRUE(game.missions[MISSION_MAIN].isFirstReady);
    EXPECT_TRUE(game.missions[MISSION_MAIN].isReady);
    EXPECT_EQ(game.openTownPopUp, 100);

    eng::recordingAudio()->clear();
    ASSERT_TRUE(Tap("TitleScene/Panel_1/Button_1")) << driver.getLastError();
    EXPECT_EQ(EffectsPlayed("res/GameRes/sound/button1.wav"), 1);
    EXPECT_EQ(game.nextScene, 0);
    EXPECT_TRUE(driver.find("TitleScene/Panel_2")->isVisible());
    EXPECT_FALSE(Tap("TitleScene/Panel_1/Button_1"));  // no second departure
    Step(72);
    EXPECT_EQ(SceneName(), "TitleScene");
    Step(1);
    ASSERT_EQ(SceneName(), "LoadingScene");
    Step(29);  // 0.5 s in the hub
    EXPECT_EQ(SceneName(), "LoadingScene");
    Step(1);
    EXPECT_EQ(SceneName(), town);
}

TEST_F(ShellFlowTest, StartWorksAsSoonAsTheCurtainUncoversIt) {
    Launch();
    Step(151);
    ASSERT_EQ(SceneName(), "TitleScene");
    EXPECT_FALSE(Tap("TitleScene/Panel_1/Button_1")) << "the black cover still hides it";
    StepSeconds(Curtain::kBlackCoverTime + 0.05f);
    ASSERT_TRUE(driver.find("TitleScene/Panel_2")->isVisible()) << "the doors still slide off";
    ASSERT_TRUE(Tap("TitleScene/Panel_1/Button_1")) << driver.getLastError();
    // the first start is set up even though the curtain never finished opening
    EXPECT_TRUE(SingletonClass::getInstance().missions[MISSION_MAIN].isReady);
    EXPECT_EQ(SingletonClass::getInstance().openTownPopUp, 100);
    StepSeconds(0.8f);  // past the moment the opening curtain would have hidden itself
    EXPECT_TRUE(driver.find("TitleScene/Panel_2")->isVisible())
        << "the closing curtain stays up until the hub";
    EXPECT_FALSE(Tap("TitleScene/Panel_1/Button_1")) << "no second departure";
    ASSERT_TRUE(StepUntilScene(TownSceneName()));
}

TEST_F(ShellFlowTest, LaterStartsLeaveTheMissionsAsSaved) {
    Launch();
    SingletonClass::getInstance().SetReadyMission(MISSION_EASY);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    app.reset();
    ResetEverything();  // a new process on the same store
    Launch();
    StepSeconds(2.6f);
    ASSERT_EQ(SceneName(), "TitleScene");
    StepSeconds(1.3f);
    const SingletonClass& game = SingletonClass::getInstance();
    EXPECT_FALSE(game.missions[MISSION_MAIN].isReady);
    EXPECT_TRUE(game.missions[MISSION_EASY].isReady);
    EXPECT_EQ(game.openTownPopUp, 0);
}

TEST_F(ShellFlowTest, TheHubFallsBackToTheTownAndOtherwiseStays) {
    Launch();
    SceneRegistry::Clear();
    SingletonClass::getInstance().nextScene = SceneRegistry::SCENE_BATTLE;
    eng::Director::getInstance()->replaceScene(LoadingScene::createScene());
    StepSeconds(1.0f);
    EXPECT_EQ(SceneName(), "LoadingScene");  // nothing registered at all: it stays

    SceneRegistry::Register(SceneRegistry::SCENE_TOWN, "StubTown",
                            [] { return std::make_unique<StubTown>(); });
    eng::Director::getInstance()->replaceScene(LoadingScene::createScene());
    StepSeconds(1.0f);
    EXPECT_EQ(SceneName(), "StubTown");  // no battle: the town
}

TEST_F(ShellFlowTest, GoingToTheBackgroundSavesTheProfileAndStopsTheLoop) {
    Launch();
    PlayerData::getInstance().AddGold(777);  // bought, claimed ... since the last save
    const int gold = PlayerData::getInstance().gold;
    ASSERT_NE(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), gold);

    app->applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), gold);
    Step(200);
    EXPECT_EQ(SceneName(), "IntroScene");  // no frame advanced in the background
    app->applicationWillEnterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    StepSeconds(2.6f);
    EXPECT_EQ(SceneName(), "TitleScene");

    // Quitting saves as well.
    PlayerData::getInstance().AddGold(5);
    app->applicationWillTerminate();
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), gold + 5);
    PlayerData::getInstance().AddGold(5);
    AppDelegate::RequestQuit();
    EXPECT_TRUE(AppDelegate::IsQuitRequested());
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), gold + 10);
}

TEST_F(ShellFlowTest, NoSaveOverARestoredCloudCopyBeforeItIsReloaded) {
    Launch();
    eng::SettingsStore::getInstance().setIntegerForKey("usergold", 4242);  // what the host restored
    CloudKeyManager::getInstance().LoadEnd();
    PlayerData::getInstance().AddGold(1);
    app->applicationDidEnterBackground();
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), 4242);
}

TEST_F(ShellFlowTest, ACloudLoadRestartsTheTownAtTheIntroOnlyThroughALaunchedShell) {
    Launch();
    ASSERT_TRUE(ReachTown(TownSceneName()));
    ASSERT_TRUE(host->callNativeMethod("CloudLoadEnd", "()V", {}));
    ASSERT_TRUE(StepUntilScene("IntroScene", 0.2f)) << "the town asks the shell, which restarts";
    EXPECT_EQ(CloudKeyManager::getInstance().cloudLoadEnded, 0);

    // Once the shell is gone the town's question is left for later, and a
    // quit is only recorded.
    app.reset();
    CloudKeyManager::getInstance().LoadEnd();
    EXPECT_FALSE(ShellRequests::CheckCloudReload());
    EXPECT_EQ(CloudKeyManager::getInstance().cloudLoadEnded, 1);
    ShellRequests::RequestQuit();
    EXPECT_TRUE(AppDelegate::IsQuitRequested());
}

TEST_F(ShellFlowTest, TheHostIsWiredToTheGame) {
    Launch();
    // A position from the host reaches SingletonClass on the next frame.
    ASSERT_TRUE(
        host->callNativeMethod("getGPS", "(DDLjava/lang/String;)V", {37.5, 127.25, std::string("Seoul")}));
    EXPECT_EQ(SingletonClass::getInstance().gpsLatitude, "");
    Step(1);
    EXPECT_EQ(SingletonClass::getInstance().gpsLatitude, "37.500000");
    EXPECT_EQ(SingletonClass::getInstance().gpsLongitude, "127.250000");
    EXPECT_EQ(SingletonClass::getInstance().gpsAddress, "Seoul");

    // The end of a cloud load is remembered for the town.
    ASSERT_TRUE(host->callNativeMethod("CloudLoadEnd", "()V", {}));
    Step(1);
    EXPECT_EQ(CloudKeyManager::getInstance().cloudLoadEnded, 1);

    // Sharing reads the summon result's message.
    SingletonClass::getInstance().shareMessage = "A new monster!";
    GameSharing::ShowSNS();
    std::ifstream shared(host->getShareFilePath());
    std::string text((std::istreambuf_iterator<char>(shared)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("A new monster! \n", 0), 0u) << text;

    // Shutdown unhooks the host before it goes.
    app.reset();
    EXPECT_EQ(eng::HostActivity::getCurrent(), nullptr);
}

TEST_F(ShellFlowTest, ShutdownReleasesTheSingletonsInTheirOrder) {
    Launch();
    std::vector<std::string> released;
    for (const char* name : {"EventClass", "UnitMgr", "InfoTop", "YesNoPopUp", "MyUnitMgr", "BulletMgr"}) {
        AppDelegate::RegisterRelease(name, [&released, name] { released.push_back(name); });
    }
    AppDelegate::RegisterRelease("NotASingleton", [&released] { released.push_back("NotASingleton"); });
    app.reset();
    EXPECT_EQ(released, (std::vector<std::string>{"UnitMgr", "MyUnitMgr", "BulletMgr", "YesNoPopUp",
                                                  "InfoTop", "EventClass"}));
    // The recorders must not outlive this test: the game's own releases come back.
    for (const char* name : {"EventClass", "UnitMgr", "InfoTop", "YesNoPopUp", "MyUnitMgr", "BulletMgr"}) {
        AppDelegate::RegisterRelease(name, {});
    }
    RegisterGameParts();
}

}  // namespace
