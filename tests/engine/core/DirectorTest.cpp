// Director: scene replacement and its lifecycle order, the order of work in a
// frame, background/foreground, design-resolution geometry, reset, and key
// dispatch to scenes and layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Layer.h"

using namespace eng;
using coretest::CoreTest;
using coretest::JournalNode;

namespace {

// A scene that journals like JournalNode.
class JournalScene : public Scene {
public:
    JournalScene(std::string name, std::vector<std::string>* journal) : _journal(journal) {
        setName(std::move(name));
    }
    ~JournalScene() override { _journal->push_back("dtor:" + getName()); }
    // Does not call the base, and the tests still expect the children to be entered, so entering
    // them does not depend on this override.
    void onEnter() override { _journal->push_back("enter:" + getName()); }
    void onExit() override { _journal->push_back("exit:" + getName()); }
    // Writes its line first and then lets the base go on to the children, which puts the scene
    // before its children in the journal.
    void cleanup() override {
        _journal->push_back("cleanup:" + getName());
        Scene::cleanup();
    }
    void onKeyReleased(KeyCode key) override {
        _journal->push_back(std::string("key:") + getName() + (key == KeyCode::BACK ? ":back" : ":other"));
    }

private:
    std::vector<std::string>* _journal;
};

class DirectorTest : public CoreTest {
protected:
    // Swaps the fixture's scene for a journaling one with a single child. The reset destroys the
    // scene made in SetUp, so the fixture's scene pointer must not be used afterwards.
    JournalScene* runJournalScene(const std::string& name) {
        director()->reset();
        auto fresh = std::make_unique<JournalScene>(name, &journal);
        // Added before the scene runs, so the child is entered together with it, just after its
        // parent.
        fresh->addChild(std::make_unique<JournalNode>(name + ".child", &journal));
        JournalScene* raw = fresh.get();
        director()->runWithScene(std::move(fresh));
        return raw;
    }
};

TEST_F(DirectorTest, ReplaceSceneAtNextFrameInDocumentedOrder) {
    JournalScene* old = runJournalScene("old");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter:old", "enter:old.child"}));
    bool ranOnOld = false;
    // Queued on the old scene to show that the swap comes before actions are stepped in the next
    // frame.
    old->getChildByName("old.child")->runAction(CallFunc::create([&] { ranOnOld = true; }));

    journal.clear();
    auto incoming = std::make_unique<JournalScene>("new", &journal);
    incoming->addChild(std::make_unique<JournalNode>("new.child", &journal));
    Scene* incomingRaw = incoming.get();
    director()->replaceScene(std::move(incoming));
    EXPECT_EQ(director()->getRunningScene(), old);  // not before the next frame
    EXPECT_TRUE(journal.empty());

    director()->mainLoop(coretest::kFrame);
    // Children exit before their parent but are cleaned up after it. The parent's destructor line
    // comes first because its body runs before the base class releases the children. All of the
    // old scene is gone before the new one is entered.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"exit:old.child", "exit:old", "cleanup:old", "cleanup:old.child",
                                        "dtor:old", "dtor:old.child", "enter:new", "enter:new.child"}));
    EXPECT_EQ(director()->getRunningScene(), incomingRaw);
    EXPECT_FALSE(ranOnOld);  // the old scene's actions were stopped before they could run
}

TEST_F(DirectorTest, SecondReplaceBeforeTheFrameDiscardsTheFirst) {
    runJournalScene("old");
    journal.clear();
    director()->replaceScene(std::make_unique<JournalScene>("first", &journal));
    director()->replaceScene(std::make_unique<JournalScene>("second", &journal));
    // The replaced candidate is destroyed at once, without exit or cleanup, as it was never
    // running.
    EXPECT_EQ(journal, std::vector<std::string>{"dtor:first"});  // never entered
    director()->mainLoop(coretest::kFrame);
    EXPECT_EQ(director()->getRunningScene()->getName(), "second");
}

TEST_F(DirectorTest, FrameOrderQueueSceneActionsUpdatesTimersDestruction) {
    runJournalScene("old");
    // The journal pointer is null until it is set below, which has to happen before the first
    // update.
    struct Updater : Node {
        std::vector<std::string>* journal = nullptr;
        void update(float) override { journal->push_back("update"); }
    };
    auto next = std::make_unique<JournalScene>("next", &journal);
    auto* updater = next->addChildAs(std::make_unique<Updater>());
    updater->journal = &journal;
    updater->scheduleUpdate();
    updater->schedule([this](float) { journal.push_back("timer"); }, "timer");
    // Adds and removes a node within one frame: enter, exit and cleanup are recorded on the spot,
    // while its destructor line must wait until the timers have run.
    updater->runAction(CallFunc::create([this, updater] {
        journal.push_back("action");
        updater->getParent()->addChild(std::make_unique<JournalNode>("doomed", &journal));
        updater->getParent()->getChildByName("doomed")->removeFromParent();
    }));
    director()->replaceScene(std::move(next));
    // Queued after the scene change was asked for, yet expected ahead of it, so the order of these
    // two calls does not decide the outcome.
    director()->getScheduler()->performFunctionInMainThread([this] { journal.push_back("queued"); });
    // Drops the lines from entering "old", so that what remains belongs to the one frame under
    // test.
    journal.clear();

    director()->mainLoop(coretest::kFrame);
    const std::vector<std::string> expected = {
        "queued",      "exit:old.child", "exit:old",   "cleanup:old", "cleanup:old.child",
        "dtor:old",    "dtor:old.child", "enter:next", "action",      "enter:doomed",
        "exit:doomed", "cleanup:doomed", "update",     "timer",       "dtor:doomed"};
    EXPECT_EQ(journal, expected);
}

TEST_F(DirectorTest, StoppedAnimationOnlyDrainsTheQueue) {
    Node* node = addNode("node");
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    int queued = 0;
    // From here frames still run queued functions, but timers, actions and the scene change wait.
    director()->stopAnimation();
    director()->getScheduler()->performFunctionInMainThread([&] { ++queued; });
    director()->replaceScene(Scene::create());
    frames(30);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(director()->getRunningScene(), scene);
    // The new scene is kept, not dropped, and takes over on the first frame after the restart.
    EXPECT_TRUE(director()->hasPendingScene());

    director()->startAnimation();
    frames(1);
    EXPECT_NE(director()->getRunningScene(), scene);
}

TEST_F(DirectorTest, FirstFrameAfterForegroundAdvancesNothing) {
    // A host measuring dt by the wall clock hands the first frame after the
    // background the whole time away; none of it may reach the game.
    Node* node = addNode("node");
    int ticks = 0;
    // Starts at a value no frame passes, so a tick with dt 0 can be told from no tick at all.
    float seen = -1.0f;
    node->schedule(
        [&](float dt) {
            ++ticks;
            seen = dt;
        },
        "tick");
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    director()->stopAnimation();
    frames(3);
    director()->startAnimation();
    // Ten minutes in one step: the timer is still called, but with dt 0, and the move does not
    // start to advance.
    frames(1, 600.0f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    // At 60 units per second, 30 normal frames add 30, so just the one frame was swallowed.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_NEAR(seen, coretest::kFrame, 1e-6f);

    // Starting an animation that never stopped changes nothing.
    director()->startAnimation();
    // Had the needless start also zeroed a frame, x would have stayed at 30.
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 31.0f, 1e-3f);
}

TEST_F(DirectorTest, DesignResolutionPolicies) {
    const struct {
        const char* what;
        float frameW, frameH;
        float designW, designH;
        ResolutionPolicy policy;
        // The fixed side keeps its design length and the other follows the frame's shape: 1080 *
        // 1136 / 1920 = 639 and 1536 * 1136 / 2048 = 852 wide, or 2400 * 568 / 1080, about 1262.2,
        // high.
        float visibleW, visibleH;
    } cases[] = {
        {"narrow phone", 1080, 2400, 568, 1136, ResolutionPolicy::FIXED_WIDTH, 568,
         2400.0f * 568.0f / 1080.0f},
        {"16:9 phone", 1080, 1920, 640, 1136, ResolutionPolicy::FIXED_HEIGHT, 639, 1136},
        {"tablet", 1536, 2048, 640, 1136, ResolutionPolicy::FIXED_HEIGHT, 852, 1136},
        {"desktop window", 640, 1136, 640, 1136, ResolutionPolicy::FIXED_HEIGHT, 640, 1136},
    };
    for (const auto& c : cases) {
        director()->setFrameSize(c.frameW, c.frameH);
        director()->setDesignResolutionSize(c.designW, c.designH, c.policy);
        const Size visible = director()->getVisibleSize();
        EXPECT_NEAR(visible.width, c.visibleW, 1e-3f) << c.what;
        EXPECT_NEAR(visible.height, c.visibleH, 1e-3f) << c.what;
        EXPECT_EQ(director()->getWinSize(), visible) << c.what;
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0)) << c.what;
        EXPECT_EQ(director()->getDesignResolutionSize(), Size(c.designW, c.designH)) << c.what;
        // The bottom-left pixel corner is the design origin; top-right is the visible size.
        const Vec2 bottomLeft = director()->convertToGL({0, c.frameH});
        // Pixel y counts downwards and design y upwards, so the pixel row 0 is the top edge.
        const Vec2 topRight = director()->convertToGL({c.frameW, 0});
        EXPECT_NEAR(bottomLeft.x, 0, 1e-3f) << c.what;
        EXPECT_NEAR(bottomLeft.y, 0, 1e-3f) << c.what;
        EXPECT_NEAR(topRight.x, c.visibleW, 1e-2f) << c.what;
        EXPECT_NEAR(topRight.y, c.visibleH, 1e-2f) << c.what;
    }
    // New scenes take the win size.
    EXPECT_EQ(Scene::create()->getContentSize(), director()->getWinSize());
    // A negative width leaves the size from the last table row in force.
    director()->setFrameSize(-1, 10);  // refused
    EXPECT_EQ(director()->getFrameSize(), Size(640, 1136));
}

TEST_F(DirectorTest, ResetTearsEverythingDown) {
    JournalScene* running = runJournalScene("old");
    running->getChildByName("old.child")->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    running->schedule([](float) {}, "tick");
    director()->getScheduler()->setTimeScale(0.05f);
    director()->stopAnimation();
    // With the animation stopped this scene stays pending, so the reset has both a running and a
    // waiting scene to tear down.
    director()->replaceScene(std::make_unique<JournalScene>("pending", &journal));
    frames(3);
    // Queued after the last frame on purpose: the queue is drained even while stopped, so any
    // frame in between would run it and fail the test.
    director()->getScheduler()->performFunctionInMainThread(
        [] { FAIL() << "queued function survived reset"; });
    journal.clear();

    director()->reset();
    // The pending scene goes first and leaves a destructor line alone; the running one goes
    // through the full exit and cleanup.
    EXPECT_EQ(journal, (std::vector<std::string>{"dtor:pending", "exit:old.child", "exit:old", "cleanup:old",
                                                 "cleanup:old.child", "dtor:old", "dtor:old.child"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_FALSE(director()->hasPendingScene());
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director()->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(director()->getScheduler()->getPendingMainThreadFunctionCount(), 0u);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    // A frame without any scene has to work, and it would run the queued function if that had
    // survived.
    frames(1);
}

TEST_F(DirectorTest, KeyReleaseReachesSceneAndKeypadLayers) {
    JournalScene* running = runJournalScene("s");
    struct KeyLayer : Layer {
        std::vector<std::string>* journal = nullptr;
        void onKeyReleased(KeyCode) override {
            journal->push_back("key:" + getName());
            if (getName() != "first") return;
            // The lookup finds nothing on the second dispatch, because the first one has already
            // removed "second".
            if (Node* second = getParent()->getChildByName("second")) second->removeFromParent();
        }
    };
    for (const char* name : {"first", "second", "deaf"}) {
        auto layer = std::make_unique<KeyLayer>();
        layer->setName(name);
        layer->journal = &journal;
        // "deaf" keeps its keypad off and must therefore never show up in the journal.
        layer->setKeypadEnabled(std::string(name) != "deaf");
        running->addChild(std::move(layer));
    }
    journal.clear();
    // The scene's own keypad is off; "first" removes "second" before its turn.
    running->dispatchKeyReleased(KeyCode::BACK);
    EXPECT_EQ(journal, std::vector<std::string>{"key:first"});
    journal.clear();
    // The scene's switch is its own: turning it on puts the scene ahead of its layers, and the
    // layers are asked either way.
    running->setKeypadEnabled(true);
    running->dispatchKeyReleased(KeyCode::MENU);
    EXPECT_EQ(journal, (std::vector<std::string>{"key:s:other", "key:first"}));
}

}  // namespace
