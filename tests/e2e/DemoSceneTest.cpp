// End to end: the demo layout is loaded from res/ into a scene run by the
// Director, its button is touched by name through the headless driver, and
// the label its handler rewrote is read back from the JSON tree dump.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "tests/support/GameReset.h"

namespace {

constexpr const char* kButton = "DemoScene/Panel_1/Button_demo";
constexpr const char* kStatus = "DemoScene/Panel_1/Text_status";

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        qh::test::resetAll();
        eng::FileUtils::getInstance().addSearchPath("res");
        eng::LayoutResult layout = eng::LayoutLoader::load("DemoScene.csb");
        ASSERT_TRUE(layout) << layout.error;
        auto scene = eng::Scene::create();
        eng::Node* root = scene->addChild(std::move(layout.root));
        auto* button = root->findByPath<eng::Button>("Panel_1/Button_demo");
        auto* status = root->findByPath<eng::Text>("Panel_1/Text_status");
        ASSERT_NE(button, nullptr);
        ASSERT_NE(status, nullptr);
        button->addTouchEventListener([this, status](eng::Node*, eng::TouchEventType type) {
            if (type != eng::TouchEventType::ENDED) return;
            ++touches;
            status->setString("Touched " + std::to_string(touches));
        });
        eng::Director::getInstance()->runWithScene(std::move(scene));
    }
    void TearDown() override { qh::test::resetAll(); }

    eng::HeadlessDriver driver;
    int touches = 0;
};

TEST_F(DemoSceneTest, TouchingTheButtonRewritesTheLabel) {
    driver.step(5);
    EXPECT_EQ(driver.dump(kStatus)["text"], "Waiting for a touch");

    ASSERT_TRUE(driver.tap(kButton)) << driver.getLastError();
    driver.step(1);
    const nlohmann::ordered_json tree = driver.dump();
    const nlohmann::ordered_json& panel = tree["children"][0]["children"][0];
    ASSERT_EQ(panel["name"], "Panel_1");
    bool found = false;
    for (const auto& child : panel["children"]) {
        if (child["name"] != "Text_status") continue;
        found = true;
        EXPECT_EQ(child["type"], "Text");
        EXPECT_EQ(child["text"], "Touched 1");
    }
    EXPECT_TRUE(found) << tree.dump(2);
    EXPECT_EQ(driver.dump(kButton)["enabled"], true);
}

TEST_F(DemoSceneTest, ReleasingOutsideTheButtonDoesNothing) {
    ASSERT_TRUE(driver.touch(kButton, eng::TouchEventType::BEGAN)) << driver.getLastError();
    EXPECT_EQ(driver.touchAt({10, 10}, eng::TouchEventType::ENDED)->getName(), "Button_demo");
    EXPECT_EQ(driver.dump(kStatus)["text"], "Waiting for a touch");
}

TEST_F(DemoSceneTest, HiddenOrDisabledButtonCannotBeTapped) {
    driver.find(kButton)->setVisible(false);
    EXPECT_FALSE(driver.tap(kButton));
    EXPECT_NE(driver.getLastError().find("reached no touchable widget"), std::string::npos) << driver.getLastError();
    driver.find(kButton)->setVisible(true);
    driver.findAs<eng::Button>(kButton)->setEnabled(false);
    EXPECT_FALSE(driver.tap(kButton));
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(driver.tap("DemoScene/Panel_1/Nope"));
    EXPECT_EQ(driver.getLastError(), "no node at path \"DemoScene/Panel_1/Nope\"");
}

}  // namespace
