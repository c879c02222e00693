// The protocol's limits, each exactly at its end and one step beyond: the
// message size, the touch id, the long-press seconds, the dump depth, the
// drag steps, and
// the frames a "wait" spends when it is given no budget.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/AutomationChannel.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Director.h"
#include "tests/engine/ui/DemoSceneSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// Each test gets a freshly run demo scene and its own server, and talks to that server in-process
// through handle(), so no socket or pipe takes part. The two framing tests use a LineSplitter
// directly.
class AutomationLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(eng::test::runDemoScene(demo)); }
    void TearDown() override { eng::test::resetEngine(); }

    Json ask(const Json& request) { return Json::parse(server.handle(request.dump())); }
    // A request padded with spaces to exactly `bytes` bytes.
    Json askPadded(const std::string& text, std::size_t bytes) {
        std::string message = text;
        // The spaces go in just before the closing brace, where JSON allows whitespace, so the
        // request keeps its meaning. The 22-byte hello request gets limit - 22 spaces. `bytes`
        // must not be less than the text's size, or the unsigned subtraction wraps.
        message.insert(message.size() - 1, std::string(bytes - text.size(), ' '));
        EXPECT_EQ(message.size(), bytes);
        return Json::parse(server.handle(message));
    }

    eng::test::DemoScene demo;
    eng::AutomationServer server{"Quillhaven", "headless"};
};

TEST_F(AutomationLimitsTest, AMessageOfExactlyTheLimitIsServedAndOneByteMoreIsTooLarge) {
    const std::size_t limit = eng::AutomationServer::kMaxMessageBytes;
    EXPECT_TRUE(askPadded("{\"id\":1,\"cmd\":\"hello\"}", limit)["ok"]);
    EXPECT_EQ(askPadded("{\"id\":1,\"cmd\":\"hello\"}", limit + 1)["error"]["code"], "too_large");

    eng::LineSplitter lines(limit);
    const std::string exact(limit, 'x');
    const std::string over(limit + 1, 'x');
    // The newline ends the line but does not count towards the limit: this feed is limit + 1 bytes
    // long and still holds a line of exactly the limit.
    lines.feed((exact + "\n").data(), limit + 1);
    lines.feed((over + "\n").data(), limit + 2);
    std::string line;
    ASSERT_EQ(lines.next(line), eng::LineSplitter::Item::LINE);
    EXPECT_EQ(line.size(), limit);
    // The over-size line is reported in its own place in the queue, after the line that fitted.
    EXPECT_EQ(lines.next(line), eng::LineSplitter::Item::OVERSIZE);
    EXPECT_EQ(lines.next(line), eng::LineSplitter::Item::NONE);
}

TEST_F(AutomationLimitsTest, ALineOfOnlyACarriageReturnIsAnEmptyLine) {
    eng::LineSplitter lines(8);
    lines.feed("\r\n\n", 3);
    // The old content shows that next() overwrites the string even when the line is empty.
    std::string line = "left over";
    ASSERT_EQ(lines.next(line), eng::LineSplitter::Item::LINE);
    EXPECT_EQ(line, "");
    ASSERT_EQ(lines.next(line), eng::LineSplitter::Item::LINE);
    EXPECT_EQ(line, "");
}

TEST_F(AutomationLimitsTest, RangesHoldTheirEndsAndRejectOneStepBeyond) {
    struct Case {
        Json request;
        bool ok;
    };
    // The rows run in order on one scene. The second row ends touch 9, which the first one began,
    // so it depends on that row.
    const Case cases[] = {
        {{{"cmd", "touch"}, {"phase", "began"}, {"point", {1, 1}}, {"touch", 9}}, true},
        {{{"cmd", "touch"}, {"phase", "ended"}, {"point", {1, 1}}, {"touch", 9}}, true},
        {{{"cmd", "touch"}, {"phase", "began"}, {"point", {1, 1}}, {"touch", 10}}, false},
        {{{"cmd", "touch"}, {"phase", "began"}, {"point", {1, 1}}, {"touch", -1}}, false},
        {{{"cmd", "dump"}, {"depth", -1}}, true},
        {{{"cmd", "dump"}, {"depth", -2}}, false},
        {{{"cmd", "longpress"}, {"point", {1, 1}}, {"seconds", 600.5}}, false},
        {{{"cmd", "longpress"}, {"point", {1, 1}}, {"seconds", 600}}, true},
        {{{"cmd", "step"}, {"delta", 1.0}}, true},
        {{{"cmd", "timescale"}, {"scale", 100}}, true},
        {{{"cmd", "timescale"}, {"scale", 100.5}}, false},
        {{{"cmd", "drag"}, {"point", {1, 1}}, {"delta", {0, 10}}, {"steps", 1}}, true},
        {{{"cmd", "drag"}, {"point", {1, 1}}, {"delta", {0, 10}}, {"steps", 0}}, false},
    };
    for (const Case& c : cases) {
        const Json reply = ask(c.request);
        EXPECT_EQ(reply["ok"], c.ok) << c.request.dump() << " -> " << reply.dump();
        if (!c.ok) {
            EXPECT_EQ(reply["error"]["code"], "bad_request") << c.request.dump();
        }
    }
}

TEST_F(AutomationLimitsTest, AWaitWithoutABudgetSpendsSixHundredFrames) {
    // The name matches no node and the request has no "frames" field, so the wait can end only by
    // using up its default budget.
    const Json reply = ask({{"cmd", "wait"}, {"for", "exists"}, {"name", "Nothing_here"}});
    EXPECT_EQ(reply["error"]["code"], "timeout");
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 600u);
}

}  // namespace
