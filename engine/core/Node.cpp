// Node: hierarchy, transforms, lifecycle walks, and the thin forwarding of
// actions and callbacks to the Director's ActionManager and Scheduler.
// Depends on: Director (release list, managers), ActionManager, Scheduler, Log.
//
// Invariants:
// - _children holds the children in insertion order; _sortedChildren is a
//   view in draw order (local z, then order of arrival) rebuilt lazily when
//   _childrenDirty. Rebuilding reuses its capacity, so steady frames do not
//   allocate.
// - A child in _children has _parent == this; a removed child is unlinked at
//   once (it no longer shows up in lookups) but lives on in the Director's
//   release list until the end of the frame.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace eng {

namespace {
std::uint64_t g_nextOrderOfArrival = 1;
}  // namespace

Node::Node() = default;

Node::~Node() {
    // The Director may already be gone at process exit; its managers then
    // hold nothing of ours any more.
    if (Director::isAlive()) {
        Director* director = Director::getInstance();
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    // Children die with _children; clear their back pointers first so none
    // of them sees a half-destroyed parent.
    for (auto& child : _children) child->_parent = nullptr;
}

// ---- hierarchy ----------------------------------------------------------------

Node* Node::addChild(std::unique_ptr<Node> child) {
    if (!child) {
        logMessage("Node::addChild: null child given to \"" + _name + "\"");
        return nullptr;
    }
    const int z = child->_localZOrder;
    return addChild(std::move(child), z);
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZOrder) {
    return attachChild(std::move(child), localZOrder);
}

Node* Node::attachChild(std::unique_ptr<Node> child, int localZOrder) {
    if (!child) {
        logMessage("Node::addChild: null child given to \"" + _name + "\"");
        return nullptr;
    }
    Node* raw = child.get();
    raw->_localZOrder = localZOrder;
    raw->_orderOfArrival = g_nextOrderOfArrival++;
    raw->_parent = this;
    _children.push_back(std::move(child));
    _childrenDirty = true;
    // A child added by an onExit hook stays out: its parent is leaving.
    if (_running && !_exiting) raw->enterTree();
    return raw;
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZOrder, int tag) {
    if (child) child->_tag = tag;
    return addChild(std::move(child), localZOrder);
}

Node* Node::addChild(std::unique_ptr<Node> child, int localZOrder, const std::string& name) {
    if (child) child->_name = name;
    return addChild(std::move(child), localZOrder);
}

void Node::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

void Node::removeChild(Node* child) {
    if (!child || child->_parent != this) {
        logMessage("Node::removeChild: the node is not a child of \"" + _name + "\"");
        return;
    }
    child->exitTree();
    // onExit may already have removed or moved the child.
    if (child->_parent != this) return;
    child->cleanup();
    if (child->_parent != this) return;
    std::unique_ptr<Node> owned = unlinkChild(child);
    if (owned) Director::getInstance()->releaseNode(std::move(owned));
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = getChildByName(name)) {
        removeChild(child);
    } else {
        logMessage("Node::removeChildByName: \"" + _name + "\" has no child \"" + std::string(name) + "\"");
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child);
    } else {
        logMessage("Node::removeChildByTag: \"" + _name + "\" has no child with tag " + std::to_string(tag));
    }
}

void Node::removeAllChildren() {
    // A child's onExit may add or remove siblings; take the first one each time.
    while (!_children.empty()) removeChild(_children.front().get());
}

std::unique_ptr<Node> Node::detachFromParent() {
    if (!_parent) {
        logMessage("Node::detachFromParent: \"" + _name + "\" has no parent");
        return nullptr;
    }
    Node* parent = _parent;
    exitTree();
    if (_parent != parent) return nullptr;  // onExit moved it elsewhere
    return parent->unlinkChild(this);
}

std::unique_ptr<Node> Node::unlinkChild(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    _childrenDirty = true;
    return owned;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _sortedChildren;
}

void Node::sortChildrenIfNeeded() const {
    if (!_childrenDirty) return;
    _sortedChildren.clear();
    for (const auto& child : _children) _sortedChildren.push_back(child.get());
    // Order of arrival is unique, so this is a strict total order: no need for
    // a stable sort (which would allocate a buffer).
    std::sort(_sortedChildren.begin(), _sortedChildren.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

Node* Node::getChildByName(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : _children) {
        if (child->_tag == tag) return child.get();
    }
    return nullptr;
}

Node* Node::findByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* current = this;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty()) return nullptr;  // "", "A//B", "/A", "A/"
        current = current->getChildByName(part);
        if (!current) return nullptr;
        if (slash == std::string_view::npos) return const_cast<Node*>(current);
        path.remove_prefix(slash + 1);
    }
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    if (_parent) _parent->_childrenDirty = true;
}

// ---- opacity and visibility -------------------------------------------------------

std::uint8_t Node::getDisplayedOpacity() const {
    // A parent passes its displayed opacity down only when it cascades.
    float opacity = _opacity;
    for (const Node* node = this; node->_parent && node->_parent->_cascadeOpacity; node = node->_parent) {
        opacity *= static_cast<float>(node->_parent->_opacity) / 255.0f;
    }
    return static_cast<std::uint8_t>(std::lround(opacity));
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->_parent) {
        if (!node->_visible) return false;
    }
    return true;
}

// ---- transforms -------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    const float radians = _rotation * std::numbers::pi_v<float> / 180.0f;
    const float cosA = std::cos(radians);
    const float sinA = std::sin(radians);
    AffineTransform t;
    t.a = cosA * _scaleX;
    t.b = -sinA * _scaleX;
    t.c = sinA * _scaleY;
    t.d = cosA * _scaleY;
    const float ax = _anchorPoint.x * _contentSize.width;
    const float ay = _anchorPoint.y * _contentSize.height;
    t.tx = _position.x - (t.a * ax + t.c * ay);
    t.ty = _position.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverted().apply(worldPoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().boundsOf(_contentSize);
}

bool Node::hitTest(Vec2 worldPoint) const {
    const AffineTransform world = getNodeToWorldTransform();
    if (world.a * world.d - world.b * world.c == 0.0f) return false;  // collapsed to a line or point
    const Vec2 local = world.inverted().apply(worldPoint);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

// ---- lifecycle ----------------------------------------------------------------------

void Node::onEnter() {}
void Node::onExit() {}

void Node::enterTree() {
    if (_running) return;
    _running = true;
    onEnter();
    // Children are entered in insertion order. A hook may add or remove
    // children: entering is idempotent, so on any change start over.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_running) return;  // a hook took this node out again
        Node* child = _children[i].get();
        child->enterTree();
        if (i >= _children.size() || _children[i].get() != child) i = static_cast<std::size_t>(-1);
    }
}

void Node::exitTree() {
    if (!_running || _exiting) return;
    _exiting = true;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i].get();
        child->exitTree();
        if (i >= _children.size() || _children[i].get() != child) i = static_cast<std::size_t>(-1);
    }
    onExit();
    // onExit may have added children (they were not entered) or re-entered
    // some; whatever still runs below a node that stops running is exited too.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i].get();
        if (!child->_running) continue;
        child->exitTree();
        if (i >= _children.size() || _children[i].get() != child) i = static_cast<std::size_t>(-1);
    }
    _running = false;
    _exiting = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// ---- actions -------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        logMessage("Node::runAction: null action given to \"" + _name + "\"");
        return nullptr;
    }
    return Director::getInstance()->getActionManager()->addAction(std::move(action), this);
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager()->removeActionFromTarget(action, this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- per-frame callbacks ---------------------------------------------------------------

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(std::function<void(float)> callback, std::string key, float interval, int repeat,
                    float delay) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, std::move(key), interval,
                                                      repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> callback, std::string key, float delay) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, std::move(key), 0.0f, 0,
                                                      delay);
}

void Node::unschedule(std::string_view key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(std::string_view key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

}  // namespace eng
