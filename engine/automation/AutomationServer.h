// AutomationServer: answers automation requests (JSON objects, one per
// message) about the running scene: dump and find nodes with their world
// bounds, tap / long-press / drag them, press back, step the clock, set the
// time scale, wait for a condition within a frame budget, read and write the
// settings store. The game and the window add their own requests (roster,
// profile, replay, screenshot) with setHandler, so this module knows nothing
// of either.
//
// The clock only moves when a request moves it ("step", "wait", "longpress",
// "drag"): a client never sleeps, and the same requests give the same run.
// Every request gets exactly one reply; a malformed, oversized or unknown
// request gets an error reply and changes nothing. The wire format is in
// docs/automation.md.
// Depends on: nlohmann-json, engine/ui (HeadlessDriver, NodeInspector),
// engine/services (SettingsStore), engine/core (Director, Scheduler).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/HeadlessDriver.h"

namespace eng {

struct AutomationError {
    std::string code;     // "bad_request", "not_found", "timeout", ...
    std::string message;  // says which field or node is at fault
};

// The JSON type a request field must have. A field of another type is
// answered with "bad_request" naming it before any handler runs; null is left
// to the handler (most read it as absent). ANY is checked by the handler itself.
enum class FieldType { STRING, INTEGER, NUMBER, BOOLEAN, ARRAY, ANY };
const char* fieldTypeName(FieldType type);

struct RequestField {
    std::string name;
    FieldType type;
};
using RequestFields = std::vector<RequestField>;

class AutomationServer {
public:
    using Json = nlohmann::ordered_json;
    // Fills `result` and returns true, or fills `error` and returns false.
    using Handler = std::function<bool(const Json& request, Json& result, AutomationError& error)>;
    // Runs `frames` frames of `delta` seconds. Headless: the driver's step;
    // a window passes its own frame so stepped frames are also drawn.
    using FrameStepper = std::function<void(int frames, float delta)>;

    static constexpr int kProtocolVersion = 1;
    static constexpr std::size_t kMaxMessageBytes = 1u << 20;
    static constexpr int kMaxFramesPerRequest = 1'000'000;
    // Arrays and objects nest at most this deep in a request; deeper ones are
    // refused before they are parsed, so no reply can copy a stack-deep value.
    static constexpr int kMaxNestingDepth = 64;

    // `game` and `mode` ("headless" or "window") are reported by "hello".
    AutomationServer(std::string game, std::string mode);

    // Adds or replaces a request taking `fields` (their types are checked
    // before `handler` runs). Built-in requests cannot be replaced.
    bool setHandler(const std::string& command, RequestFields fields, Handler handler);
    bool setHandler(const std::string& command, Handler handler) {
        return setHandler(command, {}, std::move(handler));
    }
    // Every request and the fields it takes ("id" and "cmd" aside), built-in
    // ones first; "hello" reports the same table.
    std::vector<std::pair<std::string, RequestFields>> commandTable() const;
    void setFrameStepper(FrameStepper stepper);

    // One message in, one reply out (a JSON text without a line break).
    std::string handle(std::string_view message);
    // The reply to a message longer than kMaxMessageBytes, which was not read.
    std::string oversizeReply() const;
    // An error reply to no request in particular ("id" null).
    static std::string errorReply(const std::string& code, const std::string& message);

    // Set by the "quit" request; the run loop ends when it sees it.
    bool isQuitRequested() const { return _quitRequested; }
    // True once a client has stepped the clock: a window then stops running
    // on its own and draws only the frames it is told to ("resume" undoes it).
    bool isClockHeld() const { return _clockHeld; }

    HeadlessDriver& getDriver() { return _driver; }

    // Runs frames as "step" does (drawn in a window), for requests that the
    // game adds and that step the clock themselves ("replay", "battle.wait").
    void stepFrames(int frames, float delta) { step(frames, delta); }

private:
    bool dispatch(const std::string& command, const Json& request, Json& result, AutomationError& error);
    void step(int frames, float delta);

    std::string _game;
    std::string _mode;
    HeadlessDriver _driver;
    FrameStepper _stepper;
    struct Extension {
        RequestFields fields;
        Handler handler;
    };
    std::map<std::string, Extension, std::less<>> _extensions;
    bool _quitRequested = false;
    bool _clockHeld = false;
};

}  // namespace eng
