// The world map's layout and the shop panels it shares with the town: every
// node the world map, the shop, the nest, the briefing, the picker, the total
// war and the story dialogs look up is where they look for it, and every
// dialog panel starts hidden with a size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace {

// Both scenes build the shop from these nodes, so the two tests below append the same list to
// their own. A rename made in one scene's layout but not in the other then fails in just that
// scene's test. Paths start at the layout's root, without the scene name that the WorldTest
// helpers put in front.
const std::vector<std::string> kShopPaths = {
    "Panel_shop/Button_close/Text_close",
    "Panel_shop/Button_nest",
    "Panel_shop/Button_gold",
    "Panel_shop/Button_cash",
    "Panel_shop/tap_nest_on",
    "Panel_shop/tap_gold_on",
    "Panel_shop/tap_cash_on",
    "Panel_shop/notice/Text_notice",
    "Panel_shop/Panel_nest/Node_suummon",
    "Panel_shop/Panel_nest/Button_buy1/Text_cost",
    "Panel_shop/Panel_nest/Button_buy5/Text_title",
    "Panel_shop/Panel_nest/Panel_location/Text_location",
    "Panel_shop/Panel_nest/Panel_location/Text_title",
    "Panel_shop/Panel_nest/Panel_location/Text_content",
    "Panel_shop/ScrollView_gold/list_gold10/Button_buy10",
    "Panel_shop/ScrollView_cash/list_cash1/Button_buy1",
    "Panel_summon/Node_1",
    "Panel_summon/Panel_white",
    "Panel_summon/charillust",
    "Panel_summon/tierleaf",
    "Panel_summon/hatch_info/Text_cri",
    "Panel_summon/hatch_info/skilllock_2",
    "Panel_summon/hatch_info/Text_static_atktype",
    "Panel_summon/Button_summon_close",
    "Panel_summon/Button_share/share_reward",
};

// Works on a layout file as loaded, with no scene created or run, so a failure here points at the
// layout and not at the code that animates or fills it.
class LayoutFileTest : public ::testing::Test {
protected:
    // Has to run before Find, which goes through the root of the loaded result. On failure the
    // loader's own error text is printed with the assertion.
    void Load(const std::string& file) {
        eng::FileUtils::getInstance().addSearchPath("res");
        layout = eng::LayoutLoader::load(file);
        ASSERT_TRUE(layout) << layout.error;
    }
    eng::Node* Find(const std::string& path) const { return layout.root->findByPath(path); }
    // A panel that isn't found ends the check at once, because the lines after it read from the
    // node; a visible or zero-width panel is reported and the loop goes on. With the second of
    // three names absent, the third is not looked at.
    void ExpectHiddenDialogs(const std::vector<std::string>& panels) const {
        for (const std::string& name : panels) {
            eng::Node* panel = Find(name);
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_FALSE(panel->isVisible()) << name;
            EXPECT_GT(panel->getContentSize().width, 0.0f) << name;
        }
    }
    // Keeps the load result for the length of the test, since Find reads the tree through it.
    eng::LayoutResult layout;
};

// The list mixes whole panels with single deep nodes. A deep path also covers its parents:
// Panel_stage/Button_unit1/Panel_bg/charillust is found only if each panel on the way is there
// under that name.
TEST_F(LayoutFileTest, WorldMapHoldsEveryNodeItLooksUp) {
    Load("WorldScene.csb");
    std::vector<std::string> paths = {
        "Panel_1/Node_1",
        "Panel_1/map_fantasy",
        "Panel_1/map_city",
        "Panel_4/Panel_black",
        "Panel_5/map_city",
        "Panel_5/Panel_black",
        "Panel_tutorial/tutorial",
        "Panel_down/Button_back/Text_name",
        "Panel_down/Button_tip",
        "Panel_down/terms_pic/Text_title",
        "Panel_down/terms_pic/Text_content",
        "Panel_top/top_gold/Button_gold",
        "Panel_top/top_cash/Button_cash",
        "Panel_stage/Text_title",
        "Panel_stage/Text_mission_info",
        "Panel_stage/Text_stage",
        "Panel_stage/mission_bg",
        "Panel_stage/tower_bg",
        "Panel_stage/Button_left",
        "Panel_stage/Button_right",
        "Panel_stage/Button_close/Text_cancle",
        "Panel_stage/Button_start/Text_start",
        "Panel_stage/charslot_4/Button_2",
        "Panel_stage/charslot_1/skill1_2",
        "Panel_stage/charslot_3/Text_lv",
        "Panel_stage/Button_unit4/Button_skill2",
        "Panel_stage/Button_unit1/Panel_bg/charillust",
        "Panel_stage/Button_unit2/Panel_bg/Text_lv",
        "Panel_stage/infobg/Text_content",
        "Panel_stage/infobg2/Text_title",
        "Panel_myslot/ScrollView_unit",
        "Panel_myslot/Button_close/Text_close",
        "Panel_stage2/Text_title",
        "Panel_stage2/Text_content",
        "Panel_stage2/Text_lv",
        "Panel_stage2/Text_reword",
        "Panel_stage2/Button_close/Text_cancle",
        "Panel_stage2/Button_start/Text_start",
        "Panel_event/Button_event",
        "Panel_event/char3",
        "Panel_event/txtbg2/Text_content",
        "Panel_yesno/Button_yes",
        "Panel_warning/Button_yes",
    };
    paths.insert(paths.end(), kShopPaths.begin(), kShopPaths.end());
    // EXPECT and not ASSERT, so that one run names each path that is absent instead of stopping at
    // the first.
    for (const std::string& path : paths) EXPECT_NE(Find(path), nullptr) << path;
    ExpectHiddenDialogs({"Panel_stage", "Panel_myslot", "Panel_stage2", "Panel_event", "Panel_shop",
                         "Panel_summon", "Panel_tutorial", "Panel_yesno", "Panel_warning"});
    // Team-slot skill buttons carry the slot in their tag.
    EXPECT_EQ(Find("Panel_stage/Button_unit3/Button_skill1")->getTag(), 3);
    // The second skill's tag is the slot plus four: slot 3 has tag 3 on its first button and 3 + 4
    // = 7 on its second. Both slot and skill can be read back from the one number.
    EXPECT_EQ(Find("Panel_stage/Button_unit3/Button_skill2")->getTag(), 7);
    // The charslot buttons number their second skill in the same way: slot 2 gives 2 + 4 = 6.
    EXPECT_EQ(Find("Panel_stage/charslot_2/Button_2")->getTag(), 6);
}

// The town reuses the name Panel_event for a different dialog: here it holds the numbered choice
// buttons with their selection marks, while on the world map it holds Button_event and a
// character. The two lists must therefore stay separate, and only the shop paths are shared.
TEST_F(LayoutFileTest, TownHoldsTheShopAndThePortraitChoice) {
    Load("MainScene.csb");
    std::vector<std::string> paths = {"Panel_event/Text_title", "Panel_event/Button_close/Text_close",
                                      "Panel_event/Button_1/btn_selecton",
                                      "Panel_event/Button_6/btn_selecton"};
    paths.insert(paths.end(), kShopPaths.begin(), kShopPaths.end());
    for (const std::string& path : paths) EXPECT_NE(Find(path), nullptr) << path;
    ExpectHiddenDialogs({"Panel_shop", "Panel_summon", "Panel_event"});
}

}  // namespace
