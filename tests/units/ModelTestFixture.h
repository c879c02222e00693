// Shared fixture of the unit and profile tests. Every case starts from fresh
// singletons, a twelve-kind unit catalog and a fifteen-stage main line read
// from tests/units/fixtures through XmlLoader, a seeded random source, a recording audio backend, a
// settings store in its own temporary file and a fake game service that
// records the achievement and leaderboard calls.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ContentReport.h"
#include "data/LanguageData.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "profile/CloudKeyManager.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "tests/support/FakeGameService.h"
#include "tests/support/GameReset.h"
#include "units/UnitClass.h"
#include "units/UnitView.h"

// Records what the model told the screens, as "gained <kind>" and
// "evolved <kind>" in order.
class RecordingUnitView : public UnitView {
public:
    explicit RecordingUnitView(std::vector<std::string>& events) : _events(events) {}
    void UnitGained(UnitClass& unit) override {
        _events.push_back("gained " + std::to_string(unit.GetUnitKind()));
    }
    void UnitEvolved(UnitClass& unit) override {
        _events.push_back("evolved " + std::to_string(unit.GetUnitKind()));
    }

private:
    std::vector<std::string>& _events;
};

class ModelTest : public ::testing::Test {
protected:
    // Kinds in the fixture catalog: four families of three stages,
    // attack types melee, range, jump and missile.
    static constexpr int kFixtureKinds = 12;

    void SetUp() override {
        qh::test::resetAll();
        LoadCatalogs();

        eng::seedRandom(20261223);
        auto recorder = std::make_unique<eng::RecordingAudio>();
        audio = recorder.get();
        eng::setAudio(std::move(recorder));
        UnitView::Install(std::make_unique<RecordingUnitView>(viewEvents));

        static int storeCounter = 0;
        storePath = (std::filesystem::temp_directory_path() / ("qh_model_test_" + std::to_string(::getpid()) +
                                                               "_" + std::to_string(++storeCounter) + ".db"))
                        .string();
        std::filesystem::remove(storePath);
        ASSERT_TRUE(eng::SettingsStore::getInstance().open(storePath));

        gameService.emplace();
    }

    void TearDown() override {
        gameService.reset();
        qh::test::resetAll();
        eng::SettingsStore::getInstance().close();
        std::filesystem::remove(storePath);
    }

    static void LoadCatalogs() {
        XmlLoader::getInstance().SetXmlDirectory(std::string(QH_SOURCE_DIR) + "/tests/units/fixtures/");
        ASSERT_TRUE(XmlLoader::getInstance().LoadUnitXmlFile());
        ASSERT_TRUE(XmlLoader::getInstance().LoadStageXmlFile());
        ASSERT_EQ(UnitDef::getInstance().GetUnitCount(), kFixtureKinds);
    }

    // A game just started on the same store: fresh singletons and catalogs,
    // the fixture's audio, view and host kept.
    static void Restart() {
        qh::test::resetSingletons();
        LoadCatalogs();
    }

    // The achievements the host was asked to unlock, and the scores it was
    // given (on any board), in order.
    std::vector<int> UnlockedAchievements() const { return gameService->unlocked; }
    std::vector<int> SubmittedScores() const {
        std::vector<int> values;
        for (const auto& [board, value] : gameService->scores) values.push_back(value);
        return values;
    }

    // Paths of the sound effects played since the case began.
    std::vector<std::string> PlayedEffects() const {
        std::vector<std::string> paths;
        for (const eng::AudioCall& call : audio->calls()) {
            if (call.method == "playEffect") paths.push_back(call.path);
        }
        return paths;
    }

    static UnitClass* AddPlainUnit(int kind, int level = 0) {
        return MyUnitMgr::getInstance().AddMyUnit(kind, level, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f,
                                                  1.0f);
    }

    eng::SettingsStore& Store() { return eng::SettingsStore::getInstance(); }

    eng::RecordingAudio* audio = nullptr;
    std::vector<std::string> viewEvents;  // what the model told the screens
    std::string storePath;
    std::optional<qh::test::FakeGameService> gameService;  // the current host while a case runs
};
