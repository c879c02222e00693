// Widget state: bar clamping, text field limits and events, scroll ranges,
// picture sizes, motion trails and the wave grid.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include <unistd.h>

#include "UiTestSupport.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Waves3D.h"

namespace eng::test {
namespace {

class WidgetsTest : public UiTest {};

TEST_F(WidgetsTest, LoadingBarPercentIsClampedToZeroToHundred) {
    struct Case {
        float given;
        float kept;
    };
    // NaN needs a rule of its own: it compares false with both bounds, so a plain clamp would let
    // it through. Infinity is handled by ordinary comparison and becomes 100.
    const Case cases[] = {{-5.0f, 0.0f},
                          {0.0f, 0.0f},
                          {42.5f, 42.5f},
                          {100.0f, 100.0f},
                          {100.5f, 100.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 100.0f}};
    auto bar = LoadingBar::create("bar.png", 50.0f);
    // One bar serves all rows, so their order matters. NaN comes right after a row that leaves
    // 100, and reading 0 then shows that it is stored as 0 and not just ignored.
    for (const Case& c : cases) {
        bar->setPercent(c.given);
        EXPECT_EQ(bar->getPercent(), c.kept) << "given " << c.given;
    }
}

TEST_F(WidgetsTest, ButtonShowsPictureOfItsState) {
    auto button = Button::create("n.png", "p.png", "d.png");
    EXPECT_EQ(button->getCurrentPicture(), "n.png");
    button->setContentSize({50, 50});
    // Phases are handed straight to the button, with no scene or dispatcher. It is centred on the
    // origin and covers -25..25, so (0, 0) and (10, 10) are inside and (200, 0) is outside.
    button->handleTouch(TouchEventType::BEGAN, {0, 0});
    EXPECT_EQ(button->getCurrentPicture(), "p.png");
    button->handleTouch(TouchEventType::MOVED, {200, 0});  // finger slid off
    EXPECT_EQ(button->getCurrentPicture(), "n.png");
    button->handleTouch(TouchEventType::MOVED, {10, 10});
    EXPECT_EQ(button->getCurrentPicture(), "p.png");
    // The press is ended before the button is disabled, so the picture checked next depends on the
    // disabled state alone.
    button->handleTouch(TouchEventType::CANCELED, {0, 0});
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentPicture(), "d.png");
    auto bare = Button::create("n.png");  // no pressed or disabled picture
    // With no picture for a state the button falls back to the normal one instead of showing
    // nothing.
    bare->setEnabled(false);
    EXPECT_EQ(bare->getCurrentPicture(), "n.png");
}

TEST_F(WidgetsTest, TextFieldLimitsByCharacterAndReportsEdits) {
    auto field = TextField::create("name");
    field->setMaxLengthEnabled(true);
    // The limit counts characters, not bytes. These Hangul syllables take three bytes each in
    // UTF-8, so a limit of four bytes would hold just one of them.
    field->setMaxLength(4);
    std::vector<TextFieldEventType> events;
    field->addEventListener([&](Node*, TextFieldEventType type) { events.push_back(type); });

    // Text is accepted while the field is attached to the keyboard. Before that an insert changes
    // nothing and sends no event, and the empty field displays its placeholder.
    field->insertText("ignored while detached");
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getDisplayedString(), "name");

    field->attachWithIME();
    field->insertText("가나");    // two characters, six bytes
    // Text that is too long is cut at a character boundary and not refused: two of the three
    // characters go in, and the edit counts as one INSERT_TEXT.
    field->insertText("다라마");  // only two more fit
    EXPECT_EQ(field->getString(), "가나다라");
    field->insertText("x");  // full: no change, no event
    // Removes one whole character, here three bytes; removing a single byte would leave broken
    // UTF-8.
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "가나다");
    field->detachWithIME();
    // Exactly five events: the insert before attaching and the \"x\" into the full field must not
    // appear.
    EXPECT_EQ(events, (std::vector<TextFieldEventType>{
                          TextFieldEventType::ATTACH_WITH_IME, TextFieldEventType::INSERT_TEXT,
                          TextFieldEventType::INSERT_TEXT, TextFieldEventType::DELETE_BACKWARD,
                          TextFieldEventType::DETACH_WITH_IME}));

    field->setString("abcdefgh");  // silent, still limited
    EXPECT_EQ(field->getString(), "abcd");
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(WidgetsTest, TextFieldAttachesWhenTapped) {
    Scene* scene = runScene();
    auto field = TextField::create();
    field->setContentSize({200, 40});
    field->setPosition({100, 100});
    TextField* raw = scene->addChildAs(std::move(field));
    TouchDispatcher::getInstance().touchBegan({100, 100});
    // The attachment is checked after a full press and release inside the field, so the test does
    // not fix which of the two phases causes it.
    TouchDispatcher::getInstance().touchEnded({100, 100});
    EXPECT_TRUE(raw->isAttachedWithIME());
}

TEST_F(WidgetsTest, ScrollViewOffsetsStayInRange) {
    auto view = ScrollView::create();
    view->setContentSize({500, 600});
    // The offset runs from 600 - 2200 = -1600, where the top of the list shows, to 0, where the
    // bottom shows.
    view->setInnerContainerSize({500, 2200});
    // A list starts at its top.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -1600));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // Half of the 1600 units of travel gives -800.
    view->jumpToPercentVertical(50.0f);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -800));
    // The inner width equals the view's, so 0 is the one valid x and -50 is pulled back to it; y =
    // 300 is above the upper bound of 0.
    view->setInnerContainerPosition({-50, 300});  // past both ends
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // A smaller inner size is raised to the view's.
    view->setInnerContainerSize({10, 10});
    EXPECT_EQ(view->getInnerContainerSize(), Size(500, 600));
}

// Game code often holds a list as a plain Node*; entries added that way must
// still scroll with the inner container and be found by name and path.
TEST_F(WidgetsTest, ScrollViewRedirectsChildrenThroughABaseNodePointer) {
    auto view = ScrollView::create();
    view->setName("list");
    // The calls below go through the base type, so the redirect has to work by dynamic dispatch.
    // An overload that merely hides the one in Node would be bypassed here.
    Node* asNode = view.get();
    auto entry = Node::create();
    entry->setName("entry");
    Node* added = asNode->addChild(std::move(entry), 0, 7);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getParent(), view->getInnerContainer());
    EXPECT_EQ(asNode->getChildByName("entry"), added);
    EXPECT_EQ(asNode->getChildByTag(7), added);

    auto holder = Node::create();
    // The holder takes ownership and the view object itself does not move, so asNode and added
    // remain valid. The view needs a parent because the paths below start with its own name.
    holder->addChild(std::move(view));
    EXPECT_EQ(holder->findByPath("list/entry"), added);
    // Both spellings must lead to the same node: the short path skips the inner container, the
    // long one names it.
    EXPECT_EQ(holder->findByPath("list/InnerContainer/entry"), added);

    // Removal is redirected as well: it empties the inner container. Removing the view's direct
    // children would take the container away with them.
    asNode->removeAllChildren();
    EXPECT_EQ(holder->findByPath("list/entry"), nullptr);
    EXPECT_NE(holder->findByPath("list/InnerContainer"), nullptr);  // the container itself stays
}

TEST_F(WidgetsTest, ScrollViewGlidesAndDrags) {
    Scene* scene = runScene();
    auto view = ScrollView::create();
    view->setContentSize({500, 600});
    view->setInnerContainerSize({500, 2200});
    ScrollView* raw = scene->addChildAs(std::move(view));
    raw->scrollToBottom(0.5f);
    EXPECT_TRUE(raw->isScrolling());
    // 15 frames of 1/60 s are half of the 0.5 s glide, so the list is half way from -1600 to 0.
    for (int i = 0; i < 15; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_NEAR(raw->getInnerContainerPosition().y, -800.0f, 1.0f);
    // One frame more than the remaining 15, so the total passes 0.5 s even if the sum of the 1/60
    // steps rounds down.
    for (int i = 0; i < 16; ++i) Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(raw->isScrolling());
    EXPECT_EQ(raw->getInnerContainerPosition(), Vec2(0, 0));

    // A finger on an empty part of the list drags it, along its direction only.
    auto& touches = TouchDispatcher::getInstance();
    ASSERT_EQ(touches.touchBegan({250, 300}), raw);
    // The finger moves by (30, -200). The list is vertical and drops the 30, while y goes from 0
    // to -200, well within its range.
    touches.touchMoved({280, 100});
    touches.touchEnded({280, 100});
    EXPECT_EQ(raw->getInnerContainerPosition(), Vec2(0, -200));
}

TEST_F(WidgetsTest, PictureSizeComesFromPngAndJpegHeaders) {
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    1,    0x2C, 0, 0, 0, 0x50};
    const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,  // APP0, skipped
                                  0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x40, 0x01, 0x80};
    // Ends in the middle of a segment, so the parser has to check the remaining length before it
    // reads on.
    const unsigned char cut[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00};
    EXPECT_EQ(TextureCache::parsePictureSize(png, sizeof png), Size(300, 80));
    EXPECT_EQ(TextureCache::parsePictureSize(jpeg, sizeof jpeg), Size(384, 64));
    EXPECT_EQ(TextureCache::parsePictureSize(cut, sizeof cut), std::nullopt);
    // A valid picture of which only 10 bytes are passed: the length given must be respected, even
    // though more bytes follow in memory.
    EXPECT_EQ(TextureCache::parsePictureSize(png, 10), std::nullopt);
    // On disk: the picture sizes a sprite until a size is set explicitly.
    const auto file =
        std::filesystem::temp_directory_path() / ("qh_widgets_" + std::to_string(::getpid()) + ".png");
    // The stream is a temporary, destroyed at the end of this statement. The file is thus flushed
    // and closed before the sprite opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    auto sized = Sprite::create(file.string());
    EXPECT_EQ(sized->getContentSize(), Size(300, 80));
    auto button = Button::create();
    // A size set by hand comes first and must survive the loading of a 300 by 80 picture.
    button->setContentSize({10, 10});
    button->loadTextureNormal(file.string());
    EXPECT_EQ(button->getContentSize(), Size(10, 10));
    std::filesystem::remove(file);
    // A missing picture gives a zero size and keeps its name.
    auto sprite = Sprite::create("res/GameRes/none.png");
    EXPECT_EQ(sprite->getPicture(), "res/GameRes/none.png");
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(WidgetsTest, MotionStreakRecordsSegmentsAndFades) {
    Scene* scene = runScene();
    MotionStreak* streak =
        scene->addChildAs(MotionStreak::create(0.5f, 10.0f, 100.0f, {255, 255, 255}, "t.png"));
    auto frame = [] { Director::getInstance()->mainLoop(0.1f); };
    frame();  // first point at the origin
    streak->setPosition({5, 0});
    frame();  // closer than the minimum segment: not recorded
    streak->setPosition({20, 0});
    frame();
    // The points are the origin and (20, 0). The stop at (5, 0) was 5 units from the last point,
    // under the minimum of 10. Asserted because back() needs a point to return.
    ASSERT_EQ(streak->getPoints().size(), 2u);
    EXPECT_EQ(streak->getPoints().back().position, Vec2(20, 0));
    // Five frames add 0.5 s. The origin was recorded two frames before (20, 0), so it is about 0.7
    // s old by then and past the fade time of 0.5 s.
    for (int i = 0; i < 5; ++i) frame();  // standing still: old points fade out
    ASSERT_EQ(streak->getPoints().size(), 1u);
    EXPECT_EQ(streak->getPoints().front().position, Vec2(20, 0));
}

TEST_F(WidgetsTest, WavesRollThePhaseOverTheDurationForEver) {
    Scene* scene = runScene();
    NodeGrid* grid = scene->addChildAs(NodeGrid::create());
    grid->setContentSize({640, 1136});
    grid->runAction(RepeatForever::create(Waves3D::create(20.0f, {10, 10}, 10, 10.0f)));
    // A step of zero time starts the action, so grid size and amplitude can be checked before the
    // wave has moved.
    Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(grid->getGridSize(), (GridSize{10, 10}));
    EXPECT_EQ(grid->getWaveAmplitude(), 10.0f);
    // 5 of 20 s is a quarter of the 10 waves, and 2.5 waves of 2 pi each make a phase of about
    // 15.71.
    Director::getInstance()->mainLoop(5.0f);  // a quarter: 2.5 waves
    EXPECT_NEAR(grid->getWavePhase(), 2.5f * 2.0f * std::numbers::pi_v<float>, 1e-3f);
    EXPECT_LE(std::abs(grid->getVertexLift(3, 4)), 10.0f);
    // 25 s in total is 5 s into the second round. The time left over from the first round must
    // carry on into the next; restarting at 0 would lose those 5 s.
    Director::getInstance()->mainLoop(20.0f);  // next round, same point of the wave
    EXPECT_NEAR(grid->getWavePhase(), 2.5f * 2.0f * std::numbers::pi_v<float>, 1e-2f);
    EXPECT_EQ(grid->getVertexLift(11, 0), 0.0f);  // outside the grid
}

}  // namespace
}  // namespace eng::test
