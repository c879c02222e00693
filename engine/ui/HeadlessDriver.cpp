// HeadlessDriver: frames, touches by path, back key and tree dumps.
// Depends on: engine/core/Director, Scene, engine/ui/TouchDispatcher, NodeInspector, TextField.
#include "engine/ui/HeadlessDriver.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/NodeInspector.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchDispatcher.h"

namespace eng {

namespace {

// Drives the running scene as a player would: a path is resolved to a node, the node's centre
// becomes the aim, and touch phases go through the shared TouchDispatcher. Control runs from tap
// or drag through beginOn to deliver, which works out who takes the touch, records the outcome in
// _lastError and then dispatches. The path helpers share that one string, so read it right after
// the call that failed. While no scene is running, require refuses the path before a touch is
// sent.
bool isSelfOrDescendant(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// Built by appending, which GCC 12 at -O3 does not mistake for an overlapping copy.
std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

std::string describe(Vec2 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buffer;
}

}  // namespace

// A zero, negative or NaN delta falls back to 1/60 s, so _frameDelta stays above zero and
// stepSeconds can divide by it.
HeadlessDriver::HeadlessDriver(float frameDelta)
    : _frameDelta(frameDelta > 0.0f ? frameDelta : 1.0f / 60.0f) {}

void HeadlessDriver::step(int frames) {
    step(frames, _frameDelta);
}

void HeadlessDriver::step(int frames, float delta) {
    // The negated test also catches NaN, which a plain delta <= 0 would let through. The frames
    // still run, with no time passing.
    if (!(delta > 0.0f)) delta = 0.0f;
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(delta);
}

void HeadlessDriver::stepSeconds(float seconds) {
    // Zero, negative and NaN durations run no frame at all.
    if (!(seconds > 0.0f)) return;
    // The small tolerance keeps 2.5 s at 1/60 s at 150 frames, not 151.
    step(static_cast<int>(std::ceil(seconds / _frameDelta - 1e-4f)));
}

Scene* HeadlessDriver::getScene() const {
    return Director::getInstance()->getRunningScene();
}

Node* HeadlessDriver::find(std::string_view path) const {
    return NodeInspector::findByPath(getScene(), path);
}

Node* HeadlessDriver::findByName(std::string_view name) const {
    return NodeInspector::findByName(getScene(), name);
}

// Works in the node's own space first: a 200 by 80 node gives the local point (100, 40), which is
// then mapped to scene coordinates.
Vec2 HeadlessDriver::centreOf(const Node& node) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// Sets _lastError on both null returns but leaves the old text alone on success; deliver clears it
// once the aim proves right.
Node* HeadlessDriver::require(std::string_view path) {
    if (getScene() == nullptr) {
        _lastError = "no running scene";
        return nullptr;
    }
    Node* node = find(path);
    if (node == nullptr) {
        _lastError = "no node at path ";
        _lastError += inQuotes(path);
    }
    return node;
}

// BEGAN asks the hit test what lies under the point, while later phases ask who already holds
// touchId. The touch is dispatched even when the aim was wrong, so the result only tells whether
// the node or a descendant was the owner.
bool HeadlessDriver::deliver(std::string_view path, TouchEventType phase, Vec2 point, int touchId) {
    Node* node = require(path);
    if (node == nullptr) return false;
    // Decide before delivering: the handler may remove the node.
    Widget* owner = phase == TouchEventType::BEGAN ? TouchDispatcher::findTouchTarget(getScene(), point)
                                                   : TouchDispatcher::getInstance().getTouchOwner(touchId);
    const bool ours = owner != nullptr && isSelfOrDescendant(owner, node);
    if (owner == nullptr) {
        _lastError = std::string(touchEventTypeName(phase)) + " at " + describe(point) + " aimed at " +
                     inQuotes(path) + " reached no touchable widget";
    } else if (!ours) {
        _lastError = std::string(touchEventTypeName(phase)) + " at " + describe(point) + " aimed at " +
                     inQuotes(path) + " went to " + inQuotes(NodeInspector::pathOf(owner)) + " instead";
    } else {
        _lastError.clear();
    }
    TouchDispatcher::getInstance().dispatch(phase, point, touchId);
    return ours;
}

bool HeadlessDriver::touch(std::string_view path, TouchEventType phase, int touchId) {
    Node* node = require(path);
    if (node == nullptr) return false;
    return deliver(path, phase, centreOf(*node), touchId);
}

bool HeadlessDriver::beginOn(std::string_view path, Vec2 point, int touchId) {
    if (deliver(path, TouchEventType::BEGAN, point, touchId)) return true;
    // Cancel whatever took it: no finger stays down, and the wrong widget does not act.
    TouchDispatcher::getInstance().touchCancelled(point, touchId);
    return false;
}

bool HeadlessDriver::tap(std::string_view path, int touchId) {
    Node* node = require(path);
    if (node == nullptr) return false;
    const Vec2 centre = centreOf(*node);
    // The centre is taken once, so a press handler that moves the node does not move the release
    // point. If the begin fails, beginOn has already cancelled the touch and no ENDED is sent.
    return beginOn(path, centre, touchId) && deliver(path, TouchEventType::ENDED, centre, touchId);
}

bool HeadlessDriver::drag(std::string_view path, Vec2 delta, int steps, int touchId) {
    Node* node = require(path);
    if (node == nullptr) return false;
    const Vec2 start = centreOf(*node);
    if (!beginOn(path, start, touchId)) return false;
    // Zero or negative steps become one, which also keeps the division below valid.
    steps = steps > 0 ? steps : 1;
    TouchDispatcher& touches = TouchDispatcher::getInstance();
    for (int i = 1; i <= steps; ++i) {
        // Each move is measured from the start instead of added to the last one, so rounding does
        // not build up. A delta of (100, 0) in 5 steps gives x offsets of 20, 40, 60, 80 and 100.
        touches.touchMoved(start + delta * (static_cast<float>(i) / static_cast<float>(steps)), touchId);
    }
    touches.touchEnded(start + delta, touchId);
    return true;
}

Widget* HeadlessDriver::touchAt(Vec2 point, TouchEventType phase, int touchId) {
    return TouchDispatcher::getInstance().dispatch(phase, point, touchId);
}

bool HeadlessDriver::typeText(std::string_view path, const std::string& text) {
    Node* node = require(path);
    if (node == nullptr) return false;
    // The type is checked before the tap, so a path to another kind of node sends no touch.
    auto* field = dynamic_cast<TextField*>(node);
    if (field == nullptr) {
        _lastError = inQuotes(path);
        _lastError += " is a ";
        _lastError += node->getTypeName();
        _lastError += ", not a TextField";
        return false;
    }
    if (!tap(path)) return false;
    field->insertText(text);
    return true;
}

void HeadlessDriver::pressBack() {
    TouchDispatcher::getInstance().keyReleased(KeyCode::BACK);
}

nlohmann::ordered_json HeadlessDriver::dump(std::string_view path) const {
    const Node* node = find(path);
    // A miss gives null JSON, which dumpString prints as the word null.
    return node != nullptr ? NodeInspector::toJson(*node) : nlohmann::ordered_json();
}

std::string HeadlessDriver::dumpString(std::string_view path, int indent) const {
    // A label holding broken UTF-8 must not abort the dump: such bytes print as U+FFFD.
    return dump(path).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace eng
