// The engine frame benchmark's exact limit against the game: after the same
// frames every leaf holds the same values bit for bit, and the same call-backs
// have run. If this fails, the limit no longer does the game's work (or the
// game's arithmetic changed) and the benchmark's exact ratio means nothing.
#include <gtest/gtest.h>

#include <string>

#include "bench/EngineFrameScene.h"
#include "engine/core/Director.h"

namespace {

using namespace qhbench::frame;

TEST(EngineFrameExact, MatchesTheGameFrameByFrame) {
    // 500 nodes hold every kind of action many times over; the frame counts
    // cross every round boundary of every kind, odd and even.
    const Shape shape(500);
    g_callbacks = 0;
    const World world = buildWorld(shape);
    exact::Scene limit = exact::build(shape);
    int limitCallbacks = 0;
    int gameCallbacks = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        // A few long frames, as after a hitch, jump over whole parts and rounds.
        const float dt = frame % 97 == 0 ? 0.7f : kFrame;
        g_callbacks = gameCallbacks;
        eng::Director::getInstance()->mainLoop(dt);
        gameCallbacks = g_callbacks;
        g_callbacks = limitCallbacks;
        exact::frame(limit, dt);
        limitCallbacks = g_callbacks;
        const std::string difference = exact::firstDifference(world, limit);
        ASSERT_EQ(difference, "") << "after frame " << frame;
        ASSERT_EQ(gameCallbacks, limitCallbacks) << "after frame " << frame;
    }
    EXPECT_GT(gameCallbacks, 100);
    eng::Director::getInstance()->reset();
}

}  // namespace
