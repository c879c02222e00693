// The confirmation and warning dialogs: the question of each type, the
// action handed back to the scene that owns the dialog, who plays which sound.
#include <string>
#include <vector>

#include "DialogTestFixture.h"
#include "app/AppDelegate.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/ui/Text.h"

namespace {

// Taps through the confirmation and warning dialogs and checks the label text, the calls an owner
// receives and the sounds recorded. Both dialogs are singletons, so each test first binds them to
// the fixture's fresh root with ResourceInit, then opens them by type. EffectsPlayed compares
// paths exactly, so a misspelt constant here would let the check for zero clicks pass for the
// wrong reason.
constexpr const char* kClick = "res/GameRes/sound/button1.wav";
constexpr const char* kAlert = "res/GameRes/sound/button2.wav";

// Logs each call with its argument in order of arrival, so comparing one vector checks the action,
// its number, the sequence and that none of these calls came in excess.
struct RecordingOwner : PopUpOwner {
    void SellUnit() override { calls.push_back("sell"); }
    void SetBuySummon(int type) override { calls.push_back("summon " + std::to_string(type)); }
    void SetBuyRevoltion(int type) override { calls.push_back("evolve " + std::to_string(type)); }
    std::vector<std::string> calls;
};

class YesNoWarningTest : public DialogTestFixture {
protected:
    std::string Content(const char* panel) {
        return driver.findAs<eng::Text>(std::string("Root/") + panel + "/Text_content")->getString();
    }
    const std::string& Message(int line) { return LanguageData::getInstance().GetMessage(line); }
};

TEST_F(YesNoWarningTest, EachQuestionNamesItsNumberAndMessage) {
    YesNoPopUp& yesNo = YesNoPopUp::getInstance();
    RecordingOwner town;
    ASSERT_TRUE(yesNo.ResourceInit(root, &town, nullptr));
    yesNo.SetOpenPopUp(POPUP_SELL);  // before any SetSubValue
    EXPECT_EQ(Content("Panel_yesno"), "0 " + Message(0));

    struct Case {
        int type;
        std::string text;
    };
    // Of the rows below, only the sale shows this value, grouped as "1,250". Summon and evolve
    // rows carry numbers of their own, and the location and quit rows show the message alone.
    yesNo.SetSubValue(1250);
    const Case cases[] = {
        {POPUP_SELL, "1,250 " + Message(0)},
        {POPUP_SUMMON_NORMAL, "1,000 " + Message(1)},
        {POPUP_SUMMON_RARE, "5,000 " + Message(1)},
        {POPUP_SUMMON_PREMIUM, "30,000 " + Message(1)},
        {POPUP_SUMMON_LOCATION_CASH, Message(2)},
        {POPUP_SUMMON_LOCATION_GOLD, Message(2)},
        {POPUP_EVOLVE_FIRST, "3 " + Message(3)},
        {POPUP_EVOLVE_SECOND, "10 " + Message(3)},
        {POPUP_QUIT, Message(15)},
    };
    // Each type is opened over the previous one without closing it or stepping a frame: the text
    // must be in place as soon as SetOpenPopUp returns.
    for (const Case& c : cases) {
        yesNo.SetOpenPopUp(c.type);
        EXPECT_EQ(Content("Panel_yesno"), c.text) << c.type;
        EXPECT_EQ(yesNo.GetType(), c.type);
    }
    // With an empty entry the quit row would match a blank question.
    EXPECT_FALSE(Message(15).empty());
}

TEST_F(YesNoWarningTest, YesHandsTheActionToTheOwnerAndOnlyNoClicks) {
    YesNoPopUp& yesNo = YesNoPopUp::getInstance();
    RecordingOwner town;
    ASSERT_TRUE(yesNo.ResourceInit(root, &town, nullptr));
    // 42 is no known question: Yes must still close the dialog but reach no owner, so five taps
    // leave four calls.
    const int types[] = {POPUP_SELL, POPUP_SUMMON_RARE, POPUP_SUMMON_LOCATION_GOLD, POPUP_EVOLVE_SECOND, 42};
    for (int type : types) {
        yesNo.SetOpenPopUp(type);
        // The first Settle brings the button to full size so the tap can land; the one after the
        // tap lets the closing animation finish, since the panel stays visible while it shrinks.
        Settle();
        ASSERT_TRUE(driver.tap("Root/Panel_yesno/Button_yes")) << driver.getLastError();
        Settle();
        EXPECT_FALSE(yesNo.GetIsVisible()) << type;
    }
    // The number tells the owner which variant was confirmed: 2 for the rare summon, 5 for the
    // gold location, 7 for the second evolution.
    EXPECT_EQ(town.calls, (std::vector<std::string>{"sell", "summon 2", "summon 5", "evolve 7"}));
    EXPECT_EQ(EffectsPlayed(kClick), 0);

    yesNo.SetOpenPopUp(POPUP_SELL);
    Settle();
    ASSERT_TRUE(driver.tap("Root/Panel_yesno/Button_no"));
    EXPECT_EQ(EffectsPlayed(kClick), 1);
    EXPECT_EQ(town.calls.size(), 4u);

    // Attached to the world map, summons go there; sale and evolution have no world-map owner.
    RecordingOwner world;
    // Rebinding replaces the owners on the same singleton. The sale is confirmed after the summon
    // to show that it adds nothing to the world's list.
    ASSERT_TRUE(yesNo.ResourceInit(root, nullptr, &world));
    for (int type : {POPUP_SUMMON_NORMAL, POPUP_SELL}) {
        yesNo.SetOpenPopUp(type);
        Settle();
        ASSERT_TRUE(driver.tap("Root/Panel_yesno/Button_yes"));
        Settle();
    }
    EXPECT_EQ(world.calls, (std::vector<std::string>{"summon 1"}));

    // Quitting goes through AppDelegate, not through an owner.
    yesNo.SetOpenPopUp(POPUP_QUIT);
    Settle();
    ASSERT_TRUE(driver.tap("Root/Panel_yesno/Button_yes"));
    EXPECT_TRUE(AppDelegate::IsQuitRequested());
}

TEST_F(YesNoWarningTest, AWarningAlwaysAlertsAndShowsItsMessage) {
    WarningPopUp& warning = WarningPopUp::getInstance();
    ASSERT_TRUE(warning.ResourceInit(root, nullptr, nullptr));
    // Walks the warning types as consecutive integers; each one's message sits four lines further
    // down the table than its type number, so reordering either side breaks the match.
    for (int type = WARNING_ROSTER_FULL; type <= WARNING_SELL_LIMIT; ++type) {
        warning.SetOpenPopUp(type);
        EXPECT_EQ(Content("Panel_warning"), Message(type + 4)) << type;
    }
    warning.SetOpenPopUp(WARNING_NO_GOLD);  // the same warning again: the alert again
    warning.SetOpenPopUp(99);               // unknown: text kept
    EXPECT_EQ(Content("Panel_warning"), Message(WARNING_NO_GOLD + 4));
    // Six alerts from the loop, one for the repeated warning and one for the unknown type, which
    // alerts even though it leaves the text alone.
    EXPECT_EQ(EffectsPlayed(kAlert), 8);

    Settle();
    ASSERT_TRUE(driver.tap("Root/Panel_warning/Button_yes"));
    // Unlike Yes in the confirmation dialog, this button plays the click itself.
    EXPECT_EQ(EffectsPlayed(kClick), 1);
    Settle();
    EXPECT_FALSE(warning.GetIsVisible());
}

TEST_F(YesNoWarningTest, TheSharedDialogsSitAboveTheScenesOwnAndBlockIt) {
    YesNoPopUp& yesNo = YesNoPopUp::getInstance();
    WarningPopUp& warning = WarningPopUp::getInstance();
    ASSERT_TRUE(yesNo.ResourceInit(root, nullptr, nullptr));
    ASSERT_TRUE(warning.ResourceInit(root, nullptr, nullptr));
    // The order is compared on the panels because both hang under the same root, where the higher
    // value is drawn on top and gets touches first.
    EXPECT_GT(warning.GetPanel()->getLocalZOrder(), yesNo.GetPanel()->getLocalZOrder());
    yesNo.SetOpenPopUp(POPUP_SELL);
    warning.SetOpenPopUp(WARNING_SELL_LIMIT);
    Settle();
    EXPECT_FALSE(driver.tap("Root/Panel_yesno/Button_no"));  // the warning covers it
    ASSERT_TRUE(driver.tap("Root/Panel_warning/Button_yes"));
    Settle();
    // The same tap now succeeds, which shows that the earlier refusal came from the warning and
    // not from the button. The Settle before it is needed because a shrinking dialog still blocks
    // touches.
    EXPECT_TRUE(driver.tap("Root/Panel_yesno/Button_no")) << driver.getLastError();
}

}  // namespace
