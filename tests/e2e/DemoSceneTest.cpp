// End to end: the demo layout is loaded from res/ into a scene run by the
// Director, its button is touched by name through the headless driver, and
// the label its handler rewrote is read back from the JSON tree dump.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/DemoSceneSupport.h"
#include "tests/support/GameReset.h"

namespace {

// Three tests share a fixture that builds the demo scene anew and hooks a counter to its button.
// Each sends a whole tap or the separate halves of a touch, then judges the result by the label's
// text, the counter or the driver's last error.
constexpr const char* kButton = "DemoScene/Panel_1/Button_demo";
constexpr const char* kStatus = "DemoScene/Panel_1/Text_status";

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        qh::test::resetAll();
        // A fatal failure inside a helper only leaves that helper; the macro also ends SetUp,
        // before the demo's pointers are used.
        ASSERT_NO_FATAL_FAILURE(eng::test::runDemoScene(demo));
        eng::Text* status = demo.status;
        demo.button->addTouchEventListener([this, status](eng::Node*, eng::TouchEventType type) {
            // A touch has a start as well as an end; counting only the end makes one tap read
            // "Touched 1".
            if (type != eng::TouchEventType::ENDED) return;
            ++touches;
            status->setString("Touched " + std::to_string(touches));
        });
    }
    void TearDown() override { qh::test::resetAll(); }

    eng::test::DemoScene demo;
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
    // The indices above go by child order, so the name proves the right panel was reached.
    ASSERT_EQ(panel["name"], "Panel_1");
    // Without this flag a dump that lacks the label would pass, as the checks in the loop would
    // not run.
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
    // The button that took the start still owns the touch at (10, 10), but its listener gets no
    // ENDED, so the label stays.
    EXPECT_EQ(driver.touchAt({10, 10}, eng::TouchEventType::ENDED)->getName(), "Button_demo");
    EXPECT_EQ(driver.dump(kStatus)["text"], "Waiting for a touch");
}

TEST_F(DemoSceneTest, HiddenOrDisabledButtonCannotBeTapped) {
    driver.find(kButton)->setVisible(false);
    EXPECT_FALSE(driver.tap(kButton));
    EXPECT_NE(driver.getLastError().find("reached no touchable widget"), std::string::npos)
        << driver.getLastError();
    // Shown again first, so that the next refusal can come only from the disabled state.
    driver.find(kButton)->setVisible(true);
    driver.findAs<eng::Button>(kButton)->setEnabled(false);
    EXPECT_FALSE(driver.tap(kButton));
    EXPECT_EQ(touches, 0);
    EXPECT_FALSE(driver.tap("DemoScene/Panel_1/Nope"));
    EXPECT_EQ(driver.getLastError(), "no node at path \"DemoScene/Panel_1/Nope\"");
}

}  // namespace
