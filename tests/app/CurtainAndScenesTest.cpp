// The curtain every playing scene shares (skin by language, the per-frame
// states, leaving once), the pictures the title and the hub swap by language,
// and an intro that still reaches the title when its layout is missing.
#include <gtest/gtest.h>

#include <string>

#include "app/IntroScene.h"
#include "app/TitleScene.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "progress/SingletonClass.h"
#include "screenkit/Curtain.h"
#include "screenkit/LoadingScene.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/GameReset.h"

namespace {

// Drives a Curtain and the intro, title and hub scenes frame by frame and checks what they show.
// The fixture resets the game's state around each test and sets a 640 by 1136 design size. Curtain
// tests put a bare panel into a running scene and attach a Curtain to it, while the scene tests
// run the real scenes. Time moves only when the driver is stepped, at 60 steps to the second, so
// durations are checked as exact frame counts. The language has to be set before the curtain or
// scene is made, as the cases here do.
class CurtainAndScenesTest : public ::testing::Test {
protected:
    // Resetting here as well as in TearDown keeps a test independent of whatever ran before it in
    // the same process.
    void SetUp() override {
        qh::test::resetAll();
        eng::FileUtils::getInstance().addSearchPath("res");
        eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
    }
    void TearDown() override { qh::test::resetAll(); }
    // A running scene holding a curtain panel with its black cover.
    eng::Layout* RunCurtainScene() {
        auto scene = eng::Scene::create();
        auto panel = eng::Layout::create();
        panel->setName("Panel_4");
        panel->setContentSize({1280, 1136});
        auto black = eng::Layout::create();
        black->setName("Panel_black");
        black->setContentSize({1280, 1136});
        panel->addChild(std::move(black));
        // The plain pointer is taken before the scene is handed to the director. The scene owns
        // the panel, so the pointer is good only while that scene exists.
        auto* raw = scene->addChildAs(std::move(panel));
        eng::Director::getInstance()->runWithScene(std::move(scene));
        return raw;
    }
    // Reads track 0 and gives an empty string when nothing plays there, so a comparison fails
    // cleanly instead of following a null pointer.
    static std::string Playing(const Curtain& curtain) {
        const eng::TrackEntry* entry = curtain.GetSkeleton()->getCurrent(0);
        return entry != nullptr ? entry->getAnimationName() : "";
    }

    eng::HeadlessDriver driver;
};

TEST_F(CurtainAndScenesTest, SkinFollowsTheDeviceLanguage) {
    struct Case {
        eng::LanguageType language;
        const char* skin;
    };
    // French and Chinese stand for languages without a skin of their own, which fall back to the
    // English one.
    const Case cases[] = {{eng::LanguageType::KOREAN, "scene"},
                          {eng::LanguageType::JAPANESE, "scenejp"},
                          {eng::LanguageType::ENGLISH, "sceneen"},
                          {eng::LanguageType::FRENCH, "sceneen"},
                          {eng::LanguageType::CHINESE, "sceneen"}};
    for (const Case& c : cases) {
        eng::setCurrentLanguage(c.language);
        // Each case gets a new scene and a new Curtain, so no skin or animation carries over from
        // the language before.
        eng::Layout* panel = RunCurtainScene();
        Curtain curtain;
        // An assertion and not an expectation, because the lines below use the skeleton that Init
        // sets up.
        ASSERT_TRUE(curtain.Init(panel));
        EXPECT_EQ(curtain.GetSkeleton()->getSkin(), c.skin);
        EXPECT_EQ(Playing(curtain), "none");
        EXPECT_EQ(curtain.GetSkeleton()->getPosition(), (eng::Vec2{640, 568}));  // the panel's centre
    }
}

TEST_F(CurtainAndScenesTest, ComingUpClosesHidesTheCoverAndEndsWhenTheAnimationHasPlayed) {
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    eng::Layout* panel = RunCurtainScene();
    Curtain curtain;
    ASSERT_TRUE(curtain.Init(panel));
    // Arming only marks the curtain as pending; the first Update afterwards starts the animation,
    // so the two states are checked separately.
    curtain.Arm();
    EXPECT_EQ(curtain.GetState(), Curtain::STATE_PENDING);
    EXPECT_FALSE(curtain.Update());  // the next frame: the curtain starts
    EXPECT_EQ(curtain.GetState(), Curtain::STATE_RUNNING);
    EXPECT_EQ(Playing(curtain), "close");

    eng::Node* black = panel->getChildByName("Panel_black");
    // Checks both sides of the moment: still visible after 29 frames, hidden after the 30th.
    // Update is not called in between, so the hiding must come from the stepped frames alone.
    driver.step(29);
    EXPECT_TRUE(black->isVisible());
    driver.step(1);
    EXPECT_FALSE(black->isVisible());  // 0.5 s

    int frames = 0;
    // Update returns true on the call that finds the animation finished. The 30 frames counted
    // here follow the 30 already stepped, 60 in all. The limit of 120 ends the loop if that never
    // happens.
    while (!curtain.Update() && frames < 120) {
        driver.step(1);
        ++frames;
    }
    EXPECT_EQ(frames, 30);  // "close" lasts 1.0 s
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(curtain.GetState(), Curtain::STATE_IDLE);
    // Once idle, a further Update does not report the end a second time.
    EXPECT_FALSE(curtain.Update());
}

TEST_F(CurtainAndScenesTest, LeavingPlaysOpenForOnePointTwoSecondsOnceAndBlocksTouches) {
    eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
    eng::Layout* panel = RunCurtainScene();
    Curtain curtain;
    ASSERT_TRUE(curtain.Init(panel));
    // Hidden first, so that the visibility check below proves that leaving brings the panel back.
    panel->setVisible(false);
    int left = 0;
    // Both callbacks raise the same counter, so a second one that was queued or replaced the first
    // without being ignored could show up as a wrong count or a late call.
    curtain.SetNextSpine([&] { ++left; });
    curtain.SetNextSpine([&] { ++left; });  // a second leave is ignored
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(Playing(curtain), "open");
    EXPECT_EQ(curtain.GetSkeleton()->getSkin(), "scenejp");
    EXPECT_EQ(eng::TouchDispatcher::findTouchTarget(driver.getScene(), {5, 5}), panel);
    // 72 frames make 1.2 s: nothing may happen after 71, and the callback runs on the next. The
    // 120 frames after that show it is not repeated.
    driver.step(71);
    EXPECT_EQ(left, 0);
    driver.step(1);
    EXPECT_EQ(left, 1);
    driver.step(120);
    EXPECT_EQ(left, 1);

    // The default leave goes to the loading hub.
    eng::Layout* next = RunCurtainScene();
    Curtain another;
    ASSERT_TRUE(another.Init(next));
    another.SetNextSpine();
    // 1.25 s is 75 frames, slightly more than the 72 that leaving takes.
    driver.stepSeconds(1.25f);
    EXPECT_EQ(driver.getScene()->getTypeName(), "LoadingScene");
}

TEST_F(CurtainAndScenesTest, TitleAndHubPicturesFollowTheLanguage) {
    struct Case {
        eng::LanguageType language;
        const char* background;
        const char* logo;
        const char* mid;
    };
    // Korean uses the title names without a suffix, and German stands for the languages that get
    // the English pictures. The hub's suffix has no underscore, unlike the title's.
    const Case cases[] = {
        {eng::LanguageType::KOREAN, "res/GameRes/en/0title/title_bg.jpg",
         "res/GameRes/en/0title/title_logo.png", "res/GameRes/en/common/scene_mid.png"},
        {eng::LanguageType::JAPANESE, "res/GameRes/en/0title/title_bg_jp.jpg",
         "res/GameRes/en/0title/title_logo_jp.png", "res/GameRes/en/common/scene_midjp.png"},
        {eng::LanguageType::GERMAN, "res/GameRes/en/0title/title_bg_en.jpg",
         "res/GameRes/en/0title/title_logo_en.png", "res/GameRes/en/common/scene_miden.png"},
    };
    for (const Case& c : cases) {
        eng::setCurrentLanguage(c.language);
        eng::Director::getInstance()->runWithScene(TitleScene::createScene());
        driver.step(1);
        EXPECT_EQ(driver.findAs<eng::Sprite>("TitleScene/Panel_1/map1_2")->getPicture(), c.background);
        EXPECT_EQ(driver.findAs<eng::Sprite>("TitleScene/Panel_1/title_logo_3")->getPicture(), c.logo);
        // Half of the 640 design width.
        EXPECT_EQ(driver.find("TitleScene/Panel_1")->getPositionX(), 320.0f);
        eng::Director::getInstance()->replaceScene(LoadingScene::createScene());
        driver.step(1);
        EXPECT_EQ(driver.findAs<eng::Sprite>("LoadingScene/Panel_1/scene_mid")->getPicture(), c.mid);
        // Clears the director before the next language, so that each pass starts from runWithScene
        // and not on top of the hub.
        eng::Director::getInstance()->reset();
    }
}

TEST_F(CurtainAndScenesTest, AnIntroWithoutItsLayoutStillReachesTheTitle) {
    ASSERT_TRUE(eng::SettingsStore::getInstance().open(":memory:"));  // never the machine's own profile
    // Points the file lookup at a folder that does not exist, in place of the "res" path from
    // SetUp, so the intro cannot find its layout. This has to come before the scene is created.
    eng::FileUtils::getInstance().setSearchPaths({"tests/app/no-such-folder"});
    SingletonClass::getInstance().isFirstRun = false;  // no content load in this test
    eng::Director::getInstance()->runWithScene(IntroScene::createScene());
    // The title must be the running scene within 2.6 s of stepped time, so a missing layout may
    // not leave the player stuck on the intro.
    driver.stepSeconds(2.6f);
    EXPECT_EQ(driver.getScene()->getTypeName(), "TitleScene");
    eng::SettingsStore::getInstance().close();
}

}  // namespace
