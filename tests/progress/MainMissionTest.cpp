// The main-mission chain: the goals counted in this layer, the progress the
// world map shows and the story phases that move to the next stage.
#include "ProgressFixture.h"

namespace {

// Fifteen main-line stages of two enemies each.
class MainMissionTest : public ProgressTest {
protected:
    void SetUp() override {
        // The base setup has to run first; the stage records are then added to the state it
        // prepared.
        ProgressTest::SetUp();
        // Records go in from stage 0 upward, so a record's position in the catalog equals its
        // stage number.
        for (int stage = 0; stage <= SingletonClass::kLastMainStage; ++stage) {
            STAGE_ST record;
            record.StageNumber = stage;
            // The first enemy identifies the stage: stage 10 gets kind 30. The -1 entries are
            // empty places.
            record.Mon = {3 * stage, 3 * stage + 1, -1, -1};
            record.MonLevel = {stage, stage + 1, 0, 0};
            StageMgr::getInstance().AddDefaultMon(record);
        }
    }

    static bool MainReady() { return State().missions[MISSION_MAIN].isReady; }
};

}  // namespace

TEST_F(MainMissionTest, WinsOfOtherKindsReadyStagesThreeTenAndTwelve) {
    struct Case {
        int stage;
        int goal;
    };
    for (const Case c : {Case{3, 5}, Case{10, 20}, Case{12, 20}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        State().nowStage = c.stage;
        // The three cases share one state, so progress and the ready flag of the case before are
        // cleared by hand.
        State().mainMissionValueCount = 0;
        State().missions[MISSION_MAIN].isReady = false;
        // Stops one win short of the goal, so the single win further down is the one that tips it.
        for (int win = 1; win < c.goal; ++win) {
            State().SetCheckMainMissionWin();
        }
        EXPECT_EQ(State().GetMainMissionProgress(), c.goal - 1);
        EXPECT_EQ(State().GetMainMissionGoal(), c.goal);
        EXPECT_FALSE(MainReady());
        State().SetCheckMainMissionWin();
        EXPECT_TRUE(MainReady());
        // Reaching the goal also empties the counter, so nothing carries over into the next
        // counted stage.
        EXPECT_EQ(State().mainMissionValueCount, 0);
        // The line-up was built together with the flag: stage 3 must open with kind 9.
        EXPECT_EQ(State().missions[MISSION_MAIN].mon[0], 3 * c.stage);
    }
}

TEST_F(MainMissionTest, WinsCountOnlyAtTheirStages) {
    // The listed stages have no win goal, and 15 lies past the last stage.
    for (int stage : {0, 1, 2, 4, 5, 11, 13, 14, 15}) {
        State().nowStage = stage;
        State().mainMissionValueCount = 0;
        // Thirty wins exceed the largest win goal of 20, so a stage that counted by mistake would
        // show up in the counter or the flag.
        for (int win = 0; win < 30; ++win) State().SetCheckMainMissionWin();
        EXPECT_EQ(State().mainMissionValueCount, 0) << "stage " << stage;
        EXPECT_FALSE(MainReady()) << "stage " << stage;
    }
}

TEST_F(MainMissionTest, StageFourCountsThreeLocationSummons) {
    State().nowStage = 4;
    // Of these calls only 4 and 5 count, so after 1, 4 and 5 the progress is 2 and not 3.
    State().SetCheckMainMissionSummon(1);  // not a location summon
    State().SetCheckMainMissionSummon(4);
    State().SetCheckMainMissionSummon(5);
    EXPECT_EQ(State().GetMainMissionProgress(), 2);
    EXPECT_FALSE(MainReady());
    State().SetCheckMainMissionSummon(4);
    EXPECT_TRUE(MainReady());
    EXPECT_EQ(State().mainMissionValueCount, 0);

    // Stage 3 counts wins through the same counter, so a summon there must leave it at 0.
    State().nowStage = 3;
    State().SetCheckMainMissionSummon(4);
    EXPECT_EQ(State().mainMissionValueCount, 0);
}

TEST_F(MainMissionTest, SingleActionGoalsReadyOnlyAtTheirStage) {
    struct Case {
        int stage;
        void (*act)();
    };
    const Case cases[] = {
        {5, [] { State().SetCheckMainMissionAccount(9); }},
        {6, [] { State().SetCheckMainMissionEvolution(); }},
        {8, [] { State().SetCheckMainMissionSell(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        // The action is tried one stage too early first. It must neither ready the mission nor be
        // credited later.
        State().nowStage = c.stage - 1;
        State().missions[MISSION_MAIN].isReady = false;
        c.act();
        EXPECT_FALSE(MainReady());
        State().nowStage = c.stage;
        c.act();
        EXPECT_TRUE(MainReady());
    }
    State().nowStage = 5;
    State().missions[MISSION_MAIN].isReady = false;
    // Account levels are stored from 0, so 8 is the ninth level and the goal needs a stored 9.
    State().SetCheckMainMissionAccount(8);  // the ninth level is not enough
    EXPECT_FALSE(MainReady());
}

TEST_F(MainMissionTest, ProgressShownPerStage) {
    PlayerData::getInstance().accountLevel = 6;
    State().mainMissionValueCount = 4;
    // Indexed by stage. Counting stages show the counter of 4, stage 5 shows the account level as
    // the player sees it (6 + 1 = 7), and stages without a count show 0.
    const int shown[16] = {0, 0, 4, 4, 4, 7, 0, 4, 0, 4, 4, 4, 4, 0, 0, 0};
    for (int stage = 0; stage <= 15; ++stage) {
        State().nowStage = stage;
        EXPECT_EQ(State().GetMainMissionProgress(), shown[stage]) << "stage " << stage;
    }
    // A stage outside the goal table falls back to a goal of 1, not to a read past its end.
    State().nowStage = 99;
    EXPECT_EQ(State().GetMainMissionGoal(), 1);
}

TEST_F(MainMissionTest, RosterChecksOfTheTownShowTheirCount) {
    State().nowStage = 7;
    // Kinds 1, 4, 7, 10 and 13 at level 3 are exactly the five units that stage 7 asks for.
    for (int i = 0; i < 5; ++i) AddUnit(3 * i + 1, 3);
    MyUnitMgr::getInstance().SetCheckMainMission();
    EXPECT_TRUE(MainReady());
    // A roster goal keeps its count after it is reached, unlike wins and summons, whose counter
    // goes back to 0.
    EXPECT_EQ(State().GetMainMissionProgress(), 5);
    EXPECT_EQ(State().GetMainMissionGoal(), 5);
}

TEST_F(MainMissionTest, ClosingTheVictoryStoryOpensTheNextStage) {
    struct Case {
        int stage;
        bool givesUnit;      // stage 1 opens with a unit of kind 0
        bool readiesAtOnce;  // stages 1 and 14 need no goal
    };
    // The stage given is the one being closed. Closing 0 opens stage 1 and closing 13 opens stage
    // 14, the two that are ready without a goal.
    const Case cases[] = {{0, true, true}, {1, false, false}, {5, false, false}, {13, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage);
        State().nowStage = c.stage;
        // Phase 1 is the victory story, the only phase whose end moves to the next stage.
        State().mainMissionType = 1;
        // Leftover progress that must not count towards the goal of the stage being opened.
        State().mainMissionValueCount = 3;
        State().missions[MISSION_MAIN].isReady = false;
        // The return value only tells the caller that a unit is due.
        EXPECT_EQ(State().SetMainMissionStoryEnd(), c.givesUnit);
        EXPECT_EQ(State().nowStage, c.stage + 1);
        EXPECT_EQ(State().mainMissionType, 0);
        EXPECT_EQ(State().mainMissionValueCount, 0);
        EXPECT_EQ(MainReady(), c.readiesAtOnce);
    }
}

TEST_F(MainMissionTest, TheLastStageCompletesTheLine) {
    State().nowStage = 14;
    State().mainMissionType = 1;
    EXPECT_FALSE(State().SetMainMissionStoryEnd());
    EXPECT_EQ(State().nowStage, 15);
    // Phase 4 marks the finished line, where the other stages go back to phase 0.
    EXPECT_EQ(State().mainMissionType, 4);
    // No further main mission is offered, whoever asks.
    State().SetReadyMission(MISSION_MAIN);
    EXPECT_FALSE(MainReady());
    State().SetCheckMainMissionWin();
    // Level 50 is far above the 9 that stage 5 asks for, so only the finished line can be what
    // holds the mission back.
    State().SetCheckMainMissionAccount(50);
    EXPECT_FALSE(MainReady());
}

TEST_F(MainMissionTest, DefeatStoryMovesToShownAndOtherPhasesStay) {
    State().nowStage = 4;
    State().mainMissionType = 2;
    EXPECT_FALSE(State().SetMainMissionStoryEnd());
    EXPECT_EQ(State().mainMissionType, 3);
    EXPECT_EQ(State().nowStage, 4);
    // In these phases the call must change nothing, so closing a story twice cannot skip a stage.
    for (int phase : {0, 3, 4}) {
        State().mainMissionType = phase;
        EXPECT_FALSE(State().SetMainMissionStoryEnd());
        EXPECT_EQ(State().mainMissionType, phase);
        EXPECT_EQ(State().nowStage, 4);
    }
}
