// Skeletal animations drawn from their keyframes: bone transforms composed
// parent to child, rotation keys interpolated, attachments switched by their
// timeline and taken from the skin (or the default skin), atlas regions as
// picture coordinates, and a file without bones drawing nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/render/RecordedScene.h"

namespace eng {
namespace {

// Checks what a skeleton animation draws by reading back the commands and vertices of a recorded
// frame. The fixture writes an atlas to a temporary folder, starts a recorded scene and parses
// JSON text into a node at (100, 100) with scale 2. Tests then choose an animation or skin, move
// time on with mainLoop, draw, and compare the quad with numbers worked out by hand. Drawing does
// not advance the animation, so successive mainLoop steps add up.
constexpr const char* kSkeleton = R"({
  "skeleton": {"format": "quillhaven-skeleton", "version": 1},
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 0}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "open"}],
  "skins": {
    "default": {"attachments": {"hand": {"open": {"x": 10, "y": 0, "region": "open"},
                                         "fist": {"x": 10, "y": 0, "width": 4, "height": 4, "region": "fist"}}}},
    "red": {"attachments": {"hand": {"open": {"x": 10, "y": 0, "region": "red"}}}}
  },
  "animations": {
    "swing": {"duration": 1.0, "timelines": [
      {"bone": "arm", "type": "rotate", "keys": [{"time": 0, "angle": 0}, {"time": 1, "angle": -90}]},
      {"slot": "hand", "type": "attachment", "keys": [{"time": 0, "name": "open"}, {"time": 0.75, "name": "fist"}]},
      {"bone": "nobody", "type": "rotate", "keys": [{"time": 0, "angle": 5}]}
    ]}
  }
})";

// The page is 64 wide, so a region's left edge over 64 is its u: open 0, fist 0.3125, red 0.5. All
// three differ, so u0 alone tells which region was drawn.
constexpr const char* kAtlas =
    "# quillhaven atlas, version 1\npage hand.png\nsize 64,32\nregion open 0,0,20,10\nregion fist "
    "20,0,8,8\nregion red 32,0,20,10\n";

class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("qh_skeleton_draw_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the atlas is complete on
        // disk before add() needs it. No hand.png is written; only the texture's path is checked.
        std::ofstream(folder / "hand.atlas") << kAtlas;
        _scene = test::runRecordedScene();
    }
    void TearDown() override {
        test::stopRecordedScene();
        SkeletonData::clearCache();
        std::filesystem::remove_all(folder);
    }
    SkeletonAnimation* add(const char* json) {
        auto data = SkeletonData::parse(json, "hand.json", (folder / "hand.atlas").string());
        auto node = std::make_unique<SkeletonAnimation>(data, 2.0f);
        node->setPosition({100, 100});
        return _scene->addChildAs(std::move(node));
    }
    // Centre and picture corner of the node's only quad.
    struct Quad {
        Vec2 centre;
        float u0, v0;
        TextureId texture;
    };
    // Draws a new frame, then takes the first and third index of the node's command as opposite
    // corners. The midpoint of a diagonal is the centre at any rotation, so this works for turned
    // quads too.
    Quad quad(const SkeletonAnimation* node) {
        drawFrame();
        const auto commands = recordingRenderer()->commandsOf(node);
        EXPECT_EQ(commands.size(), 1u);
        // ASSERT macros cannot be used in a function that returns a value, so the size check above
        // is not fatal; this keeps commands[0] from being read when nothing was drawn.
        if (commands.empty()) return {};
        const DrawList& list = recordingRenderer()->lastFrame().list;
        const Vertex& bl = list.vertices[list.indices[commands[0].firstIndex]];
        const Vertex& tr = list.vertices[list.indices[commands[0].firstIndex + 2]];
        return {{(bl.x + tr.x) / 2, (bl.y + tr.y) / 2}, bl.u, tr.v, commands[0].texture};
    }
    std::filesystem::path folder;
    Scene* _scene = nullptr;
};

TEST_F(SkeletonDrawTest, BonesRotateThroughTheirKeysAndAttachmentsSwitchOnTime) {
    SkeletonAnimation* node = add(kSkeleton);
    // Setup pose: arm at x 10, hand 10 further, skeleton scale 2: centre at 100 + 40.
    Quad q = quad(node);
    EXPECT_NEAR(q.centre.x, 140.0f, 1e-3);
    EXPECT_NEAR(q.centre.y, 100.0f, 1e-3);
    EXPECT_EQ(texturePath(q.texture), (folder / "hand.png").string());
    EXPECT_FLOAT_EQ(q.u0, 0.0f);
    EXPECT_FLOAT_EQ(q.v0, 0.0f);

    // The file also has a timeline for "nobody", a bone it does not declare; the animation must
    // start all the same.
    ASSERT_NE(node->setAnimation(0, "swing", true), nullptr);
    Director::getInstance()->mainLoop(0.5f);  // -45 degrees (counter-clockwise positive): the hand dips
    q = quad(node);
    // The arm's pivot stays at 100 + 2 * 10 = 120 and only the hand's 20 units turn: x = 120 +
    // 14.14 = 134.14, y = 100 - 14.14 = 85.86.
    EXPECT_NEAR(q.centre.x, 100.0f + 20.0f + 20.0f * 0.70711f, 1e-2);
    EXPECT_NEAR(q.centre.y, 100.0f - 20.0f * 0.70711f, 1e-2);

    Director::getInstance()->mainLoop(0.3f);  // 0.8 s: the fist, a smaller region further along the page
    q = quad(node);
    EXPECT_FLOAT_EQ(q.u0, 20.0f / 64.0f);
}

TEST_F(SkeletonDrawTest, SkinsReplaceAttachmentsAndShowNothingWhereTheyHaveNone) {
    SkeletonAnimation* node = add(kSkeleton);
    ASSERT_TRUE(node->setSkin("red"));
    EXPECT_FLOAT_EQ(quad(node).u0, 32.0f / 64.0f);
    node->setAnimation(0, "swing", false);
    // Past the fist key at 0.75 s and short of the end at 1 s. The default skin does have a fist,
    // but it must not stand in while red is set.
    Director::getInstance()->mainLoop(0.9f);
    drawFrame();
    EXPECT_FALSE(recordingRenderer()->drew(node)) << "the red skin has no fist";
}

TEST_F(SkeletonDrawTest, SteppedAndEasedKeysAndHexColours) {
    SkeletonAnimation* node = add(R"({"skeleton": {"format": "quillhaven-skeleton", "version": 1},
      "bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "open", "color": "ff000080", "blend": "additive"}],
      "skins": {"default": {"attachments": {"s": {"open": {"region": "open"}}}}},
      "animations": {"move": {"duration": 1, "timelines": [
        {"bone": "root", "type": "translate", "keys": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 100, "y": 0}]},
        {"bone": "root", "type": "scale", "keys": [{"time": 0, "x": 1, "y": 1, "curve": "ease"}, {"time": 1, "x": 3, "y": 3}]}]}}})");
    node->setAnimation(0, "move", false);
    Director::getInstance()->mainLoop(0.25f);
    drawFrame();
    const auto commands = recordingRenderer()->commandsOf(node);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].blend, BlendFunc::additive());
    const DrawList& list = recordingRenderer()->lastFrame().list;
    const Vertex& bl = list.vertices[list.indices[commands[0].firstIndex]];
    const Vertex& tr = list.vertices[list.indices[commands[0].firstIndex + 2]];
    // Linear keys would already have the centre at 100 + 2 * 25 = 150.
    EXPECT_NEAR((bl.x + tr.x) / 2, 100.0f, 1e-3) << "stepped: no move before the next key";
    // Smoothstep at 0.25 gives 0.0625 * 2.5 = 0.15625, so the scale is 1.3125 and the width 52.5;
    // a linear key would give 60.
    const float eased = 1.0f + 2.0f * (0.25f * 0.25f * (3.0f - 2.0f * 0.25f));
    EXPECT_NEAR(tr.x - bl.x, 20.0f * 2.0f * eased, 1e-2);  // region 20 wide, skeleton scale 2
    // The hex digits run red, green, blue, alpha, with 0x80 = 128. Red stays 255: the colour is
    // not multiplied by its alpha.
    EXPECT_EQ(bl.color, (Color4B{255, 0, 0, 128}));
}

TEST_F(SkeletonDrawTest, FilesWithoutBonesStillPlayButDrawNothing) {
    SkeletonAnimation* node = add(R"({"skeleton": {"format": "quillhaven-skeleton", "version": 1},
        "skins": {"scene": {"attachments": {}}}, "animations": {"open": {"duration": 1.0, "timelines": []}}})");
    ASSERT_NE(node->setAnimation(0, "open", false), nullptr);
    drawFrame();
    EXPECT_FALSE(recordingRenderer()->drew(node));
}

}  // namespace
}  // namespace eng
