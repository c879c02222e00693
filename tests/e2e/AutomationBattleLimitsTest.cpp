// The game's battle requests at their limits, in a real battle: "battle.wait"
// without a budget spends exactly 600 frames when no unit of the player gets
// ready, and "replay" takes a budget of one frame but not of none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/AutomationRequests.h"
#include "engine/automation/AutomationServer.h"
#include "tests/e2e/BattleFlowFixture.h"

namespace {

using Json = eng::AutomationServer::Json;

class AutomationBattleLimitsTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        RegisterAutomationRequests(server);
    }

    Json Ask(const Json& request) { return Json::parse(server.handle(request.dump())); }

    eng::AutomationServer server{"Quillhaven", "headless"};
};

TEST_F(AutomationBattleLimitsTest, ABattleWaitWithoutABudgetGivesUpAfterSixHundredFrames) {
    LaunchToTitle();
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 3;
    game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = 1;
    game.ingameDamageCount = game.ingameMissCount = 1;  // every tip seen: nothing pauses the fight
    PlayerData::getInstance().accountLevel = 40;
    AddTeamUnit(2, 40, 0);
    PlayMission(MISSION_BRONZE);
    ASSERT_TRUE(EnterBattle());
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
        if (unit->GetisMy()) {
            unit->turnTime = 1000.0f;  // never ready within the wait
            unit->turnTimer = 0.0f;
            unit->hp = unit->battleMaxHp = 1000000;
        }
    }
    const Json reply = Ask({{"cmd", "battle.wait"}});
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_EQ(reply["result"]["waited"], 600);
    EXPECT_EQ(reply["result"]["state"], "play");
}

TEST_F(AutomationBattleLimitsTest, AReplayBudgetOfOneFrameIsTakenAndNoneIsRefused) {
    LaunchToTitle();
    const std::string record = folder + "/fine.replay";
    std::ofstream(record) << "quillhaven-battle 1\nseed 7\n";
    const Json none = Ask({{"cmd", "replay"}, {"file", record}, {"frames", 0}});
    EXPECT_EQ(none["error"]["code"], "bad_request");
    EXPECT_NE(none["error"]["message"].get<std::string>().find("\"frames\""), std::string::npos)
        << none.dump();
    // One frame passes the check and meets the next one: no mission is marked as played.
    const Json one = Ask({{"cmd", "replay"}, {"file", record}, {"frames", 1}});
    EXPECT_EQ(one["error"]["code"], "bad_request");
    EXPECT_NE(one["error"]["message"].get<std::string>().find("no mission"), std::string::npos) << one.dump();
}

}  // namespace
