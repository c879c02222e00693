// The warning that progress is not being saved: the profile reports the
// problem once; the bound warning dialog shows it with the data folder, and a
// problem found while no dialog was bound waits until one is.
#include <filesystem>
#include <string>

#include "SaveWarningFixture.h"

namespace {

namespace fs = std::filesystem;

class SaveProblemWarningTest : public SaveWarningFixture {
protected:
    void SetUp() override {
        SetUpFolder("qh_save_warning");
        // A folder where the store file should be: nothing can be saved.
        fs::create_directories(folder / "settings.db" / "inside");
        eng::SettingsStore::getInstance().open((folder / "settings.db").string());
    }
};

}  // namespace

TEST_F(SaveProblemWarningTest, FailedSaveOpensTheWarningOnceNamingTheFolder) {
    ASSERT_TRUE(WarningPopUp::getInstance().ResourceInit(root, nullptr, nullptr));
    PlayerData::getInstance().LoadData();  // the new profile's first save fails
    EXPECT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    const std::string text = Shown();
    EXPECT_EQ(text.rfind(LanguageData::getInstance().GetMessage(WarningPopUp::kSaveProblemMessage), 0), 0u)
        << text;
    EXPECT_NE(text.find(folder.string()), std::string::npos) << text;

    Settle();
    ASSERT_TRUE(driver.tap("Root/Panel_warning/Button_yes"));
    Settle();
    EXPECT_FALSE(PlayerData::getInstance().SaveData());
    Settle();
    EXPECT_FALSE(WarningPopUp::getInstance().GetIsVisible()) << "told once, not at every save";
}

TEST_F(SaveProblemWarningTest, ProblemFoundBeforeAnyDialogIsShownByTheFirstBound) {
    PlayerData::getInstance().LoadData();  // the intro: no dialog yet
    EXPECT_FALSE(PlayerData::getInstance().IsProgressKept());
    ASSERT_TRUE(WarningPopUp::getInstance().ResourceInit(root, nullptr, nullptr));
    EXPECT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    EXPECT_NE(Shown().find(folder.string()), std::string::npos);
}
