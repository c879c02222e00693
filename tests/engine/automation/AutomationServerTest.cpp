// The automation protocol end to end over the demo layout: requests and
// their replies, every error, the frame budget of "wait", the settings
// store, and the TCP and stdio channels (framing, over-size lines, clients
// that leave in the middle of a message, two clients one after the other).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/automation/AutomationChannel.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "tests/engine/automation/LoopbackClient.h"
#include "tests/engine/ui/DemoSceneSupport.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kButton = "DemoScene/Panel_1/Button_demo";
constexpr const char* kStatus = "DemoScene/Panel_1/Text_status";

// Fixture for the protocol tests: it runs the demo scene and gives its button a listener that
// counts releases in `taps` and later rewrites the status label. Tests compare `taps` and the
// Director's frame count with the replies, to see what a request really did to the engine.
class AutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(eng::test::runDemoScene(demo));
        status = demo.status;
        // The label changes half a second after the release, so "wait" has frames to count.
        demo.button->addTouchEventListener([this](eng::Node*, eng::TouchEventType type) {
            // The other phases are ignored, so `taps` counts presses completed on the button, not
            // touches that merely began there.
            if (type != eng::TouchEventType::ENDED) return;
            ++taps;
            // The text is built when the callback runs, not at the release. Two taps within half a
            // second would therefore both write "Touched 2".
            status->runAction(eng::Sequence::create(
                eng::DelayTime::create(0.5f),
                eng::CallFunc::create([this] { status->setString("Touched " + std::to_string(taps)); })));
        });
    }
    // The listener and the delayed callback both hold `this`. TearDown runs before the fixture's
    // members are destroyed, so the engine is reset while they still exist.
    void TearDown() override { eng::test::resetEngine(); }

    Json ask(const Json& request) { return Json::parse(server.handle(request.dump())); }
    // Takes the message as raw text, for requests that a Json value could not express, such as
    // broken JSON or an empty message.
    Json askText(const std::string& text) { return Json::parse(server.handle(text)); }

    eng::AutomationServer server{"Quillhaven", "headless"};
    eng::test::DemoScene demo;
    eng::Text* status = nullptr;
    int taps = 0;
};

TEST_F(AutomationTest, HelloNamesTheProtocolAndEchoesTheId) {
    // The id goes in as a number and must come back as the same number.
    const Json reply = ask({{"id", 7}, {"cmd", "hello"}});
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    EXPECT_EQ(reply["id"], 7);
    EXPECT_EQ(reply["result"]["protocol"], eng::AutomationServer::kProtocolVersion);
    EXPECT_EQ(reply["result"]["game"], "Quillhaven");
    EXPECT_EQ(reply["result"]["mode"], "headless");
}

TEST_F(AutomationTest, DumpGivesPathsAndWorldBounds) {
    const Json reply = ask({{"cmd", "dump"}, {"path", kButton}});
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    // The bounds checked below are x, y, width and height. The position follows from the centre:
    // 320 - 240 / 2 = 200 and 420 - 90 / 2 = 375.
    const Json& node = reply["result"]["tree"];
    EXPECT_EQ(node["path"], kButton);
    EXPECT_EQ(node["type"], "Button");
    // 240 x 90 centred on (320, 420) inside a panel whose left edge is at 0.
    EXPECT_EQ(node["bounds"], Json({200.0, 375.0, 240.0, 90.0}));

    // With no target the dump starts at the running scene. Depth 1 reaches the panel but not the
    // panel's children.
    const Json shallow = ask({{"cmd", "dump"}, {"depth", 1}});
    ASSERT_TRUE(shallow["ok"]);
    ASSERT_EQ(shallow["result"]["tree"]["children"].size(), 1u);
    // The panel does have children, but the depth cuts them off. The key must still be present
    // with an empty list, because reading a missing key from a const Json is not allowed.
    EXPECT_TRUE(shallow["result"]["tree"]["children"][0]["children"].empty());
}

TEST_F(AutomationTest, FindReturnsEveryMatch) {
    struct Case {
        Json query;
        std::vector<std::string> paths;
    };
    // Fields given together narrow the search: type "Text" finds two nodes, and adding the text
    // "Quill" leaves one. A path may leave out its leading part. A search that finds nothing
    // succeeds with an empty list instead of answering "not_found".
    const Case cases[] = {
        {{{"name", "Button_demo"}}, {kButton}},
        {{{"path", "Panel_1/Text_status"}}, {kStatus}},
        {{{"type", "Text"}}, {"DemoScene/Panel_1/Text_title", kStatus}},
        {{{"text", "Waiting"}}, {kStatus}},
        {{{"type", "Text"}, {"text", "Quill"}}, {"DemoScene/Panel_1/Text_title"}},
        {{{"name", "Nobody"}}, {}},
    };
    for (const Case& c : cases) {
        Json request = c.query;
        request["cmd"] = "find";
        const Json reply = ask(request);
        ASSERT_TRUE(reply["ok"]) << reply.dump();
        std::vector<std::string> found;
        for (const Json& match : reply["result"]["matches"]) found.push_back(match["path"]);
        // Comparing whole vectors checks the order of the matches too, so the title must come
        // before the status label.
        EXPECT_EQ(found, c.paths) << c.query.dump();
    }
}

TEST_F(AutomationTest, TapThenWaitStepsTheClockUntilTheTextChanges) {
    // Taken before the tap, to tell frames spent by the tap from those spent by the wait.
    const std::uint64_t before = eng::Director::getInstance()->getTotalFrames();
    ASSERT_TRUE(ask({{"cmd", "tap"}, {"name", "Button_demo"}})["ok"]);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), before) << "a tap alone moves no clock";

    // The tap has only started the half-second delay, so the label still has its old text here.
    // The budget of 120 frames is four times what the delay needs.
    const Json reply =
        ask({{"cmd", "wait"}, {"for", "text"}, {"path", kStatus}, {"text", "Touched 1"}, {"frames", 120}});
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    EXPECT_EQ(reply["result"]["frames"], 30);  // 0.5 s at 1/60 s
    // The wait stepped the clock itself and must leave it held when it succeeds.
    EXPECT_TRUE(server.isClockHeld());
}

TEST_F(AutomationTest, WaitGivesUpAtItsFrameBudget) {
    // Nothing was tapped, so the label does not change and the wait has to run to the end of its
    // budget.
    const Json reply =
        ask({{"cmd", "wait"}, {"for", "text"}, {"path", kStatus}, {"text", "never"}, {"frames", 10}});
    EXPECT_FALSE(reply["ok"]);
    EXPECT_EQ(reply["error"]["code"], "timeout");
    // Exactly the budget is spent, with no extra frame before the timeout is reported.
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 10u);
}

TEST_F(AutomationTest, LongPressHoldsForItsSecondsAndDragMoves) {
    const Json press = ask({{"cmd", "longpress"}, {"path", kButton}, {"seconds", 0.25}});
    ASSERT_TRUE(press["ok"]) << press.dump();
    // 0.25 s at 1/60 s a frame is 15 frames. Unlike a tap, a long press moves the clock itself.
    EXPECT_EQ(press["result"]["frame"], 15);
    // The release at the end of the hold still counts as a press of the button.
    EXPECT_EQ(taps, 1);

    // Released far outside the button: no action.
    const Json drag = ask({{"cmd", "drag"}, {"path", kButton}, {"delta", {0, -400}}, {"steps", 4}});
    // The button spans 375 to 465 in height. Moved by -400, that range becomes -25 to 65, so the
    // release lies outside it wherever on the button the drag began.
    ASSERT_TRUE(drag["ok"]) << drag.dump();
    // Still the one press from the long press above; the drag added none.
    EXPECT_EQ(taps, 1);
}

TEST_F(AutomationTest, ATapOnACoveredNodeMissesAndPressesNothing) {
    // A full-screen button on top of everything takes the touch.
    auto cover = eng::Button::create();
    cover->setContentSize({640, 1136});
    // With the anchor at its corner the cover extends from the scene's origin. A centred anchor
    // would leave part of the screen uncovered.
    cover->setAnchorPoint({0, 0});
    cover->setName("Cover");
    int coverTaps = 0;
    cover->addTouchEventListener([&](eng::Node*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::ENDED) ++coverTaps;
    });
    // The order of 10 puts the cover above the panel. The move hands the button over to the scene,
    // so `cover` must not be used after this line.
    eng::Director::getInstance()->getRunningScene()->addChild(std::move(cover), 10);

    const Json reply = ask({{"cmd", "tap"}, {"path", kButton}});
    EXPECT_FALSE(reply["ok"]);
    EXPECT_EQ(reply["error"]["code"], "missed");
    // The message names the node that would have taken the touch, so that the client can see what
    // is in the way.
    EXPECT_NE(reply["error"]["message"].get<std::string>().find("Cover"), std::string::npos);
    EXPECT_EQ(taps, 0);
    // The cover was not pressed either: a tap that would miss its target is refused, not delivered
    // to whatever lies on top.
    EXPECT_EQ(coverTaps, 0);
}

TEST_F(AutomationTest, ANameMeansTheShownNodeBeforeAHiddenOneDrawnEarlier) {
    // A hidden dialog's button of the same name comes first in draw order.
    auto hidden = eng::Button::create();
    hidden->setName("Button_demo");
    hidden->setVisible(false);
    // The order of -1 places the hidden button before the panel, so a search that simply took the
    // first match would pick it.
    eng::Director::getInstance()->getRunningScene()->addChild(std::move(hidden), -1);
    const Json reply = ask({{"cmd", "tap"}, {"name", "Button_demo"}});
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    // The listener belongs to the demo's button, so a count of 1 proves which of the two nodes was
    // pressed.
    EXPECT_EQ(taps, 1);
}

TEST_F(AutomationTest, EveryFaultyRequestGetsAnErrorAndChangesNothing) {
    struct Case {
        std::string text;
        std::string code;
    };
    // The rows are raw text paired with the expected code. They run from text that does not parse,
    // through a wrong shape or command, to fields that are missing, of the wrong type or out of
    // range. 99999999999, for instance, is a valid JSON number but lies beyond 2147483647, the
    // largest 32-bit int.
    const Case cases[] = {
        {"{not json", "parse_error"},
        {"", "parse_error"},
        {"[1,2]", "bad_request"},
        {"{\"id\":1}", "bad_request"},
        {"{\"cmd\":42}", "bad_request"},
        {"{\"cmd\":\"fly\"}", "unknown_command"},
        {"{\"cmd\":\"tap\"}", "bad_request"},
        {"{\"cmd\":\"tap\",\"path\":\"DemoScene/Nope\"}", "not_found"},
        {"{\"cmd\":\"tap\",\"path\":7}", "bad_request"},
        {"{\"cmd\":\"tap\",\"point\":[1]}", "bad_request"},
        {"{\"cmd\":\"dump\",\"name\":\"Nope\"}", "not_found"},
        {"{\"cmd\":\"find\"}", "bad_request"},
        {"{\"cmd\":\"step\",\"frames\":-1}", "bad_request"},
        {"{\"cmd\":\"step\",\"frames\":\"ten\"}", "bad_request"},
        {"{\"cmd\":\"step\",\"delta\":5}", "bad_request"},
        {"{\"cmd\":\"timescale\",\"scale\":-2}", "bad_request"},
        {"{\"cmd\":\"wait\",\"for\":\"magic\",\"path\":\"DemoScene\"}", "bad_request"},
        {"{\"cmd\":\"wait\",\"for\":\"text\",\"path\":\"DemoScene\"}", "bad_request"},
        {"{\"cmd\":\"drag\",\"path\":\"DemoScene/Panel_1/Button_demo\"}", "bad_request"},
        {"{\"cmd\":\"settings.get\"}", "bad_request"},
        {"{\"cmd\":\"settings.set\",\"key\":\"gold\",\"type\":\"int\",\"value\":\"lots\"}", "bad_request"},
        {"{\"cmd\":\"settings.set\",\"key\":\"gold\",\"type\":\"int\",\"value\":99999999999}", "bad_request"},
        {"{\"cmd\":\"settings.get\",\"key\":\"gold\",\"type\":\"float128\"}", "bad_request"},
        {"{\"cmd\":\"touch\",\"phase\":\"squeeze\",\"point\":[1,1]}", "bad_request"},
    };
    // One server takes the whole list, so a fault in one request must not spoil the answer to the
    // next.
    for (const Case& c : cases) {
        const Json reply = askText(c.text);
        EXPECT_FALSE(reply["ok"]) << c.text;
        EXPECT_EQ(reply["error"]["code"], c.code) << c.text << " -> " << reply.dump();
        EXPECT_FALSE(reply["error"]["message"].get<std::string>().empty()) << c.text;
    }
    // Checked once after the loop: if a single row had stepped the clock or pressed the button,
    // these totals would show it.
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_EQ(taps, 0);
    // Spaces alone would be a parse error, so the "too_large" code shows that the size is checked
    // before the text is parsed.
    EXPECT_EQ(askText(std::string(eng::AutomationServer::kMaxMessageBytes + 1, ' '))["error"]["code"],
              "too_large");
}

TEST_F(AutomationTest, GameRequestsAreAddedButCannotReplaceBuiltIns) {
    // "step" is built in, so the registration is refused and setHandler returns false.
    EXPECT_FALSE(server.setHandler("step", [](const Json&, Json&, eng::AutomationError&) { return true; }));
    // A handler that returns true has its result sent under "result" in the reply.
    EXPECT_TRUE(server.setHandler("roster", [](const Json&, Json& result, eng::AutomationError&) {
        result["units"] = Json::array({1, 2});
        return true;
    }));
    // A handler that returns false makes the reply an error, with the code and message it filled
    // in.
    EXPECT_TRUE(server.setHandler("replay", [](const Json&, Json&, eng::AutomationError& error) {
        error = {"bad_request", "no such replay"};
        return false;
    }));
    EXPECT_EQ(ask({{"cmd", "roster"}})["result"]["units"], Json::array({1, 2}));
    EXPECT_EQ(ask({{"cmd", "replay"}})["error"]["code"], "bad_request");
    const Json hello = ask({{"cmd", "hello"}});
    const auto& commands = hello["result"]["commands"];
    // The command list in the hello reply includes handlers added at run time, so a client can
    // discover them.
    EXPECT_NE(std::find(commands.begin(), commands.end(), "roster"), commands.end());
}

TEST_F(AutomationTest, SettingsAreReadAndWrittenByType) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("qh-automation-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    ASSERT_TRUE(store.open(folder + "/settings.db"));
    // The value goes in through the protocol and is read back from the store below, so the two
    // must agree on key and type.
    ASSERT_TRUE(ask({{"cmd", "settings.set"}, {"key", "gold"}, {"type", "int"}, {"value", 1500}})["ok"]);
    // Without a "type" the value is stored as a string. The percent signs must come back
    // unchanged, which would fail if the value were ever used as a format string.
    ASSERT_TRUE(ask({{"cmd", "settings.set"}, {"key", "username"}, {"value", "%s%n"}})["ok"]);
    EXPECT_EQ(store.getIntegerForKey("gold"), 1500);
    EXPECT_EQ(ask({{"cmd", "settings.get"}, {"key", "username"}})["result"]["value"], "%s%n");
    // A missing key is not an error. The reply says so in "present" and gives 0 as the value for
    // an int.
    const Json missing = ask({{"cmd", "settings.get"}, {"key", "nothing"}, {"type", "int"}});
    EXPECT_EQ(missing["result"]["present"], false);
    EXPECT_EQ(missing["result"]["value"], 0);
    // The store is a process-wide singleton, so it is closed before its folder is deleted and does
    // not stay open for later tests.
    store.close();
    std::filesystem::remove_all(folder);
}

TEST(LineSplitterTest, LinesComeOutInOrderWithOverSizeReportsInPlace) {
    eng::LineSplitter lines(8);
    // "abc" arrives in two feeds, so the splitter has to keep an unfinished line between calls.
    // The carriage return before the newline is dropped.
    lines.feed("ab", 2);
    lines.feed("c\r\n0123456789", 13);  // the second line is over the limit before its end arrives
    // "tail" still belongs to the over-size line and is discarded with it up to the newline.
    // Reading resumes with "ok".
    lines.feed("tail\nok\n", 8);
    std::string line;
    ASSERT_EQ(lines.next(line), eng::LineSplitter::Item::LINE);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(lines.next(line), eng::LineSplitter::Item::OVERSIZE);
    ASSERT_EQ(lines.next(line), eng::LineSplitter::Item::LINE);
    EXPECT_EQ(line, "ok");
    EXPECT_EQ(lines.next(line), eng::LineSplitter::Item::NONE);
}

// ---- channels ------------------------------------------------------------------

void sendText(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send() may accept just part of the text, so the loop continues from `sent`. MSG_NOSIGNAL
        // turns a closed peer into an error return, where a SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Pumps the channel until `fd` has a whole reply line (or 200 pumps pass).
std::string replyOn(eng::TcpAutomationChannel& channel, eng::AutomationServer& server, int fd) {
    std::string received;
    for (int i = 0; i < 200 && received.find('\n') == std::string::npos; ++i) {
        // Client and channel share this thread, so the channel gets its turn here and the read
        // below must not block.
        channel.pump(server, 20);
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) received.append(chunk, static_cast<std::size_t>(n));
    }
    // Anything after the first newline is dropped, so callers send one request at a time. If the
    // pumps run out, the partial text or an empty string is returned, and parsing that makes the
    // test fail.
    return received.substr(0, received.find('\n'));
}

TEST_F(AutomationTest, TcpServesClientsOneAfterTheOtherAndSurvivesBrokenOnes) {
    eng::TcpAutomationChannel channel;
    // Port 0 lets the system choose a free port, which getPort() then reports.
    ASSERT_TRUE(channel.listen(0)) << channel.getError();
    ASSERT_NE(channel.getPort(), 0);

    // A client that leaves in the middle of a message changes nothing.
    int first = eng::test::connectToLoopback(channel.getPort());
    ASSERT_GE(first, 0);
    // The message stops before its closing quote, brace and newline, so the channel holds an
    // incomplete line.
    sendText(first, "{\"cmd\":\"tap\",\"path\":\"" + std::string(kButton));
    // These pumps let the channel take in the fragment before the client disconnects.
    for (int i = 0; i < 5; ++i) channel.pump(server, 10);
    ::close(first);
    // The channel notices the disconnect during a pump, so a few are allowed before the next
    // client connects.
    for (int i = 0; i < 5 && channel.hasClient(); ++i) channel.pump(server, 10);
    EXPECT_EQ(taps, 0);

    // The next client is served from a clean slate, over-size line included.
    const int second = eng::test::connectToLoopback(channel.getPort());
    ASSERT_GE(second, 0);
    sendText(second, "{\"id\":1,\"cmd\":\"hello\"}\n");
    // The reply parses with the right id, so the first client's fragment was not joined to this
    // request.
    EXPECT_EQ(Json::parse(replyOn(channel, server, second))["id"], 1);
    // sendText() has to finish before replyOn() starts pumping, so the whole line must fit in the
    // socket buffers.
    sendText(second, std::string(eng::AutomationServer::kMaxMessageBytes + 10, 'x') + "\n");
    EXPECT_EQ(Json::parse(replyOn(channel, server, second))["error"]["code"], "too_large");
    // The same connection goes on working after the over-size line; only that line was lost.
    sendText(second, "{\"id\":2,\"cmd\":\"tap\",\"name\":\"Button_demo\"}\n");
    EXPECT_TRUE(Json::parse(replyOn(channel, server, second))["ok"]);
    EXPECT_EQ(taps, 1);
    ::close(second);
}

TEST_F(AutomationTest, StdioAnswersEachLineAndEndsWithItsInput) {
    int toServer[2], fromServer[2];
    ASSERT_EQ(::pipe(toServer), 0);
    ASSERT_EQ(::pipe(fromServer), 0);
    // The channel reads from the read end of one pipe and writes to the write end of the other.
    // The test keeps the opposite ends.
    eng::StdioAutomationChannel channel(toServer[0], fromServer[1]);
    const std::string requests = "{\"id\":\"a\",\"cmd\":\"step\",\"frames\":3}\nnonsense\n";
    ASSERT_EQ(::write(toServer[1], requests.data(), requests.size()), static_cast<ssize_t>(requests.size()));
    ::close(toServer[1]);
    // Both lines and the end of input are already waiting, yet this pump still returns true. The
    // end is reported by the next one.
    EXPECT_TRUE(channel.pump(server, 100));
    EXPECT_FALSE(channel.pump(server, 100));  // end of input
    ::close(fromServer[1]);
    std::string out;
    char chunk[4096];
    // The loop stops when read() returns 0, which requires the write end to be closed first, as is
    // done just above. Otherwise it would wait for more output.
    for (ssize_t n; (n = ::read(fromServer[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    ::close(toServer[0]);
    ::close(fromServer[0]);
    const std::size_t split = out.find('\n');
    ASSERT_NE(split, std::string::npos) << out;
    EXPECT_EQ(Json::parse(out.substr(0, split))["result"]["frame"], 3);
    // The second reply lies between the two newlines. The length is the second newline's position
    // minus split + 1, which leaves out both of them.
    EXPECT_EQ(Json::parse(out.substr(split + 1, out.find('\n', split + 1) - split - 1))["error"]["code"],
              "parse_error");
}

}  // namespace
