// The walk's state over more than one level: what a node hands to its
// children (opacity when it cascades, the world of its content space) comes
// from that node, never from its own parent.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TouchDispatcher.h"

namespace eng {
namespace {

class DrawWalkTest : public ::testing::Test {
protected:
    // The recorder is installed before the scene starts, so any frame from then on is recorded.
    // The plain scene pointer is taken before the move that gives the scene to the director.
    void SetUp() override {
        TouchDispatcher::getInstance().reset();
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(640, 1136);
        Director::getInstance()->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_HEIGHT);
        setRenderer(std::make_unique<RecordingRenderer>());
        auto scene = Scene::create();
        _scene = scene.get();
        Director::getInstance()->runWithScene(std::move(scene));
    }
    // Resets the director and then removes the renderer, so that neither the running scene nor the
    // recorder carries over into the next test.
    void TearDown() override {
        Director::getInstance()->reset();
        setRenderer(nullptr);
    }

    static Sprite* addSprite(Node* parent, const std::string& picture, Vec2 position) {
        auto sprite = Sprite::create(picture);
        sprite->setContentSize({10, 10});
        sprite->setPosition(position);
        return parent->addChildAs(std::move(sprite));
    }

    // Opacity of the first vertex `node` drew.
    static int AlphaOf(const Node* node) {
        const RecordedFrame& frame = recordingRenderer()->lastFrame();
        // Takes the node's first triangles and follows firstIndex through the index list to a
        // vertex. One vertex is enough here, as these sprites have one opacity over the whole
        // quad.
        for (const DrawCommand& c : frame.list.commands) {
            if (c.node == node && c.type == DrawCommandType::TRIANGLES) {
                return frame.list.vertices[frame.list.indices[c.firstIndex]].color.a;
            }
        }
        // -1 lies outside the 0 to 255 of a real alpha, so a node that was not drawn fails the
        // comparison and cannot pass for a fully transparent one.
        return -1;
    }

    Scene* _scene = nullptr;
};

TEST_F(DrawWalkTest, ANodeThatCutsTheChainUnderAFadedParentGivesItsChildrenFullOpacity) {
    Sprite* faded = addSprite(_scene, "a.png", {0, 0});
    faded->setOpacity(128);
    Sprite* cut = addSprite(faded, "b.png", {0, 0});
    // The cut node's own quad shows 200 * 128 / 255, about 100. Its child has opacity 255 and must
    // show 255, which neither that 100 nor the 128 from further up could produce.
    cut->setOpacity(200);
    cut->setCascadeOpacityEnabled(false);
    Sprite* below = addSprite(cut, "c.png", {0, 0});
    Sprite* deeper = addSprite(below, "d.png", {0, 0});
    // One more level checks that cascading resumes below the cut: 51 of a full 255 stays 51,
    // whereas a leaked 128 would give about 26.
    deeper->setOpacity(51);
    // Stops the test if no frame was drawn, since the checks below read the renderer's last frame.
    ASSERT_TRUE(drawFrame());
    EXPECT_EQ(AlphaOf(faded), 128);
    EXPECT_EQ(AlphaOf(cut), 100);     // 200 of 128: the cut node itself still fades
    EXPECT_EQ(AlphaOf(below), 255);   // what it hands down starts afresh
    EXPECT_EQ(AlphaOf(deeper), 51);
}

TEST_F(DrawWalkTest, AStreakTwoLevelsDownDrawsInItsParentsWorld) {
    // Each ancestor moves a different axis, so losing either level shows up separately: without
    // the outer node x would be 40, and without the inner one y would be near 0.
    Node* outer = _scene->addChild(Node::create());
    outer->setPosition({100.0f, 0.0f});
    Node* inner = outer->addChild(Node::create());
    inner->setPosition({0.0f, 300.0f});
    MotionStreak* streak = inner->addChildAs(MotionStreak::create(1.0f, 1.0f, 10.0f, {255, 255, 255}, "streak.png"));
    for (int i = 0; i < 3; ++i) {
        streak->setPosition({20.0f * static_cast<float>(i), 0.0f});
        Director::getInstance()->mainLoop(0.1f);
    }
    ASSERT_TRUE(drawFrame());
    const RecordedFrame& frame = recordingRenderer()->lastFrame();
    ASSERT_EQ(recordingRenderer()->commandsOf(streak).size(), 1u);
    // The last vertex belongs to the newest point, at local x 40. It sits on one edge of a stroke
    // 10 wide, so it is 5 above or below the centre line.
    const Vertex& newest = frame.list.vertices.back();
    EXPECT_NEAR(newest.x, 100.0f + 40.0f, 1e-3);
    EXPECT_NEAR(std::fabs(newest.y - 300.0f), 5.0f, 1e-3);
}

TEST_F(DrawWalkTest, ACameraMovedOnBothAxesShiftsEverythingTheOtherWayOnEach) {
    Sprite* sprite = addSprite(_scene, "s.png", {100, 100});
    // With the anchor at the corner, the first vertex lies exactly at the sprite's position, so
    // the camera offset can be read straight from it.
    sprite->setAnchorPoint({0, 0});
    Vec3 eye = Camera::homePosition(Director::getInstance()->getWinSize());
    eye.x += 5;
    eye.y -= 12;
    _scene->getDefaultCamera()->setPosition3D(eye);
    ASSERT_TRUE(drawFrame());
    const RecordedFrame& frame = recordingRenderer()->lastFrame();
    const auto commands = recordingRenderer()->commandsOf(sprite);
    // Guards the access to the first command below, which would be out of range if the sprite had
    // not been drawn.
    ASSERT_FALSE(commands.empty());
    const Vertex& corner = frame.list.vertices[frame.list.indices[commands[0].firstIndex]];
    EXPECT_FLOAT_EQ(corner.x, 95.0f);
    EXPECT_FLOAT_EQ(corner.y, 112.0f);
}

}  // namespace
}  // namespace eng
