// Shared fixture of the world-map and shop tests: the shipped content in
// English, an in-memory settings store, a fresh profile, a pinned clock and
// seed, recorded audio, and the world map built from its real layout and run
// headless. Every singleton the screens touch is reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/AppDelegate.h"
#include "data/EventClass.h"
#include "data/GameDataLoader.h"
#include "data/XmlLoader.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "tests/support/GameReset.h"
#include "units/UnitClass.h"
#include "world/WorldScene.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
        eng::FileUtils::getInstance().addSearchPath("res");
        XmlLoader::getInstance().SetXmlDirectory("res/GameRes/xml/");
        ASSERT_TRUE(GameDataLoader::LoadAll("res/GameRes/"));
        ASSERT_TRUE(eng::SettingsStore::getInstance().open(":memory:"));
        eng::seedRandom(20261224);
        eng::setWallClock([this] { return now; });
        eng::setAudio(nullptr);
        PlayerData::getInstance().DataInit();
    }

    void TearDown() override {
        // A screen-shape case leaves its frame behind, which would move the next
        // test's portals: back to a frame of the design's own shape.
        eng::Director::getInstance()->setFrameSize(640, 1136);
        eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
        Reset();
    }

    struct ScreenShape {
        const char* name;
        eng::Size frame;
    };
    static constexpr ScreenShape kScreenShapes[] = {
        {"16:9", {1080, 1920}}, {"narrow", {1080, 2400}}, {"wide", {1536, 2048}}};

    // A fresh game on a screen of this shape: the frame's design size and policy, as at start-up.
    void StartOnScreen(const ScreenShape& shape) {
        Reset();
        SetUp();
        eng::Director::getInstance()->setFrameSize(shape.frame.width, shape.frame.height);
        AppDelegate::ApplyDesignResolution(shape.frame);
    }

    static void Reset() { qh::test::resetAll(); }

    static SingletonClass& Game() { return SingletonClass::getInstance(); }
    static PlayerData& Player() { return PlayerData::getInstance(); }
    static MyUnitMgr& Roster() { return MyUnitMgr::getInstance(); }

    // Owned units without any gain side effect.
    static UnitClass* AddUnit(int kind, int level = 0) {
        return Roster().AddMyUnit(kind, level, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }

    // Builds and enters the world map; steps until its curtain has opened.
    WorldScene* OpenWorld() {
        auto scene = WorldScene::create();
        world = scene.get();
        eng::Director::getInstance()->runWithScene(std::move(scene));
        driver.stepSeconds(2.5f);
        return world;
    }

    static std::string Path(const std::string& inRoot) { return "WorldScene/" + inRoot; }
    bool Visible(const std::string& inRoot) const {
        eng::Node* node = driver.find(Path(inRoot));
        return node != nullptr && node->isVisibleInTree();
    }
    bool Tap(const std::string& inRoot) { return driver.tap(Path(inRoot)); }
    std::string TextOf(const std::string& inRoot) const {
        return driver.dump(Path(inRoot)).value("text", std::string("<no text>"));
    }
    // `text` as the label at `inRoot` holds it (a boxed label keeps the
    // string and wraps it when drawn).
    std::string WrappedFor(const std::string& inRoot, const std::string& text) const {
        const auto* label = driver.findAs<eng::Text>(Path(inRoot));
        return label ? text : "<no label>";
    }
    // Taps the portal that leads to the mission and lets its hole swallow the map.
    bool EnterPortal(int missionType) {
        for (int k = 0; k < world->GetPortalCount(); ++k) {
            if (world->GetPortal(k).missionType != missionType) continue;
            const bool tapped = Tap("Panel_1/Button_portal" + std::to_string(k));
            driver.stepSeconds(1.2f);
            return tapped;
        }
        return false;
    }
    // Stage 3 with one owned unit: the world map opened with the normal
    // mission ready, and its briefing entered.
    bool OpenNormalBriefing() {
        Game().nowStage = 3;
        AddUnit(0, 1);
        Game().SetFirstReadyMission(MISSION_NORMAL);
        OpenWorld();
        return EnterPortal(MISSION_NORMAL);
    }

    eng::HeadlessDriver driver;
    WorldScene* world = nullptr;
    double now = 1.8e9;
};
