// What a player's touches and the battle's tips do to the fight, through the
// real battle scene, headless: which way a hit knocks a unit, touches during
// the ready-go countdown, the speed of the battle while a tip is open (with
// the first battle's hand, and under the pause the back key opens).
#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/ui/Text.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "world/EventStory.h"

namespace {

class BattleTouchFlowTest : public BattleFlowFixture {
protected:
    static constexpr const char* kTip = "GameScene/GameScene/Panel_tutorial2";
    static constexpr const char* kPause = "GameScene/GameScene/Panel_pause";

    // A save past the first battle, a team of three final forms against the
    // bronze mission. With `tipsSeen` false every tip is still to come.
    void PrepareSave(bool tipsSeen, int teamLevel = 40) {
        LaunchToTitle();
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 3;
        const int seen = tipsSeen ? 1 : 0;
        game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = seen;
        game.ingameDamageCount = game.ingameMissCount = seen;
        PlayerData::getInstance().accountLevel = 40;
        AddTeamUnit(2, teamLevel, 0);
        AddTeamUnit(11, teamLevel, 1);
        AddTeamUnit(20, teamLevel, 2);
        PlayMission(MISSION_BRONZE);
    }

    static float TimeScale() { return eng::Director::getInstance()->getScheduler()->getTimeScale(); }
    bool Shown(const char* path) const {
        eng::Node* node = driver.find(path);
        return node && node->isVisible();
    }

    // Touches every ready unit of the team each frame until a tip opens.
    bool FightUntilTip(float limit = 60.0f) {
        for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
            if (Shown(kTip)) return true;
            if (Battle()->GetGameState() == GAME_STATE_RESULT) return false;
            TouchReadyUnits();
            Step();
        }
        return false;
    }
};

// A hit pushes its unit away from the side its attacker stands on, with the
// player's side on the right (the default) or on the left.
TEST_F(BattleTouchFlowTest, AHitKnocksItsUnitAwayFromTheAttackerOnEitherSide) {
    for (int location : {0, 1}) {
        SCOPED_TRACE(location == 0 ? "the player on the right" : "the player on the left");
        TearDown();
        SetUp();
        PrepareSave(true, 5);  // weak enough that a hit seldom kills
        SingletonClass::getInstance().myUnitLocation = location;
        ASSERT_TRUE(EnterBattle());
        bool mineHit = false;
        bool theirsHit = false;
        for (int frame = 0; frame < 60 * 120 && !(mineHit && theirsHit); ++frame) {
            if (Battle()->GetGameState() == GAME_STATE_RESULT) break;
            TouchReadyUnits();
            Step();
            for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
                // The first half of a knock-back: out to where the hit sends it.
                if (unit->motion.kind != BattleUnit::Motion::KnockBack || unit->motion.phase != 0) continue;
                // Away from the attacker: toward the unit's own screen edge.
                const float ownEdge = unit->GetHomePos().x > 320.0f ? 1.0f : -1.0f;
                EXPECT_GT((unit->motion.to.x - unit->GetHomePos().x) * ownEdge, 5.0f)
                    << (unit->GetisMy() ? "the player's" : "an enemy") << " unit sent to x "
                    << unit->motion.to.x << ", home " << unit->GetHomePos().x;
                (unit->GetisMy() ? mineHit : theirsHit) = true;
            }
        }
        EXPECT_TRUE(mineHit) << "no unit of the player was knocked back";
        EXPECT_TRUE(theirsHit) << "no enemy was knocked back";
    }
}

// The countdown is not the fight: a touch then is no fumble, plays no
// "oops" and on a new save opens no miss tip, then or once the fight starts.
TEST_F(BattleTouchFlowTest, TouchesDuringReadyGoAreIgnored) {
    PrepareSave(false);
    SingletonClass::getInstance().nextScene = 2;
    Curtain::GoToLoadingScene();
    ASSERT_TRUE(StepUntilScene("GameScene"));
    bool touchedInCountdown = false;
    for (int frame = 0; frame < 60 * 10 && Battle()->GetGameState() != GAME_STATE_PLAY; ++frame) {
        if (Battle()->GetGameState() == GAME_STATE_READYGO) {
            touchedInCountdown = TouchUnit(0) || touchedInCountdown;
            TouchUnit(1);
        }
        Step();
    }
    ASSERT_TRUE(touchedInCountdown) << "the unit took no touch: " << driver.getLastError();
    ASSERT_EQ(Battle()->GetGameState(), GAME_STATE_PLAY);
    Step(30);
    EXPECT_EQ(EffectsPlayed("res/GameRes/sound/oops.wav"), 0);
    EXPECT_EQ(SingletonClass::getInstance().ingameMissCount, 0);
    EXPECT_FALSE(Shown(kTip));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) EXPECT_FALSE(unit->waitingTarget);
}

// The first battle of a new save: the touch that puts the hand away is a
// just attack, whose tip opens. The battle stays slowed until the tip is
// closed, not only until the hand is gone.
TEST_F(BattleTouchFlowTest, TheFirstTipHoldsItsSlowSpeedUntilItIsClosed) {
    LaunchToTitle();
    AddTeamUnit(2, 29, 0);
    AddTeamUnit(11, 29, 1);
    PlayMission(MISSION_MAIN);  // nowStage 0
    ASSERT_TRUE(EnterBattle());
    eng::Node* hand = driver.find("GameScene/GameScene/Panel_tutorial");
    ASSERT_NE(hand, nullptr);
    for (int frame = 0; frame < 60 * 20 && !hand->isVisible(); ++frame) Step();
    ASSERT_TRUE(hand->isVisible());
    int ready = -1;
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
        if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY) ready = unit->GetIngameUnitIndex();
    }
    ASSERT_GE(ready, 0);
    ASSERT_TRUE(TouchUnit(ready));
    EXPECT_FALSE(hand->isVisible());
    ASSERT_TRUE(Shown(kTip)) << "the first just attack explains itself";
    for (int frame = 0; frame < 90; ++frame) {
        EXPECT_FLOAT_EQ(TimeScale(), 0.01f) << "frame " << frame << " of the open tip";
        Step();
    }
    ASSERT_TRUE(Tap(std::string(kTip) + "/Button_close"));
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(kTip)) << "the tip closes in its usual time";
    EXPECT_FLOAT_EQ(TimeScale(), hand->isVisible() ? 0.01f : 1.0f);
}

// Back over an open tip: the pause comes up at once over the tip and at
// full speed; resuming brings the tip's slow speed back.
TEST_F(BattleTouchFlowTest, BackOverATipPausesAtFullSpeedAndResumingSlowsAgain) {
    PrepareSave(false);
    ASSERT_TRUE(EnterBattle());
    ASSERT_TRUE(FightUntilTip());
    ASSERT_FLOAT_EQ(TimeScale(), 0.01f);
    driver.pressBack();
    EXPECT_EQ(Battle()->GetGameState(), GAME_STATE_PAUSE);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    StepSeconds(0.6f);
    eng::Node* resume = driver.find(std::string(kPause) + "/Button_resume");
    ASSERT_NE(resume, nullptr);
    EXPECT_FLOAT_EQ(resume->getPositionX(), 320.0f) << "the buttons are in after half a second";
    EXPECT_TRUE(Shown(kTip));
    ASSERT_TRUE(Tap(std::string(kPause) + "/Button_resume"))
        << "the pause lies over the tip: " << driver.getLastError();
    StepSeconds(0.6f);
    EXPECT_EQ(Battle()->GetGameState(), GAME_STATE_PLAY);
    EXPECT_TRUE(Shown(kTip));
    EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
    for (int frame = 0; frame < 60 * 3 && driver.find(kTip)->getScale() < 1.0f; ++frame) Step();
    ASSERT_TRUE(Tap(std::string(kTip) + "/Button_close"));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

}  // namespace

namespace {

// The very first battle of a new save teaches by the hand: a just attack, a
// guard and a fumble, each with its tip, all before the battle ends. Two
// players: one who touches only where the hand points, and an eager one who
// also touches every ready unit on every frame, as the autoplay bot does; and a save that met the
// first two in an earlier try, which still gets the fumble.
TEST_F(BattleTouchFlowTest, TheFirstBattleShowsAJustAttackAGuardAndAFumbleBeforeItEnds) {
    struct Case {
        const char* who;
        bool eager;
        bool metJustAndGuard;
        int skippedLoan;  // the loan unit left out of the four slots
    };
    for (const Case& c :
         {Case{"a player who follows the hand", false, false, 4}, Case{"an eager player", true, false, 4},
          Case{"an eager player, other team", true, false, 0}, Case{"a second try", false, true, 4}}) {
        SCOPED_TRACE(c.who);
        bool eager = c.eager;
        TearDown();
        SetUp();
        LaunchToTitle();
        if (c.metJustAndGuard)
            SingletonClass::getInstance().ingameJustAtkCount =
                SingletonClass::getInstance().ingameGuardCount = 1;
        ASSERT_TRUE(EventStory::CreateLoanTeamIfNeeded());
        int slot = 0;
        int loan = 0;
        for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            if (loan++ != c.skippedLoan) unit->SetSelectNum(slot++);
        }
        PlayMission(MISSION_MAIN);  // nowStage 0, every tip still to come
        ASSERT_TRUE(EnterBattle());
        eng::Node* hand = driver.find("GameScene/GameScene/Panel_tutorial");
        eng::Node* pointer = driver.find("GameScene/GameScene/Panel_tutorial/tutorial");
        eng::Node* tip = driver.find(kTip);
        ASSERT_TRUE(hand && pointer && tip);
        std::vector<std::string> tips;
        bool tipCounted = false;
        for (int frame = 0; frame < 60 * 600 && Battle()->GetGameState() != GAME_STATE_RESULT; ++frame) {
            if (tip->isVisible()) {
                if (!tipCounted) {
                    tips.push_back(
                        driver.findAs<eng::Text>(std::string(kTip) + "/Text_content")->getString());
                    tipCounted = true;
                }
                if (tip->getScale() >= 1.0f) Tap(std::string(kTip) + "/Button_close");
                Step();
                continue;
            }
            tipCounted = false;
            if (hand->isVisible()) {
                const BattleUnit* pointed = UnitUnderHand(*pointer);
                ASSERT_NE(pointed, nullptr);
                TouchUnit(pointed->GetIngameUnitIndex());
            }
            if (eager) {
                TouchReadyUnits();  // every ready unit, the hand or not
            } else if (SingletonClass::getInstance().ingameMissCount > 0) {
                eager = true;  // the lesson is over: now simply fight
            }
            Step();
        }
        ASSERT_EQ(Battle()->GetGameState(), GAME_STATE_RESULT) << tips.size() << " tips seen";
        const LanguageData& text = LanguageData::getInstance();
        std::size_t at = 0;
        const std::vector<int> lines =
            c.metJustAndGuard ? std::vector<int>{20} : std::vector<int>{16, 18, 20};
        for (int line : lines) {  // just, guard, fumble: in this order, others may come between
            while (at < tips.size() && tips[at] != text.GetMessage(line)) ++at;
            EXPECT_LT(at, tips.size()) << "message " << line << " was not shown before the end";
        }
        const SingletonClass& game = SingletonClass::getInstance();
        EXPECT_EQ(game.ingameJustAtkCount > 0 && game.ingameGuardCount > 0 && game.ingameMissCount > 0, true);
    }
}

}  // namespace
