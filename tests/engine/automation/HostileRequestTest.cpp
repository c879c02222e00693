// What a hostile or careless client can send the automation server: fields of
// the wrong JSON type for every field of every request, values nested
// without end, a client that stops reading its replies, and a second client
// while one is served. The server answers each with an error and carries on.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/automation/AutomationChannel.h"
#include "engine/automation/AutomationServer.h"
#include "tests/engine/automation/LoopbackClient.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// Fixture with a server and no scene, since these tests are about how requests are checked and
// carried, not what they do to nodes. The added "record" command declares its field types, so it
// is tested alongside the built-in ones.
class HostileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        // A game request that trusts its fields, as one written in haste would.
        server.setHandler("record", {{"file", eng::FieldType::STRING}, {"stop", eng::FieldType::BOOLEAN}},
                          [](const Json& request, Json& result, eng::AutomationError&) {
                              // value() throws if the field is present with another type. The
                              // handler therefore relies on the server checking the declared types
                              // before calling it.
                              result["stopped"] = request.value("stop", false);
                              result["file"] = request.value("file", std::string());
                              return true;
                          });
    }
    void TearDown() override { eng::test::resetEngine(); }

    Json ask(const std::string& text) { return Json::parse(server.handle(text)); }

    eng::AutomationServer server{"Quillhaven", "headless"};
};

// One value of each JSON type; every field is offered all those it must refuse.
const std::vector<std::pair<std::string, Json>>& valuesOfEveryType() {
    static const std::vector<std::pair<std::string, Json>> values = {
        {"boolean", true},
        {"integer", 7},
        {"number", 2.5},
        {"string", "seven"},
        {"array", Json::array({1, 2})},
        {"object", Json::object({{"a", 1}})},
    };
    return values;
}

// Tells whether a field declared as `type` may take a value of the `offered` type. A "number"
// field also takes 7, but an "integer" field does not take 2.5, and "any" takes everything.
bool accepts(const std::string& type, const std::string& offered) {
    if (type == "any") return true;
    if (type == "number") return offered == "number" || offered == "integer";
    return type == offered;
}

TEST_F(HostileRequestTest, EveryFieldOfTheWrongTypeIsRefusedByName) {
    // The table of fields comes from the server itself, so a newly registered command is covered
    // here without changing the test.
    const Json hello = ask(R"({"cmd":"hello"})");
    const Json& table = hello["result"]["fields"];
    ASSERT_TRUE(table.is_object()) << "hello lists the fields of every request: " << hello.dump();
    int tried = 0;
    for (const auto& [command, fields] : table.items()) {
        for (const auto& [field, type] : fields.items()) {
            for (const auto& [offered, value] : valuesOfEveryType()) {
                if (accepts(type.get<std::string>(), offered)) continue;
                // The other fields of the command are left out, so the server must complain about
                // the wrong type and not about something missing.
                const Json request = {{"id", tried}, {"cmd", command}, {field, value}};
                const Json reply = ask(request.dump());
                EXPECT_EQ(reply["id"], tried);
                EXPECT_EQ(reply["error"]["code"], "bad_request") << request.dump() << " -> " << reply.dump();
                const std::string message = reply["error"].value("message", std::string());
                // The quotes are part of the search, so that a short name such as "for" is not
                // found inside a longer word.
                EXPECT_NE(message.find("\"" + field + "\""), std::string::npos)
                    << request.dump() << " -> " << message;
                ++tried;
            }
        }
    }
    // Guards against an empty or shortened table, with which the loops would pass without testing
    // much.
    EXPECT_GT(tried, 100);
    // After all the refusals, the same command still works with fields of the right types.
    EXPECT_EQ(ask(R"({"cmd":"record","stop":true,"file":"a"})")["result"]["stopped"], true);
}

TEST_F(HostileRequestTest, NestingIsLimitedBeforeTheRequestIsRead) {
    const auto nested = [](int depth) {
        return R"({"cmd":"hello","id":)" + std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    EXPECT_TRUE(ask(nested(63))["ok"]);  // 63 arrays inside the request object
    // The request object is itself a level: 63 arrays make 64 levels and pass, while 64 arrays
    // make 65 and are the first to be refused.
    for (const int depth : {64, 100, 100'000}) {
        const Json reply = ask(nested(depth));
        EXPECT_EQ(reply["error"]["code"], "bad_request") << depth;
        // The id is null because the request is turned away before its fields are read.
        EXPECT_TRUE(reply["id"].is_null()) << depth;
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ask(R"({"cmd":"hello","id":")" + std::string(100'000, '[') + R"("})")["ok"]);
    // Builds the same depth from objects, as in {"a":{"a":1}}, to show that braces count towards
    // the limit as well as square brackets.
    const std::string objects = R"({"cmd":"hello","id":)" + [] {
        std::string text;
        for (int i = 0; i < 100'000; ++i) text += R"({"a":)";
        text += "1";
        for (int i = 0; i < 100'000; ++i) text += "}";
        return text;
    }() + "}";
    EXPECT_EQ(ask(objects)["error"]["code"], "bad_request");
}

// ---- TCP ------------------------------------------------------------------------

std::uint16_t localPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // The port is stored in network byte order and must be converted before it is compared with
    // text.
    return ntohs(address.sin_port);
}

// Pumps the channel until `fd` has `count` whole lines (or the pumps run out);
// `beforePump` runs before each pump.
std::vector<std::string> linesOn(eng::TcpAutomationChannel& channel, eng::AutomationServer& server, int fd,
                                 std::size_t count, int pumps = 400,
                                 const std::function<void()>& beforePump = {}) {
    std::string received;
    std::vector<std::string> lines;
    for (int i = 0; i < pumps && lines.size() < count; ++i) {
        if (beforePump) beforePump();
        channel.pump(server, 5);
        char chunk[64 * 1024];
        // Takes everything that has arrived before the next pump, so the channel regains room to
        // write.
        for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT)) > 0;) {
            received.append(chunk, static_cast<std::size_t>(n));
        }
        // Cuts off each whole line and keeps an unfinished one in `received` for the next round.
        for (std::size_t end; (end = received.find('\n')) != std::string::npos;) {
            lines.push_back(received.substr(0, end));
            received.erase(0, end + 1);
        }
    }
    // This may hold more than `count` lines if several arrived together, or fewer if the pumps ran
    // out. An unfinished line is lost with `received`.
    return lines;
}

void sendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // The line must go out in a single send. A failed ASSERT leaves just this function, so the
    // calling test carries on.
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

TEST_F(HostileRequestTest, AClientThatStopsReadingGetsEveryReplyOnceItReadsAgain) {
    eng::TcpAutomationChannel channel;
    ASSERT_TRUE(channel.listen(0)) << channel.getError();
    const int client = eng::test::connectToLoopback(channel.getPort());
    ASSERT_GE(client, 0);
    // Far more replies than the socket buffers and the reply queue hold.
    constexpr int kRequests = 12'000;
    std::string requests;
    for (int i = 0; i < kRequests; ++i) requests += R"({"cmd":"hello","id":)" + std::to_string(i) + "}\n";
    std::size_t sent = 0;
    // Sends what the socket takes right now and advances `sent`. It must not block, because the
    // channel that empties the socket is pumped on this same thread.
    const auto sendMore = [&] {
        const ssize_t n =
            ::send(client, requests.data() + sent, requests.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) sent += static_cast<std::size_t>(n);
        return n > 0;
    };
    // Sends until the game stops taking requests, reading nothing meanwhile.
    for (int idle = 0; idle < 100 && sent < requests.size();) {
        // Progress resets the count, so the loop ends after 100 failed sends in a row or once
        // everything is sent.
        idle = sendMore() ? 0 : idle + 1;
        channel.pump(server, 1);
    }
    // A client that has stopped reading is kept, not dropped.
    EXPECT_TRUE(channel.hasClient());

    // It reads again, and sends the rest meanwhile.
    const std::vector<std::string> replies = linesOn(channel, server, client, kRequests, 100'000, [&] {
        // The remaining requests have to go out while replies are being read, or the expected
        // number of lines would not be reached.
        if (sent < requests.size()) sendMore();
    });
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(kRequests));
    for (int i = 0; i < kRequests; ++i) {
        // The ids run from 0 upwards in sending order, so a lost, repeated or reordered reply
        // shows up at its position.
        ASSERT_EQ(Json::parse(replies[static_cast<std::size_t>(i)])["id"], i);
    }
    ::close(client);
}

TEST_F(HostileRequestTest, ASecondClientIsToldAtOnceWhoIsBeingServed) {
    eng::TcpAutomationChannel channel;
    ASSERT_TRUE(channel.listen(0)) << channel.getError();
    const int first = eng::test::connectToLoopback(channel.getPort());
    ASSERT_GE(first, 0);
    sendLine(first, R"({"id":1,"cmd":"hello"})");
    // Waiting for this reply makes sure the first client holds the channel before the second one
    // connects.
    ASSERT_EQ(linesOn(channel, server, first, 1).size(), 1u);

    // The first one idles; the second is answered without waiting for it.
    const int second = eng::test::connectToLoopback(channel.getPort());
    ASSERT_GE(second, 0);
    sendLine(second, R"({"id":2,"cmd":"hello"})");
    const std::vector<std::string> refused = linesOn(channel, server, second, 1, 50);
    ASSERT_EQ(refused.size(), 1u);
    const Json busy = Json::parse(refused[0]);
    EXPECT_EQ(busy["error"]["code"], "busy");
    // The address in the message is the first client's own end of the connection, which
    // localPort() reads from its socket.
    EXPECT_NE(
        busy["error"]["message"].get<std::string>().find("127.0.0.1:" + std::to_string(localPort(first))),
        std::string::npos)
        << busy.dump();
    char byte = 0;
    // recv() returns 0 once the peer has closed, and -1 while there is nothing to read yet, so the
    // loop pumps until the close arrives.
    for (int i = 0; i < 50 && ::recv(second, &byte, 1, MSG_DONTWAIT) != 0; ++i) channel.pump(server, 5);
    EXPECT_EQ(::recv(second, &byte, 1, MSG_DONTWAIT), 0) << "the refused client is closed after its answer";
    ::close(second);

    // Turning the second client away must not disturb the first one's connection.
    sendLine(first, R"({"id":3,"cmd":"hello"})");
    const std::vector<std::string> still = linesOn(channel, server, first, 1);
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(Json::parse(still[0])["id"], 3);

    // Once the first leaves, the next one is served.
    ::close(first);
    // The channel has to notice the disconnect first; a client that connected earlier could still
    // be told that it is busy.
    for (int i = 0; i < 20 && channel.hasClient(); ++i) channel.pump(server, 5);
    const int third = eng::test::connectToLoopback(channel.getPort());
    sendLine(third, R"({"id":4,"cmd":"hello"})");
    const std::vector<std::string> served = linesOn(channel, server, third, 1);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_TRUE(Json::parse(served[0])["ok"]);
    ::close(third);
}

}  // namespace
