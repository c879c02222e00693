// Frame animation: which picture shows when, loops, endless repetition.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/ui/Animate.h"
#include "engine/ui/Sprite.h"

namespace eng::test {
namespace {

// The scene owns the sprite and the fixture keeps only a plain pointer to it. Time moves only when
// a test steps the director, so each picture can be checked at a known moment.
class AnimateTest : public UiTest {
protected:
    Sprite* sprite = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        sprite = runScene()->addChildAs(Sprite::create("start.png"));
    }
    // Each step is one full director frame of `dt` seconds. The default of 0.1 s is the unit in
    // which the tests below count.
    static void frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
    }
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayThenKeepsTheLast) {
    // 0.33 s per frame, so no 0.1 s frame lands on a frame boundary; 1.98 s in all.
    sprite->runAction(Animate::create({"a.png", "b.png", "c.png"}, 0.33f, 2));
    // Entry i is the picture after (i + 1) * 0.1 s. At 0.4 s the first 0.33 s are over, so "b.png"
    // shows; at 1.0 s the second loop has begun (0.99 s), so "a.png" is back. The last entry, at
    // 2.0 s, lies past the end.
    const char* const expected[] = {"a.png", "a.png", "a.png", "b.png", "b.png", "b.png", "c.png",
                                    "c.png", "c.png", "a.png", "a.png", "a.png", "a.png", "b.png",
                                    "b.png", "b.png", "c.png", "c.png", "c.png", "c.png"};
    // A frame of zero length shows that the first picture appears on start, not after the first
    // delay.
    Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(sprite->getPicture(), "a.png");
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        frames(1);
        EXPECT_EQ(sprite->getPicture(), expected[i]) << "after " << (i + 1) * 0.1 << " s";
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// The animation lasts 0.2 s and the test runs 0.5 s, so it reads the picture well after the end.
TEST_F(AnimateTest, RestoresOriginalPictureWhenAsked) {
    sprite->runAction(Animate::create({"a.png", "b.png"}, 0.1f, 1, true));
    frames(5);
    EXPECT_EQ(sprite->getPicture(), "start.png");
}

TEST_F(AnimateTest, RepeatsForEverUnderRepeatForever) {
    sprite->runAction(RepeatForever::create(Animate::create({"x_2.png", "x_3.png"}, 0.3f)));
    // Sampled 0.1 s past each frame change: 0.1, 0.4, 0.7 ... s.
    frames(1);
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        seen.push_back(sprite->getPicture());
        frames(3);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"x_2.png", "x_3.png", "x_2.png", "x_3.png", "x_2.png",
                                              "x_3.png", "x_2.png", "x_3.png"}));
}

TEST_F(AnimateTest, DegenerateAnimationsLeaveTargetsAlone) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local `logged`, so it must be taken out again before the
    // test returns. The empty animation is expected to log nothing.
    setLogSink([&](std::string_view message) { logged.emplace_back(message); });
    sprite->runAction(Animate::create({}, 0.1f));
    Node* plain = sprite->getParent()->addChild(Node::create(), 0, "plain");
    plain->runAction(Animate::create({"a.png"}, 0.1f));
    frames(3);
    setLogSink({});
    EXPECT_EQ(sprite->getPicture(), "start.png");
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Animate: \"plain\" is a Node, not a Sprite or Button; its picture stays"}));
    EXPECT_EQ(Animate::create({"a.png", "b.png"}, 0.25f, 0)->getDuration(), 0.5f);  // loops 0 counts as 1
}

TEST_F(AnimateTest, EndlessAnimationOnAWrongTargetWarnsOnce) {
    std::vector<std::string> logged;
    setLogSink([&](std::string_view message) { logged.emplace_back(message); });
    Node* plain = sprite->getParent()->addChild(Node::create(), 0, "plain");
    // A round lasts 2 * 0.05 = 0.1 s, so each frame completes one. A warning given on every start
    // would be logged about ten times.
    plain->runAction(RepeatForever::create(Animate::create({"a.png", "b.png"}, 0.05f)));
    frames(10);  // ten rounds
    setLogSink({});
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(AnimateTest, RestoreUnderRepeatPutsThePictureBackEveryRound) {
    // 0.3 s rounds sampled every 0.1 s, never on a frame boundary inside a round.
    sprite->runAction(Repeat::create(Animate::create({"a.png", "b.png"}, 0.15f, 1, true), 3));
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        frames(1);
        seen.push_back(sprite->getPicture());
    }
    // Each round ends restored and the next one starts on its first frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"a.png", "b.png", "a.png", "a.png", "b.png", "a.png", "a.png",
                                              "b.png"}));
    frames(1);
    EXPECT_EQ(sprite->getPicture(), "start.png");
}

}  // namespace
}  // namespace eng::test
