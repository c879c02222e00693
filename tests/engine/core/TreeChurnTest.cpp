// Churn: thousands of random tree changes made from inside updates, timers
// and action call-backs (add, remove, detach and re-add, destroy detached,
// re-order, run and stop actions, schedule and unschedule). Run under
// ASan/UBSan this finds dangling pointers; the checks after every frame
// catch broken parent links and running flags that disagree with the tree.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

using namespace eng;

namespace {

// Drives a live node tree with random changes and checks its links after every frame. mutate()
// makes one change to a random node; one of its choices is arm(), which gives a node actions or
// timers that later call mutate() again from inside the frame, so the churn feeds itself. Detached
// nodes wait in a list owned by the fixture until they are added again or destroyed. Every walk
// starts at the scene, so the scene itself must never be removed, detached or emptied.
class TreeChurnTest : public coretest::CoreTest {
protected:
    // A fixed seed repeats the same sequence of choices, so a failure can be run again.
    std::mt19937 rng{12345};
    std::vector<std::unique_ptr<Node>> detached;
    int mutations = 0;
    int destroyedDetached = 0;

    // Gives 0 to n - 1. n must be at least 1, so callers check for an empty list first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    void collect(Node* node, std::vector<Node*>& out) {
        out.push_back(node);
        for (Node* child : node->getChildren()) collect(child, out);
    }
    // Returns a snapshot, so later tree changes do not disturb a loop over it. The list includes
    // the scene and is therefore never empty.
    std::vector<Node*> liveNodes() {
        std::vector<Node*> out;
        collect(scene, out);
        return out;
    }

    // One random change somewhere in the running tree.
    void mutate() {
        ++mutations;
        std::vector<Node*> nodes = liveNodes();
        Node* node = nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
        const bool isScene = node == scene;
        switch (pick(11)) {
            case 0:
            case 1:
                node->addChild(makeNode(), pick(5) - 2);
                break;
            case 2:
                if (!isScene) node->removeFromParent();
                break;
            case 3:
                // The cap of 20 keeps nodes from piling up outside the tree.
                if (!isScene && detached.size() < 20) detached.push_back(node->detachFromParent());
                break;
            case 4:
                if (!detached.empty()) {
                    auto it = detached.begin() + pick(static_cast<int>(detached.size()));
                    if (pick(2) == 0) {
                        node->addChild(std::move(*it));
                    } else {
                        ++destroyedDetached;  // destroyed right here, actions and timers included
                    }
                    // Either way the slot goes: after a re-add it holds an empty pointer,
                    // otherwise erasing it destroys the node.
                    detached.erase(it);
                }
                break;
            case 5:
                node->setLocalZOrder(pick(7) - 3);
                break;
            case 6:
                node->stopAllActions();
                break;
            case 7:
                node->unscheduleAllCallbacks();
                break;
            case 8:
                if (!isScene) node->removeAllChildren();
                break;
            default:
                arm(node);
                break;
        }
    }

    // Gives a node work that calls back into mutate().
    void arm(Node* node) {
        switch (pick(4)) {
            case 0:
                // The delay can be 0, so the first call-back may come due with no wait at all. The
                // second follows the eased move, by which time the first may have removed this
                // very node.
                node->runAction(Sequence::create(DelayTime::create(0.01f * static_cast<float>(pick(5))),
                                                 CallFunc::create([this] { mutate(); }),
                                                 EaseBackOut::create(MoveBy::create(0.05f, {1, 1})),
                                                 CallFunc::create([this] { mutate(); })));
                break;
            case 1:
                node->runAction(RepeatForever::create(Spawn::create(
                    RotateBy::create(0.05f, 10),
                    Sequence::create(DelayTime::create(0.03f), CallFunc::create([this] { mutate(); })))));
                break;
            case 2:
                // Only three names are in use, so a node often gets a name it already has. The
                // interval is 0, 0.02 or 0.04 seconds.
                node->schedule([this](float) { mutate(); }, "churn" + std::to_string(pick(3)),
                               0.02f * pick(3));
                break;
            default:
                node->scheduleOnce([this](float) { mutate(); }, "once", 0.05f);
                break;
        }
    }

    std::unique_ptr<Node> makeNode() {
        auto node = Node::create();
        node->setName("n");
        if (pick(3) == 0) node->addChild(Node::create());
        return node;
    }

    // Returns nothing because the ASSERT macros need a void function.
    void checkTree(Node* node, bool running) {
        ASSERT_EQ(node->isRunning(), running);
        for (Node* child : node->getChildren()) {
            ASSERT_EQ(child->getParent(), node);
            checkTree(child, running);
        }
    }
};

TEST_F(TreeChurnTest, RandomChangesFromCallbacksKeepTheTreeSound) {
    for (int i = 0; i < 40; ++i) mutate();
    // Starts every node off with work; without it, call-backs would depend on the few nodes armed
    // by chance above.
    for (Node* node : liveNodes()) arm(node);
    for (int frame = 0; frame < 600; ++frame) {
        director()->mainLoop(coretest::kFrame);
        checkTree(scene, true);
        // Detached subtrees must have intact parent links too, but no node in them may count as
        // running.
        for (const auto& loose : detached) checkTree(loose.get(), false);
        if (frame % 7 == 0) {
            for (int i = 0; i < 5; ++i) mutate();
        }
        // Removals can drain the tree, so it is refilled to keep enough nodes for the changes to
        // act on.
        if (liveNodes().size() < 10) {
            for (int i = 0; i < 10; ++i) scene->addChild(makeNode());
        }
    }
    // The churn really ran from inside call-backs, not just from the loop above.
    EXPECT_GT(mutations, 1000);
    // The direct calls come to 40 + 86 * 5 = 470, as 86 of the 600 frames are multiples of seven.
    // More than 1000 therefore means at least 531 came from call-backs.
    EXPECT_GT(destroyedDetached, 20);
    detached.clear();
    // The detached nodes, which may still hold actions, are gone by now, so after the reset no
    // node is left that could own a running action.
    director()->reset();
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace
