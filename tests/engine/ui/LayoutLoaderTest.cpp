// Layout files: the tree they build and the errors they give, with lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "UiTestSupport.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeInspector.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace eng::test {
namespace {

// Loads layouts and checks the node tree they give or the fault they report. Some tests hand the
// text straight to the loader; those on the derived fixture write files to a temporary directory
// and load them by name through the search path. Either way a LayoutResult comes back: it tests
// true and owns the root node, or tests false and carries a message and a line number. A test that
// goes on to use the tree therefore asserts the result first.
class LayoutLoaderTest : public UiTest {};

// The text starts right after the opening bracket because an XML declaration must be the very
// first thing in a document. Two values go past their limits: percent="150", and a text of six
// characters with maxLength="3".
const char* const kFullLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<LayoutFile version="1">
  <Node name="Root" size="640,1136">
    <Layout name="Panel_1" position="320,0" size="640,1136" anchor="0.5,0" backgroundColor="10,20,30"
            backgroundOpacity="128" clipping="true" visible="false" z="3" tag="7">
      <Text name="Text_title" position="320,900" text="Hello" font="res/GameRes/font/font_en_kr.ttf"
            fontSize="36" textColor="181,60,1" outlineColor="0,0,0,255" outlineSize="2"/>
      <Button name="Button_1" position="320,400" size="200,80" normal="a.png" pressed="b.png"
              disabled="c.png" title="Go" enabled="false" scale="1.5,2" rotation="90" opacity="200"
              color="1,2,3" flipX="true"/>
      <LoadingBar name="LoadingBar_exp" picture="bar.png" percent="150" direction="right"/>
      <ImageView name="pic" picture="p.png" flipY="true" blend="additive"/>
      <TextBMFont name="num" font="res/GameRes/gfont/font.fnt" text="123"/>
      <TextField name="TextField" placeholder="name" maxLength="3" text="abcdef" size="300,40"/>
      <ScrollView name="ScrollView_book" size="500,600" innerSize="500,2200" scrollBar="false">
        <Button name="slot" position="0,2200"/>
      </ScrollView>
      <ClippingNode name="clip" inverted="true" alphaThreshold="0.05">
        <Stencil><Node name="holes"/></Stencil>
        <Sprite name="map_city" picture="city.png"/>
      </ClippingNode>
      <NodeGrid name="Node_1"/>
    </Layout>
  </Node>
</LayoutFile>
)";

TEST_F(LayoutLoaderTest, BuildsTheTreeWithEveryAttribute) {
    LayoutResult result = LayoutLoader::loadFromString(kFullLayout, "Full.csb");
    // ASSERT rather than EXPECT: after a failed load the root is null, and the lines below would
    // dereference it.
    ASSERT_TRUE(result) << result.error;
    // Only borrowed; result owns the whole tree and has to outlive every pointer taken from it
    // here.
    Node* root = result.root.get();
    EXPECT_EQ(root->getName(), "Root");

    auto* panel = root->getChildByName<Layout>("Panel_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Vec2(320, 0));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(panel->getBackGroundColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getLocalZOrder(), 3);
    EXPECT_EQ(panel->getTag(), 7);

    auto* title = panel->getChildByName<Text>("Text_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontSize(), 36.0f);
    // textColor="181,60,1" has three numbers, so the fourth, alpha, is filled in as 255.
    EXPECT_EQ(title->getTextColor(), (Color4B{181, 60, 1, 255}));
    EXPECT_EQ(title->getOutlineSize(), 2);

    auto* button = panel->getChildByName<Button>("Button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_EQ(button->getCurrentPicture(), "c.png");  // disabled
    EXPECT_EQ(button->getTitleText(), "Go");
    // One attribute sets both axes, x first: scale="1.5,2".
    EXPECT_EQ(button->getScaleX(), 1.5f);
    EXPECT_EQ(button->getScaleY(), 2.0f);
    EXPECT_EQ(button->getRotation(), 90.0f);
    EXPECT_EQ(button->getOpacity(), 200);
    EXPECT_EQ(button->getColor(), (Color3B{1, 2, 3}));
    EXPECT_TRUE(button->isFlippedX());

    auto* bar = panel->getChildByName<LoadingBar>("LoadingBar_exp");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 100.0f);  // clamped
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);

    auto* picture = panel->getChildByName<ImageView>("pic");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isFlippedY());
    EXPECT_EQ(picture->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(panel->getChildByName<TextBMFont>("num")->getFntFile(), "res/GameRes/gfont/font.fnt");
    // maxLength="3" cuts "abcdef" down to its first three characters.
    EXPECT_EQ(panel->getChildByName<TextField>("TextField")->getString(), "abc");

    auto* scroll = panel->getChildByName<ScrollView>("ScrollView_book");
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(500, 2200));
    // Children written inside <ScrollView> are put in its inner container, not directly under the
    // view, so the slot is looked up there.
    EXPECT_EQ(scroll->getInnerContainer()->getChildByName("slot")->getTypeName(), "Button");
    // Both spellings must find the slot: a path may follow the nesting of the layout file and
    // leave out InnerContainer, or name it as the tree really has it.
    EXPECT_NE(NodeInspector::findByPath(root, "Panel_1/ScrollView_book/slot"), nullptr);
    EXPECT_NE(NodeInspector::findByPath(root, "Panel_1/ScrollView_book/InnerContainer/slot"), nullptr);

    auto* clip = panel->getChildByName<ClippingNode>("clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    ASSERT_NE(clip->getStencil(), nullptr);
    // <Stencil> makes no node of its own; the node written inside it becomes the stencil.
    EXPECT_EQ(clip->getStencil()->getName(), "holes");
    // Checked by type name, which tells the grid from a plain Node without needing its class.
    EXPECT_EQ(panel->getChildByName("Node_1")->getTypeName(), "NodeGrid");
}

TEST_F(LayoutLoaderTest, FaultsNameFileAndLine) {
    // One broken layout, with the line, counted from 1, that must be blamed and a piece of text
    // the message must contain.
    struct Case {
        const char* what;
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"unclosed element", "<LayoutFile version=\"1\">\n<Node name=\"a\">\n<Node/>\n</LayoutFile>\n", 4,
         "malformed XML"},
        {"garbage", "\n\nthis is not xml <", 3, "malformed XML"},
        {"unknown type",
         "<LayoutFile version=\"1\">\n<Node>\n\n  <Buton name=\"x\"/>\n</Node>\n</LayoutFile>", 4,
         "unknown node type <Buton>"},
        {"unknown attribute",
         "<LayoutFile version=\"1\">\n<Node>\n<Text\n name=\"t\" percnt=\"3\"/>\n</Node>\n</LayoutFile>", 4,
         "unknown attribute 'percnt' on <Text>"},
        {"attribute of another type", "<LayoutFile version=\"1\">\n<Text percent=\"3\"/>\n</LayoutFile>", 2,
         "unknown attribute 'percent' on <Text>"},
        {"bad number", "<LayoutFile version=\"1\">\n<Node position=\"1,x\"/>\n</LayoutFile>", 2,
         "bad value '1,x' for attribute 'position'"},
        {"colour out of range", "<LayoutFile version=\"1\">\n<Node color=\"1,2,256\"/>\n</LayoutFile>", 2,
         "bad value '1,2,256'"},
        {"attribute twice", "<LayoutFile version=\"1\">\n\n<Node name=\"a\" name=\"b\"/>\n</LayoutFile>", 3,
         "attribute 'name' given twice on <Node>"},
        {"wrong root", "<Layout>\n</Layout>", 1, "root element must be <LayoutFile>"},
        {"wrong version", "<LayoutFile version=\"2\"><Node/></LayoutFile>", 1, "unsupported layout version"},
        {"two roots", "<LayoutFile version=\"1\">\n<Node/>\n<Node/>\n</LayoutFile>", 3, "exactly one node"},
        {"stencil outside clipping",
         "<LayoutFile version=\"1\">\n<Node>\n<Stencil><Node/></Stencil>\n</Node>\n</LayoutFile>", 3,
         "<Stencil> is allowed only in <ClippingNode>"},
        {"stray text", "<LayoutFile version=\"1\">\n<Node>\nhello\n</Node>\n</LayoutFile>", 3,
         "unexpected text"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure in this pass of the loop, since all cases share the
        // same checks.
        SCOPED_TRACE(c.what);
        LayoutResult result = LayoutLoader::loadFromString(c.text, "Broken.csb");
        EXPECT_FALSE(result);
        // A fault gives no partial tree, even when good nodes were read before it.
        EXPECT_EQ(result.root, nullptr);
        EXPECT_EQ(result.errorLine, c.line) << result.error;
        // rfind with start 0 can match only at the very beginning, so this tests a prefix such as
        // "Broken.csb:4: ". The line in the message has to agree with errorLine.
        EXPECT_EQ(result.error.rfind("Broken.csb:" + std::to_string(c.line) + ": ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    }
}

// Gives each test an empty res directory on disk and removes it afterwards. The tests add it to
// the search path themselves, before they load.
class LayoutFileTest : public LayoutLoaderTest {
protected:
    void SetUp() override {
        LayoutLoaderTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's
        // directory. Tests within one process reuse the same name, which is why TearDown has to
        // delete it.
        dir = std::filesystem::temp_directory_path() / ("qh_layout_test_" + std::to_string(::getpid()));
        // Makes both levels at once. write() depends on this, because opening an output stream
        // does not create missing directories.
        std::filesystem::create_directories(dir / "res");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        LayoutLoaderTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before a load reads it.
        std::ofstream(dir / "res" / name) << text;
    }

    std::filesystem::path dir;
};

TEST_F(LayoutFileTest, LoadsByNameThroughTheSearchPath) {
    write("Small.csb",
          "<LayoutFile version=\"1\"><Node name=\"Root\"><Text name=\"t\" text=\"x\"/></Node></LayoutFile>");
    FileUtils::getInstance().addSearchPath((dir / "res").string());
    LayoutResult result = LayoutLoader::load("Small.csb");
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(result.error.empty());
    EXPECT_NE(result.root->getChildByName<Text>("t"), nullptr);
}

TEST_F(LayoutFileTest, MissingFileIsNamed) {
    FileUtils::getInstance().addSearchPath((dir / "res").string());
    LayoutResult result = LayoutLoader::load("Nowhere.csb");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.errorLine, 0);
    EXPECT_EQ(result.error.rfind("Nowhere.csb: layout file not found", 0), 0u) << result.error;
}

TEST_F(LayoutFileTest, MalformedFileOnDiskGivesItsLine) {
    write("Bad.csb", "<LayoutFile version=\"1\">\n<Node>\n<Text name=\"a\"\n</Node>\n</LayoutFile>\n");
    FileUtils::getInstance().addSearchPath((dir / "res").string());
    LayoutResult result = LayoutLoader::load("Bad.csb");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error.rfind("Bad.csb:", 0), 0u) << result.error;
    EXPECT_GE(result.errorLine, 3) << result.error;
}

}  // namespace
}  // namespace eng::test
