// The game's own automation requests on the real game from a fresh save:
// the battle view outside a battle, the held wall clock, the errors of
// recording and replay. (A battle recorded and replayed through the protocol
// is the automation_example_play_one_battle test, on the real executable.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameFlowFixture.h"
#include "app/AutomationRequests.h"
#include "engine/automation/AutomationServer.h"
#include "engine/services/Clock.h"

namespace {

using Json = eng::AutomationServer::Json;

class AutomationRequestsTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        RegisterAutomationRequests(server);
    }
    void TearDown() override {
        eng::setWallClock({});
        GameFlowFixture::TearDown();
    }

    Json Ask(const Json& request) { return Json::parse(server.handle(request.dump())); }

    // In the fixture's own temp folder.
    std::string TempFile(const std::string& name) const {
        return (std::filesystem::path(folder) / name).string();
    }

    eng::AutomationServer server{"Quillhaven", "headless"};
};

TEST_F(AutomationRequestsTest, OutsideABattleTheBattleViewIsInactiveAndWaitingStepsNothing) {
    Launch();
    ASSERT_TRUE(ReachTown("HelloWorld"));
    EXPECT_FALSE(Ask({{"cmd", "battle"}})["result"]["active"].get<bool>());
    const Json waited = Ask({{"cmd", "battle.wait"}, {"frames", 100}});
    EXPECT_TRUE(waited["ok"].get<bool>());
    EXPECT_EQ(waited["result"]["waited"], 0);
}

TEST_F(AutomationRequestsTest, TheClockIsHeldWhereTheClientSetsIt) {
    Launch();
    Json reply = Ask({{"cmd", "clock"}, {"set", 1800000000.0}});
    ASSERT_TRUE(reply["ok"].get<bool>()) << reply.dump();
    EXPECT_DOUBLE_EQ(eng::wallClockSeconds(), 1800000000.0);
    Step(600);  // ten seconds of frames: a held clock does not run with them
    EXPECT_DOUBLE_EQ(eng::wallClockSeconds(), 1800000000.0);
    reply = Ask({{"cmd", "clock"}, {"advance", 10800}});
    EXPECT_DOUBLE_EQ(reply["result"]["now"].get<double>(), 1800010800.0);
    EXPECT_DOUBLE_EQ(Ask({{"cmd", "clock"}})["result"]["now"].get<double>(), 1800010800.0);
}

TEST_F(AutomationRequestsTest, MalformedRequestsAreRefusedAndChangeNothing) {
    Launch();
    const std::string broken = TempFile("broken.replay");
    std::ofstream(broken) << "quillhaven-battle 1\nseed 7\ntouch soon 0\n";
    const struct {
        Json request;
        const char* code;
        const char* says;
    } cases[] = {
        {{{"cmd", "clock"}, {"set", "noon"}}, "bad_request", "\"set\""},
        {{{"cmd", "clock"}, {"advance", -5}}, "bad_request", "\"advance\""},
        {{{"cmd", "battle.wait"}, {"frames", -1}}, "bad_request", "\"frames\""},
        {{{"cmd", "record"}}, "bad_request", "\"file\""},
        {{{"cmd", "record"}, {"stop", true}}, "bad_request", "no battle is being recorded"},
        {{{"cmd", "replay"}}, "bad_request", "\"file\""},
        {{{"cmd", "replay"}, {"file", TempFile("missing.replay")}}, "bad_request", "missing.replay"},
        {{{"cmd", "replay"}, {"file", broken}}, "bad_request", ":3"},
    };
    for (const auto& c : cases) {
        const Json reply = Ask(c.request);
        EXPECT_FALSE(reply["ok"].get<bool>()) << c.request.dump();
        EXPECT_EQ(reply["error"]["code"], c.code) << c.request.dump();
        EXPECT_NE(reply["error"]["message"].get<std::string>().find(c.says), std::string::npos)
            << c.request.dump() << " -> " << reply.dump();
    }
    // A readable record with no mission marked as played starts no battle.
    const std::string record = TempFile("fine.replay");
    std::ofstream(record) << "quillhaven-battle 1\nseed 7\n";
    const Json reply = Ask({{"cmd", "replay"}, {"file", record}});
    EXPECT_EQ(reply["error"]["code"], "bad_request");
    EXPECT_NE(reply["error"]["message"].get<std::string>().find("no mission"), std::string::npos);
    EXPECT_FALSE(Ask({{"cmd", "battle"}})["result"]["active"].get<bool>());
}

}  // namespace
