// Node: child order, lookups, transforms and hit-tests, opacity cascade,
// lifecycle order, and removal while the frame is running.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

using namespace eng;
using coretest::CoreTest;
using coretest::JournalNode;

namespace {

// Exercises the node tree on a live scene: order and lookup of children, the maths from local to
// world space, inherited opacity and visibility, and what happens to actions, timers and memory
// when nodes leave. Most tests build a small tree, step whole frames and then look at the nodes or
// at a journal of lifecycle events. Ownership is central: a removed node stops at once but is
// destroyed only at the end of the frame, while a detached one passes to the caller. The helper
// here turns child order into names, so a failed comparison is readable.
std::vector<std::string> namesOf(const Node& parent) {
    std::vector<std::string> names;
    for (const Node* child : parent.getChildren()) names.push_back(child->getName());
    return names;
}

class NodeTest : public CoreTest {};

TEST_F(NodeTest, ChildrenSortByZThenInsertionOrder) {
    const struct {
        const char* name;
        int z;
    } adds[] = {{"a", 3}, {"b", 1}, {"c", 3}, {"d", 0}, {"e", 1}, {"f", -2}};
    // Names and z values are mixed so that neither insertion order nor alphabetical order gives
    // the right answer by chance.
    Node* parent = addNode("parent");
    for (const auto& add : adds) {
        auto child = Node::create();
        child->setName(add.name);
        parent->addChild(std::move(child), add.z);
    }
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"f", "d", "b", "e", "a", "c"}));

    // Re-sorting keeps the order of arrival among equal z.
    parent->getChildByName("a")->setLocalZOrder(1);
    // "a" now shares z 1 with "b" and "e" but arrived before them, so it goes in front. A sort
    // that put a changed node last among its equals would give b, e, a.
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"f", "d", "a", "b", "e", "c"}));
    parent->getChildByName("f")->setLocalZOrder(5);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"d", "a", "b", "e", "c", "f"}));
}

TEST_F(NodeTest, LookupsByNameTagAndPath) {
    Node* panel = addNode("Panel");
    Node* buttons = addNode("Buttons", panel);
    Node* start = addNode("Start", buttons);
    start->setTag(7);
    addNode("Start", panel);  // same name one level up: paths must not confuse them

    EXPECT_EQ(scene->getChildByName("Panel"), panel);
    EXPECT_EQ(buttons->getChildByTag(7), start);
    EXPECT_EQ(buttons->getChildByTag(8), nullptr);
    EXPECT_EQ(scene->getChildByName("Start"), nullptr);  // direct children only

    const struct {
        const char* path;
        Node* expected;
    } cases[] = {
        {"Panel", panel},
        {"Panel/Buttons", buttons},
        {"Panel/Buttons/Start", start},
        {"Panel/Missing", nullptr},
        {"", nullptr},
        {"/Panel", nullptr},
        {"Panel/", nullptr},
        {"Panel//Buttons", nullptr},
        {"Buttons/Start", nullptr},
    };
    // An empty path, or an empty part at the start, middle or end, finds nothing; it is not
    // skipped. The search starts at the scene's direct children, so "Buttons/Start" fails although
    // both nodes exist deeper down.
    for (const auto& c : cases) EXPECT_EQ(scene->findByPath(c.path), c.expected) << '"' << c.path << '"';
}

struct TransformCase {
    const char* what;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY;
    float rotation;
    Vec2 local;
    Vec2 expectedWorld;
};

TEST_F(NodeTest, WorldTransformOfPositionAnchorScaleRotation) {
    // The anchor is a fraction of the size and is the point that lands on the position. For "scale
    // about anchor" it is (20, 10), so local (0, 0) is (-20, -10) from it, scaled by (2, 3) to
    // (-40, -30), and moved by (100, 100) to (60, 70). Positive rotation is clockwise with y
    // pointing up, which is why (1, 0) turns into (0, -1).
    const TransformCase cases[] = {
        {"plain offset", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {5, 5}, {15, 25}},
        {"anchor centre", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {20, 10}, {100, 100}},
        {"anchor centre, corner", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {0, 0}, {80, 90}},
        {"scale about anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {0, 0}, {60, 70}},
        {"90 clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {1, 0}, {0, -1}},
        {"90 clockwise about anchor", {50, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 90, {20, 5}, {50, 40}},
        {"180 with scale", {0, 0}, {0, 0}, {10, 10}, 2, 2, 180, {1, 1}, {-2, -2}},
    };
    for (const auto& c : cases) {
        Node* node = addNode(c.what);
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        const Vec2 world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f) << c.what;
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f) << c.what;
        // The way back must undo the way out, which catches an inverse that applies the steps in
        // the wrong order.
        const Vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.what;
        EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.what;
    }
}

TEST_F(NodeTest, NestedTransformAppliesParentFirst) {
    Node* parent = addNode("parent");
    parent->setPosition(100, 0);
    parent->setScale(2.0f);
    parent->setRotation(90);
    Node* child = addNode("child", parent);
    child->setPosition(10, 0);
    // child origin: in parent space (10, 0); scaled (20, 0); clockwise 90 -> (0, -20); moved -> (100, -20).
    const Vec2 world = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 100.0f, 1e-3f);
    EXPECT_NEAR(world.y, -20.0f, 1e-3f);
}

TEST_F(NodeTest, HitTestFollowsAnchorScaleRotationAndIgnoresFlip) {
    Node* button = addNode("button");
    button->setContentSize({100, 40});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(200, 300);
    // The button covers x 150 to 250 and y 280 to 320. At scale 1.5 its half width is 75, so x 270
    // is inside; at 0.5 it is 25, so x 230 is outside. Turned by 90 degrees the half sizes swap to
    // 20 and 50: y 345 is then a hit and x 240 a miss.
    const struct {
        const char* what;
        float scale;
        float rotation;
        bool flipped;
        Vec2 point;
        bool hit;
    } cases[] = {
        {"centre", 1, 0, false, {200, 300}, true},
        {"right edge counts", 1, 0, false, {250, 300}, true},
        {"just outside", 1, 0, false, {250.5f, 300}, false},
        {"below", 1, 0, false, {200, 279}, false},
        {"grown by scale", 1.5f, 0, false, {270, 300}, true},
        {"shrunk by scale", 0.5f, 0, false, {230, 300}, false},
        {"rotated: tall now", 1, 90, false, {200, 345}, true},
        {"rotated: narrow now", 1, 90, false, {240, 300}, false},
        {"flip keeps the rectangle", 1, 0, true, {240, 300}, true},
        {"zero scale never hits", 0, 0, false, {200, 300}, false},
    };
    // The same button is reused, so each round sets scale, rotation and flip again; nothing
    // carries over from the case before. At scale 0 the transform has no inverse, and even the
    // centre must count as a miss.
    for (const auto& c : cases) {
        button->setScale(c.scale);
        button->setRotation(c.rotation);
        button->setFlippedX(c.flipped);
        EXPECT_EQ(button->hitTest(c.point), c.hit) << c.what;
    }
}

TEST_F(NodeTest, BoundingBoxInParentSpace) {
    Node* node = addNode("node");
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    EXPECT_EQ(node->getBoundingBox(), Rect(80, 90, 40, 20));
    node->setScale(2.0f);
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 80, 80, 40));
    node->setScale(1.0f);
    node->setRotation(90);
    // Turned about its centre, the 40 by 20 box becomes 20 by 40 around (100, 100), so its corner
    // is (90, 80). The sine and cosine of 90 degrees are not exact in floats, hence the tolerance
    // here where the unrotated boxes are compared exactly.
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 90, 1e-3f);
    EXPECT_NEAR(box.origin.y, 80, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST_F(NodeTest, DisplayedOpacityCascadesThroughCascadingParents) {
    Node* root = addNode("root");
    Node* middle = addNode("middle", root);
    Node* leaf = addNode("leaf", middle);
    const struct {
        const char* what;
        std::uint8_t root, middle, leaf;
        bool middleCascades;
        std::uint8_t expectedLeaf;
    } cases[] = {
        {"all opaque", 255, 255, 255, true, 255},
        {"half of half", 255, 128, 128, true, 64},
        {"grandparent counts", 128, 255, 255, true, 128},
        {"fade out hides subtree", 0, 255, 255, true, 0},
        {"non-cascading parent stops it", 0, 128, 200, false, 200},
    };
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, kept as 64. In the last
    // case the middle node passes nothing down, neither its own 128 nor the root's 0, so the leaf
    // shows its full 200. The leaf's own value must stay as set throughout.
    for (const auto& c : cases) {
        root->setOpacity(c.root);
        middle->setOpacity(c.middle);
        leaf->setOpacity(c.leaf);
        middle->setCascadeOpacityEnabled(c.middleCascades);
        EXPECT_EQ(leaf->getDisplayedOpacity(), c.expectedLeaf) << c.what;
        EXPECT_EQ(leaf->getOpacity(), c.leaf) << c.what;
    }
}

TEST_F(NodeTest, VisibleInTreeNeedsEveryAncestor) {
    Node* root = addNode("root");
    Node* leaf = addNode("leaf", root);
    EXPECT_TRUE(leaf->isVisibleInTree());
    root->setVisible(false);
    // The node's own flag does not change when an ancestor is hidden; only the question about the
    // whole tree does.
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleInTree());
}

TEST_F(NodeTest, EnterParentFirstExitChildrenFirst) {
    auto a = std::make_unique<JournalNode>("A", &journal);
    auto b = std::make_unique<JournalNode>("B", &journal);
    b->addChild(std::make_unique<JournalNode>("C", &journal));
    a->addChild(std::move(b));
    a->addChild(std::make_unique<JournalNode>("D", &journal));
    EXPECT_TRUE(journal.empty());  // nothing enters outside the running scene

    // The raw pointer stays usable after the move because the scene now owns the node.
    Node* raw = scene->addChild(std::move(a));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:A", "enter:B", "enter:C", "enter:D"}));
    EXPECT_TRUE(raw->findByPath("B/C")->isRunning());

    journal.clear();
    // Exit runs from the leaves up, so a node still has its parent in place while leaving. Cleanup
    // then runs as a separate pass from the top down, after every exit.
    raw->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit:C", "exit:B", "exit:D", "exit:A", "cleanup:A",
                                                 "cleanup:B", "cleanup:C", "cleanup:D"}));
    journal.clear();
    frames(1);
    // Four entries for four nodes, and the owner's destructor is journalled before those of the
    // children it owns.
    EXPECT_EQ(journal.size(), 4u);  // destroyed at the end of the frame
    EXPECT_EQ(journal.front(), "dtor:A");
}

TEST_F(NodeTest, RemovalStopsSubtreeAtOnceAndDestroysAtFrameEnd) {
    JournalNode* parent = addJournal("parent");
    JournalNode* child = addJournal("child", parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1.0f, {100, 0}));
    parent->scheduleUpdate();
    frames(1);
    ASSERT_EQ(ticks, 1);

    parent->removeFromParent();
    EXPECT_EQ(scene->getChildByName("parent"), nullptr);
    // Reading the child through its raw pointer works here because destruction waits for the end
    // of the frame.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Only the removed root of the subtree is counted; the child is still owned by it and goes
    // with it.
    EXPECT_EQ(director()->getReleasedNodeCount(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dtor:child"), 0);
    // Without the immediate stop, the timer would tick once more in this frame, before the nodes
    // are destroyed.
    frames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dtor:child"), 1);
}

TEST_F(NodeTest, DetachKeepsActionsFrozenUntilReadded) {
    Node* mover = addNode("mover");
    mover->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 30.0f, 1e-3f);

    // Detaching hands over ownership, so the node is not destroyed at the frame's end, and unlike
    // removal it keeps its actions.
    std::unique_ptr<Node> owned = mover->detachFromParent();
    ASSERT_EQ(owned.get(), mover);
    EXPECT_FALSE(mover->isRunning());
    frames(10);
    EXPECT_NEAR(mover->getPositionX(), 30.0f, 1e-3f);  // not running: frozen
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);

    Node* other = addNode("other");
    other->addChild(std::move(owned));
    // The action resumes under a different parent where it stopped. It had 30 of its 60 frames
    // behind it, and the ten frames spent detached do not count, so 30 more bring it from 30 to
    // 60.
    frames(30);
    EXPECT_NEAR(mover->getPositionX(), 60.0f, 1e-3f);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

// A node whose update removes itself, a sibling, and adds a new child.
class Mutator : public Node {
public:
    std::function<void(Mutator&)> onUpdate;
    void update(float) override {
        // "m3" is given no hook, and calling an empty std::function would throw.
        if (onUpdate) onUpdate(*this);
    }
};

TEST_F(NodeTest, ChildrenMayChangeDuringUpdatesAndCallbacks) {
    Node* holder = addNode("holder");
    std::vector<Mutator*> mutators;
    for (int i = 0; i < 4; ++i) {
        auto m = std::make_unique<Mutator>();
        m->setName("m" + std::to_string(i));
        mutators.push_back(holder->addChildAs(std::move(m)));
        mutators.back()->scheduleUpdate();
    }
    int updatesOfRemoved = 0;
    // The node removes itself while its own hook is still running. That works because destruction
    // is put off to the end of the frame; otherwise the lambda and its captures would vanish in
    // mid-call.
    mutators[0]->onUpdate = [&](Mutator& self) {
        self.removeFromParent();
        // The sibling is removed only once this node has already lost its parent. "m1" comes later
        // in the update order, so it must be skipped in this same frame, and its counter has to
        // stay at 0.
        if (Node* sibling = self.getParent() ? nullptr : holder->getChildByName("m1"))
            sibling->removeFromParent();
    };
    mutators[1]->onUpdate = [&](Mutator&) { ++updatesOfRemoved; };
    mutators[2]->onUpdate = [&](Mutator& self) {
        // Adds a child only when there is none, and that child removes itself in its first update,
        // so the child list keeps changing while updates are under way.
        if (self.getChildrenCount() == 0) {
            auto fresh = std::make_unique<Mutator>();
            fresh->onUpdate = [](Mutator& newborn) { newborn.removeFromParent(); };
            self.addChildAs(std::move(fresh))->scheduleUpdate();
        }
    };
    // An action call-back that removes every child of the holder, itself included.
    Node* cleaner = addNode("cleaner", holder);
    // After about two frames this clears the holder, and with it the node whose action is running
    // at that moment.
    cleaner->runAction(Sequence::create(DelayTime::create(2 * coretest::kFrame),
                                        CallFunc::create([holder] { holder->removeAllChildren(); })));
    frames(4);
    EXPECT_EQ(updatesOfRemoved, 0);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_TRUE(holder->getChildren().empty());
    // Nothing is left waiting: every node released during these frames has been destroyed at a
    // frame's end.
    EXPECT_EQ(director()->getReleasedNodeCount(), 0u);
}

TEST_F(NodeTest, OnExitMayRemoveAllChildren) {
    // The pattern of a scene that clears itself when it is left.
    class SelfClearing : public JournalNode {
    public:
        using JournalNode::JournalNode;
        // The kid can be reached twice, by the owner's leaving and by the removal below, yet its
        // exit must be journalled exactly once.
        void onExit() override {
            JournalNode::onExit();
            removeAllChildren();
        }
    };
    auto owner = std::make_unique<SelfClearing>("owner", &journal);
    owner->addChild(std::make_unique<JournalNode>("kid", &journal));
    Node* raw = scene->addChild(std::move(owner));
    journal.clear();
    raw->removeFromParent();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "exit:kid"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "exit:owner"), 1);
    frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dtor:kid"), 1);
}

// The child arrives while its parent is on the way out. It must not be left marked as running, or
// its timers would go on ticking outside the scene.
TEST_F(NodeTest, ChildAddedByOnExitDoesNotKeepRunning) {
    class Leaver : public Node {
    public:
        Node* late = nullptr;
        void onExit() override { late = addChild(Node::create()); }
    };
    auto* leaver = add(std::make_unique<Leaver>());
    // The returned pointer has to be kept: it now owns the leaver, and through it the late child
    // used below.
    std::unique_ptr<Node> owned = leaver->detachFromParent();
    ASSERT_NE(leaver->late, nullptr);
    EXPECT_FALSE(leaver->late->isRunning());
    int ticks = 0;
    leaver->late->schedule([&](float) { ++ticks; }, "tick");
    frames(2);
    EXPECT_EQ(ticks, 0);
}

TEST_F(NodeTest, BadArgumentsAreLoggedNotFatal) {
    Node* node = addNode("node");
    EXPECT_EQ(node->addChild(nullptr), nullptr);
    Node stranger;
    node->removeChild(&stranger);
    node->removeChildByName("nobody");
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(scene->detachFromParent(), nullptr);
    // Five bad calls, five lines: a null child, a stranger, an unknown name, a null action, and
    // detaching the scene, which has no parent.
    EXPECT_EQ(logLines.size(), 5u);
}

}  // namespace
