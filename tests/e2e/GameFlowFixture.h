// GameFlowFixture: the real game, headless, from a fresh store, for the
// end-to-end tests of every scene. Each test gets its own temp folder (the
// settings store, the desktop host's cloud copy and game-service file),
// English, a fixed seed and wall clock, a recording audio backend, and an
// AppDelegate launched as the platform launches it. Helpers step the flow:
//
//   Launch();                      // start-up; the intro is running
//   StepSeconds(2.5f);             // intro -> title
//   ASSERT_TRUE(Tap("TitleScene/Panel_1/Button_1"));
//   StepUntilScene("HelloWorld");  // through the curtain and the hub
//
// Depends on: AppDelegate, DesktopHost, the profile/progress singletons,
// engine (Director, HeadlessDriver, SettingsStore, audio, clock, random).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppDelegate.h"
#include "app/ProfileSaver.h"
#include "data/GameDataLoader.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "platform/host/DesktopHost.h"
#include "profile/CloudKeyManager.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "screenkit/SceneRegistry.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/GameReset.h"

class GameFlowFixture : public ::testing::Test {
protected:
    static constexpr double kWallClock = 1798000000.0;  // a fixed moment in 2026

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qh-flow-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        qh::test::resetAll();
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
        eng::seedRandom(12345);
        eng::setWallClock([] { return kWallClock; });
        ASSERT_TRUE(eng::SettingsStore::getInstance().open(StorePath()));
        host = std::make_unique<DesktopHost>(
            DesktopHost::Options{folder, &eng::SettingsStore::getInstance(), [] { return std::nullopt; }});
    }

    void TearDown() override {
        app.reset();
        host.reset();
        qh::test::resetAll();
        eng::SettingsStore::getInstance().close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // What a new process on the same store starts from; the language, seed
    // and clock the fixture pinned stay.
    static void ResetEverything() {
        qh::test::resetScenes();
        qh::test::resetSingletons();
    }

    std::string StorePath() const { return folder + "/settings.db"; }

    // Start-up as the platform does it: no view (desktop), headless.
    void Launch() {
        AppDelegate::Options options;
        options.host = host.get();
        app = std::make_unique<AppDelegate>(std::move(options));
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    // From the intro through the title, its button, the curtain and the hub to
    // the scene the hub opens for the town; false (with the reason in the
    // test log) when a step fails.
    bool ReachTown(std::string_view townScene) {
        StepSeconds(2.6f);   // logo
        StepSeconds(1.25f);  // the title's curtain
        if (!Tap("TitleScene/Panel_1/Button_1")) {
            ADD_FAILURE() << driver.getLastError();
            return false;
        }
        return StepUntilScene(townScene);
    }

    void Step(int frames = 1) { driver.step(frames); }
    void StepSeconds(float seconds) { driver.stepSeconds(seconds); }
    bool Tap(std::string_view path) { return driver.tap(path); }

    std::string SceneName() const {
        eng::Scene* scene = driver.getScene();
        return scene != nullptr ? std::string(scene->getTypeName()) : "";
    }
    // Steps until the running scene has this type name; false after `limit` seconds.
    bool StepUntilScene(std::string_view name, float limit = 10.0f) {
        for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
            if (SceneName() == name) return true;
            Step();
        }
        return SceneName() == name;
    }

    // Playing sound effects of one path since the recorder was last cleared.
    static int EffectsPlayed(std::string_view path) {
        int count = 0;
        for (const eng::AudioCall& call : eng::recordingAudio()->calls()) {
            if (call.method == "playEffect" && call.path == path) ++count;
        }
        return count;
    }

    std::string folder;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<AppDelegate> app;
    eng::HeadlessDriver driver;
};
