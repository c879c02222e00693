// Scroll views keep gliding after a flick, slow down and stop, stop at an
// end, stop under a new finger; a drag whose moves all come in one frame (a
// scripted drag) and a finger that rests before letting go throw nothing.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/ScrollView.h"

namespace eng::test {
namespace {

class ScrollInertiaTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Scene* scene = runScene();
        auto made = ScrollView::create();
        made->setContentSize({200, 200});
        made->setInnerContainerSize({200, 2000});
        view = scene->addChildAs(std::move(made));
        view->jumpToTop();
    }
    // A finger moving up `perFrame` points each frame for `frames` frames, then lifted.
    void flick(float perFrame, int frames, int restFrames = 0) {
        Vec2 p{100, 50};
        driver.touchAt(p, TouchEventType::BEGAN);
        for (int i = 0; i < frames; ++i) {
            driver.step(1);
            p.y += perFrame;
            driver.touchAt(p, TouchEventType::MOVED);
        }
        driver.step(restFrames);
        driver.touchAt(p, TouchEventType::ENDED);
    }
    HeadlessDriver driver;
    ScrollView* view = nullptr;
};

TEST_F(ScrollInertiaTest, AFlickGlidesOnSlowsDownAndStops) {
    flick(10.0f, 5);
    const float released = view->getInnerContainerPosition().y;
    ASSERT_TRUE(view->isGliding());
    driver.step(1);
    const float first = view->getInnerContainerPosition().y - released;
    EXPECT_NEAR(first, 10.0f, 1.0f) << "the list goes on at the finger's speed";
    driver.step(10);
    const float before = view->getInnerContainerPosition().y;
    driver.step(1);
    EXPECT_LT(view->getInnerContainerPosition().y - before, first) << "and slows down";
    driver.step(300);
    EXPECT_FALSE(view->isGliding());
    EXPECT_GT(view->getInnerContainerPosition().y, released + 50.0f);
}

TEST_F(ScrollInertiaTest, AGlideStopsAtTheEndAndUnderANewFinger) {
    flick(200.0f, 5);  // fast: runs into the bottom end
    driver.step(120);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f);
    EXPECT_FALSE(view->isGliding());

    view->jumpToTop();
    flick(10.0f, 5);
    ASSERT_TRUE(view->isGliding());
    driver.touchAt({100, 100}, TouchEventType::BEGAN);
    EXPECT_FALSE(view->isGliding());
    const float held = view->getInnerContainerPosition().y;
    driver.step(10);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, held);
}

TEST_F(ScrollInertiaTest, ScriptedDragsAndRestingFingersThrowNothing) {
    driver.touchAt({100, 50}, TouchEventType::BEGAN);
    for (int i = 1; i <= 5; ++i)
        driver.touchAt({100, 50.0f + 20.0f * static_cast<float>(i)}, TouchEventType::MOVED);
    driver.touchAt({100, 150}, TouchEventType::ENDED);
    EXPECT_FALSE(view->isGliding());

    flick(10.0f, 5, 10);
    EXPECT_FALSE(view->isGliding());
}

}  // namespace
}  // namespace eng::test
