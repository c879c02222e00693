// A battle of each kind (main line, tower, total war, 1-vs-1) through the
// real game, headless: from a prepared save the loading hub opens the battle
// scene, a scripted player touches every unit of the team as soon as it is
// ready, the battle runs to its result, "Button_close" is pressed, and the
// settings store then holds the battle's experience, gold, cash, mission
// flags, quest counts and counters.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "battle/BattleUnit.h"
#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "data/StageMgr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/ResultSettlement.h"
#include "screenkit/LoadingScene.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "tests/e2e/ResultScreen.h"
#include "units/UnitClass.h"

namespace {

class BattleResultFlowTest : public GameFlowFixture {
protected:
    static constexpr int kTeamLevel = 60;  // final forms at level 60 against one base form at level 0

    void SetUp() override {
        GameFlowFixture::SetUp();
        Launch();
        ASSERT_TRUE(StepUntilScene("TitleScene")) << "the intro loads the content and the fresh save";
    }

    // The prepared save: an account at level 99 (no unit is held back), four
    // final forms at level 60 in the team and one on the bench, nowStage 2,
    // the streak at 1. Then kind `type` is readied and marked as played.
    void PrepareSave(int type, int teamLevel = kTeamLevel, int enemyKind = 0, int enemyLevel = 0) {
        PlayerData& player = PlayerData::getInstance();
        player.accountLevel = 99;
        player.accountMaxExp = PlayerData::GetAccountMaxExp(99);
        player.accountExp = 0;
        player.gold = 1000;
        player.cash = 10;
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 2;
        game.mainMissionType = 0;
        game.continueWin = 1;
        game.totalWarStage = 0;
        game.towerStage = 0;
        MyUnitMgr& roster = MyUnitMgr::getInstance();
        roster.DeleteAllUnits();
        // The total war has no team; a 1-vs-1 is fought by one unit, and so is a hopeless fight.
        const int teamSize = type == MISSION_TOTALWAR ? 0 : (type == MISSION_1VS1 || teamLevel == 0 ? 1 : 4);
        unitIds.clear();
        for (int kind : {2, 11, 20, 29, 44}) {
            UnitClass* unit =
                roster.AddMyUnit(kind, teamLevel, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
            ASSERT_NE(unit, nullptr);
            const int slot = static_cast<int>(unitIds.size());
            unit->SetSelectNum(slot < teamSize ? slot : -1);
            unitIds.push_back(unit->GetMyUnitIndex());
        }
        ASSERT_TRUE(player.SaveData());

        game.SetFirstReadyMission(type);
        if (type != MISSION_TOTALWAR) {
            // By default one base form at level 0: 18 unit and 10 account experience, 140 gold.
            MISSION_ST& mission = game.missions[static_cast<size_t>(type)];
            mission.monCount = 1;
            mission.mon = {enemyKind, 0, 0, 0};
            mission.monLevel = {enemyLevel, 0, 0, 0};
            mission.monSkill1 = {-1, -1, -1, -1};
            mission.monSkill2 = {-1, -1, -1, -1};
            mission.monBossType = {-1, -1, -1, -1};
        }
        game.SetNowPlayMission(type);
        game.nextScene = 2;
    }

    GameScene* Battle() const {
        eng::Scene* scene = driver.getScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren()) {
            if (auto* battle = dynamic_cast<GameScene*>(child)) return battle;
        }
        return nullptr;
    }

    // Touches a node at its centre, as a finger would.
    bool Press(eng::Node* node) {
        if (!node) return false;
        const eng::Vec2 at = eng::HeadlessDriver::centreOf(*node);
        if (!driver.touchAt(at, eng::TouchEventType::BEGAN)) return false;
        driver.touchAt(at, eng::TouchEventType::ENDED);
        return true;
    }

    // Through the hub into the battle, then every ready unit of the team is
    // touched until the battle is decided. False after `limit` seconds.
    // With `enter` false the battle already running is fought on.
    bool PlayBattle(float limit = 120.0f, bool touch = true, bool enter = true) {
        if (enter) eng::Director::getInstance()->replaceScene(LoadingScene::createScene());
        for (float t = 0.0f; t < 10.0f && !Battle(); t += driver.getFrameDelta()) Step();
        if (!Battle()) {
            ADD_FAILURE() << "the hub did not open the battle; running: " << SceneName();
            return false;
        }
        for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
            GameScene* battle = Battle();
            if (!battle) return false;
            if (battle->GetGameState() == GAME_STATE_RESULT) {
                EXPECT_GT(battle->GetBattleFrame(), 210) << "the fight starts 3.5 s after the curtain";
                return true;
            }
            // A tip explains a touch the first time it happens; the player reads it and closes it.
            eng::Node* tip = battle->findByPath("GameScene/Panel_tutorial2");
            if (tip && tip->isVisible() && tip->getScale() >= 1.0f && !tipPressed) {
                ++tipsClosed;
                tipPressed = Press(battle->findByPath("GameScene/Panel_tutorial2/Button_close"));
            }
            // A tip that shrinks away or a new one growing in takes a new press.
            if (tip && (!tip->isVisible() || tip->getScale() < 1.0f)) tipPressed = false;
            eng::Node* hand = battle->findByPath("GameScene/Panel_tutorial");
            if (hand && hand->isVisible()) handSeen = true;
            // A new player does what the hand shows: touch the unit it points at,
            // even one that is still charging (the first battle's fumble).
            eng::Node* pointer = battle->findByPath("GameScene/Panel_tutorial/tutorial");
            if (touch && hand && hand->isVisible() && pointer && battle->GetGameState() == GAME_STATE_PLAY) {
                const BattleUnit* pointed = UnitUnderHand(*pointer);
                if (pointed != nullptr && pointed->GetTouchButton() != nullptr)
                    Press(pointed->GetTouchButton());
            }
            if (touch && battle->GetGameState() == GAME_STATE_PLAY) {
                for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
                    if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY &&
                        unit->GetTouchButton() && unit->GetTouchButton()->isVisible()) {
                        Press(unit->GetTouchButton());
                    }
                }
            }
            Step();
        }
        ADD_FAILURE() << "the battle was not decided within " << limit << " s";
        return false;
    }

    // Through the hub into the battle until its fight runs (ready-go over).
    bool EnterUntilTheFightRuns() {
        eng::Director::getInstance()->replaceScene(LoadingScene::createScene());
        for (float t = 0.0f; t < 20.0f && !(Battle() && Battle()->GetGameState() == GAME_STATE_PLAY);
             t += driver.getFrameDelta())
            Step();
        return Battle() != nullptr && Battle()->GetGameState() == GAME_STATE_PLAY;
    }

    // Waits for the result's close button and presses it. The store is read
    // right after, before the world map (which arms what its own rules say)
    // has run.
    bool CloseResult() {
        eng::Node* close = WaitForResultClose(driver);
        if (!close) {
            ADD_FAILURE() << "no close button";
            return false;
        }
        StepSeconds(2.0f);  // the bars fill
        if (!Press(close)) {
            ADD_FAILURE() << "the close button took no touch";
            return false;
        }
        EXPECT_EQ(SingletonClass::getInstance().nextScene, 1);
        return true;
    }

    // After the close button: the curtain closes and the hub opens the world map.
    bool FollowToWorldMap() {
        if (!StepUntilScene("LoadingScene")) {
            ADD_FAILURE() << "the battle did not leave through the hub; running: " << SceneName();
            return false;
        }
        if (!StepUntilScene(SceneRegistry::GetSceneName(SceneRegistry::SCENE_WORLD))) {
            ADD_FAILURE() << "the hub did not open the world map; running: " << SceneName();
            return false;
        }
        return true;
    }

    eng::SettingsStore& Store() { return eng::SettingsStore::getInstance(); }
    // The saved experience of the i-th unit of the prepared roster, found by
    // its id among the saved records (id, kind, level, passive1, passive2,
    // level1, level2, exp, ...); -1 when it is not saved.
    int StoredUnitExp(int i) {
        const int count = Store().getIntegerForKey("unittotalnum");
        for (int position = 0; position < count; ++position) {
            const std::string record = Store().getStringForKey("unittotalvalue" + std::to_string(position));
            std::vector<int> fields;
            size_t at = 0;
            while (fields.size() < 8 && at <= record.size()) {
                fields.push_back(std::atoi(record.c_str() + at));
                const size_t comma = record.find(',', at);
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            if (fields.size() == 8 && fields[0] == unitIds.at(static_cast<size_t>(i))) return fields[7];
        }
        return -1;
    }

    std::vector<int> unitIds;  // ids of the prepared roster, in the order made
    int tipsClosed = 0;
    bool tipPressed = false;
    bool handSeen = false;  // the first battle's pointing hand was shown
};

TEST_F(BattleResultFlowTest, MainLineBattle) {
    PrepareSave(MISSION_MAIN);
    const int stageCash = StageMgr::getInstance().GetStageInfo(2)->StageCube;
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());

    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000 + 140);
    EXPECT_EQ(Store().getIntegerForKey("usercash"), 10 + stageCash);
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), 10);
    EXPECT_EQ(Store().getIntegerForKey("mainmissiontype"), 1);
    EXPECT_FALSE(Store().getBoolForKey("isready0"));
    EXPECT_EQ(Store().getIntegerForKey("continuewin"), 2);
    EXPECT_EQ(Store().getIntegerForKey("questcount0"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StoredUnitExp(i), 18) << "team unit " << i;
    EXPECT_EQ(StoredUnitExp(4), 0) << "the bench learns nothing";
    // The touch counters the battle raised are saved with the result.
    const SingletonClass& game = SingletonClass::getInstance();
    EXPECT_EQ(Store().getIntegerForKey("ingamejustatkcount"), game.ingameJustAtkCount);
    EXPECT_EQ(Store().getIntegerForKey("ingamemityatkcount"), game.ingameMightyAtkCount);
    EXPECT_EQ(Store().getIntegerForKey("ingameguardcount"), game.ingameGuardCount);
    EXPECT_EQ(Store().getIntegerForKey("ingamedamagecount"), game.ingameDamageCount);
    EXPECT_EQ(Store().getIntegerForKey("ingamemisscount"), game.ingameMissCount);
    EXPECT_GE(game.ingameJustAtkCount + game.ingameMightyAtkCount + game.ingameMissCount, 1)
        << "the scripted touches were counted";
    EXPECT_GE(tipsClosed, 1) << "a new save explains its first touch";
    EXPECT_TRUE(FollowToWorldMap());
}

TEST_F(BattleResultFlowTest, TowerBattle) {
    PrepareSave(MISSION_SIMULATOR);
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());

    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000 + 140);
    EXPECT_EQ(Store().getIntegerForKey("usercash"), 10);
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), 10);
    EXPECT_EQ(Store().getIntegerForKey("towerstage"), 1);
    EXPECT_EQ(Store().getIntegerForKey("towermaxstage"), 1);
    EXPECT_TRUE(Store().getBoolForKey("isready1")) << "the tower's next floor";
    EXPECT_EQ(Store().getIntegerForKey("questcount2"), 2);
    EXPECT_EQ(Store().getIntegerForKey("questcount0"), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(StoredUnitExp(i), 18) << "team unit " << i;
    EXPECT_TRUE(FollowToWorldMap());
}

TEST_F(BattleResultFlowTest, TotalWar) {
    PrepareSave(MISSION_TOTALWAR);
    ASSERT_TRUE(PlayBattle(240.0f));
    EXPECT_TRUE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());

    // Stage 0 won: stage 1 pays 20 + 120 to every owned unit, 50 + 50 to the account, 3 cash.
    EXPECT_EQ(Store().getIntegerForKey("totalwarstage"), 1);
    EXPECT_EQ(Store().getIntegerForKey("usercash"), 10 + 3);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000);
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), 100);
    EXPECT_FALSE(Store().getBoolForKey("isready2"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StoredUnitExp(i), 140) << "owned unit " << i;
    EXPECT_TRUE(FollowToWorldMap());
}

// A total war given up from the pause is offered again as it stands (it is
// re-armed only hours later). The next attempt is a whole run again: the
// full line-up on both sides, and a battle that is decided.
TEST_F(BattleResultFlowTest, ATotalWarGivenUpIsAWholeRunOnTheNextAttempt) {
    PrepareSave(MISSION_TOTALWAR);
    ASSERT_TRUE(EnterUntilTheFightRuns());
    ASSERT_TRUE(Press(Battle()->findByPath("GameScene/Panel_2/Button_1")));
    StepSeconds(0.6f);
    ASSERT_TRUE(Press(Battle()->findByPath("GameScene/Panel_pause/Button_town")));
    ASSERT_TRUE(StepUntilScene(SceneRegistry::GetSceneName(SceneRegistry::SCENE_TOWN))) << SceneName();
    ASSERT_TRUE(SingletonClass::getInstance().missions[MISSION_TOTALWAR].isReady);

    SingletonClass::getInstance().SetNowPlayMission(MISSION_TOTALWAR);
    SingletonClass::getInstance().nextScene = 2;
    ASSERT_TRUE(EnterUntilTheFightRuns());
    int mine = 0;
    int theirs = 0;
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) ++(unit->GetisMy() ? mine : theirs);
    EXPECT_EQ(mine, 4) << "the roster fights from its first unit again";
    EXPECT_EQ(theirs, 4);
    EXPECT_EQ(UnitMgr::getInstance().GetTotalwarMyUnitCount(), 5);
    EXPECT_EQ(UnitMgr::getInstance().GetTotalwarEnemyUnitCount(), 4);
    ASSERT_TRUE(PlayBattle(240.0f, true, false));
    EXPECT_TRUE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());
    EXPECT_EQ(Store().getIntegerForKey("totalwarstage"), 1);
}

TEST_F(BattleResultFlowTest, OneOnOne) {
    PrepareSave(MISSION_1VS1);
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());

    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000 + 140);
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), 10);
    EXPECT_FALSE(Store().getBoolForKey("isready10"));
    EXPECT_TRUE(Store().getBoolForKey("isfirstready9")) << "a won 1-vs-1 opens the 2-vs-2";
    EXPECT_TRUE(Store().getBoolForKey("isfirstready1")) << "and the tower";
    EXPECT_TRUE(Store().getBoolForKey("isready1"));
    EXPECT_EQ(Store().getIntegerForKey("cooltime10"), 1) << "its cool-down has begun";
    EXPECT_EQ(StoredUnitExp(0), 18);
    EXPECT_EQ(StoredUnitExp(1), 0) << "only the unit that fought";
    EXPECT_TRUE(FollowToWorldMap());
}

TEST_F(BattleResultFlowTest, TheScriptedFirstBattle) {
    // A new player's first battle: the loan team against stage 0 as the content has it.
    PrepareSave(MISSION_MAIN);
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 0;
    game.continueWin = 0;
    game.SetReadyMission(MISSION_MAIN);
    int accountExp = 0, gold = 0;
    const MISSION_ST& stage0 = game.missions[MISSION_MAIN];
    for (int i = 0; i < stage0.monCount; ++i) {
        accountExp += ResultSettlement::AccountExpForEnemy(stage0.monLevel[static_cast<size_t>(i)]);
        gold += ResultSettlement::GoldForEnemy(stage0.mon[static_cast<size_t>(i)]);
    }
    const int cash = StageMgr::getInstance().GetStageInfo(0)->StageCube;
    ASSERT_TRUE(PlayBattle());
    EXPECT_TRUE(game.isWin);
    EXPECT_TRUE(handSeen) << "the hand showed which unit to touch";
    ASSERT_TRUE(CloseResult());

    EXPECT_EQ(Store().getIntegerForKey("unittotalnum"), 0) << "the loan team has left";
    EXPECT_TRUE(Store().getBoolForKey("isready10")) << "the 1-vs-1 is offered";
    EXPECT_EQ(game.missions[MISSION_1VS1].monCount, 1);
    EXPECT_EQ(game.missions[MISSION_1VS1].mon[0] % 3, 0) << "against a base form, for a roster still empty";
    EXPECT_EQ(Store().getIntegerForKey("mainmissiontype"), 1);
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), accountExp);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000 + gold);
    EXPECT_EQ(Store().getIntegerForKey("usercash"), 10 + cash);
    EXPECT_EQ(Store().getIntegerForKey("continuewin"), 0) << "the scripted battle is no win in a row";
    EXPECT_EQ(Store().getIntegerForKey("questcount0"), 0);
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_TRUE(FollowToWorldMap());
}

TEST_F(BattleResultFlowTest, ALostBattlePaysAFifthAndOffersTheEasyMission) {
    // A base form at level 0 that never strikes, against a final form at level 30.
    PrepareSave(MISSION_NORMAL, 0, 2, 30);
    ASSERT_TRUE(PlayBattle(120.0f, false));
    EXPECT_FALSE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());

    // int(26 x 4) / 5 unit and int(7 x 10) / 3 account experience, no gold.
    EXPECT_EQ(StoredUnitExp(0), 20);
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), 23);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000);
    EXPECT_EQ(Store().getIntegerForKey("continuewin"), 0);
    EXPECT_EQ(Store().getIntegerForKey("questcount0"), 0);
    EXPECT_TRUE(Store().getBoolForKey("isready3")) << "the comeback offer";
    EXPECT_FALSE(Store().getBoolForKey("isready11"));
    EXPECT_EQ(Store().getIntegerForKey("cooltime11"), 1);
    EXPECT_TRUE(FollowToWorldMap());
}

TEST_F(BattleResultFlowTest, ATotalWarLostWithoutAKillPaysNothing) {
    // The whole roster at level 0 never strikes; the run of four is still all to come.
    PrepareSave(MISSION_TOTALWAR, 0);
    ASSERT_TRUE(PlayBattle(600.0f, false));
    EXPECT_FALSE(SingletonClass::getInstance().isWin);
    ASSERT_TRUE(CloseResult());

    EXPECT_EQ(Store().getIntegerForKey("totalwarstage"), 0) << "never below 0";
    EXPECT_EQ(Store().getIntegerForKey("usercash"), 10) << "no enemy fell: no share of the 3 cash";
    EXPECT_EQ(Store().getIntegerForKey("accountnowexp"), 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StoredUnitExp(i), 0) << "owned unit " << i;
    EXPECT_EQ(Store().getIntegerForKey("continuewin"), 0);
    EXPECT_TRUE(Store().getBoolForKey("isready3")) << "the comeback offer";
    EXPECT_FALSE(Store().getBoolForKey("isready2"));
    EXPECT_TRUE(FollowToWorldMap());
}

TEST_F(BattleResultFlowTest, GivingUpFromThePauseReturnsToTheTownAsALossThatPaysNothing) {
    PrepareSave(MISSION_SIMULATOR);
    ASSERT_TRUE(EnterUntilTheFightRuns());
    ASSERT_EQ(Battle()->GetGameState(), GAME_STATE_PLAY);
    ASSERT_TRUE(Press(Battle()->findByPath("GameScene/Panel_2/Button_1")));
    EXPECT_EQ(Battle()->GetGameState(), GAME_STATE_PAUSE);
    StepSeconds(0.6f);  // the buttons slide in
    ASSERT_TRUE(Press(Battle()->findByPath("GameScene/Panel_pause/Button_town")));
    EXPECT_TRUE(StepUntilScene(SceneRegistry::GetSceneName(SceneRegistry::SCENE_TOWN))) << SceneName();
    EXPECT_EQ(SingletonClass::getInstance().nextScene, 0);

    // Nothing was paid and no mission moved, but a surrender is a loss: the
    // win streak is over, in the store too.
    EXPECT_EQ(PlayerData::getInstance().gold, 1000);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1000);
    EXPECT_EQ(SingletonClass::getInstance().towerStage, 0);
    EXPECT_EQ(SingletonClass::getInstance().continueWin, 0);
    EXPECT_EQ(Store().getIntegerForKey("continuewin"), 0);
    EXPECT_TRUE(SingletonClass::getInstance().missions[MISSION_SIMULATOR].isReady);
    EXPECT_EQ(SingletonClass::getInstance().quests[2].questCount, 0);
}

TEST_F(BattleResultFlowTest, AMainLineWinShowsItsGoldBesideItsCashAndTheCallStaysOffThePanels) {
    PrepareSave(MISSION_MAIN);
    ASSERT_TRUE(PlayBattle());
    GameScene* battle = Battle();
    eng::Node* close = nullptr;
    for (float t = 0.0f; t < 15.0f && !(close && close->isVisible()); t += driver.getFrameDelta()) {
        close = battle->findByPath("GameScene/Panel_result/Button_close");
        Step();
    }
    ASSERT_TRUE(close && close->isVisible());
    const auto text = [battle](const std::string& path) {
        auto* label = dynamic_cast<eng::Text*>(battle->findByPath("GameScene/Panel_result/gold_bg/" + path));
        return label != nullptr && label->isVisibleInTree() ? label->getString() : std::string("<hidden>");
    };
    // PrepareSave starts from 1000 gold and 10 cash; the result has paid by now.
    const int gold = PlayerData::getInstance().gold - 1000, cash = PlayerData::getInstance().cash - 10;
    ASSERT_GT(gold, 0) << "a main-line win pays gold";
    ASSERT_GT(cash, 0) << "and cash";
    EXPECT_EQ(text("Text_gold"), "+" + std::to_string(gold));
    EXPECT_EQ(text("Text_cash"), "+" + std::to_string(cash));
    EXPECT_TRUE(battle->findByPath("GameScene/Panel_result/gold_bg/gold_pic")->isVisibleInTree());
    EXPECT_TRUE(battle->findByPath("GameScene/Panel_result/gold_bg/cash_pic")->isVisibleInTree());

    // Everything the VICTORY call draws stays above the first panel.
    eng::setRenderer(std::make_unique<eng::RecordingRenderer>());
    ASSERT_TRUE(eng::drawFrame());
    const eng::RecordingRenderer& frame = *eng::recordingRenderer();
    const eng::Node* call = battle->findByPath("GameScene/Panel_result/Node_2");
    const eng::Node* panel = battle->findByPath("GameScene/Panel_result/mon_bg1");
    ASSERT_TRUE(call && panel && panel->isVisibleInTree());
    const float panelTop =
        panel->getParent()->convertToWorldSpace({0.0f, panel->getBoundingBox().getMaxY()}).y;
    float lowest = 1e9f;
    int drawn = 0;
    const eng::DrawList& list = frame.lastFrame().list;
    for (const eng::DrawCommand& command : list.commands) {
        bool fromCall = false;
        for (const eng::Node* n = command.node; n != nullptr; n = n->getParent())
            fromCall = fromCall || n == call;
        if (!fromCall || command.type != eng::DrawCommandType::TRIANGLES) continue;
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            const eng::Vertex& v = list.vertices[list.indices[command.firstIndex + i]];
            if (v.color.a == 0) continue;
            lowest = std::min(lowest, v.y);
            ++drawn;
        }
    }
    eng::setRenderer(nullptr);
    ASSERT_GT(drawn, 0) << "the call is drawn";
    EXPECT_GE(lowest, panelTop) << "VICTORY and its stars cover the first panel";
}

}  // namespace
