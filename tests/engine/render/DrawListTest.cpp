// The scene walk and what each node type adds to the draw list, checked
// through the recording renderer: order, visibility, opacity, transforms and
// flips at computed corners, clip and grid markers, text runs, bitmap-font
// glyphs, trails, and the screenshot entry point without pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchDispatcher.h"
#include "engine/ui/Waves3D.h"
#include "tests/engine/render/RecordedScene.h"

namespace eng {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    // The dispatcher and director are shared by all tests in the process, so both are reset before
    // use. Frame and design size are equal, which keeps the scale at 1 and lets the tests state
    // corners directly in design units.
    void SetUp() override {
        TouchDispatcher::getInstance().reset();
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(640, 1136);
        Director::getInstance()->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_HEIGHT);
        _scene = test::runRecordedScene();
    }
    // Some tests install a log sink that captures a local vector by reference. Removing it here
    // keeps later log lines from reaching a vector that no longer exists.
    void TearDown() override {
        test::stopRecordedScene();
        setLogSink({});
    }

    // Runs one frame and returns a reference to the renderer's record of it, not a copy. Read what
    // you need from it before drawing again.
    const RecordedFrame& draw() {
        EXPECT_TRUE(drawFrame());
        return recordingRenderer()->lastFrame();
    }

    // World corners of the first quad `node` asked for, in the list's order (bl, br, tr, tl).
    std::vector<Vertex> quadOf(const Node* node) {
        const auto commands = recordingRenderer()->commandsOf(node);
        std::vector<Vertex> corners;
        // Only the node's first TRIANGLES command is used; clip markers and text are passed over.
        // A node that drew no triangles gives an empty vector, so callers that index the result
        // need the node to be drawn.
        for (const DrawCommand& c : commands) {
            if (c.type != DrawCommandType::TRIANGLES) continue;
            const DrawList& list = recordingRenderer()->lastFrame().list;
            // A quad is six indices, two triangles that share an edge. Positions 3 and 4 repeat
            // corners of the first triangle, so 0, 1, 2 and 5 give the four distinct corners.
            for (std::uint32_t i : {0u, 1u, 2u, 5u})
                corners.push_back(list.vertices[list.indices[c.firstIndex + i]]);
            break;
        }
        return corners;
    }

    // The size is set explicitly so that expected corners don't depend on the picture. The parent
    // takes ownership, and the returned pointer is for use while the sprite stays in the tree.
    static Sprite* addSprite(Node* parent, const std::string& picture, Vec2 position, Size size) {
        auto sprite = Sprite::create(picture);
        sprite->setContentSize(size);
        sprite->setPosition(position);
        return parent->addChildAs(std::move(sprite));
    }

    Scene* _scene = nullptr;
};

TEST_F(DrawListTest, DrawOrderFollowsZThenArrivalWithNegativeZBeneathTheParent) {
    Sprite* parent = addSprite(_scene, "p.png", {100, 100}, {10, 10});
    Sprite* above = addSprite(parent, "a.png", {0, 0}, {10, 10});
    Sprite* below = addSprite(parent, "b.png", {0, 0}, {10, 10});
    // This child arrived after its sibling, so arrival order alone would draw it later. The
    // negative z puts it ahead of the sibling and even of the parent.
    below->setLocalZOrder(-1);
    Sprite* top = addSprite(_scene, "t.png", {0, 0}, {10, 10});
    top->setLocalZOrder(5);
    const RecordedFrame& frame = draw();
    std::vector<const Node*> order;
    for (const DrawCommand& c : frame.list.commands) order.push_back(c.node);
    EXPECT_EQ(order, (std::vector<const Node*>{below, parent, above, top}));
}

// Only the parent is made invisible. The child keeps its own visible flag, so its absence shows
// that the walk skips the whole subtree, while the third sprite proves that the frame did draw
// something.
TEST_F(DrawListTest, HiddenNodesAndTheirSubtreesAreNotDrawn) {
    Sprite* hidden = addSprite(_scene, "h.png", {50, 50}, {10, 10});
    Sprite* child = addSprite(hidden, "c.png", {0, 0}, {10, 10});
    Sprite* shown = addSprite(_scene, "s.png", {50, 50}, {10, 10});
    hidden->setVisible(false);
    draw();
    EXPECT_FALSE(recordingRenderer()->drew(hidden));
    EXPECT_FALSE(recordingRenderer()->drew(child));
    EXPECT_TRUE(recordingRenderer()->drew(shown));
}

// The child's alpha is 128 * 128 / 255, about 64, and its colour stays white under a red parent.
// The sprite under the cut node keeps 255 although its parent's opacity is 10.
TEST_F(DrawListTest, OpacityCascadesUnlessTheParentCutsTheChainAndColourTintsOnlyItsOwnPicture) {
    Sprite* parent = addSprite(_scene, "p.png", {0, 0}, {10, 10});
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    Sprite* child = addSprite(parent, "c.png", {0, 0}, {10, 10});
    child->setOpacity(128);
    Sprite* cut = addSprite(_scene, "q.png", {0, 0}, {10, 10});
    cut->setOpacity(10);
    cut->setCascadeOpacityEnabled(false);
    Sprite* free = addSprite(cut, "f.png", {0, 0}, {10, 10});
    draw();
    EXPECT_EQ(quadOf(parent)[0].color, (Color4B{255, 0, 0, 128}));
    EXPECT_EQ(quadOf(child)[0].color, (Color4B{255, 255, 255, 64}));
    EXPECT_EQ(quadOf(free)[0].color.a, 255);
}

// The corners a sprite's transform gives, computed by hand for anchor, scale,
// rotation (clockwise) and flips (which swap picture coordinates, not places).
TEST_F(DrawListTest, SpriteCornersFollowAnchorScaleRotationAndFlipsSwapOnlyPictureCoordinates) {
    Sprite* sprite = addSprite(_scene, "s.png", {200, 300}, {40, 20});
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setScale(2.0f, 1.0f);
    sprite->setRotation(90.0f);
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    draw();
    const auto corners = quadOf(sprite);
    ASSERT_EQ(corners.size(), 4u);
    // Local bottom-left (0,0): offset (-40,-10) after scale, rotated 90 clockwise -> (-10, 40).
    struct Expect {
        float x, y, u, v;
    };
    // The second corner, local (40,0), is (20,-10) from the anchor, (40,-10) after scaling and
    // (-10,-40) after the turn, which lands on (190,260). Unflipped, the bottom-left corner
    // carries u 0 and v 1, since v grows downwards; both flips turn that into 1 and 0.
    const Expect expected[4] = {{190, 340, 1, 0}, {190, 260, 0, 0}, {210, 260, 0, 1}, {210, 340, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        // Places pass through the rotation's trigonometry and need a tolerance, while the picture
        // coordinates are only swapped and can be compared tightly.
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3) << "corner " << i;
        EXPECT_FLOAT_EQ(corners[i].u, expected[i].u) << "corner " << i;
        EXPECT_FLOAT_EQ(corners[i].v, expected[i].v) << "corner " << i;
    }
}

TEST_F(DrawListTest, CameraMovesShiftEverythingTheOtherWay) {
    Sprite* sprite = addSprite(_scene, "s.png", {100, 100}, {10, 10});
    sprite->setAnchorPoint({0, 0});
    // Starting from the home position makes the offset the only difference from the default view.
    // With the eye 5 to the right, a corner at x 100 appears at 95.
    Vec3 eye = Camera::homePosition(Director::getInstance()->getWinSize());
    eye.x += 5;
    _scene->getDefaultCamera()->setPosition3D(eye);
    draw();
    EXPECT_FLOAT_EQ(quadOf(sprite)[0].x, 95.0f);
}

// What a node hands to its children comes from that node, never from its own
// parent: opacity when it cascades, and the world of its content space.
TEST_F(DrawListTest, ANodeThatCutsTheChainUnderAFadedParentGivesItsChildrenFullOpacity) {
    // Three levels are needed to tell the cases apart. If the cut node passed on what it received,
    // the sprite below it would show 128, and if it passed on its own drawn value, 100; only a
    // fresh start gives 255.
    Sprite* faded = addSprite(_scene, "a.png", {0, 0}, {10, 10});
    faded->setOpacity(128);
    Sprite* cut = addSprite(faded, "b.png", {0, 0}, {10, 10});
    cut->setOpacity(200);
    cut->setCascadeOpacityEnabled(false);
    Sprite* below = addSprite(cut, "c.png", {0, 0}, {10, 10});
    Sprite* deeper = addSprite(below, "d.png", {0, 0}, {10, 10});
    deeper->setOpacity(51);
    draw();
    EXPECT_EQ(quadOf(faded)[0].color.a, 128);
    EXPECT_EQ(quadOf(cut)[0].color.a, 100);    // 200 of 128: the cut node itself still fades
    EXPECT_EQ(quadOf(below)[0].color.a, 255);  // what it hands down starts afresh
    EXPECT_EQ(quadOf(deeper)[0].color.a, 51);
}

// The outer node adds 100 to x and the inner one 300 to y. The streak's last local place is
// (40,0), so its newest point belongs at (140,300). Adding the streak's own position a second time
// would give 180.
TEST_F(DrawListTest, AStreakTwoLevelsDownDrawsInItsParentsWorld) {
    Node* outer = _scene->addChild(Node::create());
    outer->setPosition({100.0f, 0.0f});
    Node* inner = outer->addChild(Node::create());
    inner->setPosition({0.0f, 300.0f});
    MotionStreak* streak =
        inner->addChildAs(MotionStreak::create(1.0f, 1.0f, 10.0f, {255, 255, 255}, "streak.png"));
    // The main loop runs after each move so that the streak can take in its new place as a further
    // point of the trail.
    for (int i = 0; i < 3; ++i) {
        streak->setPosition({20.0f * static_cast<float>(i), 0.0f});
        Director::getInstance()->mainLoop(0.1f);
    }
    const RecordedFrame& frame = draw();
    ASSERT_EQ(recordingRenderer()->commandsOf(streak).size(), 1u);
    // The strip runs from oldest to newest and nothing is drawn after it, so the last vertex of
    // the list belongs to the newest point. It lies on one edge of the stroke, so its distance
    // from the centre line is checked without regard to side.
    const Vertex& newest = frame.list.vertices.back();
    EXPECT_NEAR(newest.x, 100.0f + 40.0f, 1e-3);
    EXPECT_NEAR(std::fabs(newest.y - 300.0f), 5.0f, 1e-3);
}

TEST_F(DrawListTest, ACameraMovedOnBothAxesShiftsEverythingTheOtherWayOnEach) {
    Sprite* sprite = addSprite(_scene, "s.png", {100, 100}, {10, 10});
    sprite->setAnchorPoint({0, 0});
    Vec3 eye = Camera::homePosition(Director::getInstance()->getWinSize());
    // The two offsets differ in size and sign, so swapped axes or a wrong sign on either one would
    // show: x goes from 100 to 95 and y from 100 to 112.
    eye.x += 5;
    eye.y -= 12;
    _scene->getDefaultCamera()->setPosition3D(eye);
    draw();
    EXPECT_FLOAT_EQ(quadOf(sprite)[0].x, 95.0f);
    EXPECT_FLOAT_EQ(quadOf(sprite)[0].y, 112.0f);
}

TEST_F(DrawListTest, ButtonsShowThePictureOfTheirStateAndTheirTitle) {
    auto made = Button::create("n.png", "p.png", "d.png");
    made->setContentSize({100, 40});
    made->setTitleText("Go");
    Button* button = _scene->addChildAs(std::move(made));
    struct Case {
        bool enabled;
        bool pressed;
        const char* picture;
    };
    // The cases share one button, so each press has to be ended before the next pass; otherwise
    // the pressed state would carry over into the disabled case.
    for (const Case& c :
         {Case{true, false, "n.png"}, Case{true, true, "p.png"}, Case{false, false, "d.png"}}) {
        button->setEnabled(c.enabled);
        if (c.pressed) button->handleTouch(TouchEventType::BEGAN, {0, 0});
        draw();
        const auto commands = recordingRenderer()->commandsOf(button);
        // A button adds its picture first and its title second, so the title ends up on top.
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(texturePath(commands[0].texture), c.picture);
        ASSERT_EQ(commands[1].type, DrawCommandType::TEXT);
        EXPECT_EQ(recordingRenderer()->lastFrame().list.texts[commands[1].textIndex].text, "Go");
        if (c.pressed) button->handleTouch(TouchEventType::ENDED, {0, 0});
    }
}

// The bar is cropped, not squeezed. At 25 percent of 200 it covers x 0 to 50 and u 0 to 0.25; from
// the right it covers x 150 to 200 with u starting at 0.75. At 0 percent it adds no command at
// all.
TEST_F(DrawListTest, LoadingBarShowsItsPercentFromEitherSide) {
    auto made = LoadingBar::create("bar.png", 25);
    made->setContentSize({200, 20});
    // With the anchor at the corner and the default position, world x equals the distance along
    // the bar.
    made->setAnchorPoint({0, 0});
    LoadingBar* bar = _scene->addChildAs(std::move(made));
    draw();
    auto corners = quadOf(bar);
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[1].x, 50.0f);
    EXPECT_FLOAT_EQ(corners[1].u, 0.25f);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    draw();
    corners = quadOf(bar);
    EXPECT_FLOAT_EQ(corners[0].x, 150.0f);
    EXPECT_FLOAT_EQ(corners[0].u, 0.75f);
    bar->setPercent(0);
    draw();
    EXPECT_FALSE(recordingRenderer()->drew(bar));
}

TEST_F(DrawListTest, TextLabelsHandTheirFontColourOutlineAndBoxToTheBackend) {
    auto made = Text::create("안녕 こんにちは", "res/GameRes/font/font_en_kr.ttf", 30);
    made->setTextColor({10, 20, 30, 255});
    made->enableOutline({1, 2, 3, 255}, 2);
    made->setOpacity(128);
    Text* label = _scene->addChildAs(std::move(made));
    const RecordedFrame& frame = draw();
    ASSERT_EQ(frame.list.texts.size(), 1u);
    const TextRun& run = frame.list.texts[0];
    EXPECT_EQ(run.text, "안녕 こんにちは");
    EXPECT_EQ(run.font, "res/GameRes/font/font_en_kr.ttf");
    EXPECT_FLOAT_EQ(run.fontSize, 30.0f);
    // The run carries the node's opacity folded into the text colour: alpha 255 at opacity 128
    // becomes 128, while the three colour channels stay as they were set.
    EXPECT_EQ(run.color, (Color4B{10, 20, 30, 128}));
    EXPECT_EQ(run.outlineSize, 2);
    EXPECT_EQ(run.box, label->getContentSize());
}

TEST_F(DrawListTest, PanelsDrawTheirBackgroundAndClipTheirChildren) {
    auto made = Layout::create();
    made->setContentSize({100, 50});
    made->setBackGroundColor({0, 0, 255});
    made->setBackGroundColorOpacity(128);
    made->setClippingEnabled(true);
    Layout* panel = _scene->addChildAs(std::move(made));
    Sprite* inside = addSprite(panel, "i.png", {0, 0}, {10, 10});
    const RecordedFrame& frame = draw();
    std::vector<DrawCommandType> types;
    for (const DrawCommand& c : frame.list.commands) types.push_back(c.type);
    // The triangles between CLIP_BEGIN and CLIP_CONTENT are the shape of the clip area. Those
    // after CLIP_CONTENT are what shows through it: first the panel's own background, then the
    // child.
    EXPECT_EQ(types, (std::vector<DrawCommandType>{DrawCommandType::CLIP_BEGIN, DrawCommandType::TRIANGLES,
                                                   DrawCommandType::CLIP_CONTENT, DrawCommandType::TRIANGLES,
                                                   DrawCommandType::TRIANGLES, DrawCommandType::CLIP_END}));
    EXPECT_EQ(frame.list.commands[3].node, panel);
    // Vertices are reached through the index list, so the command's firstIndex leads to an index,
    // which in turn leads to the vertex. The alpha of 128 comes from the background opacity, as
    // the panel's own opacity was left alone.
    EXPECT_EQ(frame.list.vertices[frame.list.indices[frame.list.commands[3].firstIndex]].color,
              (Color4B{0, 0, 255, 128}));
    EXPECT_EQ(frame.list.commands[4].node, inside);
}

TEST_F(DrawListTest, InvertedClippingNodeDrawsItsStencilOnlyAsStencil) {
    auto stencil = Sprite::create("hole.png");
    stencil->setContentSize({20, 20});
    // The plain pointer has to be taken before the move below, which hands the stencil to the
    // clipping node and leaves the local pointer empty.
    Node* stencilNode = stencil.get();
    auto made = ClippingNode::create(std::move(stencil));
    made->setInverted(true);
    made->setAlphaThreshold(0.05f);
    ClippingNode* clip = _scene->addChildAs(std::move(made));
    Sprite* content = addSprite(clip, "map.png", {0, 0}, {100, 100});
    const RecordedFrame& frame = draw();
    // Five commands leave room for the stencil just once, between CLIP_BEGIN and CLIP_CONTENT. If
    // it were also drawn as an ordinary child there would be a sixth. Inversion and alpha
    // threshold travel on the CLIP_BEGIN command.
    ASSERT_EQ(frame.list.commands.size(), 5u);
    EXPECT_EQ(frame.list.commands[0].type, DrawCommandType::CLIP_BEGIN);
    EXPECT_TRUE(frame.list.commands[0].inverted);
    EXPECT_FLOAT_EQ(frame.list.commands[0].alphaThreshold, 0.05f);
    EXPECT_EQ(frame.list.commands[1].node, stencilNode);
    EXPECT_EQ(frame.list.commands[2].type, DrawCommandType::CLIP_CONTENT);
    EXPECT_EQ(frame.list.commands[3].node, content);
    EXPECT_EQ(frame.list.commands[4].type, DrawCommandType::CLIP_END);
}

TEST_F(DrawListTest, ScrollViewClipsItsEntriesAndShowsAThumbForALongList) {
    auto made = ScrollView::create();
    made->setContentSize({100, 100});
    // The content is four times as high as the view, which is what calls for a thumb. The entry at
    // y 350 lies in the top 100 of the 400, the part shown while the list is at its top.
    made->setInnerContainerSize({100, 400});
    ScrollView* view = _scene->addChildAs(std::move(made));
    Sprite* entry = addSprite(view, "e.png", {50, 350}, {10, 10});
    const RecordedFrame& frame = draw();
    EXPECT_EQ(frame.list.commands.front().type, DrawCommandType::CLIP_BEGIN);
    EXPECT_EQ(frame.list.commands.back().type, DrawCommandType::CLIP_END);
    EXPECT_TRUE(recordingRenderer()->drew(entry));
    // At the top of the list the thumb sits at the top of the view.
    const auto thumb = recordingRenderer()->commandsOf(view);
    // The view's last command is the closing clip marker, so the thumb is the one before it.
    // Position 2 in a quad's indices is its top-right corner.
    const DrawCommand& bar = thumb[thumb.size() - 2];
    const Vertex& topRight = frame.list.vertices[frame.list.indices[bar.firstIndex + 2]];
    EXPECT_NEAR(topRight.y, 100.0f, 1e-3);
}

TEST_F(DrawListTest, ActiveGridShowsItsChildrenThroughALiftedMesh) {
    NodeGrid* grid = _scene->addChildAs(NodeGrid::create());
    Sprite* picture = addSprite(grid, "map.png", {320, 568}, {640, 1136});
    draw();
    // Without an active grid the node adds no markers of its own.
    EXPECT_EQ(recordingRenderer()->commandsOf(grid).size(), 0u) << "no grid until an effect sets one";
    grid->runAction(Waves3D::create(2.0f, {8, 6}, 2, 30.0f));
    // The effect has to advance before the mesh leaves its flat shape, and this step stops while
    // the effect is still running, so the grid is still active when the frame is drawn.
    Director::getInstance()->mainLoop(0.3f);
    const RecordedFrame& frame = draw();
    const auto commands = recordingRenderer()->commandsOf(grid);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].type, DrawCommandType::GRID_BEGIN);
    EXPECT_EQ(commands[1].type, DrawCommandType::GRID_END);
    // The mesh has 8 by 6 cells with two triangles each, which makes 288 indices. They hang on
    // GRID_END because the children must be drawn before the mesh can show them.
    EXPECT_EQ(commands[1].indexCount, 8u * 6u * 6u);
    EXPECT_TRUE(recordingRenderer()->drew(picture));
    // Some vertex moved off its flat place, and the picture coordinates stay on the flat grid.
    bool moved = false;
    for (std::uint32_t i = 0; i < commands[1].indexCount; ++i) {
        const Vertex& v = frame.list.vertices[frame.list.indices[commands[1].firstIndex + i]];
        // u still names the vertex's place on the flat grid, so u times the width of 640 is the x
        // it would have if nothing had lifted it. The threshold of half a unit ignores rounding
        // noise.
        const float flatX = v.u * 640.0f;
        if (std::fabs(flatX - v.x) > 0.5f) moved = true;
    }
    EXPECT_TRUE(moved);
}

// Five steps give five points with two vertices each, one on either edge. A strip of 10 vertices
// has 8 triangles, hence 24 indices. The last step stands at 100 + 4 * 20, which is the 180
// expected for the newest vertex.
TEST_F(DrawListTest, MotionStreakIsAStripThatFadesWithAge) {
    auto made = MotionStreak::create(1.0f, 1.0f, 10.0f, {255, 255, 0}, "streak.png");
    MotionStreak* streak = _scene->addChildAs(std::move(made));
    for (int i = 0; i < 5; ++i) {
        streak->setPosition({100.0f + 20.0f * static_cast<float>(i), 100.0f});
        Director::getInstance()->mainLoop(0.1f);
    }
    const RecordedFrame& frame = draw();
    const auto commands = recordingRenderer()->commandsOf(streak);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].indexCount, (10u - 2u) * 3u);
    // The strip starts at its oldest point, so the first index leads to the most faded vertex and
    // the end of the vertex list to the freshest.
    const Vertex& oldest = frame.list.vertices[frame.list.indices[commands[0].firstIndex]];
    const Vertex& newest = frame.list.vertices.back();
    EXPECT_LT(oldest.color.a, newest.color.a);
    EXPECT_NEAR(newest.x, 180.0f, 1e-3);
    EXPECT_NEAR(std::fabs(newest.y - 100.0f), 5.0f, 1e-3);  // half the stroke each side
}

TEST_F(DrawListTest, TextFieldShowsPlaceholderThenTextWithCompositionAndCaret) {
    auto made = TextField::create("Name", "", 20);
    TextField* field = _scene->addChildAs(std::move(made));
    const RecordedFrame& first = draw();
    ASSERT_EQ(first.list.texts.size(), 1u);
    EXPECT_EQ(first.list.texts[0].text, "Name");
    // The placeholder is drawn translucent, which sets it apart from typed text.
    EXPECT_LT(first.list.texts[0].color.a, 255);
    field->attachWithIME();
    field->insertText("한");
    field->setCompositionText("글");
    const RecordedFrame& second = draw();
    // The field joins committed text, the composition still in progress and a caret into a single
    // run. The first frame's values were all checked before this second draw.
    EXPECT_EQ(second.list.texts[0].text, "한글|");
    // Detaching drops the unfinished composition and also clears the static record of which field
    // is attached, so no later test starts with a field still holding the input.
    field->detachWithIME();
    EXPECT_EQ(field->getCompositionText(), "");
    EXPECT_EQ(TextField::getAttachedField(), nullptr);
}

TEST_F(DrawListTest, LayerColorFillsItsArea) {
    LayerColor* layer = _scene->addChildAs(LayerColor::create({10, 20, 30, 40}, 64, 32));
    draw();
    const auto corners = quadOf(layer);
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_EQ(corners[0].color, (Color4B{10, 20, 30, 40}));
    // Corner 2 is the top right. Its place equals the size passed to create, so the layer's
    // bottom-left corner lies at the origin.
    EXPECT_FLOAT_EQ(corners[2].x, 64.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 32.0f);
}

// A small font whose numbers give every expected value below: the advances 12 and 9 set the
// widths, lineHeight 20 the heights, and the 128 by 64 page the divisors for u and v.
constexpr const char* kFont = R"(info face="test" size=20
common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1
page id=0 file="test_0.png"
chars count=2
char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=4 xadvance=12 page=0
char id=66 x=10 y=0 width=8 height=12 xoffset=0 yoffset=4 xadvance=9 page=0
)";

TEST_F(DrawListTest, BitmapFontLabelsLayOutGlyphsAndBoxMissingCharacters) {
    const auto font = BitmapFont::parse(kFont, "fonts/test.fnt");
    ASSERT_NE(font, nullptr);
    // The page name inside the font is relative to the font file, so the folder of the path given
    // to parse is put in front of it.
    EXPECT_EQ(font->getPages()[0], "fonts/test_0.png");
    EXPECT_EQ(font->measure("AB"), (Size{21, 20}));
    // Width is that of the widest line and height adds up over lines: "AB" is 12 + 9 = 21 wide,
    // and two lines of 20 make 40.
    EXPECT_EQ(font->measure("A\nAB"), (Size{21, 40}));
    EXPECT_EQ(font->find(U'C'), nullptr);
    EXPECT_EQ(BitmapFont::parse("garbage", "bad.fnt"), nullptr);

    // Glyph placement from a file: anchor (0,0) at the origin, one line 20 high.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qh_render_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "test.fnt").string();
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the label asks for it.
    std::ofstream(path) << kFont;
    // Fonts are cached between labels, so the cache is emptied to make this label load the file
    // just written.
    BitmapFont::clearCache();
    auto made = TextBMFont::create("AB?", path);
    made->setAnchorPoint({0, 0});
    TextBMFont* label = _scene->addChildAs(std::move(made));
    const RecordedFrame& frame = draw();
    const auto commands = recordingRenderer()->commandsOf(label);
    ASSERT_EQ(commands.size(), 2u + 4u) << "two glyphs and a box of four edges for '?'";
    // Glyphs come in text order. A's bottom edge is at 20 - 4 - 12 = 4, and since v runs down the
    // page its bottom lies at row 12 of 64.
    const Vertex& aBottomLeft = frame.list.vertices[frame.list.indices[commands[0].firstIndex]];
    EXPECT_FLOAT_EQ(aBottomLeft.x, 1.0f);  // xoffset
    EXPECT_FLOAT_EQ(aBottomLeft.y, 4.0f);  // top 20 - yoffset 4, 12 high
    EXPECT_FLOAT_EQ(aBottomLeft.v, 12.0f / 64.0f);
    // B starts at A's advance of 12 plus its own xoffset of 0, not at A's drawn right edge of 1 +
    // 10 = 11. Its u is its column 10 on the 128 wide page.
    const Vertex& bBottomLeft = frame.list.vertices[frame.list.indices[commands[1].firstIndex]];
    EXPECT_FLOAT_EQ(bBottomLeft.x, 12.0f);  // after A's advance
    EXPECT_FLOAT_EQ(bBottomLeft.u, 10.0f / 128.0f);
    EXPECT_EQ(texturePath(commands[0].texture), (folder / "test_0.png").string());
    // The box edges use the plain white texture, as the font page holds no picture for the missing
    // character.
    EXPECT_EQ(commands[2].texture, kWhiteTexture);
    std::filesystem::remove_all(folder);
}

TEST_F(DrawListTest, MissingBitmapFontIsReportedOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    // The sink goes in before the label is created, so a report made during creation counts just
    // like one made while drawing.
    setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    BitmapFont::clearCache();
    auto made = TextBMFont::create("12", "res/nowhere/missing.fnt");
    TextBMFont* label = _scene->addChildAs(std::move(made));
    draw();
    // The second frame is the point of the test: the label meets the missing font again, yet the
    // log must still hold a single line.
    draw();
    EXPECT_FALSE(recordingRenderer()->drew(label));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing.fnt"), std::string::npos);
}

TEST_F(DrawListTest, ScreenshotsWithoutPixelsReportFailureInsteadOfClaimingAFile) {
    std::vector<std::string> lines;
    setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    int calls = 0;
    // Starts as true so that the false expected later can only have been written by the callback.
    bool result = true;
    captureScreen("shot.png", [&](bool ok, const std::string&) {
        ++calls;
        result = ok;
    });
    // The request alone answers nothing; the callback runs with the next drawn frame and reports
    // failure, because a recorder has no pixels to save.
    EXPECT_EQ(calls, 0) << "the recording renderer answers after the next frame";
    draw();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(recordingRenderer()->screenshotRequests(), (std::vector<std::string>{"shot.png"}));

    // The recorder's list of requests is checked before this line because the recording renderer
    // is given up here. The second callback must have run by the time captureScreen returns, since
    // no frame will follow to trigger it.
    setRenderer(nullptr);  // headless: nothing will ever be drawn, so the answer comes at once
    captureScreen("shot.png", [&](bool ok, const std::string&) {
        ++calls;
        result = ok;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(result);
    EXPECT_FALSE(lines.empty());
}

}  // namespace
}  // namespace eng
