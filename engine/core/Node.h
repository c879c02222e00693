// Node: the element of the scene graph. A node owns its children; it has a
// name, a tag, a local z order, a 2D transform (position, anchor, size, scale,
// rotation, horizontal flip), visibility, opacity that cascades to children,
// and a colour tint. Nodes run actions and per-frame callbacks through the
// Director's ActionManager and Scheduler while they are part of the running
// scene.
//
// Ownership: children are held by unique_ptr. removeFromParent()/removeChild()
// stop the node's actions and callbacks at once and hand the subtree to the
// Director, which destroys it at the end of the current frame, so a callback
// may safely remove the node it runs on. detachFromParent() gives the subtree
// back to the caller instead (to move it to another parent).
//
// Lifecycle, in order: constructed -> added to a parent -> onEnter() when it
// (or an ancestor) joins the running scene, parent before children ->
// onExit() when it leaves, children before parent -> cleanup() on removal
// (stops actions and callbacks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class Action;
class DrawContext;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // Type name shown in tree dumps and layout files ("Node", "Sprite", "Button", ...).
    virtual std::string_view getTypeName() const { return "Node"; }

    // ---- hierarchy ----------------------------------------------------------
    // Adds and returns the child; it keeps its own z order and name unless given here.
    Node* addChild(std::unique_ptr<Node> child);
    // The one overload a container (a scroll view) overrides to redirect children;
    // the others route through it.
    virtual Node* addChild(std::unique_ptr<Node> child, int localZOrder);
    Node* addChild(std::unique_ptr<Node> child, int localZOrder, int tag);
    Node* addChild(std::unique_ptr<Node> child, int localZOrder, const std::string& name);
    template <class T>
    T* addChildAs(std::unique_ptr<T> child, int localZOrder = 0) {
        T* raw = child.get();
        addChild(std::unique_ptr<Node>(std::move(child)), localZOrder);
        return raw;
    }

    // Stops actions and callbacks of the subtree; destroyed at the end of the frame.
    void removeFromParent();
    void removeChild(Node* child);
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);
    virtual void removeAllChildren();
    // Unlinks and returns ownership; actions keep running if re-added to the running scene.
    std::unique_ptr<Node> detachFromParent();

    Node* getParent() const { return _parent; }
    // Ordered by local z order, then insertion order (the draw order). The
    // view is refreshed on the next call after a change, so a loop over it may
    // add or remove children (removed ones still show up in that loop, alive
    // but no longer running) as long as it does not call getChildren() of the
    // same node again or destroy a detached child.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }

    // Direct child lookups; null on a miss.
    virtual Node* getChildByName(std::string_view name) const;
    virtual Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Path of direct-child names separated by '/', e.g. "Panel/Buttons/Start"; null on a miss.
    Node* findByPath(std::string_view path) const;
    template <class T>
    T* findByPath(std::string_view path) const {
        return dynamic_cast<T*>(findByPath(path));
    }

    // ---- properties ---------------------------------------------------------
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int z);  // re-sorts the parent's children; keeps the order of arrival

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }

    const Vec2& getPosition() const { return _position; }
    void setPosition(Vec2 p) { _position = p; }
    void setPosition(float x, float y) { _position = {x, y}; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { _position.x = x; }
    void setPositionY(float y) { _position.y = y; }

    // Normalised (0..1) point of the content that sits at `position`. Nodes default to (0,0).
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(Vec2 a) { _anchorPoint = a; }
    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(Size s) { _contentSize = s; }

    float getScale() const { return _scaleX; }  // the x scale when the two differ
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setScale(float s) { _scaleX = _scaleY = s; }
    void setScale(float sx, float sy) {
        _scaleX = sx;
        _scaleY = sy;
    }
    void setScaleX(float s) { _scaleX = s; }
    void setScaleY(float s) { _scaleY = s; }

    // Degrees, clockwise, as on screen.
    float getRotation() const { return _rotation; }
    void setRotation(float degrees) { _rotation = degrees; }

    bool isFlippedX() const { return _flippedX; }
    void setFlippedX(bool flipped) { _flippedX = flipped; }

    // 0..255. Displayed opacity multiplies in every ancestor's when cascading is on (default).
    std::uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(std::uint8_t opacity) { _opacity = opacity; }
    std::uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }

    const Color3B& getColor() const { return _color; }
    virtual void setColor(Color3B c) { _color = c; }

    // ---- transforms and hit-testing ----------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // Axis-aligned box of the content in the parent's space.
    Rect getBoundingBox() const;
    // True when the world point falls inside the content rectangle (0,0)-(w,h).
    bool hitTest(Vec2 worldPoint) const;
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    // ---- drawing ------------------------------------------------------------
    // Each node type adds its own draw commands (engine/render/DrawContext.h):
    // beginDraw before any child, draw between the children of z < 0 and the
    // rest, endDraw after all children. A plain node draws nothing.
    virtual void beginDraw(DrawContext& /*context*/) const {}
    virtual void draw(DrawContext& /*context*/) const {}
    virtual void endDraw(DrawContext& /*context*/) const {}
    // False for children that are not drawn as part of the content (a stencil).
    virtual bool drawsChild(const Node& /*child*/) const { return true; }

    // ---- lifecycle ----------------------------------------------------------
    // Hooks; the base versions do nothing, so overrides need not call them.
    // onEnter runs with isRunning() already true and before any child enters;
    // onExit runs after every child has exited and while isRunning() is still
    // true. Either may add or remove children (and the node itself).
    virtual void onEnter();
    virtual void onExit();
    // Stops all actions and callbacks of this node and its subtree.
    // Overrides must call the base, or the subtree keeps ticking.
    virtual void cleanup();
    // True between onEnter and onExit.
    bool isRunning() const { return _running; }

    // ---- actions ------------------------------------------------------------
    // The node must outlive nothing: actions are stopped when it is removed.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    // Harmless when the action has already finished, unless a newer action of
    // this node now sits at the same address: prefer tags for long-lived handles.
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- per-frame callbacks ------------------------------------------------
    // update(dt) every frame while the node is running; dt is scaled by the time scale.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Named callback every `interval` seconds (0 = every frame), `repeat` extra times
    // after the first (-1 = forever), first after `delay`.
    void schedule(std::function<void(float)> callback, std::string key, float interval = 0.0f,
                  int repeat = -1, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, std::string key, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAllCallbacks();

protected:
    // Links a child to this node itself, bypassing any redirection of addChild.
    Node* attachChild(std::unique_ptr<Node> child, int localZOrder);

private:
    friend class Director;  // enters and exits whole scenes

    void sortChildrenIfNeeded() const;
    void enterTree();
    void exitTree();
    std::unique_ptr<Node> unlinkChild(Node* child);

    // What a frame reads and writes for every node (the running flag, the
    // transform, opacity, colour, draw order) comes first, in one cache line
    // right after the vtable pointer; the hierarchy and the name follow.
    bool _running = false;
    bool _visible = true;
    bool _flippedX = false;
    bool _cascadeOpacity = true;
    std::uint8_t _opacity = 255;
    Color3B _color;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    int _localZOrder = 0;

    Node* _parent = nullptr;
    std::uint64_t _orderOfArrival = 0;
    std::vector<std::unique_ptr<Node>> _children;  // owning, insertion order
    mutable std::vector<Node*> _sortedChildren;    // draw order view of _children
    mutable bool _childrenDirty = false;
    bool _exiting = false;  // inside exitTree: a removal from onExit must not exit twice

    std::string _name;
    int _tag = -1;
};

}  // namespace eng
