// Easing curves at key times (values worked out by hand from the standard
// formulas), their exact ends, and an ease wrapped around a real action.
#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"

using namespace eng;

namespace {

// Checks the easing curves first as plain maths, then as actions running on nodes. Tables of
// curves are sampled at chosen times with a small tolerance, and again at 0 and 1 with none. The
// action tests then step whole frames and compare a node's scale or position with what the curve
// gives for that share of the duration, so a failure there while the tables pass points to the
// wrapping and not to the curve.
struct CurveCase {
    const char* name;
    // Holds plain functions and lambdas alike. The elastic curves need a lambda because a default
    // period is not part of a function's type, the rate curves because they take a second
    // argument.
    std::function<float(float)> curve;
    float t;
    float expected;
};

TEST(EaseCurves, KeyTimes) {
    // Two rows traced: exponentialIn at 0.5 is 2^(10 * (0.5 - 1)) = 2^-5 = 0.03125. elasticOut at
    // 0.2 is 1 + 2^-2 * sin(2 pi * (0.2 - 0.075) / 0.3) = 1 + 0.25 * sin(150 degrees) = 1.125,
    // where 0.075 is a quarter of the period.
    const CurveCase cases[] = {
        {"sineInOut quarter", easing::sineInOut, 0.25f, 0.1464466f},
        {"sineInOut half", easing::sineInOut, 0.5f, 0.5f},
        {"sineIn half", easing::sineIn, 0.5f, 0.2928932f},
        {"sineOut half", easing::sineOut, 0.5f, 0.7071068f},
        {"exponentialIn half", easing::exponentialIn, 0.5f, 0.03125f},
        {"exponentialOut half", easing::exponentialOut, 0.5f, 0.96875f},
        {"exponentialIn zero", easing::exponentialIn, 0.0f, 0.0f},
        {"backIn half dips below 0", easing::backIn, 0.5f, -0.0876975f},
        {"backOut half overshoots", easing::backOut, 0.5f, 1.0876975f},
        {"elasticOut 0.5 (period 0.3)", [](float t) { return easing::elasticOut(t); }, 0.5f, 1.015625f},
        {"elasticOut 0.2", [](float t) { return easing::elasticOut(t); }, 0.2f, 1.125f},
        {"elasticIn 0.5 (period 0.3)", [](float t) { return easing::elasticIn(t); }, 0.5f, -0.015625f},
        {"elasticOut period 0.6", [](float t) { return easing::elasticOut(t, 0.6f); }, 0.4f, 1.03125f},
        {"EaseOut rate 2", [](float t) { return easing::rateOut(t, 2.0f); }, 0.25f, 0.5f},
        {"EaseIn rate 3", [](float t) { return easing::rateIn(t, 3.0f); }, 0.5f, 0.125f},
        {"EaseOut bad rate is linear", [](float t) { return easing::rateOut(t, 0.0f); }, 0.3f, 0.3f},
        {"EaseOut rate 4 (the evolution spin)", [](float t) { return easing::rateOut(t, 4.0f); }, 0.0625f,
         0.5f},
        {"EaseInOut rate 2 first half", [](float t) { return easing::rateInOut(t, 2.0f); }, 0.25f, 0.125f},
        {"EaseInOut rate 2 second half", [](float t) { return easing::rateInOut(t, 2.0f); }, 0.75f, 0.875f},
        // The in-out forms: each half is its curve squeezed into half the time.
        {"exponentialInOut quarter", easing::exponentialInOut, 0.25f, 0.015625f},
        {"exponentialInOut three quarters", easing::exponentialInOut, 0.75f, 0.984375f},
        {"backInOut quarter dips below 0", easing::backInOut, 0.25f, -0.0996818f},
        {"backInOut three quarters overshoots", easing::backInOut, 0.75f, 1.0996818f},
        {"elasticInOut three quarters", [](float t) { return easing::elasticInOut(t); }, 0.75f, 1.0078125f},
        {"elasticInOut quarter", [](float t) { return easing::elasticInOut(t); }, 0.25f, -0.0078125f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name;
}

// The bare formula can miss its end: 2^(10 * (t - 1)) is about 0.00098 at t = 0, not 0. The
// comparison is exact because such a remainder would stay in a node's final scale or position.
TEST(EaseCurves, EveryCurveIsExactAtBothEnds) {
    const std::function<float(float)> curves[] = {
        easing::sineIn,
        easing::sineOut,
        easing::sineInOut,
        easing::exponentialIn,
        easing::exponentialOut,
        easing::exponentialInOut,
        easing::backIn,
        easing::backOut,
        easing::backInOut,
        [](float t) { return easing::elasticIn(t); },
        [](float t) { return easing::elasticOut(t); },
        [](float t) { return easing::elasticInOut(t); },
        [](float t) { return easing::rateIn(t, 2.5f); },
        [](float t) { return easing::rateOut(t, 2.5f); },
        [](float t) { return easing::rateInOut(t, 2.5f); },
    };
    int index = 0;
    for (const auto& curve : curves) {
        EXPECT_EQ(curve(0.0f), 0.0f) << "curve " << index;
        EXPECT_EQ(curve(1.0f), 1.0f) << "curve " << index;
        ++index;
    }
}

class EaseActionTest : public coretest::CoreTest {};

TEST_F(EaseActionTest, EaseReshapesTheWrappedAction) {
    // Opening of a dialog: scale 0 -> 1 in 1 s, elastic out.
    Node* panel = addNode("panel");
    panel->setScale(0.0f);
    panel->runAction(EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)));
    // Thirty frames are half of the one-second action. As the scale runs from 0 to 1, it equals
    // the curve's own value, elasticOut(0.5).
    frames(30);
    EXPECT_NEAR(panel->getScale(), 1.015625f, 1e-4f);
    frames(30);
    EXPECT_EQ(panel->getScale(), 1.0f);

    // Portal hole: 1 -> 100 in 0.5 s, exponential in; halfway is 1 + 99/32.
    Node* hole = addNode("hole");
    hole->runAction(EaseExponentialIn::create(ScaleTo::create(0.5f, 100.0f)));
    frames(15);
    EXPECT_NEAR(hole->getScale(), 1.0f + 99.0f * 0.03125f, 1e-3f);
    frames(15);
    EXPECT_EQ(hole->getScale(), 100.0f);
}

// backOut carries the sequence's progress past 1 and then back down to it. The call-back sits at
// progress 0.5, which the curve crosses once on its way up, so the return from the overshoot must
// not fire it again.
TEST_F(EaseActionTest, EaseAroundASequenceKeepsCallbacksOnce) {
    int calls = 0;
    Node* node = addNode("node");
    node->runAction(EaseBackOut::create(Sequence::create(
        MoveBy::create(0.5f, {100, 0}), CallFunc::create([&] { ++calls; }), MoveBy::create(0.5f, {0, 10}))));
    // Ten frames more than the one-second sequence needs, so the end is surely reached and
    // anything fired late would be counted.
    frames(70);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3f);
}

}  // namespace
