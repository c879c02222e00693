// The headless driver: frame stepping, touches by path with honest routing,
// drags, typing, the back key and the dump.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace eng::test {
namespace {

// Drives a small scene through the headless driver and checks both what the nodes did and what the
// driver reports. The set-up runs a scene with one empty node named Root; the tests hang their
// widgets under it and address them by paths that begin with "Root/". Results are read from the
// touch log, from the driver's last error and from its dump of a node.
class HeadlessDriverTest : public UiTest {
protected:
    HeadlessDriver driver;
    TouchLog log;
    // Borrowed: the scene took the node over in addChild.
    Node* root = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        root = runScene()->addChild(Node::create(), 0, "Root");
    }
};

TEST_F(HeadlessDriverTest, StepsWholeFramesAtItsDelta) {
    int calls = 0;
    root->runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create([&] { ++calls; })));
    // 2.5 s is 150 frames of 1/60 s. This runs 149 of them, so the delay is still waiting, and the
    // single step below completes it.
    driver.stepSeconds(2.5f - 1.0f / 60.0f);  // one frame short
    EXPECT_EQ(calls, 0);
    driver.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 150u);
}

TEST_F(HeadlessDriverTest, StepsAtAGivenDeltaWithoutChangingItsOwn) {
    int calls = 0;
    root->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++calls; })));
    // 3 steps of 0.3 s make 0.9 s, short of the 1 s delay; the later step of 0.1 s fills it up.
    driver.step(3, 0.3f);
    EXPECT_EQ(calls, 0);
    driver.step(5, -1.0f);  // advances nothing
    EXPECT_EQ(calls, 0);
    driver.step(1, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(driver.getFrameDelta(), 1.0f / 60.0f);
    // 3 + 5 + 1: the five steps with a negative delta move no time but still count as frames.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 9u);
}

TEST_F(HeadlessDriverTest, TapReportsWhoWasOnTopInstead) {
    log.listen(root->addChildAs(makeButton("under", {100, 100})));
    // Same position as "under" but added later, so it lies on top and takes the touch.
    Button* cover = root->addChildAs(makeButton("cover", {100, 100}, {300, 300}));
    log.listen(cover);
    // The driver learns who took the touch by really beginning it, so the cover does receive
    // BEGAN. It then gets CANCELED instead of ENDED, so the stray touch never counts as a press.
    EXPECT_FALSE(driver.tap("Root/under"));
    EXPECT_EQ(driver.getLastError(),
              "began at (100.0, 100.0) aimed at \"Root/under\" went to \"Root/cover\" instead");
    EXPECT_FALSE(TouchDispatcher::getInstance().isTouchDown());  // the stray touch was cancelled
    // A hidden node takes no touches, so the same tap now gets through to "under".
    cover->setVisible(false);
    EXPECT_TRUE(driver.tap("Root/under")) << driver.getLastError();
    EXPECT_EQ(log.events,
              (std::vector<std::pair<std::string, TouchEventType>>{{"cover", TouchEventType::BEGAN},
                                                                   {"cover", TouchEventType::CANCELED},
                                                                   {"under", TouchEventType::BEGAN},
                                                                   {"under", TouchEventType::ENDED}}));
}

TEST_F(HeadlessDriverTest, DragCarriesAFigureThatFollowsTheFinger) {
    Button* figure = root->addChildAs(makeButton("figure", {100, 100}));
    // The figure moves itself on every MOVED. Root keeps its default position, so the touch point
    // can serve directly as a position inside it.
    figure->addTouchEventListener([figure](Node*, TouchEventType type) {
        if (type == TouchEventType::MOVED) figure->setPosition(figure->getTouchMovePosition());
    });
    log.listen(root->addChildAs(makeButton("other", {400, 400})));
    // The offset is relative to where the figure starts: (100, 100) plus (200, 0) ends at (300,
    // 100), reached in 4 moves.
    ASSERT_TRUE(driver.drag("Root/figure", {200, 0}, 4));
    EXPECT_EQ(figure->getPosition(), Vec2(300, 100));  // followed the finger: released inside, so ENDED
    EXPECT_FALSE(figure->isHighlighted());
    EXPECT_TRUE(log.events.empty());
}

TEST_F(HeadlessDriverTest, TypesIntoTextFieldsWithinTheirLimit) {
    auto field = TextField::create("your name");
    field->setName("TextField");
    field->setContentSize({300, 40});
    field->setPosition({320, 500});
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    root->addChild(std::move(field));
    // Typing more than the limit is no error: the call succeeds and the field keeps the first 5
    // characters.
    ASSERT_TRUE(driver.typeText("Root/TextField", "Quillhaven")) << driver.getLastError();
    EXPECT_EQ(driver.dump("Root/TextField")["text"], "Quill");
    root->addChild(Text::create("x"), 0, "Label");
    EXPECT_FALSE(driver.typeText("Root/Label", "y"));
    EXPECT_EQ(driver.getLastError(), "\"Root/Label\" is a Text, not a TextField");
}

TEST_F(HeadlessDriverTest, DumpShowsWidgetStateAndStencilApart) {
    root->addChild(LoadingBar::create("hp.png", 250.0f), 2, "hp");
    auto button = makeButton("b", {1, 1});
    button->loadTextures("n.png", "p.png", "d.png");
    button->setEnabled(false);
    button->setTitleText("Go");
    root->addChild(std::move(button));
    auto clip = ClippingNode::create(Node::create());
    clip->getStencil()->setName("holes");
    root->addChild(std::move(clip), 0, "clip");

    const auto bar = driver.dump("Root/hp");
    EXPECT_EQ(bar["percent"], 100.0);
    EXPECT_EQ(bar["picture"], "hp.png");
    EXPECT_EQ(bar["z"], 2);
    const auto disabled = driver.dump("Root/b");
    EXPECT_EQ(disabled["enabled"], false);
    // The dump gives the picture for the current state, here the disabled one, not the normal
    // "n.png".
    EXPECT_EQ(disabled["picture"], "d.png");
    EXPECT_EQ(disabled["text"], "Go");
    const auto clipping = driver.dump("Root/clip");
    EXPECT_EQ(clipping["stencil"]["name"], "holes");
    // The stencil has its own key and is left out of "children", though in the tree it is a child
    // of the clipping node, as the last check of this test shows.
    EXPECT_TRUE(clipping["children"].empty());
    EXPECT_TRUE(driver.dump("Root/missing").is_null());
    root->addChild(Text::create("bad \xff byte"), 0, "broken");
    // The byte 0xff cannot occur in UTF-8. It comes out as U+FFFD, bytes ef bf bd, so the dumped
    // string stays valid text.
    EXPECT_NE(driver.dumpString("Root/broken").find("bad \xef\xbf\xbd byte"), std::string::npos);
    EXPECT_EQ(driver.findByName("holes"), driver.find("Root/clip")->getChildren().front());
}

}  // namespace
}  // namespace eng::test
