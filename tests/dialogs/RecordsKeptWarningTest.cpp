// The warning that the save keeps monsters this version cannot read: the
// profile offers it once through the save warning, and the dialog shows its
// own message with the data folder (not the "progress is not being saved" one).
#include <string>

#include "SaveWarningFixture.h"

namespace {

class RecordsKeptWarningTest : public SaveWarningFixture {
protected:
    void SetUp() override {
        SetUpFolder("qh_records_kept");
        eng::SettingsStore& store = eng::SettingsStore::getInstance();
        ASSERT_TRUE(store.open((folder / "settings.db").string()));
        store.setIntegerForKey("version", PlayerData::kSaveVersion);
        store.setIntegerForKey("unittotalnum", 1);
        store.setStringForKey("unittotalvalue0",
                              "3,640,1,-1,-1,0,0,0,2,1,1,1,1,1");  // a kind from a newer build
    }
};

}  // namespace

TEST_F(RecordsKeptWarningTest, TheDialogSaysTheRecordsAreKeptNamingTheFolderOnce) {
    PlayerData::getInstance().LoadData();  // the intro: no dialog yet
    ASSERT_TRUE(WarningPopUp::getInstance().ResourceInit(root, nullptr, nullptr));
    ASSERT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    const std::string text = Shown();
    EXPECT_EQ(text.rfind(LanguageData::getInstance().GetMessage(WarningPopUp::kRecordsKeptMessage), 0), 0u)
        << text;
    EXPECT_NE(text.find(folder.string()), std::string::npos) << text;
    EXPECT_TRUE(PlayerData::getInstance().IsProgressKept());

    Settle();
    ASSERT_TRUE(driver.tap("Root/Panel_warning/Button_yes"));
    Settle();
    EXPECT_TRUE(PlayerData::getInstance().SaveData());
    Settle();
    EXPECT_FALSE(WarningPopUp::getInstance().GetIsVisible()) << "told once, not at every save";
    EXPECT_EQ(eng::SettingsStore::getInstance().getStringForKey("unittotalvalue0"),
              "3,640,1,-1,-1,0,0,0,2,1,1,1,1,1");
}
