// Scheduler: timers (interval, repeat, delay), per-node updates, time scale,
// changes from inside call-backs, targets that are not running, and the
// thread-safe hand-over to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Scheduler.h"

using namespace eng;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

// Shared base of the scheduler tests. They drive whole frames through frames() and count what the
// call-backs did, so the order of actions, updates, timers and the main-thread queue within a
// frame is checked by its effects.
class SchedulerTest : public CoreTest {
protected:
    // Asks the director on each call, so a test keeps no scheduler pointer across
    // director()->reset().
    Scheduler* scheduler() { return director()->getScheduler(); }
};

TEST_F(SchedulerTest, TimersFireByIntervalRepeatAndDelay) {
    // repeat counts the calls after the first, so 2 gives three. Sixty frames make one second:
    // with a 0.5 s delay and 40 frames, frame 30 makes the first call and frames 31 to 40 ten
    // more, which is 11. With a 0.25 s interval after that delay, the calls fall at 0.5, 0.75 and
    // 1.0 s. A first call after a delay gets the delay itself as its dt.
    const struct {
        const char* what;
        float interval;
        int repeat;
        float delay;
        int frameCount;
        int expectedCalls;
        float expectedLastDt;
    } cases[] = {
        {"every frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 10, 10, kFrame},
        {"every 0.5 s", 0.5f, Scheduler::REPEAT_FOREVER, 0.0f, 60, 2, 0.5f},
        {"just before the second", 0.5f, Scheduler::REPEAT_FOREVER, 0.0f, 59, 1, 0.5f},
        {"repeat 2 = three calls", 0.1f, 2, 0.0f, 60, 3, 0.1f},
        {"once after a delay", 0.0f, 0, 0.5f, 60, 1, 0.5f},
        {"not before the delay", 0.0f, 0, 0.5f, 29, 0, 0.0f},
        {"delay then every frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.5f, 40, 11, kFrame},
        {"delay then interval", 0.25f, Scheduler::REPEAT_FOREVER, 0.5f, 60, 3, 0.25f},
    };
    for (const auto& c : cases) {
        // The timer of the former case captures locals that died with its loop pass, so each case
        // has to start from a reset director.
        director()->reset();
        int calls = 0;
        float lastDt = 0.0f;
        // The target is a plain address, not a node: timers are keyed by target and name, and no
        // running scene is needed here.
        scheduler()->schedule(
            [&](float dt) {
                ++calls;
                lastDt = dt;
            },
            static_cast<const void*>(&calls), "timer", c.interval, c.repeat, c.delay);
        frames(c.frameCount);
        EXPECT_EQ(calls, c.expectedCalls) << c.what;
        EXPECT_NEAR(lastDt, c.expectedLastDt, 1e-5f) << c.what;
    }
}

TEST_F(SchedulerTest, OneLongFrameCatchesUpWholeIntervals) {
    int calls = 0;
    Node* node = addNode("node");
    node->schedule([&](float) { ++calls; }, "tick", 0.1f);
    // 0.35 s holds three whole intervals of 0.1 s, each with its own call; the 0.05 s left over is
    // not enough for a fourth.
    frames(1, 0.35f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, TimeScaleScalesTimersAndUpdates) {
    struct Probe : Node {
        float total = 0.0f;
        void update(float dt) override { total += dt; }
    };
    auto* probe = add(std::make_unique<Probe>());
    probe->scheduleUpdate();
    int fired = 0;
    probe->scheduleOnce([&](float) { ++fired; }, "once", 0.05f);
    // At this scale sixty frames add up to 0.05 s of scheduler time. After 59 frames about 0.0492
    // s have passed, so the timer is still waiting, and the sixtieth frame reaches it.
    scheduler()->setTimeScale(0.05f);
    frames(59);
    EXPECT_EQ(fired, 0);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(probe->total, 0.05f, 1e-5f);
    scheduler()->setTimeScale(-3.0f);  // refused: counts as frozen
    EXPECT_EQ(scheduler()->getTimeScale(), 0.0f);
    // A clock that took -3 literally would pull 0.5 s off the total in these ten frames; an
    // unchanged total shows that it stands still.
    frames(10);
    EXPECT_NEAR(probe->total, 0.05f, 1e-5f);
}

TEST_F(SchedulerTest, UpdatesAndTimersSeeThisFramesActionResults) {
    // A battle unit keeps its health bar 60 points below its button every
    // frame while the button jumps: the bar must not trail by a frame.
    struct Unit : Node {
        Node* button = nullptr;
        Node* bar = nullptr;
        // Reads the button's place of this moment, so the bar is right only if actions have
        // already moved the button when updates run.
        void update(float) override { bar->setPosition(button->getPosition() - Vec2(0, 60)); }
    };
    auto* unit = add(std::make_unique<Unit>());
    unit->button = addNode("button");
    unit->bar = addNode("bar");
    unit->scheduleUpdate();
    Node* shadow = addNode("shadow");
    // The same check for a timer without an interval, as timers and update() are separate ways
    // into the frame.
    unit->schedule([&](float) { shadow->setPosition(unit->button->getPosition()); }, "shadow");
    // The jump lasts 0.5 s, the thirty frames of the loop below, so the last pass also checks the
    // landing point.
    unit->button->runAction(JumpTo::create(0.5f, {200, 0}, 200, 1));
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        ASSERT_EQ(unit->bar->getPosition(), unit->button->getPosition() - Vec2(0, 60)) << "frame " << frame;
        ASSERT_EQ(shadow->getPosition(), unit->button->getPosition()) << "frame " << frame;
    }
    EXPECT_EQ(unit->button->getPosition(), Vec2(200, 0));
}

TEST_F(SchedulerTest, WorkAddedByAnActionCallbackStartsNextFrame) {
    struct Probe : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* probe = add(std::make_unique<Probe>());
    int ticks = 0;
    Node* other = addNode("other");
    // This timer is registered before those of the probe, so taking it out during the frame would
    // move later entries if the list closed the gap at once.
    other->schedule([](float) {}, "keeps an index ahead");
    // Actions run before updates and timers in a frame. Without a rule for newcomers, the work
    // added here would already run in the frame that added it.
    probe->runAction(CallFunc::create([&] {
        other->unschedule("keeps an index ahead");  // removal during the frame shifts nothing
        probe->scheduleUpdate();
        probe->schedule([&](float) { ++ticks; }, "tick");
    }));
    frames(1);
    EXPECT_EQ(probe->updates, 0);
    EXPECT_EQ(ticks, 0);
    // Two further frames give one call each; the skipped first frame is not made up for.
    frames(2);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheFrame) {
    Node* node = addNode("node");
    std::vector<std::string> calls;
    // "self" is scheduled before "victim" and so runs first. That lets it unschedule a timer whose
    // turn in the same frame is still to come.
    node->schedule(
        [&](float) {
            calls.push_back("self");
            node->unschedule("self");  // destroys this very std::function: must wait until it returns
            // This line and the next still read node and calls through the running closure, which
            // is why its destruction has to wait.
            node->schedule([&](float) { calls.push_back("newborn"); }, "newborn");
            node->unschedule("victim");
        },
        "self");
    node->schedule([&](float) { calls.push_back("victim"); }, "victim");
    frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"self"});  // the newborn waits for the next frame
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "newborn", "newborn"}));
    EXPECT_FALSE(node->isScheduled("self"));
    EXPECT_FALSE(node->isScheduled("victim"));
}

TEST_F(SchedulerTest, SameKeyReplacesAndTargetsAreSeparate) {
    Node* a = addNode("a");
    Node* b = addNode("b");
    int first = 0, second = 0, other = 0;
    a->schedule([&](float) { ++first; }, "key");
    // The same target and key: this replaces the entry above before it has run once, so first
    // stays at 0.
    a->schedule([&](float) { ++second; }, "key");
    b->schedule([&](float) { ++other; }, "key");
    frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(other, 2);
    // Drops the timers of one target. The equal key on b is a different entry, so other goes on to
    // 3 while second stays at 2.
    a->unscheduleAllCallbacks();
    frames(1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(other, 3);
    scheduler()->unscheduleAll();
    frames(1);
    EXPECT_EQ(other, 3);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneDoNotTick) {
    // The node is owned by the test and has no parent. Its timer is accepted but waits, since the
    // node is not running.
    auto loose = Node::create();
    int calls = 0;
    loose->schedule([&](float) { ++calls; }, "tick");
    frames(3);
    EXPECT_EQ(calls, 0);
    // From here the node runs with the scene. Three frames give three calls, not six: the frames
    // spent outside are not caught up.
    scene->addChild(std::move(loose));
    frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, MainThreadQueueRunsInOrderAtTheNextFrame) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    // One list per thread. The queued functions write to them while the main thread runs its
    // frame, so the lists need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads are already
        // running.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                scheduler()->performFunctionInMainThread([&seen, t, i] { seen[t].push_back(i); });
            }
        });
    }
    // After the joins all 4 * 500 = 2000 hand-overs are complete, so the count below is exact.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(scheduler()->getPendingMainThreadFunctionCount(), std::size_t{kThreads * kPerThread});
    EXPECT_TRUE(seen[0].empty());  // nothing runs before the frame
    frames(1);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), std::size_t{kPerThread});
        // Order is promised within one thread only; how the four threads interleave depends on the
        // system.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i);
    }

    // Queued from a queued function: the frame after.
    int later = 0;
    // The inner function arrives while the queue is being worked off. Were it run in the same
    // frame, a function that queues itself again would keep that frame from ending.
    scheduler()->performFunctionInMainThread(
        [&] { scheduler()->performFunctionInMainThread([&] { ++later; }); });
    frames(1);
    EXPECT_EQ(later, 0);
    frames(1);
    EXPECT_EQ(later, 1);
}

}  // namespace
