// Fuzz target: the automation protocol, as the game serves it (the built-in
// requests and the game's own, over the demo layout). The first byte picks
// how the input is read:
// - even: the rest is the byte stream a client sends, cut into lines as the
//   channels cut it (over-size lines included);
// - odd: a recipe of requests built from the game's own command table: a
//   command, then fields of that command (or any other field name), each
//   with a value of any JSON type, nested arrays and objects, nesting far
//   past the limit, strings long enough to pass the message limit.
// Every line must get exactly one reply: a JSON object on one line, with
// "ok" and, on failure, an error code of the protocol; a built field of the
// wrong type must be refused as a bad request naming it.
// Paths are never taken from the input: "record" and "replay" are served by
// stand-ins with the same fields (the replay reader has its own target), and
// the clock only counts frames.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/AutomationRequests.h"
#include "engine/automation/AutomationChannel.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/LayoutLoader.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Json = eng::AutomationServer::Json;

eng::AutomationServer& Server() {
    static eng::AutomationServer* server = [] {
        eng::SettingsStore::getInstance().open(":memory:");  // never the player's store
        eng::FileUtils::getInstance().addSearchPath(std::string(QH_SOURCE_DIR) + "/res");
        eng::LayoutResult layout = eng::LayoutLoader::load("DemoScene.csb");
        auto scene = eng::Scene::create();
        if (layout.root) scene->addChild(std::move(layout.root));
        eng::Director::getInstance()->runWithScene(std::move(scene));
        auto* made = new eng::AutomationServer("Quillhaven", "headless");
        made->setFrameStepper([](int, float) {});
        RegisterAutomationRequests(*made);
        for (const auto& [name, fields] : made->commandTable()) {
            if (name != "record" && name != "replay") continue;
            made->setHandler(name, fields, [](const Json&, Json& result, eng::AutomationError&) {
                result["stand-in"] = true;
                return true;
            });
        }
        return made;
    }();
    return *server;
}

const std::set<std::string>& ErrorCodes() {
    static const std::set<std::string> codes = {"parse_error", "bad_request", "too_large", "unknown_command",
                                                "no_scene",    "not_found",   "missed",    "timeout",
                                                "unsupported", "io_error"};
    return codes;
}

void CheckReply(const std::string& reply) {
    if (reply.find('\n') != std::string::npos) fuzz::Finding("a reply spans lines");
    const Json parsed = Json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) fuzz::Finding("a reply is not a JSON object");
    const auto ok = parsed.find("ok");
    if (ok == parsed.end() || !ok->is_boolean() || !parsed.contains("id"))
        fuzz::Finding("a reply lacks id or ok");
    if (ok->get<bool>()) return;
    const auto error = parsed.find("error");
    if (error == parsed.end() || !error->is_object() || !error->contains("code") ||
        !(*error)["code"].is_string() || ErrorCodes().count((*error)["code"].get<std::string>()) == 0) {
        fuzz::Finding("an error reply lacks a known code");
    }
}

// Values a client might put anywhere; node names and paths of the demo layout among them.
const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {"",
                                                   "Button_demo",
                                                   "DemoScene/Panel_1/Button_demo",
                                                   "DemoScene/Panel_1/Text_status",
                                                   "Panel_1",
                                                   "Text",
                                                   "Button",
                                                   "exists",
                                                   "visible",
                                                   "text",
                                                   "began",
                                                   "moved",
                                                   "ended",
                                                   "canceled",
                                                   "int",
                                                   "double",
                                                   "bool",
                                                   "string",
                                                   "usergold",
                                                   "%s%n",
                                                   "\xff\xfe",
                                                   "\\u0000",
                                                   "DemoScene/",
                                                   "/",
                                                   "Touched 1"};
    return words;
}

std::string Quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Value(fuzz::ByteReader& in, int depth);

std::string Container(fuzz::ByteReader& in, int depth, bool object) {
    std::string text(1, object ? '{' : '[');
    const std::size_t count = in.pick(4);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        if (object) text += Quoted(Words()[in.pick(Words().size())]) + ":";
        text += Value(in, depth + 1);
    }
    return text + (object ? '}' : ']');
}

std::string Value(fuzz::ByteReader& in, int depth) {
    static const char* const kNumbers[] = {"0",
                                           "1",
                                           "-1",
                                           "2",
                                           "59",
                                           "600",
                                           "601",
                                           "1001",
                                           "10000",
                                           "1000001",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483649",
                                           "9223372036854775807",
                                           "18446744073709551616",
                                           "0.5",
                                           "-0.0",
                                           "1e9",
                                           "1e10",
                                           "1e308",
                                           "-1e308",
                                           "1e-320",
                                           "3.4e38"};
    switch (in.pick(depth > 6 ? 6 : 10)) {
        case 0:
            return "null";
        case 1:
            return in.byte() % 2 ? "true" : "false";
        case 2:
            return kNumbers[in.pick(std::size(kNumbers))];
        case 3:
        case 4:
            return Quoted(Words()[in.pick(Words().size())]);
        case 5: {  // long text: up to past the message limit
            const std::size_t length = static_cast<std::size_t>(in.word()) * (in.byte() % 2 ? 17 : 1);
            return "\"" + std::string(length, static_cast<char>('a' + in.pick(26))) + "\"";
        }
        case 6:
            return Container(in, depth, false);
        case 7:
            return Container(in, depth, true);
        case 8: {  // nesting around the limit, or far past it
            const std::size_t levels = in.byte() % 2 ? 60 + in.pick(8) : in.word();
            const bool objects = in.byte() % 2;
            std::string text;
            for (std::size_t i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
            text += "1";
            for (std::size_t i = 0; i < levels; ++i) text += objects ? "}" : "]";
            return text;
        }
        default:
            return "[" + std::string(kNumbers[in.pick(std::size(kNumbers))]) + "," +
                   kNumbers[in.pick(std::size(kNumbers))] + "]";
    }
}

// Whether a value this target wrote (so its first character tells its JSON
// type) is of `type`; null fits every field, being left to the request.
bool Fits(const std::string& value, eng::FieldType type) {
    const char first = value.empty() ? 'n' : value[0];
    const bool integer = value.find_first_of(".eE") == std::string::npos;
    switch (type) {
        case eng::FieldType::STRING:
            return first == '"' || first == 'n';
        case eng::FieldType::INTEGER:
            return ((first == '-' || (first >= '0' && first <= '9')) && integer) || first == 'n';
        case eng::FieldType::NUMBER:
            return first == '-' || (first >= '0' && first <= '9') || first == 'n';
        case eng::FieldType::BOOLEAN:
            return first == 't' || first == 'f' || first == 'n';
        case eng::FieldType::ARRAY:
            return first == '[' || first == 'n';
        case eng::FieldType::ANY:
            return true;
    }
    return true;
}

// One request from the recipe; `wrongFields` gets the declared fields given
// a value of another type (the reply must then be a bad request naming one).
std::string BuiltRequest(fuzz::ByteReader& in, std::vector<std::string>& wrongFields) {
    const auto table = Server().commandTable();
    std::vector<std::string> allFields;
    for (const auto& [name, fields] : table) {
        for (const eng::RequestField& field : fields) allFields.push_back(field.name);
    }
    const bool unknown = in.pick(16) == 0;
    const auto& [command, fields] = table[in.pick(table.size())];
    std::string text = "{\"cmd\":" + Quoted(unknown ? command + "?" : command);
    if (in.pick(4) == 0) text += ",\"id\":" + Value(in, 0);
    const std::size_t count = in.pick(5);
    std::set<std::string> used;
    for (std::size_t i = 0; i < count; ++i) {
        const bool own = !fields.empty() && in.pick(4) != 0;
        const eng::RequestField* field = own ? &fields[in.pick(fields.size())] : nullptr;
        const std::string name = field ? field->name : allFields[in.pick(allFields.size())];
        if (!used.insert(name).second) continue;  // a repeated key is the parser's choice, not a fault
        const std::string value = Value(in, 1);
        text += "," + Quoted(name) + ":" + value;
        const auto declared = std::find_if(fields.begin(), fields.end(),
                                           [&name](const eng::RequestField& f) { return f.name == name; });
        if (declared != fields.end() && !unknown && !Fits(value, declared->type)) wrongFields.push_back(name);
    }
    return text + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::AutomationServer& server = Server();
    fuzz::ByteReader in(data, size);
    const bool recipe = in.byte() % 2 == 1;
    if (!recipe) {
        eng::LineSplitter lines(eng::AutomationServer::kMaxMessageBytes);
        const std::string stream = in.rest();
        lines.feed(stream.data(), stream.size());
        std::string line;
        for (eng::LineSplitter::Item item; (item = lines.next(line)) != eng::LineSplitter::Item::NONE;) {
            CheckReply(item == eng::LineSplitter::Item::OVERSIZE ? server.oversizeReply()
                                                                 : server.handle(line));
        }
        return 0;
    }
    const std::size_t requests = 1 + in.pick(4);
    for (std::size_t i = 0; i < requests && (i == 0 || !in.done()); ++i) {
        std::vector<std::string> wrongFields;
        const std::string request = BuiltRequest(in, wrongFields);
        if (request.size() > eng::AutomationServer::kMaxMessageBytes) {
            CheckReply(server.oversizeReply());
            continue;
        }
        const std::string reply = server.handle(request);
        CheckReply(reply);
        if (!wrongFields.empty()) {
            const Json parsed = Json::parse(reply);
            if (parsed["ok"].get<bool>() || parsed["error"]["code"] != "bad_request") {
                fuzz::Finding("a field of the wrong type was not refused");
            }
            const std::string message = parsed["error"].value("message", "");
            const bool named =
                std::any_of(wrongFields.begin(), wrongFields.end(), [&message](const std::string& name) {
                    return message.find("\"" + name + "\"") != std::string::npos;
                });
            if (!named && message.find("nests") == std::string::npos) {
                fuzz::Finding("a field of the wrong type was refused without its name");
            }
        }
    }
    return 0;
}
