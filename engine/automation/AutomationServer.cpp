// AutomationServer: the built-in requests and the reply envelope.
// Depends on: nlohmann-json, engine/ui (HeadlessDriver, NodeInspector, TouchDispatcher),
// engine/services (SettingsStore), engine/core (Director, Scheduler).
#include "engine/automation/AutomationServer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/NodeInspector.h"
#include "engine/ui/TouchDispatcher.h"

namespace eng {

namespace {

using Json = AutomationServer::Json;

// The built-in requests and the fields each takes, in the order "hello" lists them.
const std::vector<std::pair<std::string, RequestFields>>& builtIns() {
    using T = FieldType;
    // One table serves three purposes: it reserves names against setHandler, gives dispatch the
    // field types to check, and supplies the listing for "hello". A new request needs an entry
    // here and a branch in dispatch; with the branch alone it would be refused as unknown.
    static const std::vector<std::pair<std::string, RequestFields>> table = {
        {"hello", {}},
        {"dump", {{"path", T::STRING}, {"name", T::STRING}, {"depth", T::INTEGER}}},
        {"find", {{"name", T::STRING}, {"path", T::STRING}, {"type", T::STRING}, {"text", T::STRING}}},
        {"tap", {{"path", T::STRING}, {"name", T::STRING}, {"point", T::ARRAY}, {"seconds", T::NUMBER}}},
        {"longpress",
         {{"path", T::STRING}, {"name", T::STRING}, {"point", T::ARRAY}, {"seconds", T::NUMBER}}},
        {"drag",
         {{"path", T::STRING},
          {"name", T::STRING},
          {"point", T::ARRAY},
          {"delta", T::ARRAY},
          {"steps", T::INTEGER}}},
        {"touch", {{"phase", T::STRING}, {"point", T::ARRAY}, {"touch", T::INTEGER}}},
        {"back", {}},
        {"step", {{"frames", T::INTEGER}, {"delta", T::NUMBER}}},
        {"timescale", {{"scale", T::NUMBER}}},
        {"wait",
         {{"for", T::STRING},
          {"path", T::STRING},
          {"name", T::STRING},
          {"text", T::STRING},
          {"frames", T::INTEGER}}},
        {"settings.get", {{"key", T::STRING}, {"type", T::STRING}}},
        {"settings.set", {{"key", T::STRING}, {"type", T::STRING}, {"value", T::ANY}}},
        {"quit", {}},
        {"resume", {}},
    };
    return table;
}

// The pointer leads into the static table, so it stays valid after the call. Null means that the
// name is not built in.
const RequestFields* builtInFields(std::string_view command) {
    for (const auto& [name, fields] : builtIns()) {
        if (name == command) return &fields;
    }
    return nullptr;
}

bool isBuiltIn(std::string_view command) {
    return builtInFields(command) != nullptr;
}

// INTEGER refuses 3.0, which JSON parsing stores as a floating-point value, while NUMBER takes
// both 3 and 3.0.
bool hasType(const Json& value, FieldType type) {
    switch (type) {
        case FieldType::STRING:
            return value.is_string();
        case FieldType::INTEGER:
            return value.is_number_integer();
        case FieldType::NUMBER:
            return value.is_number();
        case FieldType::BOOLEAN:
            return value.is_boolean();
        case FieldType::ARRAY:
            return value.is_array();
        case FieldType::ANY:
            return true;
    }
    return false;
}

// How deep arrays and objects nest in `text`, counted without parsing it (so
// a hostile depth costs no stack); stops counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
    // `{"a":[1,[2]]}` gives 3: the object, the array and the array inside it. Once the limit is
    // passed the result is limit + 1, whatever the real depth.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        // Brackets inside a string are text and do not count. The escape flag keeps a quote
        // written as \" from ending the string early.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The test for depth > 0 above keeps a stray closing bracket from making the count
            // negative, which would hide later nesting. Rejecting such text is left to the parser.
            --depth;
        }
    }
    return deepest;
}

// Returns false so that a bool function can record the error and leave in one statement. The code
// is also read inside this file: touchPoint and "wait" compare it with "bad_request".
bool fail(AutomationError& error, std::string code, std::string message) {
    error.code = std::move(code);
    error.message = std::move(message);
    return false;
}

// Broken UTF-8 in a label must not make a reply unprintable.
std::string serialise(const Json& value) {
    // An indent of -1 puts the whole reply on one line, and line breaks inside strings are
    // escaped. The channels depend on this, since they end a reply with '\n'. Invalid bytes become
    // the Unicode replacement character instead of raising an exception.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Rect worldBounds(const Node& node) {
    return node.getNodeToWorldTransform().boundsOf(node.getContentSize());
}

Json describe(const Node& node) {
    // The inspector's fields come first; path, bounds and shown are then added and would replace
    // fields of the same name. Bounds are listed as x, y, width, height in world coordinates.
    Json out = NodeInspector::fieldsOf(node);
    out["path"] = NodeInspector::pathOf(&node);
    const Rect box = worldBounds(node);
    out["bounds"] = {box.origin.x, box.origin.y, box.size.width, box.size.height};
    out["shown"] = node.isVisibleInTree();
    return out;
}

// `depth` counts the levels still to go below this node: 0 gives the node with an empty child
// list, 1 adds its direct children. A negative start moves further from 0 with each level, so -1
// dumps the whole tree.
Json dumpTree(const Node& node, int depth) {
    Json out = describe(node);
    const auto* clipping = dynamic_cast<const ClippingNode*>(&node);
    if (clipping != nullptr && clipping->getStencil() != nullptr)
        out["stencil"] = describe(*clipping->getStencil());
    Json children = Json::array();
    if (depth != 0) {
        for (const Node* child : node.getChildren()) {
            // The stencil is already reported under its own key, so it is left out here to avoid
            // listing it twice. Its own children are not dumped.
            if (clipping != nullptr && clipping->isStencil(child)) continue;
            children.push_back(dumpTree(*child, depth - 1));
        }
    }
    out["children"] = std::move(children);
    return out;
}

// Optional string field: absent is fine, any other type is a bad request.
bool optionalString(const Json& request, const char* key, std::string& out, bool& present,
                    AutomationError& error) {
    // An explicit null counts as absent, as in the other optional readers. `out` is written just
    // when a string is found, so a caller's default survives.
    present = false;
    const auto it = request.find(key);
    if (it == request.end() || it->is_null()) return true;
    if (!it->is_string()) return fail(error, "bad_request", std::string("\"") + key + "\" must be a string");
    out = it->get<std::string>();
    present = true;
    return true;
}

// An absent field leaves `out` alone, so callers put their default there first. Both bounds are
// inclusive.
bool optionalInt(const Json& request, const char* key, int low, int high, int& out, AutomationError& error) {
    const auto it = request.find(key);
    if (it == request.end() || it->is_null()) return true;
    if (!it->is_number_integer())
        return fail(error, "bad_request", std::string("\"") + key + "\" must be an integer");
    // Read as a wide integer first, so 5000000000 is refused by the range test instead of being
    // cut down to some other int.
    const auto value = it->get<long long>();
    if (value < low || value > high) {
        return fail(
            error, "bad_request",
            std::string("\"") + key + "\" must be in " + std::to_string(low) + ".." + std::to_string(high));
    }
    out = static_cast<int>(value);
    return true;
}

bool optionalFloat(const Json& request, const char* key, float& out, AutomationError& error) {
    const auto it = request.find(key);
    if (it == request.end() || it->is_null()) return true;
    if (!it->is_number()) return fail(error, "bad_request", std::string("\"") + key + "\" must be a number");
    // Tested as a double before narrowing to float. The limit here is a general one; callers apply
    // the tighter range of their own field afterwards.
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > 1e9) {
        return fail(error, "bad_request", std::string("\"") + key + "\" is out of range");
    }
    out = static_cast<float>(value);
    return true;
}

bool readPoint(const Json& value, const char* key, Vec2& out, AutomationError& error) {
    // The order of the tests matters: the elements may be indexed just after the value is known to
    // be an array of two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return fail(error, "bad_request", std::string("\"") + key + "\" must be [x, y]");
    }
    const double x = value[0].get<double>();
    const double y = value[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9 || std::fabs(y) > 1e9) {
        return fail(error, "bad_request", std::string("\"") + key + "\" is out of range");
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Searches depth first, a parent before its children. A hidden node cuts off its whole subtree, so
// a match has visible ancestors all the way up to `root`.
Node* firstShownByName(const Node* root, std::string_view name) {
    if (root == nullptr || !root->isVisible()) return nullptr;
    if (root->getName() == name) return const_cast<Node*>(root);  // lookups never change the tree
    for (Node* child : root->getChildren()) {
        if (Node* found = firstShownByName(child, name)) return found;
    }
    return nullptr;
}

// The node a request names by "path" (from the scene) or "name" (the first
// shown one in draw order, else the first hidden one); null with `error` set
// when it names none or a missing one.
Node* targetNode(HeadlessDriver& driver, const Json& request, AutomationError& error, bool required = true) {
    // Field types are checked before the scene, so a malformed request gives "bad_request" even
    // when no scene is running. "wait" depends on this to tell a bad target from one that does not
    // exist yet.
    std::string path, name;
    bool hasPath = false, hasName = false;
    if (!optionalString(request, "path", path, hasPath, error)) return nullptr;
    if (!optionalString(request, "name", name, hasName, error)) return nullptr;
    if (driver.getScene() == nullptr) {
        fail(error, "no_scene", "no scene is running");
        return nullptr;
    }
    // When both fields are given the path decides and the name is ignored, even if the path finds
    // nothing.
    if (hasPath) {
        Node* node = driver.find(path);
        if (node == nullptr) fail(error, "not_found", "no node at path \"" + path + "\"");
        return node;
    }
    if (hasName) {
        // A shown node wins over a hidden one of the same name (every dialog has its "Button_close").
        Node* node = firstShownByName(driver.getScene(), name);
        if (node == nullptr) node = driver.findByName(name);
        if (node == nullptr) fail(error, "not_found", "no node named \"" + name + "\"");
        return node;
    }
    if (required) fail(error, "bad_request", "give \"path\" or \"name\"");
    return nullptr;
}

// Where a touch request aims: a node's centre, or "point" in scene coordinates.
bool touchPoint(HeadlessDriver& driver, const Json& request, Vec2& point, Node*& node,
                AutomationError& error) {
    // "point" takes precedence over "path" and "name". In that case `node` stays null, which tells
    // beginTouch to accept whatever widget lies there.
    node = nullptr;
    if (const auto it = request.find("point"); it != request.end())
        return readPoint(*it, "point", point, error);
    node = targetNode(driver, request, error);
    if (node == nullptr) {
        // dispatch has already checked the field types, so "bad_request" here means that no target
        // was named. The message is widened because touch requests accept a point as well.
        if (error.code == "bad_request") error.message = "give \"path\", \"name\" or \"point\"";
        return false;
    }
    point = HeadlessDriver::centreOf(*node);
    return true;
}

// Walks from the widget up through its parents, so a hit on the node itself or on a widget inside
// it counts. The reverse does not: a label aimed at by path is missed when the button around it
// takes the touch.
bool isWithin(const Widget* owner, const Node* node) {
    for (const Node* n = owner; n != nullptr; n = n->getParent()) {
        if (n == node) return true;
    }
    return false;
}

// A touch aimed at a node that another widget takes (a dialog on top) is
// taken back at once, so a missed tap never presses the wrong button.
bool beginTouch(Vec2 point, Node* node, int touchId, Json& result, AutomationError& error) {
    // The dispatcher has to receive the touch before its owner is known, hence the cancel below
    // when the wrong widget took it. On failure callers must not send an end for this touch.
    Widget* owner = TouchDispatcher::getInstance().touchBegan(point, touchId);
    if (node != nullptr && (owner == nullptr || !isWithin(owner, node))) {
        if (owner != nullptr) TouchDispatcher::getInstance().touchCancelled(point, touchId);
        const std::string what = owner != nullptr ? "\"" + NodeInspector::pathOf(owner) + "\" is on top"
                                                  : "nothing takes touches there";
        return fail(error, "missed", "touch at \"" + NodeInspector::pathOf(node) + "\" missed: " + what);
    }
    // A touch aimed by point succeeds even when nothing takes it; "owner" is then null.
    result["owner"] = owner != nullptr ? Json(NodeInspector::pathOf(owner)) : Json();
    return true;
}

std::uint64_t frameNumber() {
    return Director::getInstance()->getTotalFrames();
}

bool conditionHolds(HeadlessDriver& driver, const std::string& condition, const Json& request,
                    const std::string& text) {
    // Lookup errors are discarded, since a missing node or scene just means that the condition
    // does not hold yet.
    AutomationError ignored;
    Node* node = targetNode(driver, request, ignored);
    if (node == nullptr) return false;
    if (condition == "exists") return true;
    if (condition == "visible") return node->isVisibleInTree();
    // The text must be equal in full, unlike in "find", where a part of it is enough. A node
    // without a text field does not match.
    const Json fields = NodeInspector::fieldsOf(*node);
    const auto it = fields.find("text");
    return it != fields.end() && it->is_string() && it->get<std::string>() == text;
}

bool settingsType(const Json& request, std::string& type, AutomationError& error) {
    bool present = false;
    if (!optionalString(request, "type", type, present, error)) return false;
    // Without a "type" the setting is treated as a string, both for reading and for writing.
    if (!present) type = "string";
    if (type != "int" && type != "double" && type != "bool" && type != "string") {
        return fail(error, "bad_request", "\"type\" must be int, double, bool or string");
    }
    return true;
}

}  // namespace

// These words appear in the "hello" field table and in type errors, so clients may depend on them.
// The return after the switch covers a value outside the enumeration.
const char* fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::STRING:
            return "string";
        case FieldType::INTEGER:
            return "integer";
        case FieldType::NUMBER:
            return "number";
        case FieldType::BOOLEAN:
            return "boolean";
        case FieldType::ARRAY:
            return "array";
        case FieldType::ANY:
            return "any";
    }
    return "any";
}

AutomationServer::AutomationServer(std::string game, std::string mode)
    : _game(std::move(game)), _mode(std::move(mode)) {}

bool AutomationServer::setHandler(const std::string& command, RequestFields fields, Handler handler) {
    // Built-in names are refused because dispatch looks at extensions first and would otherwise
    // let one replace a built-in. Registering an extension name again replaces its earlier handler
    // and fields.
    if (command.empty() || isBuiltIn(command) || !handler) return false;
    _extensions[command] = {std::move(fields), std::move(handler)};
    return true;
}

std::vector<std::pair<std::string, RequestFields>> AutomationServer::commandTable() const {
    // Starts from a copy, so adding the extensions leaves the shared built-in table unchanged.
    std::vector<std::pair<std::string, RequestFields>> table = builtIns();
    for (const auto& [name, extension] : _extensions) table.emplace_back(name, extension.fields);
    return table;
}

void AutomationServer::setFrameStepper(FrameStepper stepper) {
    // While set, the stepper runs frames in place of the driver. An empty function gives the job
    // back to the driver.
    _stepper = std::move(stepper);
}

void AutomationServer::step(int frames, float delta) {
    // The clock is held before the frame count is looked at, so a "step" with 0 frames holds it
    // without advancing anything. The hold lasts until "resume". Timed touches, "drag" and "wait"
    // pass through here too and hold it as well.
    _clockHeld = true;
    if (frames <= 0) return;
    if (_stepper) {
        _stepper(frames, delta);
    } else {
        _driver.step(frames, delta);
    }
}

// The id is null because no request is at hand. The channels use this form for replies made
// without parsing a message, such as "busy" and "too_large".
std::string AutomationServer::errorReply(const std::string& code, const std::string& message) {
    Json reply;
    reply["id"] = nullptr;
    reply["ok"] = false;
    reply["error"] = {{"code", code}, {"message", message}};
    return serialise(reply);
}

std::string AutomationServer::oversizeReply() const {
    return errorReply("too_large",
                      "a message may hold at most " + std::to_string(kMaxMessageBytes) + " bytes");
}

// Gives exactly one reply per message. The checks run from cheap to costly: size, nesting, JSON
// syntax, object, "cmd", and then dispatch. A step that fails fills `error` and leaves `ok` false.
std::string AutomationServer::handle(std::string_view message) {
    Json reply;
    reply["id"] = nullptr;
    AutomationError error;
    Json result = Json::object();
    bool ok = false;
    if (message.size() > kMaxMessageBytes) {
        return oversizeReply();
    }
    const bool tooDeep = nestingDepth(message, kMaxNestingDepth) > kMaxNestingDepth;
    // A message that nests too deeply is not parsed; a discarded value takes its place. Parsing
    // runs with exceptions off and marks bad syntax the same way, so `tooDeep` must be tested
    // first or the client would be told "parse_error".
    const Json request = tooDeep ? Json(Json::value_t::discarded)
                                 : Json::parse(message.begin(), message.end(), nullptr, false);
    if (tooDeep) {
        fail(error, "bad_request",
             "the message nests arrays or objects deeper than " + std::to_string(kMaxNestingDepth) +
                 " levels");
    } else if (request.is_discarded()) {
        fail(error, "parse_error", "the message is not valid JSON");
    } else if (!request.is_object()) {
        fail(error, "bad_request", "a request is a JSON object");
    } else {
        // The id is copied back unchanged, whatever its type, before "cmd" is examined. Errors
        // from here on therefore carry it, and a client can match them to its request.
        if (const auto id = request.find("id"); id != request.end()) reply["id"] = *id;
        const auto cmd = request.find("cmd");
        if (cmd == request.end() || !cmd->is_string()) {
            fail(error, "bad_request", "\"cmd\" (a string) is missing");
        } else {
            // This catches JSON access errors alone; any other exception from a handler leaves
            // this method.
            try {
                ok = dispatch(cmd->get<std::string>(), request, result, error);
            } catch (const Json::exception& fault) {
                // A handler read a field as a type it does not have: the request is at fault, not the game.
                ok = false;
                result = Json::object();
                fail(error, "bad_request",
                     std::string("a field of the request has the wrong type (") + fault.what() + ")");
            }
        }
    }
    reply["ok"] = ok;
    // A reply holds either "result" or "error", not both. Whatever a failed request had already
    // put into `result` is dropped.
    if (ok) {
        reply["result"] = std::move(result);
    } else {
        reply["error"] = {{"code", error.code}, {"message", error.message}};
    }
    return serialise(reply);
}

bool AutomationServer::dispatch(const std::string& command, const Json& request, Json& result,
                                AutomationError& error) {
    // setHandler keeps the two sets of names apart, so looking at extensions first cannot hide a
    // built-in.
    const auto extension = _extensions.find(command);
    const RequestFields* takes =
        extension != _extensions.end() ? &extension->second.fields : builtInFields(command);
    if (takes == nullptr) return fail(error, "unknown_command", "no request named \"" + command + "\"");
    // Just the declared fields are checked, and a field that is absent or null passes. Unknown
    // fields are ignored, and a branch that needs a field must still test that it is there.
    for (const RequestField& field : *takes) {
        const auto value = request.find(field.name);
        if (value == request.end() || value->is_null() || hasType(*value, field.type)) continue;
        return fail(error, "bad_request",
                    "\"" + field.name + "\" of \"" + command + "\" must be " +
                        (field.type == FieldType::INTEGER ? "an " : "a ") + fieldTypeName(field.type));
    }
    if (extension != _extensions.end()) return extension->second.handler(request, result, error);
    if (command == "hello") {
        result["protocol"] = kProtocolVersion;
        result["game"] = _game;
        result["mode"] = _mode;
        result["frame"] = frameNumber();
        Json commands = Json::array();
        Json table = Json::object();
        // Both lists come from the same table, so they agree. "commands" is an array of names;
        // "fields" maps each name to its types, for example "step" to {"frames": "integer",
        // "delta": "number"}.
        for (const auto& [name, accepted] : commandTable()) {
            commands.push_back(name);
            Json types = Json::object();
            for (const RequestField& field : accepted) types[field.name] = fieldTypeName(field.type);
            table[name] = std::move(types);
        }
        result["commands"] = std::move(commands);
        result["fields"] = std::move(table);
        return true;
    }
    if (command == "dump") {
        int depth = -1;
        if (!optionalInt(request, "depth", -1, 1'000, depth, error)) return false;
        Node* node = nullptr;
        // A "path" or "name" that is present but null still counts as an attempt to name a node.
        // It ends in "bad_request" rather than in a dump of the whole scene.
        if (request.contains("path") || request.contains("name")) {
            node = targetNode(_driver, request, error);
            if (node == nullptr) return false;
        } else {
            node = _driver.getScene();
            if (node == nullptr) return fail(error, "no_scene", "no scene is running");
        }
        result["frame"] = frameNumber();
        result["tree"] = dumpTree(*node, depth);
        return true;
    }
    if (command == "find") {
        std::string name, path, type, text;
        bool hasName = false, hasPath = false, hasType = false, hasText = false;
        if (!optionalString(request, "name", name, hasName, error)) return false;
        if (!optionalString(request, "path", path, hasPath, error)) return false;
        if (!optionalString(request, "type", type, hasType, error)) return false;
        if (!optionalString(request, "text", text, hasText, error)) return false;
        // An empty filter would match every node, so at least one is needed. Those given are
        // combined: a node must satisfy all of them.
        if (!hasName && !hasPath && !hasType && !hasText) {
            return fail(error, "bad_request", "give at least one of \"name\", \"path\", \"type\", \"text\"");
        }
        Scene* scene = _driver.getScene();
        if (scene == nullptr) return fail(error, "no_scene", "no scene is running");
        Json matches = Json::array();
        // An explicit stack takes the place of recursion.
        std::vector<const Node*> pending{scene};
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            const auto& children = node->getChildren();
            // Pushed in reverse so that the first child is popped first; matches then come out
            // parent first, in child order. This happens before the filters, so nodes below one
            // that does not match are still searched. Hidden nodes are included.
            for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
            if (hasName && node->getName() != name) continue;
            if (hasType && node->getTypeName() != type) continue;
            // The character before the matched ending must be '/', so "Panel_1/Button_ok" fits
            // "Town/Panel_1/Button_ok" but not "Town/MyPanel_1/Button_ok".
            const std::string nodePath = NodeInspector::pathOf(node);
            // A path matches itself and any longer path it ends: "Panel_1/Button_ok".
            if (hasPath && nodePath != path &&
                !(nodePath.size() > path.size() && nodePath.ends_with(path) &&
                  nodePath[nodePath.size() - path.size() - 1] == '/')) {
                continue;
            }
            // The text filter comes last because it has to collect the node's fields; nodes
            // rejected by the cheaper tests skip that work. Any part of the text matches.
            if (hasText) {
                const Json fields = NodeInspector::fieldsOf(*node);
                const auto shown = fields.find("text");
                if (shown == fields.end() || !shown->is_string() ||
                    shown->get<std::string>().find(text) == std::string::npos) {
                    continue;
                }
            }
            matches.push_back(describe(*node));
        }
        result["matches"] = std::move(matches);
        return true;
    }
    if (command == "tap" || command == "longpress") {
        Vec2 point;
        Node* node = nullptr;
        if (!touchPoint(_driver, request, point, node, error)) return false;
        // This default is the sole difference between the two requests. With 0 seconds the touch
        // begins and ends with no frame in between.
        float seconds = command == "longpress" ? 1.0f : 0.0f;
        if (!optionalFloat(request, "seconds", seconds, error)) return false;
        if (seconds < 0.0f || seconds > 600.0f)
            return fail(error, "bad_request", "\"seconds\" must be in 0..600");
        if (!beginTouch(point, node, 0, result, error)) return false;
        if (seconds > 0.0f) {
            const float delta = _driver.getFrameDelta();
            // Rounds up, so the hold lasts at least the time asked for: at 1/60 s per frame, 0.11
            // s is 6.6 frames and becomes 7. The small subtraction absorbs float error, so a
            // quotient just above 60 does not turn into 61.
            step(static_cast<int>(std::ceil(seconds / delta - 1e-4f)), delta);
        }
        // The release uses the point worked out before the frames ran. `node` must not be used
        // here, as those frames may have moved or removed it.
        TouchDispatcher::getInstance().touchEnded(point, 0);
        result["frame"] = frameNumber();
        return true;
    }
    if (command == "drag") {
        Vec2 point;
        Node* node = nullptr;
        if (!touchPoint(_driver, request, point, node, error)) return false;
        const auto deltaField = request.find("delta");
        if (deltaField == request.end()) return fail(error, "bad_request", "\"delta\" [dx, dy] is missing");
        Vec2 delta;
        if (!readPoint(*deltaField, "delta", delta, error)) return false;
        int steps = 5;
        if (!optionalInt(request, "steps", 1, 10'000, steps, error)) return false;
        // The touch begins after the fields have been read, so a bad request cannot leave a finger
        // down.
        if (!beginTouch(point, node, 0, result, error)) return false;
        for (int i = 1; i <= steps; ++i) {
            // Positions are computed from the start rather than added up, so rounding does not
            // build up. A delta of 100 in 5 steps gives offsets of 20, 40, 60, 80 and 100.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // A frame runs before each move, so the game sees the drag spread over time instead of
            // as one jump.
            step(1, _driver.getFrameDelta());
            TouchDispatcher::getInstance().touchMoved({point.x + delta.x * t, point.y + delta.y * t}, 0);
        }
        TouchDispatcher::getInstance().touchEnded({point.x + delta.x, point.y + delta.y}, 0);
        result["frame"] = frameNumber();
        return true;
    }
    if (command == "touch") {
        const auto phaseField = request.find("phase");
        if (phaseField == request.end() || !phaseField->is_string()) {
            return fail(error, "bad_request", "\"phase\" must be began, moved, ended or canceled");
        }
        // This request sends one raw phase. No frame is stepped and no target is checked, so the
        // client must send the later phases itself and step between them if the clock is held.
        const std::string phase = phaseField->get<std::string>();
        const auto pointField = request.find("point");
        if (pointField == request.end()) return fail(error, "bad_request", "\"point\" [x, y] is missing");
        Vec2 point;
        if (!readPoint(*pointField, "point", point, error)) return false;
        int id = 0;
        // Ids 0 to 9 allow several fingers at once. "tap", "longpress" and "drag" use id 0, so
        // pick another for a finger held down alongside them.
        if (!optionalInt(request, "touch", 0, 9, id, error)) return false;
        TouchDispatcher& touches = TouchDispatcher::getInstance();
        Widget* owner = nullptr;
        if (phase == "began") {
            owner = touches.touchBegan(point, id);
        } else if (phase == "moved") {
            owner = touches.touchMoved(point, id);
        } else if (phase == "ended") {
            owner = touches.touchEnded(point, id);
        } else if (phase == "canceled") {
            owner = touches.touchCancelled(point, id);
        } else {
            return fail(error, "bad_request", "\"phase\" must be began, moved, ended or canceled");
        }
        result["owner"] = owner != nullptr ? Json(NodeInspector::pathOf(owner)) : Json();
        return true;
    }
    if (command == "back") {
        _driver.pressBack();
        return true;
    }
    if (command == "step") {
        int frames = 1;
        // 0 frames is allowed and just holds the clock.
        if (!optionalInt(request, "frames", 0, kMaxFramesPerRequest, frames, error)) return false;
        float delta = _driver.getFrameDelta();
        if (!optionalFloat(request, "delta", delta, error)) return false;
        // A delta of 0 is valid as well: frames then run without time passing.
        if (delta < 0.0f || delta > 1.0f)
            return fail(error, "bad_request", "\"delta\" must be in 0..1 seconds");
        step(frames, delta);
        result["frame"] = frameNumber();
        return true;
    }
    if (command == "resume") {
        // Undoes the hold set by step(). It runs no frame itself.
        _clockHeld = false;
        return true;
    }
    if (command == "timescale") {
        // The default lies outside the accepted range on purpose: a missing "scale" then fails the
        // test below with the same message as a bad one.
        float scale = -1.0f;
        if (!optionalFloat(request, "scale", scale, error)) return false;
        if (scale < 0.0f || scale > 100.0f) return fail(error, "bad_request", "\"scale\" must be in 0..100");
        Director::getInstance()->getScheduler()->setTimeScale(scale);
        result["scale"] = scale;
        return true;
    }
    if (command == "wait") {
        std::string condition, text;
        bool hasCondition = false, hasText = false;
        if (!optionalString(request, "for", condition, hasCondition, error)) return false;
        if (!optionalString(request, "text", text, hasText, error)) return false;
        if (!hasCondition || (condition != "exists" && condition != "visible" && condition != "text")) {
            return fail(error, "bad_request", "\"for\" must be exists, visible or text");
        }
        if (condition == "text" && !hasText)
            return fail(error, "bad_request", "waiting for a text needs \"text\"");
        if (!request.contains("path") && !request.contains("name")) {
            return fail(error, "bad_request", "give \"path\" or \"name\"");
        }
        AutomationError badTarget;
        targetNode(_driver, request, badTarget);
        // A target that cannot be found, or a scene that is not running, is no error here because
        // either may appear while waiting. A malformed target could never succeed, so it is
        // reported before any frame is spent.
        if (badTarget.code == "bad_request") return fail(error, badTarget.code, badTarget.message);
        // Applies when the request gives no "frames". A budget of 0 tests the condition once and
        // runs nothing.
        int budget = 600;
        if (!optionalInt(request, "frames", 0, kMaxFramesPerRequest, budget, error)) return false;
        int waited = 0;
        // The condition is tested before the first frame and again after the last. With a budget
        // of 3 that makes up to four tests and three frames. If it already holds, the reply says 0
        // frames and the clock is not held.
        while (!conditionHolds(_driver, condition, request, text)) {
            if (waited >= budget) {
                return fail(
                    error, "timeout",
                    "condition \"" + condition + "\" not met within " + std::to_string(budget) + " frames");
            }
            // One frame at a time, so the wait ends on the first frame where the condition holds.
            step(1, _driver.getFrameDelta());
            ++waited;
        }
        result["frames"] = waited;
        result["frame"] = frameNumber();
        return true;
    }
    if (command == "settings.get" || command == "settings.set") {
        std::string key, type;
        bool hasKey = false;
        if (!optionalString(request, "key", key, hasKey, error)) return false;
        if (!hasKey || key.empty()) return fail(error, "bad_request", "\"key\" (a string) is missing");
        if (!settingsType(request, type, error)) return false;
        SettingsStore& store = SettingsStore::getInstance();
        if (command == "settings.get") {
            result["key"] = key;
            // Lets a client tell a missing key from a stored value, since "value" is filled in
            // either way. The requested type chooses which getter is called.
            result["present"] = store.hasKey(key);
            if (type == "int") result["value"] = store.getIntegerForKey(key);
            if (type == "double") result["value"] = store.getDoubleForKey(key);
            if (type == "bool") result["value"] = store.getBoolForKey(key);
            if (type == "string") result["value"] = store.getStringForKey(key);
            return true;
        }
        const auto value = request.find("value");
        if (value == request.end()) return fail(error, "bad_request", "\"value\" is missing");
        if (type == "int") {
            // The integer test must come first, as it guards the conversions after it. Reading the
            // wide type means 2147483648 is refused instead of wrapping to a negative int.
            if (!value->is_number_integer() || value->get<long long>() < std::numeric_limits<int>::min() ||
                value->get<long long>() > std::numeric_limits<int>::max()) {
                return fail(error, "bad_request", "\"value\" must be a 32-bit integer");
            }
            store.setIntegerForKey(key, value->get<int>());
        } else if (type == "double") {
            // The type test again guards the conversion. Whole numbers are accepted here and
            // stored as doubles.
            if (!value->is_number() || !std::isfinite(value->get<double>())) {
                return fail(error, "bad_request", "\"value\" must be a finite number");
            }
            store.setDoubleForKey(key, value->get<double>());
        } else if (type == "bool") {
            // No conversion is made: 1 and "true" are both refused.
            if (!value->is_boolean()) return fail(error, "bad_request", "\"value\" must be true or false");
            store.setBoolForKey(key, value->get<bool>());
        } else {
            if (!value->is_string()) return fail(error, "bad_request", "\"value\" must be a string");
            store.setStringForKey(key, value->get<std::string>());
        }
        result["key"] = key;
        return true;
    }
    if (command == "quit") {
        // Just sets a flag, so this request still gets its reply in the normal way.
        _quitRequested = true;
        return true;
    }
    // Names in neither table were refused near the top, so this is reached by a name that is
    // listed in builtIns() but has no branch above.
    return fail(error, "unknown_command", "no request named \"" + command + "\"");
}

}  // namespace eng
