// Daily quests: counting, the bonus quest, claiming and the three-hour refresh.
#include "ProgressFixture.h"

// Checks the four quests kept in the shared game state, from counting through claiming to the
// timed refresh. A quest's questState moves from 0 (running) to 1 (goal reached) to 2 (reward
// taken), and a refresh returns it to 0. Quests 0 to 2 are counted up by SetCheckQuest, while
// quest 3 is a bonus that opens once the others are taken. The tests set states directly where the
// road to them does not matter.
TEST_F(ProgressTest, QuestsAreCreatedWithTheirGoalsAndRewards) {
    const int goals[4] = {5, 1, 3, 0};
    const int rewards[4] = {500, 500, 1000, 3};
    for (int k = 0; k < 4; ++k) {
        const QUEST_ST& quest = State().quests[static_cast<std::size_t>(k)];
        EXPECT_EQ(quest.questIndex, k);
        EXPECT_EQ(quest.questGoal, goals[k]);
        EXPECT_EQ(quest.questReward, rewards[k]);
        EXPECT_EQ(quest.questState, 0);
        EXPECT_EQ(quest.questCount, 0);
    }
}

TEST_F(ProgressTest, QuestCountStopsAtItsGoal) {
    struct Case {
        int quest;
        int goal;
    };
    for (const Case c : {Case{0, 5}, Case{1, 1}, Case{2, 3}}) {
        SCOPED_TRACE(testing::Message() << "quest " << c.quest);
        QUEST_ST& quest = State().quests[static_cast<std::size_t>(c.quest)];
        // Stops one call before the goal. Quest 1 has a goal of 1, so the loop is skipped and the
        // single call below completes it.
        for (int step = 1; step < c.goal; ++step) {
            State().SetCheckQuest(c.quest);
            EXPECT_EQ(quest.questCount, step);
            EXPECT_EQ(quest.questState, 0);
        }
        State().SetCheckQuest(c.quest);
        EXPECT_EQ(quest.questCount, c.goal);
        EXPECT_EQ(quest.questState, 1);
        State().SetCheckQuest(c.quest);  // nothing more once reached
        EXPECT_EQ(quest.questCount, c.goal);
        EXPECT_EQ(quest.questState, 1);
    }
    // Three quests now stand at state 1, reached but not claimed. The stray indexes that follow,
    // one on each side of the table, must not alter that number.
    EXPECT_EQ(State().GetRewordQuest(), 3);
    State().SetCheckQuest(-1);
    State().SetCheckQuest(4);
    EXPECT_EQ(State().GetRewordQuest(), 3);
}

// The bonus quest has a goal of 0, so its count already meets the goal: the call moves the state
// to 1 and leaves the count at 0.
TEST_F(ProgressTest, BonusQuestCountedDirectlyIsReachedAtOnce) {
    State().SetCheckQuest(3);
    EXPECT_EQ(State().quests[3].questCount, 0);
    EXPECT_EQ(State().quests[3].questState, 1);
}

TEST_F(ProgressTest, BonusQuestOpensOnceTheOtherThreeAreTaken) {
    EXPECT_FALSE(State().GetTotalQuestClear());
    State().quests[0].questState = 2;
    State().quests[1].questState = 2;
    // Reached is not enough; the reward must have been taken as well.
    State().quests[2].questState = 1;
    EXPECT_FALSE(State().GetTotalQuestClear());
    EXPECT_EQ(State().quests[3].questState, 0);

    State().quests[2].questState = 2;
    // This query also changes state: finding the other three at 2, it moves the bonus quest from 0
    // to 1.
    EXPECT_TRUE(State().GetTotalQuestClear());
    EXPECT_EQ(State().quests[3].questState, 1);
    EXPECT_TRUE(State().GetTotalQuestClear());  // still waiting

    EXPECT_EQ(State().SetRewardQuest(3), 3);
    // False again although the other three are still at 2, because the bonus itself has now been
    // taken.
    EXPECT_FALSE(State().GetTotalQuestClear());
}

TEST_F(ProgressTest, ClaimingPaysGoldOrCashOnce) {
    PlayerData& player = PlayerData::getInstance();
    const int gold = player.gold;
    const int cash = player.cash;
    // Three calls meet the goal of quest 2, since a reward is paid only in state 1.
    for (int step = 0; step < 3; ++step) State().SetCheckQuest(2);
    EXPECT_EQ(State().SetRewardQuest(2), 1000);
    EXPECT_EQ(player.gold, gold + 1000);
    EXPECT_EQ(State().quests[2].questState, 2);
    EXPECT_EQ(State().SetRewardQuest(2), 0);  // already taken
    EXPECT_EQ(player.gold, gold + 1000);

    EXPECT_EQ(State().SetRewardQuest(0), 0);  // still running
    EXPECT_EQ(State().quests[0].questState, 0);

    // Opens the bonus directly to test its payment alone: quest 3 pays cash, and gold must stay
    // unchanged.
    State().quests[3].questState = 1;
    EXPECT_EQ(State().SetRewardQuest(3), 3);
    EXPECT_EQ(player.cash, cash + 3);
    EXPECT_EQ(player.gold, gold + 1000);
    EXPECT_EQ(State().SetRewardQuest(7), 0);
}

TEST_F(ProgressTest, QuestsRefreshEveryThreeHoursOfWallClock) {
    // A first start (questTime 0) refreshes at the first town visit.
    State().questRefreshFlag = 5;
    State().SetCheckQuest(1);
    EXPECT_TRUE(State().CheckQuestRefresh());
    EXPECT_DOUBLE_EQ(State().questTime, now + 10800.0);
    EXPECT_EQ(State().questRefreshFlag, 0);
    EXPECT_EQ(State().quests[1].questState, 0);

    const double refreshAt = State().questTime;
    State().SetCheckQuest(0);
    State().quests[2].questState = 2;
    now = refreshAt - 1.0;
    EXPECT_FALSE(State().CheckQuestRefresh());
    now = refreshAt;  // not yet past
    EXPECT_FALSE(State().CheckQuestRefresh());
    // A refused refresh leaves progress alone.
    EXPECT_EQ(State().quests[0].questCount, 1);

    now = refreshAt + 0.5;
    EXPECT_TRUE(State().CheckQuestRefresh());
    // The next mark is counted from the time of the visit, not from the old mark, so a late visit
    // pushes it back by the delay, here half a second.
    EXPECT_DOUBLE_EQ(State().questTime, now + 10800.0);
    // Unclaimed progress is lost; goals and rewards stay.
    EXPECT_EQ(State().quests[0].questCount, 0);
    EXPECT_EQ(State().quests[2].questState, 0);
    EXPECT_EQ(State().quests[2].questGoal, 3);
}
