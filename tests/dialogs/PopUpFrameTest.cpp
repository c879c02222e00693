// The dialog frame: opening and closing times, touches that never pass
// through a shown dialog, buttons that grow while pressed and act on release
// by node name, the back key closing the dialog drawn on top, and dialogs that
// outlive the scene they were bound to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "data/LanguageData.h"
#include "dialogs/PopUpBase.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"

namespace {

// A scene button far from the dialogs, and two dialogs of the kind every Part declares.
constexpr const char* kLayout = R"(<?xml version="1.0"?>
<LayoutFile version="1">
  <Node name="Root" size="640,1136">
    <Button name="Button_town" position="60,60" size="100,100"/>
    <Layout name="Panel_first" visible="false" position="0,568" anchor="0.5,0.5" size="400,300">
      <Text name="Text_title" position="200,250" text="x" fontSize="40"/>
      <Button name="Button_ok" position="100,60" size="120,80"/>
      <Layout name="Panel_sub" position="0,0" size="400,300">
        <Button name="Button_deep" position="300,60" size="120,80"/>
      </Layout>
    </Layout>
    <Layout name="Panel_second" visible="false" position="0,568" anchor="0.5,0.5" size="300,200">
      <Button name="Button_close" position="150,60" size="120,80"/>
    </Layout>
  </Node>
</LayoutFile>)";

class TestPopUp : public PopUpBase {
public:
    explicit TestPopUp(std::string panel) : PopUpBase(std::move(panel)) {}
    TestPopUp(std::string panel, Style style) : PopUpBase(std::move(panel), style) {}

    // The name is stored before the dialog starts to close, so the closing press is recorded too.
    // Button_ok and Button_deep leave the dialog open, which lets a test tap one after the other.
    void SetPopUpBtn(const std::string& name) override {
        pressed.push_back(name);
        if (name == "Button_close") SetHidePopUp();
    }
    void ResetUI() override { ++refreshes; }

    std::vector<std::string> pressed;
    int refreshes = 0;
    // Set while ResourceInit runs and owned by the bound scene, so it must not be read once that
    // scene is gone.
    eng::Text* title = nullptr;

private:
    void BindWidgets() override {
        BindButton("Button_ok");
        BindButton("Button_deep");  // found under a sub-panel by name alone
        BindButton("Button_close");
        title = BindText("Text_title", TextTable::Ui, 13);
    }
};

// The dialog fixture's screen without its tables, running the test layout.
class PopUpFrameTest : public DialogTestFixture {
protected:
    void SetUp() override {
        StartScreen();
        root = LoadRoot();
    }
    // A fresh scene running the test layout; returns its layout root.
    static eng::Node* LoadRoot() {
        eng::LayoutResult layout = eng::LayoutLoader::loadFromString(kLayout, "FrameTest.csb");
        EXPECT_TRUE(layout) << layout.error;
        auto scene = eng::Scene::create();
        eng::Node* loaded = scene->addChild(std::move(layout.root));
        eng::Director::getInstance()->runWithScene(std::move(scene));
        return loaded;
    }
    static int clicks() { return EffectsPlayed("res/GameRes/sound/button1.wav"); }
};

// Steps are frames at 60 to the second: 30 + 30 make the one second of opening, and 17 + 1 make
// the 0.3 seconds of closing.
TEST_F(PopUpFrameTest, OpensElasticInOneSecondAndClosesInThreeTenthsThenHides) {
    TestPopUp dialog("Panel_first");
    ASSERT_TRUE(dialog.ResourceInit(root));
    EXPECT_FALSE(dialog.GetIsVisible());
    // The layout puts the panel at x = 0; binding moves it to half of the 640 width.
    EXPECT_EQ(dialog.GetPanel()->getPositionX(), 320.0f);  // centred

    dialog.SetOpenPopUp();
    EXPECT_TRUE(dialog.GetIsVisible());  // from the first frame
    EXPECT_EQ(dialog.GetPanel()->getScale(), 0.0f);
    EXPECT_EQ(dialog.refreshes, 1);
    driver.step(30);
    // Only "not 1" is checked, since an elastic curve can be above or below full size halfway
    // through.
    EXPECT_NE(dialog.GetPanel()->getScale(), 1.0f);  // still springing
    driver.step(30);
    EXPECT_EQ(dialog.GetPanel()->getScale(), 1.0f);

    dialog.SetHidePopUp();
    // 17 frames are about 0.283 seconds, just short of the end, so the panel must still be there;
    // the next frame reaches 0.3 and hides it.
    driver.step(17);
    EXPECT_TRUE(dialog.GetIsVisible());
    // IsOpen turns false as soon as closing begins, while GetIsVisible stays true until the panel
    // has shrunk away.
    EXPECT_FALSE(dialog.IsOpen());
    driver.step(1);
    EXPECT_FALSE(dialog.GetIsVisible());
    EXPECT_EQ(dialog.GetPanel()->getScale(), 0.0f);

    dialog.SetHidePopUp();  // already hidden: nothing runs
    EXPECT_EQ(dialog.GetPanel()->getNumberOfRunningActions(), 0u);
}

TEST_F(PopUpFrameTest, TouchesNeverPassThroughAShownDialog) {
    TestPopUp dialog("Panel_first");
    ASSERT_TRUE(dialog.ResourceInit(root));
    int townTaps = 0;
    root->getChildByName<eng::Button>("Button_town")
        ->addTouchEventListener([&](eng::Node*, eng::TouchEventType t) {
            if (t == eng::TouchEventType::ENDED) ++townTaps;
        });
    ASSERT_TRUE(driver.tap("Root/Button_town")) << driver.getLastError();

    dialog.SetOpenPopUp();  // at scale 0, before any frame
    EXPECT_FALSE(driver.tap("Root/Button_town"));
    driver.step(60);
    EXPECT_FALSE(driver.tap("Root/Button_town"));
    EXPECT_NE(driver.getLastError().find("Panel_first"), std::string::npos) << driver.getLastError();
    dialog.SetHidePopUp();
    driver.step(5);
    EXPECT_FALSE(driver.tap("Root/Button_town"));  // still blocking while it shrinks
    driver.step(20);
    EXPECT_TRUE(driver.tap("Root/Button_town")) << driver.getLastError();
    EXPECT_EQ(townTaps, 2);
    EXPECT_TRUE(dialog.pressed.empty());

    // A dialog built not to block lets the town be touched around it.
    root = LoadRoot();
    TestPopUp open("Panel_first", PopUpBase::Style{PopUpBase::kPressScale, true, 100, nullptr, false});
    ASSERT_TRUE(open.ResourceInit(root));
    open.SetOpenPopUp();
    driver.step(60);
    EXPECT_TRUE(driver.tap("Root/Button_town")) << driver.getLastError();
    EXPECT_TRUE(driver.tap("Root/Panel_first/Button_ok")) << driver.getLastError();
}

TEST_F(PopUpFrameTest, ButtonsGrowWhilePressedAndActOnReleaseByName) {
    TestPopUp dialog("Panel_first");
    ASSERT_TRUE(dialog.ResourceInit(root));
    dialog.SetOpenPopUp();
    driver.step(60);
    auto* ok = driver.findAs<eng::Button>("Root/Panel_first/Button_ok");

    // Press and release are sent separately here because a full tap would be over before the grown
    // scale could be read.
    ASSERT_TRUE(driver.touch("Root/Panel_first/Button_ok", eng::TouchEventType::BEGAN));
    EXPECT_FLOAT_EQ(ok->getScale(), 1.1f);
    // The corner lies outside the button, so letting go there restores the scale but gives neither
    // an action nor a sound.
    driver.touchAt({0, 0}, eng::TouchEventType::ENDED);  // released outside: canceled
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);
    EXPECT_TRUE(dialog.pressed.empty());
    EXPECT_EQ(clicks(), 0);

    ASSERT_TRUE(driver.tap("Root/Panel_first/Button_ok"));
    ASSERT_TRUE(driver.tap("Root/Panel_first/Panel_sub/Button_deep"));
    EXPECT_FLOAT_EQ(ok->getScale(), 1.0f);
    // The nested button reports its bare name, without Panel_sub, so names must be unique within a
    // dialog.
    EXPECT_EQ(dialog.pressed, (std::vector<std::string>{"Button_ok", "Button_deep"}));
    EXPECT_EQ(clicks(), 2);

    // A dialog whose actions play their own sounds, with the big dialogs' press scale.
    TestPopUp quiet("Panel_second", PopUpBase::Style{PopUpBase::kLargePressScale, false, 100, nullptr});
    ASSERT_TRUE(quiet.ResourceInit(root));
    quiet.SetOpenPopUp();
    driver.step(60);
    auto* close = driver.findAs<eng::Button>("Root/Panel_second/Button_close");
    ASSERT_TRUE(driver.touch("Root/Panel_second/Button_close", eng::TouchEventType::BEGAN));
    EXPECT_FLOAT_EQ(close->getScale(), 1.05f);
    ASSERT_TRUE(driver.touch("Root/Panel_second/Button_close", eng::TouchEventType::ENDED));
    // Still the two clicks of the first dialog: the false in this style turns the sound off, while
    // the press itself is delivered below.
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(quiet.pressed, (std::vector<std::string>{"Button_close"}));
}

TEST_F(PopUpFrameTest, AClosingDialogTakesNoSecondOrder) {
    TestPopUp dialog("Panel_second");
    ASSERT_TRUE(dialog.ResourceInit(root));
    dialog.SetOpenPopUp();
    driver.step(60);
    ASSERT_TRUE(driver.tap("Root/Panel_second/Button_close"));
    // Two frames into the 18 of closing, so the panel is still visible when the second tap comes.
    driver.step(2);
    // The result is ignored on purpose: whether the tap lands or is refused, the name must not be
    // recorded again.
    driver.tap("Root/Panel_second/Button_close");  // a quick second tap while it shrinks
    EXPECT_EQ(dialog.pressed.size(), 1u);
}

// The back key closes what the player sees on top: the open dialog drawn
// over the others, whatever order they opened in or are listed in.
TEST_F(PopUpFrameTest, BackKeyClosesTheDialogDrawnOnTopFirst) {
    TestPopUp first("Panel_first");
    TestPopUp second("Panel_second");  // drawn after "Panel_first" in the layout
    ASSERT_TRUE(first.ResourceInit(root));
    ASSERT_TRUE(second.ResourceInit(root));
    EXPECT_EQ(PopUpBase::HideTopOpen({&first, &second}), nullptr);
    EXPECT_FALSE(PopUpBase::AnyVisible({&first, &second}));

    second.SetOpenPopUp();
    first.SetOpenPopUp();  // opened last, but drawn under the other
    driver.step(60);
    EXPECT_EQ(PopUpBase::GetTopOpen({&first, &second, nullptr}), &second);
    EXPECT_EQ(PopUpBase::HideTopOpen({&first, &second, nullptr}), &second);
    // Pressed again at once: the one still shrinking is not closed twice, the next one goes.
    EXPECT_EQ(PopUpBase::HideTopOpen({&second, &first}), &first);
    EXPECT_EQ(PopUpBase::HideTopOpen({&second, &first}), nullptr);
    EXPECT_TRUE(PopUpBase::AnyVisible({&second, &first})) << "both still on their way out";
    driver.step(18);
    EXPECT_FALSE(first.GetIsVisible());
    EXPECT_FALSE(second.GetIsVisible());

    // Raised over the other, the first is the one on top.
    first.GetPanel()->setLocalZOrder(10);
    first.SetOpenPopUp();
    second.SetOpenPopUp();
    driver.step(60);
    EXPECT_EQ(PopUpBase::HideTopOpen({&second, &first}), &first);
}

TEST_F(PopUpFrameTest, ADialogOutlivingItsSceneForgetsItAndRebindsToTheNext) {
    TestPopUp dialog("Panel_first");
    ASSERT_TRUE(dialog.ResourceInit(root));
    dialog.SetOpenPopUp();
    // Ten of the 60 opening frames, so the scene is destroyed while the panel's animation is still
    // running.
    driver.step(10);

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    driver.step(1);  // the old scene and its panel are destroyed
    EXPECT_FALSE(dialog.IsBound());
    EXPECT_FALSE(dialog.GetIsVisible());
    dialog.SetOpenPopUp();  // harmless until re-bound
    dialog.SetHidePopUp();

    root = LoadRoot();
    ASSERT_TRUE(dialog.ResourceInit(root));
    EXPECT_FALSE(dialog.GetIsVisible());  // the new layout's panel starts hidden
    dialog.SetOpenPopUp();
    driver.step(60);
    ASSERT_TRUE(driver.tap("Root/Panel_first/Button_ok")) << driver.getLastError();
    // Exactly one entry: binding a second time must not make one tap act twice.
    EXPECT_EQ(dialog.pressed, (std::vector<std::string>{"Button_ok"}));
}

TEST_F(PopUpFrameTest, MissingPanelsComeFromThePanelFileOrLeaveADialogThatDoesNothing) {
    TestPopUp absent("Panel_nowhere");
    EXPECT_FALSE(absent.ResourceInit(root));
    absent.SetOpenPopUp();
    EXPECT_FALSE(absent.GetIsVisible());

    TestPopUp shared("Panel_yesno",
                     PopUpBase::Style{PopUpBase::kPressScale, true, 200, PopUpBase::kDialogPanelsFile});
    ASSERT_TRUE(shared.ResourceInit(root));
    EXPECT_EQ(shared.GetPanel()->getParent(), root);
    EXPECT_EQ(shared.GetPanel()->getLocalZOrder(), 200);
    EXPECT_FALSE(shared.GetIsVisible());
}

TEST_F(PopUpFrameTest, StaticLabelsComeFromTheTextTableInTheLanguagesFont) {
    ASSERT_TRUE(LanguageData::getInstance().ReadUiData("res/GameRes/txt/ui_en.txt"));
    TestPopUp english("Panel_first");
    ASSERT_TRUE(english.ResourceInit(root));
    ASSERT_NE(english.title, nullptr);
    EXPECT_EQ(english.title->getString(), LanguageData::getInstance().GetUi(13));
    EXPECT_FALSE(english.title->getString().empty());
    EXPECT_FLOAT_EQ(english.title->getFontSize(), 40.0f);

    eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
    root = LoadRoot();
    TestPopUp japanese("Panel_first");
    ASSERT_TRUE(japanese.ResourceInit(root));
    EXPECT_EQ(japanese.title->getFontName(), "res/GameRes/font/font_jp.ttf");
    EXPECT_FLOAT_EQ(japanese.title->getFontSize(), 40.0f);
}

}  // namespace
