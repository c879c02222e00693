// Actions: tween values at key times, sequence and call-back order, big
// frames, repeat, repeat-forever, stopping and removal from call-backs, time
// scale, tags, and the frozen actions of nodes outside the running scene.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

using namespace eng;
using coretest::CoreTest;
using coretest::kFrame;

namespace {

// Fixture for the tests below: call-backs append to one event list, so the order in which actions
// ran can be compared as a plain list of strings.
class ActionTest : public CoreTest {
protected:
    // Builds an instant action that appends its label when it runs. The label is copied into the
    // call-back, but the list is reached through the fixture, so the action must not run after the
    // test has ended.
    std::unique_ptr<CallFunc> note(std::string what) {
        return CallFunc::create([this, what] { events.push_back(what); });
    }
    // Filled by note() and by hand-written call-backs. Tests that loop over cases clear it at the
    // start of each round, or labels of the case before would count.
    std::vector<std::string> events;
    std::unique_ptr<Node> kept;  // a node taken out of the scene and kept alive
};

// Each case starts a fresh node at (0,0), scale 1, rotation 0, opacity 255,
// colour white, runs the action and samples after whole frames.
struct TweenCase {
    const char* what;
    // A factory rather than a finished action, because runAction takes ownership and each case
    // needs an action of its own.
    std::function<std::unique_ptr<Action>()> make;
    // May be null, for cases that start from the default node state; the loop tests it before
    // calling.
    std::function<void(Node&)> setup;
    int frames;
    // Returns a float whatever is read, so that positions, opacity bytes and flags (as 1 or 0) fit
    // one table and one comparison.
    std::function<float(const Node&)> read;
    float expected;
};

// Frames are 1/60 s, so the frame count divided by 60 is the time at which a case is sampled: 30
// frames into a 1 s action is half way, 30 frames into a 0.5 s action is its end.
TEST_F(ActionTest, TweensReachTheirValuesAtKeyTimes) {
    auto x = [](const Node& n) { return n.getPositionX(); };
    auto y = [](const Node& n) { return n.getPositionY(); };
    const TweenCase cases[] = {
        {"MoveTo halfway",
         [] {
             return MoveTo::create(1.0f, {100, 50});
         },
         nullptr, 30, x, 50.0f},
        {"MoveTo end",
         [] {
             return MoveTo::create(1.0f, {100, 50});
         },
         nullptr, 60, y, 50.0f},
        {"MoveTo stays at end",
         [] {
             // Runs 30 frames past the end of the move: x must rest at 100 and not go on to 150.
             return MoveTo::create(1.0f, {100, 50});
         },
         nullptr, 90, x, 100.0f},
        {"MoveBy from start",
         [] {
             // Starts at x = 10 and is sampled at its end, so a relative move gives 10 - 40 = -30,
             // where an absolute one would give -40.
             return MoveBy::create(0.5f, {-40, 0});
         },
         [](Node& n) { n.setPosition(10, 0); }, 30, x, -30.0f},
        {"JumpBy peak of one hop",
         [] {
             // Half way through one hop p is 0.5, so the height is 4 * 80 * 0.5 * 0.5 = 80.
             return JumpBy::create(1.0f, {100, 0}, 80, 1);
         },
         nullptr, 30, y, 80.0f},
        {"JumpBy between two hops",
         [] {
             // With two hops in 1 s, half way is the moment the first has landed and the second
             // begins, so the height is back at 0.
             return JumpBy::create(1.0f, {100, 0}, 80, 2);
         },
         nullptr, 30, y, 0.0f},
        {"JumpBy quarter of two hops",
         [] {
             // A quarter of the time is half of the first of two hops, 0.25 * 2 = 0.5, which is
             // its peak.
             return JumpBy::create(1.0f, {0, 0}, 80, 2);
         },
         nullptr, 15, y, 80.0f},
        {"JumpTo lands",
         [] {
             // However many hops there are, the last one ends at height 0, which leaves the
             // target's own y of -20.
             return JumpTo::create(1.0f, {30, -20}, 80, 3);
         },
         nullptr, 60, y, -20.0f},
        // The hop is a parabola, 4h * p * (1 - p): a quarter of the way up a
        // hop is at 3/4 of its height (a sine arc would be at 0.707).
        {"JumpBy parabola at a quarter",
         [] {
             // 4 * 80 * 0.25 * 0.75 = 60.
             return JumpBy::create(1.0f, {100, 0}, 80, 1);
         },
         nullptr, 15, y, 60.0f},
        {"JumpBy travels linearly",
         [] {
             return JumpBy::create(1.0f, {100, 0}, 80, 1);
         },
         nullptr, 15, x, 25.0f},
        {"JumpBy height adds to the climb",
         [] {
             // The straight climb and the hop are summed: 0.25 * 40 = 10 from the climb and 60
             // from the hop make 70.
             return JumpBy::create(1.0f, {0, 40}, 80, 1);
         },
         nullptr, 15, y, 70.0f},
        {"JumpTo from elsewhere, mid hop",
         [] {
             // 15 frames are half of 0.5 s, so the full height of 200 shows; the different start x
             // must not disturb y.
             return JumpTo::create(0.5f, {100, 0}, 200, 1);
         },
         [](Node& n) { n.setPosition(-100, 0); }, 15, y, 200.0f},
        {"ScaleTo uniform halfway", [] { return ScaleTo::create(1.0f, 3.0f); }, nullptr, 30,
         [](const Node& n) { return n.getScaleY(); }, 2.0f},
        {"ScaleTo x/y", [] { return ScaleTo::create(1.0f, 2.0f, 0.5f); }, nullptr, 60,
         [](const Node& n) { return n.getScaleY(); }, 0.5f},
        {"ScaleTo from zero", [] { return ScaleTo::create(0.5f, 1.0f); }, [](Node& n) { n.setScale(0); }, 15,
         [](const Node& n) { return n.getScaleX(); }, 0.5f},
        {"RotateTo spins the whole way", [] { return RotateTo::create(0.8f, 1080.0f); }, nullptr, 24,
         [](const Node& n) { return n.getRotation(); }, 540.0f},
        {"RotateTo lands on the asked value", [] { return RotateTo::create(0.5f, -270.0f); },
         [](Node& n) { n.setRotation(-90); }, 30, [](const Node& n) { return n.getRotation(); }, -270.0f},
        {"RotateTo halfway up", [] { return RotateTo::create(1.0f, 90.0f); },
         [](Node& n) { n.setRotation(-90); }, 30, [](const Node& n) { return n.getRotation(); }, 0.0f},
        {"FadeIn halfway", [] { return FadeIn::create(1.0f); }, [](Node& n) { n.setOpacity(0); }, 30,
         [](const Node& n) { return float(n.getOpacity()); }, 128.0f},
        {"FadeOut end", [] { return FadeOut::create(0.5f); }, nullptr, 30,
         [](const Node& n) { return float(n.getOpacity()); }, 0.0f},
        {"FadeTo from current", [] { return FadeTo::create(1.0f, 100); }, [](Node& n) { n.setOpacity(200); },
         30, [](const Node& n) { return float(n.getOpacity()); }, 150.0f},
        {"TintTo halfway", [] { return TintTo::create(1.0f, 55, 0, 255); }, nullptr, 30,
         [](const Node& n) { return float(n.getColor().r); }, 155.0f},
        {"Elastic scale overshoots", [] { return EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)); },
         [](Node& n) { n.setScale(0); }, 12, [](const Node& n) { return n.getScale() > 1.0f ? 1.0f : 0.0f; },
         1.0f},
        {"Elastic scale ends exactly", [] { return EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)); },
         [](Node& n) { n.setScale(0); }, 60, [](const Node& n) { return n.getScale(); }, 1.0f},
        {"Elastic period reaches the curve",
         [] { return EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f), 0.6f); },
         [](Node& n) { n.setScale(0); }, 24, [](const Node& n) { return n.getScale(); }, 1.03125f},
        {"EaseOut rate reaches the curve", [] { return EaseOut::create(ScaleTo::create(1.0f, 1.0f), 4.0f); },
         [](Node& n) { n.setScale(0); }, 30, [](const Node& n) { return n.getScale(); }, 0.8408964f},
        {"Back-out move overshoots then lands",
         [] {
             // Half way through, x is already about 8.77 beyond the target of 100, which a curve
             // without overshoot could not give.
             return EaseBackOut::create(MoveTo::create(1.0f, {100, 0}));
         },
         nullptr, 30, x, 108.76975f},
        {"Sine in-out move at a quarter",
         [] {
             // The curve is (1 - cos(pi * t)) / 2: at t = 0.25 that is (1 - 0.70711) / 2 =
             // 0.1464466, times 100.
             return EaseSineInOut::create(MoveBy::create(1.0f, {0, 100}));
         },
         nullptr, 15, y, 14.64466f},
        {"Hide", [] { return Hide::create(); }, nullptr, 1,
         [](const Node& n) { return n.isVisible() ? 1.0f : 0.0f; }, 0.0f},
        {"Show", [] { return Show::create(); }, [](Node& n) { n.setVisible(false); }, 1,
         [](const Node& n) { return n.isVisible() ? 1.0f : 0.0f; }, 1.0f},
        {"Place",
         [] {
             // Placing takes no time, so a single frame is enough to see the result.
             return Place::create({7, 9});
         },
         nullptr, 1, y, 9.0f},
        {"FlipX", [] { return FlipX::create(true); }, nullptr, 1,
         [](const Node& n) { return n.isFlippedX() ? 1.0f : 0.0f; }, 1.0f},
        {"ScaleBy multiplies", [] { return ScaleBy::create(0.5f, 3.0f); }, [](Node& n) { n.setScale(2); }, 30,
         [](const Node& n) { return n.getScale(); }, 6.0f},
        {"RotateBy past a full turn", [] { return RotateBy::create(1.0f, 450.0f); }, nullptr, 60,
         [](const Node& n) { return n.getRotation(); }, 450.0f},
        {"Back-in move ends exactly",
         [] {
             // 0.3 s is 18 frames, so this samples the very end of a curve that first runs
             // backwards from the start.
             return EaseBackIn::create(MoveTo::create(0.3f, {0.3f, 0.1f}));
         },
         nullptr, 18, x, 0.3f},
    };
    for (const auto& c : cases) {
        Node* node = addNode(c.what);
        // The start state has to be in place before the action runs, because tweens to a target
        // measure from the node's current values.
        if (c.setup) c.setup(*node);
        node->runAction(c.make());
        frames(c.frames);
        // The tolerance absorbs the error of adding 1/60 many times. Opacity arrives already
        // rounded to a byte, which is why FadeIn half way expects 128 for 127.5.
        EXPECT_NEAR(c.read(*node), c.expected, 1e-3f) << c.what;
        node->removeFromParent();
    }
}

// Fades round and hops take their fraction without the library calls; they
// must still give the library's bits: halves of a byte round away from zero
// (lround), and the negative progress of an overshooting ease keeps fmod's
// sign in the hop.
TEST_F(ActionTest, ByteRoundingAndHopPhaseKeepTheLibraryBits) {
    // From opacity 0 the half-way value is end / 2: 0.5, 2.5 and 127.5. Rounding halves to the
    // even number would give 0, 2 and 128, so the first two cases tell the two rules apart.
    struct HalfCase {
        std::uint8_t end;
        int expected;  // at exactly half way
    };
    for (const HalfCase c : {HalfCase{1, 1}, HalfCase{5, 3}, HalfCase{255, 128}}) {
        Node* node = addNode("fade");
        node->setOpacity(0);
        // The cast holds because runAction hands back the action it was given. The pointer is
        // borrowed and used only while the fade is still running.
        auto* fade = static_cast<FadeTo*>(node->runAction(FadeTo::create(1.0f, c.end)));
        while (fade->getElapsed() < 0.5) frames(1, 0.125f);  // sums of 1/8 are exact
        // The exact half must be hit, or the rounding of halves is not tested at all; four steps
        // of 0.125 add up to 0.5 without error.
        ASSERT_EQ(fade->getElapsed(), 0.5);
        EXPECT_EQ(node->getOpacity(), c.expected) << "to " << int(c.end);
        node->removeFromParent();
        frames(1);
    }

    Node* node = addNode("hop");
    // The pointer is to the ease, not to the hop inside it, so its elapsed time is the time before
    // easing.
    auto* hop = static_cast<ActionInterval*>(
        node->runAction(EaseBackIn::create(JumpBy::create(1.0f, {0, 0}, 80.0f, 3))));
    int checked = 0;
    // Stops at 55 of the 60 frames, so the action has not finished and the borrowed pointer can
    // still be read.
    for (int frame = 0; frame < 55; ++frame) {
        frames(1);
        // Divides by the 1 s duration in double and narrows afterwards; narrowing at another point
        // could change the last bit.
        const auto t = static_cast<float>(hop->getElapsed() / 1.0);
        const float eased = easing::backIn(t);
        // fmod keeps the sign of its first operand. For an eased value of -0.1 the phase is -0.3
        // and the hop is 320 * -0.3 * 1.3 = -124.8; a fraction taken by rounding down would be 0.7
        // and give +67.2.
        const float phase = std::fmod(eased * 3.0f, 1.0f);
        // The terms with zero stand for the start y and the straight travel. Float sums depend on
        // their order, so keep this order and grouping when editing.
        const float expected = 0.0f + (0.0f * eased + 80.0f * 4.0f * phase * (1.0f - phase));
        // Comparing the bits is stricter than comparing floats: it also tells -0.0 from 0.0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(node->getPositionY()), std::bit_cast<std::uint32_t>(expected))
            << "frame " << frame << " eased " << eased;
        checked += eased < 0.0f ? 1 : 0;
    }
    EXPECT_GT(checked, 10);  // the overshoot below zero was covered
}

TEST_F(ActionTest, MovesRunningTogetherAddUp) {
    Node* node = addNode("node");
    // Both moves act on the same position in each frame, so each has to add its own change; if
    // either wrote back its own absolute position, the other's axis would be lost.
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
}

TEST_F(ActionTest, SequenceRunsStepsAndCallbacksInOrder) {
    Node* logo = addNode("logo");
    // Starts invisible, so the first delay can be told from the fade in that follows.
    logo->setOpacity(0);
    // The intro logo: 2.5 s in all, then the hand-over.
    logo->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.5f), DelayTime::create(0.5f),
                                     FadeOut::create(0.5f), DelayTime::create(0.5f), note("done")));
    // 0.5 s: the first delay is just over and the fade has not shown yet. The next 30 frames
    // complete the fade in.
    frames(30);
    EXPECT_EQ(logo->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(logo->getOpacity(), 255);
    // Frame 149, one short of the end: the fade out finished at 2.0 s, and the last delay still
    // holds back the call-back.
    frames(89);
    EXPECT_EQ(logo->getOpacity(), 0);
    EXPECT_TRUE(events.empty());
    frames(1);  // frame 150 = 2.5 s exactly
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    // A sequence is dropped in the same frame in which its last step runs.
    EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, OneBigFrameRunsEveryBoundaryCallbackOnceInOrder) {
    Node* node = addNode("node");
    node->runAction(
        Sequence::create(note("start"), MoveTo::create(0.2f, {10, 0}), note("a"), note("b"),
                         DelayTime::create(0.3f), Spawn::create(note("spawned"), DelayTime::create(0.1f)),
                         Repeat::create(note("r"), 3), MoveTo::create(0.1f, {20, 0}), note("end")));
    // The steps last 0.7 s together, so this one frame crosses every boundary. Time left over from
    // one step has to be handed to the next, and steps without duration must still run in their
    // place.
    director()->mainLoop(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b", "spawned", "r", "r", "r", "end"}));
    EXPECT_EQ(node->getPositionX(), 20.0f);
    // Further frames must find nothing left to run: a call-back repeated here would raise the
    // count above eight.
    frames(10);
    EXPECT_EQ(events.size(), 8u);
}

TEST_F(ActionTest, SpawnFinishesEachPartAtItsOwnTime) {
    Node* node = addNode("node");
    node->runAction(Spawn::create(Sequence::create(DelayTime::create(0.25f), note("short")),
                                  Sequence::create(DelayTime::create(1.0f), note("long")),
                                  ScaleTo::create(0.5f, 2.0f)));
    // 0.25 s: the short part has run its call-back while the spawn as a whole goes on for its
    // longest part, 1 s.
    frames(15);
    EXPECT_EQ(events, std::vector<std::string>{"short"});
    frames(15);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"short", "long"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatCountsRoundsAndRestartsFromCurrentState) {
    Node* node = addNode("node");
    // Each lap moves 10 from wherever the node stands, so three laps pass 10, 20 and 30. Starting
    // again from the first lap's origin would leave it at 10.
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), note("lap")), 3));
    frames(15);
    EXPECT_EQ(events.size(), 1u);
    // 75 frames are 1.25 s, well over the 0.75 s that three laps need, so a fourth lap would show.
    frames(60);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTime) {
    Node* node = addNode("node");
    // The blinking tip button: fade out, fade in, wait; 1.5 s per round.
    node->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f),
                                                           DelayTime::create(0.5f), note("round"))));
    // Half of the fade out leaves 127.5, which rounds to 128.
    frames(15);
    EXPECT_EQ(node->getOpacity(), 128);
    // Brings the total to 90 frames, 1.5 s, the end of the first round.
    frames(90 - 15);
    EXPECT_EQ(events.size(), 1u);
    director()->mainLoop(3.2f);  // two more whole rounds and 0.2 s into the next
    EXPECT_EQ(events.size(), 3u);
    // 0.2 s of a 0.5 s fade is a fraction of 0.4, so 255 * 0.6 = 153. Had the leftover time been
    // dropped, the opacity would be 255.
    EXPECT_EQ(node->getOpacity(), 153);  // 0.2 of the way through a 0.5 s fade out
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallbackMayStopOrRemoveItsOwnTarget) {
    const struct {
        const char* what;
        // Null selects RemoveSelf in place of a call-back.
        std::function<void(Node*)> act;
        bool removed;
    } cases[] = {
        {"stop all actions", [](Node* n) { n->stopAllActions(); }, false},
        {"remove from parent", [](Node* n) { n->removeFromParent(); }, true},
        {"RemoveSelf", nullptr, true},
    };
    for (const auto& c : cases) {
        events.clear();
        Node* node = addNode(c.what);
        node->runAction(MoveBy::create(1.0f, {0, 100}));  // a sibling action that must stop too
        // The common base type lets either kind of step go into the same place in the sequence.
        std::unique_ptr<FiniteTimeAction> act;
        if (c.act) {
            act = CallFuncN::create(c.act);
        } else {
            act = RemoveSelf::create();
        }
        // "after" follows without delay and would run in the same frame if the sequence went on
        // once its target was stopped or removed; "later" would need another second.
        node->runAction(Sequence::create(note("before"), std::move(act), note("after"),
                                         DelayTime::create(1.0f), note("later")));
        frames(3);
        EXPECT_EQ(events, std::vector<std::string>{"before"}) << c.what;
        // A removed node is gone by now: ask the manager, not the node.
        EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u) << c.what;
        // Looks the node up by name because the pointer may be dangling here.
        EXPECT_EQ(scene->getChildByName(c.what) == nullptr, c.removed) << c.what;
        // In the first case the node is still a child and has to be taken out before the next
        // round.
        if (!c.removed) node->removeFromParent();
    }
}

TEST_F(ActionTest, CallbackMayRunNewActionsOnItsTarget) {
    Node* node = addNode("node");
    node->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFuncN::create([this](Node* n) {
                             // Stops the very sequence that is running this call-back. The new
                             // action is added afterwards, or it would be stopped as well.
                             n->stopAllActions();
                             n->runAction(Sequence::create(MoveTo::create(0.5f, {50, 0}), note("second")));
                         })));
    // 0.1 s is 6 frames up to the call-back. The new move starts on the frame after that and needs
    // 30 frames for its 0.5 s.
    frames(6 + 30);
    EXPECT_EQ(events, std::vector<std::string>{"second"});
    EXPECT_EQ(node->getPositionX(), 50.0f);
}

TEST_F(ActionTest, TimeScaleStretchesActions) {
    const struct {
        float scale;
        float duration;
        // duration / scale * 60: 0.05 / 0.05 is 1 s or 60 frames, and 0.005 / 0.01 is 0.5 s or 30
        // frames.
        int framesToFinish;
    } cases[] = {
        {1.0f, 0.5f, 30},
        {0.05f, 0.05f, 60},   // the result show's first delay: about one second
        {0.01f, 0.01f, 60},   // the tip dialog's 0.01 s pop at time scale 0.01
        {0.01f, 0.005f, 30},  // the first-battle hand's half-move
    };
    for (const auto& c : cases) {
        events.clear();
        // The scale belongs to the shared scheduler and outlives the loop; the director reset in
        // TearDown puts it back to 1.
        director()->getScheduler()->setTimeScale(c.scale);
        Node* node = addNode("node");
        node->runAction(Sequence::create(DelayTime::create(c.duration), note("done")));
        // Checks one frame before the end as well, so that finishing early fails just like
        // finishing late.
        frames(c.framesToFinish - 1);
        EXPECT_TRUE(events.empty()) << c.scale;
        frames(1);
        EXPECT_EQ(events.size(), 1u) << c.scale;
        node->removeFromParent();
    }
}

TEST_F(ActionTest, ActionsOfNodesOutsideTheRunningSceneDoNotAdvance) {
    auto loose = Node::create();
    loose->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(30);
    EXPECT_EQ(loose->getPositionX(), 0.0f);
    // Ownership moves to the scene, so the node is reached through the returned pointer from here
    // on. The time spent outside must not count: 30 frames from now give 30, not 60.
    Node* added = scene->addChild(std::move(loose));
    frames(30);
    EXPECT_NEAR(added->getPositionX(), 30.0f, 1e-3f);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Node* node = addNode("node");
    Action* bob = node->runAction(RepeatForever::create(MoveBy::create(1.0f, {0, 10})));
    bob->setTag(5);
    Action* fade = node->runAction(FadeOut::create(1.0f));
    fade->setTag(6);
    EXPECT_EQ(node->getActionByTag(5), bob);
    EXPECT_EQ(node->getActionByTag(99), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    node->stopAction(fade);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Both actions are stopped before any frame has run, so the opacity must still be at its start
    // value.
    frames(5);
    EXPECT_EQ(node->getOpacity(), 255);

    // Keeping the pointer of an action that has since finished is harmless.
    Action* blink = node->runAction(Sequence::create(Hide::create(), Show::create()));
    frames(1);
    node->stopAction(blink);
    node->stopActionByTag(Action::INVALID_TAG);  // refused, logged
    // The one line comes from the refused tag; stopping the finished action logs nothing.
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(ActionTest, ChangesDuringAFrameKeepTheSteppingOrder) {
    // A's call-back runs first in the frame (its target got an action first);
    // B and C note every frame. What the call-back changes decides what else
    // runs in the same frame ("|" separates the two frames).
    const struct {
        const char* what;
        // Called from inside A's call-back, while the manager is in the middle of stepping the
        // frame.
        std::function<void(Node* a, Node* c)> act;
        const char* expected;
    } cases[] = {
        {"nothing: A just finishes", [](Node*, Node*) {}, "A B C | B C"},
        {"a new action on a later target runs this frame",
         [this](Node*, Node* c) { c->runAction(RepeatForever::create(note("C2"))); }, "A B C C2 | B C C2"},
        {"a new action on its own target runs next frame",
         [this](Node* a, Node*) { a->runAction(RepeatForever::create(note("A2"))); }, "A B C | A2 B C"},
        {"a target's first action runs next frame",
         [this](Node*, Node*) { addNode("D")->runAction(RepeatForever::create(note("D"))); },
         "A B C | B C D"},
        {"a later target stopped", [this](Node*, Node*) { scene->getChildByName("B")->stopAllActions(); },
         "A C | C"},
        {"a later target leaves the running scene", [this](Node*, Node* c) { kept = c->detachFromParent(); },
         "A B | B"},
    };
    for (const auto& c : cases) {
        events.clear();
        // Targets are stepped in the order in which they first got an action, so the runAction
        // calls below, not these lines, put A before B and C.
        Node* a = addNode("A");
        Node* b = addNode("B");
        Node* cNode = addNode("C");
        // Holds the table row by reference, which is fine because the action runs and ends within
        // this round of the loop.
        a->runAction(CallFunc::create([this, &c, a, cNode] {
            events.push_back("A");
            c.act(a, cNode);
        }));
        b->runAction(RepeatForever::create(note("B")));
        cNode->runAction(RepeatForever::create(note("C")));
        frames(1);
        events.push_back("|");
        frames(1);
        std::string seen;
        // Joins the labels with single spaces, and none before the first, to match the expected
        // strings.
        for (const std::string& e : events) seen += (seen.empty() ? "" : " ") + e;
        EXPECT_EQ(seen, c.expected) << c.what;
        scene->removeAllChildren();
        // The detached C is no longer a child, so removeAllChildren does not reach it; dropping it
        // here ends its repeating action too.
        kept.reset();
        frames(1);
    }
}

TEST_F(ActionTest, DestroyingTheTargetMidFrameIsSafe) {
    // A call-back detaches another node that has actions of its own, and drops it.
    Node* victim = addNode("victim");
    // Gets its action before the killer does, so it has been stepped already when it is destroyed,
    // while the manager is still working through the same frame.
    victim->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    Node* killer = addNode("killer");
    // detachFromParent hands over ownership, and reset() destroys the node right there instead of
    // at the end of the frame.
    killer->runAction(CallFunc::create([victim] { victim->detachFromParent().reset(); }));
    // The second frame would touch the destroyed node if the manager had kept an entry for it.
    frames(2);
    EXPECT_EQ(scene->getChildByName("victim"), nullptr);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace
