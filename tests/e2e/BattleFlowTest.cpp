// Battles through the real battle scene, headless: a battle fought with
// scripted touches to its result, the pause and its way back, and a recorded
// battle replayed from the same save with the same hit points at every frame.
#include <cmath>
#include <filesystem>
#include <map>

#include "battle/BattleRecord.h"
#include "engine/core/Camera.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "world/EventStory.h"

namespace {

class BattleFlowTest : public BattleFlowFixture {
protected:
    // A save past the scripted first battle whose tips have all been seen,
    // so the battle runs at full speed; a team of three final forms.
    void PrepareSave() {
        LaunchToTitle();
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 3;
        game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = 1;
        game.ingameDamageCount = game.ingameMissCount = 1;
        PlayerData::getInstance().accountLevel = 40;
        AddTeamUnit(2, 40, 0);
        AddTeamUnit(11, 40, 1);
        AddTeamUnit(20, 40, 2);
        game.SetFirstReadyMission(MISSION_BRONZE);
        ASSERT_TRUE(PlayerData::getInstance().SaveData());
    }

    // Back to the prepared save: the store file as it was, loaded again.
    void RestoreSave(const std::string& copy) {
        eng::SettingsStore::getInstance().close();
        std::filesystem::copy_file(copy, StorePath(), std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(eng::SettingsStore::getInstance().open(StorePath()));
        eng::seedRandom(99);  // the ready missions' line-ups are drawn again on load
        PlayerData::getInstance().LoadData();
        int slot = 0;
        for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) unit->SetSelectNum(slot++);
        SingletonClass::getInstance().SetNowPlayMission(MISSION_BRONZE);
    }

    // Hit points and states of every fighter by battle frame, until the battle is decided.
    using Trace = std::map<int, std::vector<int>>;
    void Record(Trace& trace) {
        if (GameScene* scene = Battle()) {
            std::vector<int> v = HitPoints();
            for (const auto& unit : UnitMgr::getInstance().GetUnits()) v.push_back(unit->GetUnitState());
            trace[scene->GetBattleFrame()] = v;
        }
    }
};

TEST_F(BattleFlowTest, AScriptedBattleIsFoughtToItsResultAndTheCloseButtonLeaves) {
    PrepareSave();
    SingletonClass::getInstance().SetNowPlayMission(MISSION_BRONZE);
    ASSERT_TRUE(EnterBattle());
    GameScene* scene = Battle();
    ASSERT_NE(scene, nullptr);
    const int refreshesBefore = scene->GetTopBarRefreshCount();
    EXPECT_EQ(UnitMgr::getInstance().GetTotalwarMyUnitCount(), 3);
    ASSERT_TRUE(FightToResult());
    EXPECT_GT(scene->GetTopBarRefreshCount(), refreshesBefore);
    EXPECT_TRUE(UnitMgr::getInstance().GetIsGameOver());
    EXPECT_EQ(SingletonClass::getInstance().isWin, UnitMgr::getInstance().GetIsWin());
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 0.05f);  // the slow end
    StepSeconds(10.0f);
    ASSERT_TRUE(Tap("GameScene/GameScene/Panel_result/Button_close"));
    EXPECT_EQ(SingletonClass::getInstance().nextScene, 1);
}

TEST_F(BattleFlowTest, PauseStopsTheUnitsButNotWhatIsUnderWayAndTheBackKeyResumes) {
    PrepareSave();
    SingletonClass::getInstance().SetNowPlayMission(MISSION_BRONZE);
    ASSERT_TRUE(EnterBattle());
    GameScene* scene = Battle();
    ASSERT_TRUE(Tap("GameScene/GameScene/Panel_2/Button_1"));
    EXPECT_EQ(scene->GetGameState(), GAME_STATE_PAUSE);
    const std::vector<int> hp = HitPoints();
    std::vector<float> gauges;
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) gauges.push_back(unit->turnTimer);
    StepSeconds(3.0f);
    EXPECT_EQ(HitPoints(), hp);
    int i = 0;
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) EXPECT_EQ(unit->turnTimer, gauges[i++]);
    driver.pressBack();
    StepSeconds(1.0f);
    EXPECT_EQ(scene->GetGameState(), GAME_STATE_PLAY);
}

TEST_F(BattleFlowTest, TwoShakesWithinThreeTenthsOfASecondMakeOneAndTheCameraReturnsHome) {
    PrepareSave();
    SingletonClass::getInstance().SetNowPlayMission(MISSION_BRONZE);
    ASSERT_TRUE(EnterBattle());
    ASSERT_TRUE(Tap("GameScene/GameScene/Panel_2/Button_1"));  // paused: no unit acts meanwhile
    const eng::Camera* camera = driver.getScene()->getDefaultCamera();
    const eng::Vec3 home = camera->getPosition3D();
    SingletonClass& game = SingletonClass::getInstance();
    game.isCameraShake = true;  // a death
    Step(6);
    const eng::Vec3 shaken = camera->getPosition3D();
    EXPECT_LE(std::fabs(shaken.x - home.x), 10.0f);
    EXPECT_LE(std::fabs(shaken.y - home.y), 10.0f);
    game.isCameraShake = true;  // a second death 0.1 s later: the same shake goes on
    Step(11);
    EXPECT_TRUE(game.isCameraShake);
    Step(1);  // 0.3 s after the first
    EXPECT_FALSE(game.isCameraShake);
    EXPECT_EQ(camera->getPosition3D().x, home.x);
    EXPECT_EQ(camera->getPosition3D().y, home.y);
    EXPECT_EQ(camera->getPosition3D().z, home.z);
}

TEST_F(BattleFlowTest, TheFirstBattleShowsTheHandHasNoPauseAndIsFoughtToItsEnd) {
    LaunchToTitle();
    AddTeamUnit(2, 29, 0);
    AddTeamUnit(11, 29, 1);
    PlayMission(MISSION_MAIN);  // nowStage 0: the scripted first battle
    ASSERT_TRUE(EnterBattle());
    GameScene* scene = Battle();
    ASSERT_TRUE(Tap("GameScene/GameScene/Panel_2/Button_1"));
    driver.pressBack();
    Step();
    EXPECT_EQ(scene->GetGameState(), GAME_STATE_PLAY);  // neither pauses the first battle
    eng::Node* hand = driver.find("GameScene/GameScene/Panel_tutorial");
    ASSERT_NE(hand, nullptr);
    bool handShown = false;
    for (int frame = 0; frame < 60 * 20 && !handShown; ++frame) {
        Step();
        handShown = hand->isVisible();
    }
    EXPECT_TRUE(handShown);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 0.01f);
    ASSERT_TRUE(FightToResult());  // touching the ready units puts the hand away each time
    EXPECT_LE(SingletonClass::getInstance().turnCounter, 4);
}

TEST_F(BattleFlowTest, ARecordedBattleReplaysWithTheSameHitPointsAtEveryFrame) {
    PrepareSave();
    const std::string saved = folder + "/prepared.db";
    std::filesystem::copy_file(StorePath(), saved);
    RestoreSave(saved);  // both runs start from the loaded save

    BattleRecord record;
    record.seed = 4242;
    GameScene::SetBattleRecord(&record, false);
    Trace first;
    ASSERT_TRUE(EnterBattle());
    for (int frame = 0; frame < 60 * 300 && Battle()->GetGameState() != GAME_STATE_RESULT; ++frame) {
        for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
            // A player who waits a little, so not every attack is a just one.
            if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY &&
                unit->readyTime > 0.3f * (frame % 3))
                TouchUnit(unit->GetIngameUnitIndex());
        }
        Step();
        Record(first);
    }
    ASSERT_EQ(Battle()->GetGameState(), GAME_STATE_RESULT);
    const bool firstWin = UnitMgr::getInstance().GetIsWin();
    ASSERT_FALSE(record.touches.empty());
    const std::string file = folder + "/battle.replay";
    ASSERT_TRUE(record.Save(file));

    std::string error;
    std::optional<BattleRecord> loaded = BattleRecord::Load(file, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->touches, record.touches);
    RestoreSave(saved);
    GameScene::SetBattleRecord(&*loaded, true);
    Trace second;
    ASSERT_TRUE(EnterBattle());
    for (int frame = 0; frame < 60 * 300 && Battle()->GetGameState() != GAME_STATE_RESULT; ++frame) {
        Step();
        Record(second);
    }
    GameScene::SetBattleRecord(nullptr, false);
    EXPECT_EQ(UnitMgr::getInstance().GetIsWin(), firstWin);
    for (const auto& [frame, hp] : first) {
        ASSERT_EQ(second[frame], hp) << "frame " << frame;
    }
    ASSERT_EQ(second.size(), first.size());
}

// The first battle, with its hand, its lesson and its tips, replays frame
// for frame: the touches and the moments each tip was closed come from the
// record.
TEST_F(BattleFlowTest, ARecordedFirstBattleReplaysWithTheSameHitPointsAtEveryFrame) {
    LaunchToTitle();
    ASSERT_TRUE(EventStory::CreateLoanTeamIfNeeded());
    int slot = 0;
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        if (slot < 4) unit->SetSelectNum(slot++);
    }
    PlayMission(MISSION_MAIN);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    const std::string saved = folder + "/first.db";
    std::filesystem::copy_file(StorePath(), saved);
    const auto restore = [&] {
        eng::SettingsStore::getInstance().close();
        std::filesystem::copy_file(saved, StorePath(), std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(eng::SettingsStore::getInstance().open(StorePath()));
        PlayerData::getInstance().LoadData();
        int at = 0;
        for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            if (at < 4) unit->SetSelectNum(at++);
        }
        SingletonClass::getInstance().turnCounter = 0;
        SingletonClass::getInstance().SetFirstReadyMission(MISSION_MAIN);
        SingletonClass::getInstance().SetNowPlayMission(MISSION_MAIN);
    };
    // The player reads each tip a while before closing it; the replay closes
    // none itself: when a tip closed is part of the record.
    int tipShownFor = 0;
    const auto closeTip = [this, &tipShownFor] {
        eng::Node* tip = driver.find("GameScene/GameScene/Panel_tutorial2");
        if (!tip || !tip->isVisible()) {
            tipShownFor = 0;
        } else if (++tipShownFor == 47) {
            Tap("GameScene/GameScene/Panel_tutorial2/Button_close");
        }
    };
    restore();
    BattleRecord record;
    record.seed = 777;
    GameScene::SetBattleRecord(&record, false);
    Trace first;
    ASSERT_TRUE(EnterBattle());
    for (int frame = 0; frame < 60 * 600 && Battle()->GetGameState() != GAME_STATE_RESULT; ++frame) {
        TouchReadyUnits();
        Step();
        Record(first);
        closeTip();
    }
    ASSERT_EQ(Battle()->GetGameState(), GAME_STATE_RESULT);
    restore();
    GameScene::SetBattleRecord(&record, true);
    Trace second;
    ASSERT_TRUE(EnterBattle());
    for (int frame = 0; frame < 60 * 600 && Battle()->GetGameState() != GAME_STATE_RESULT; ++frame) {
        Step();
        Record(second);
    }
    EXPECT_TRUE(record.HasTipCloses()) << "the first battle shows its tips";
    GameScene::SetBattleRecord(nullptr, false);
    for (const auto& [frame, hp] : first) {
        ASSERT_EQ(second[frame], hp) << "frame " << frame;
    }
    ASSERT_EQ(second.size(), first.size());
}

}  // namespace
