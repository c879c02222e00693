// The town's layout file: every node the town and its dialogs look up is
// where they look for it, every dialog starts hidden, and the panels that
// take touches have a size (a missing picture has none).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace {

// Loads MainScene.csb anew for every case and inspects the node tree alone, without starting the
// game or the town scene. Find resolves paths from the layout's root, and the cases compare the
// result with the names, visibility and touch settings the town relies on. A renamed or dropped
// node therefore shows up here by its path, before a dialog fails to find it.
class MainSceneLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The search path has to be there before the load, because the layout is asked for by its
        // bare file name.
        eng::FileUtils::getInstance().addSearchPath("res");
        layout = eng::LayoutLoader::load("MainScene.csb");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so Find can use the root
        // without checking it.
        ASSERT_TRUE(layout) << layout.error;
    }

    // The path starts below the root, so it has no "MainScene/" in front, unlike the paths the
    // town tests give the driver. A node that does not exist comes back as null.
    eng::Node* Find(const std::string& path) const { return layout.root->findByPath(path); }

    eng::LayoutResult layout;
};

TEST_F(MainSceneLayoutTest, EveryNodeTheTownLooksUpExists) {
    const std::vector<std::string> paths = {
        "Panel_1/Panel_black",
        "Panel_1/deadchar",
        "Panel_4/Panel_black",
        "Panel_tutorial/tutorial",
        "Panel_3/Button_quest/number/Text_number",
        "Panel_3/Button_shop/number/Text_number",
        "Panel_top/top_account/Text_lv",
        "Panel_top/top_account/LoadingBar_exp",
        "Panel_top/top_gold/Text_gold",
        "Panel_top/top_gold/Button_gold",
        "Panel_top/top_cash/Text_cash",
        "Panel_top/top_cash/Button_cash",
        "Panel_top/top_space/Text_space",
        "Panel_top/Panel_black/Text_content",
        "Panel_Info/Button_close/Text_close",
        "Panel_Info/Button_sell/Text_sell",
        "Panel_Info/Button_ev/Text_cost",
        "Panel_Info/Button_ev/Text_ev",
        "Panel_Info/charinfo_max",
        "Panel_Info/LoadingBar_exp",
        "Panel_Info/lock_tier_1/Text_static_tier",
        "Panel_Info/lock_tier_2/Text_static_tier",
        "Panel_revolution/Node_1",
        "Panel_revolution/Panel_white",
        "Panel_revolution/hatch_info/skilllock_2",
        "Panel_revolution/Button_revolution_close",
        "Panel_revolution/Button_share",
        "Panel_book/ScrollView_book",
        "Panel_book/Button_close/Text_close",
        "Panel_book/unit_pic2",
        "Panel_mission/refresh/Text_time",
        "Panel_mission/Button_close/Text_close",
        "Panel_yesno/Text_content",
        "Panel_yesno/Button_yes",
        "Panel_yesno/Button_no",
        "Panel_warning/Text_content",
        "Panel_warning/Button_yes",
        "Panel_gamecenter/Button_achive/Text_achive",
        "Panel_gamecenter/Button_leader/Text_leader",
        "Panel_option/Button_bgm/bgm_on",
        "Panel_option/Button_right/right_on",
    };
    // EXPECT and not ASSERT, so that one run reports every missing path and not just the first.
    for (const std::string& path : paths) EXPECT_NE(Find(path), nullptr) << path;

    for (const char* button :
         {"Button_battle", "Button_book", "Button_quest", "Button_center", "Button_shop", "Button_option"}) {
        EXPECT_NE(Find(std::string("Panel_3/") + button + "/Text_name"), nullptr) << button;
    }
    for (const char* name :
         {"Text_name", "Text_lv", "Text_hp", "Text_atk", "Text_atktype", "Text_spd", "Text_dex", "Text_cri",
          "Text_static_type", "Text_static_atktype", "charillust", "tierleaf", "tier_pic", "type_pic"}) {
        EXPECT_NE(Find(std::string("Panel_Info/") + name), nullptr) << name;
    }
    for (int row = 1; row <= 2; ++row) {
        // The row number occurs twice in the button's path: row 1 gives
        // Panel_Info/Node_skill1/Button_up1/Text_skill_gold.
        const std::string node = "Panel_Info/Node_skill" + std::to_string(row) + "/";
        for (const char* name : {"Text_skill_name", "Text_content", "Text_atk1", "Text_atk2", "skill_pic"}) {
            EXPECT_NE(Find(node + name), nullptr) << node << name;
        }
        EXPECT_NE(Find(node + "Button_up" + std::to_string(row) + "/Text_skill_gold"), nullptr) << node;
    }
    // Four rows: the three daily quests and the bonus for taking all their rewards. Here the
    // number ends each node's own name, and there is no parent node per row.
    for (int row = 1; row <= 4; ++row) {
        const std::string n = std::to_string(row);
        EXPECT_NE(Find("Panel_mission/Text_mission_name" + n), nullptr) << row;
        EXPECT_NE(Find("Panel_mission/Text_content" + n), nullptr) << row;
        EXPECT_NE(Find("Panel_mission/Button_mission" + n + "/Text_state"), nullptr) << row;
        EXPECT_NE(Find("Panel_mission/Button_mission" + n + "/Text_cost"), nullptr) << row;
    }
}

TEST_F(MainSceneLayoutTest, DialogsStartHiddenAndBlockTouchesWithASize) {
    for (const char* panel : {"Panel_Info", "Panel_revolution", "Panel_book", "Panel_mission",
                              "Panel_gamecenter", "Panel_option", "Panel_yesno", "Panel_warning"}) {
        // The cast gives null both for a missing panel and for a node that is no widget; the
        // assert stops the case before either is dereferenced.
        auto* widget = dynamic_cast<eng::Widget*>(Find(panel));
        ASSERT_NE(widget, nullptr) << panel;
        EXPECT_FALSE(widget->isVisible()) << panel;
        // Blocking takes both conditions: the panel must accept touches, and it must have an area
        // for them to land on, which the width check below covers.
        EXPECT_TRUE(widget->isTouchEnabled()) << panel << " must not let touches through to the town";
        EXPECT_GT(widget->getContentSize().width, 0.0f) << panel;
    }
    // These two belong to the effect shown after a sale, so they must stay out of sight until a
    // unit is sold.
    EXPECT_FALSE(Find("Panel_1/deadchar")->isVisible());
    EXPECT_FALSE(Find("Panel_1/Panel_black")->isVisible());
    EXPECT_TRUE(Find("Panel_4")->isVisible()) << "the curtain covers the town until it opens";
}

}  // namespace
