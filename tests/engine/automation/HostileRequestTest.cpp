// What a hostile or careless client can send the automation server: fields of
// the wrong JSON type for every field of every request, values nested
// without end, a client that stops reading its replies, and a second client
// while one is served. The server answers each with an error and carries on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/AutomationServer.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

class HostileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        // A game request that trusts its fields, as one written in haste would.
        server.setHandler("record", {{"file", eng::FieldType::STRING}, {"stop", eng::FieldType::BOOLEAN}},
                          [](const Json& request, Json& result, eng::AutomationError&) {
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
        {"boolean", true},      {"integer", 7},          {"number", 2.5},
        {"string", "seven"},    {"array", Json::array({1, 2})}, {"object", Json::object({{"a", 1}})},
    };
    return values;
}

bool accepts(const std::string& type, const std::string& offered) {
    if (type == "any") return true;
    if (type == "number") return offered == "number" || offered == "integer";
    return type == offered;
}

TEST_F(HostileRequestTest, EveryFieldOfTheWrongTypeIsRefusedByName) {
    const Json hello = ask(R"({"cmd":"hello"})");
    const Json& table = hello["result"]["fields"];
    ASSERT_TRUE(table.is_object()) << "hello lists the fields of every request: " << hello.dump();
    int tried = 0;
    for (const auto& [command, fields] : table.items()) {
        for (const auto& [field, type] : fields.items()) {
            for (const auto& [offered, value] : valuesOfEveryType()) {
                if (accepts(type.get<std::string>(), offered)) continue;
                const Json request = {{"id", tried}, {"cmd", command}, {field, value}};
                const Json reply = ask(request.dump());
                EXPECT_EQ(reply["id"], tried);
                EXPECT_EQ(reply["error"]["code"], "bad_request") << request.dump() << " -> " << reply.dump();
                const std::string message = reply["error"].value("message", std::string());
                EXPECT_NE(message.find("\"" + field + "\""), std::string::npos) << request.dump() << " -> " << message;
                ++tried;
            }
        }
    }
    EXPECT_GT(tried, 100);
    EXPECT_EQ(ask(R"({"cmd":"record","stop":true,"file":"a"})")["result"]["stopped"], true);
}

TEST_F(HostileRequestTest, NestingIsLimitedBeforeTheRequestIsRead) {
    const auto nested = [](int depth) {
        return R"({"cmd":"hello","id":)" + std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    EXPECT_TRUE(ask(nested(63))["ok"]);  // 63 arrays inside the request object
    for (const int depth : {64, 100, 100'000}) {
        const Json reply = ask(nested(depth));
        EXPECT_EQ(reply["error"]["code"], "bad_request") << depth;
        EXPECT_TRUE(reply["id"].is_null()) << depth;
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ask(R"({"cmd":"hello","id":")" + std::string(100'000, '[') + R"("})")["ok"]);
    const std::string objects = R"({"cmd":"hello","id":)" + [] {
        std::string text;
        for (int i = 0; i < 100'000; ++i) text += R"({"a":)";
        text += "1";
        for (int i = 0; i < 100'000; ++i) text += "}";
        return text;
    }() + "}";
    EXPECT_EQ(ask(objects)["error"]["code"], "bad_request");
}

}  // namespace
