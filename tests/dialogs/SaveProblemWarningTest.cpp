// The warning that progress is not being saved: the profile reports the
// problem once; the bound warning dialog shows it with the data folder, and a
// problem found while no dialog was bound waits until one is.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DialogTestFixture.h"
#include "dialogs/WarningPopUp.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"

namespace {

namespace fs = std::filesystem;

class SaveProblemWarningTest : public DialogTestFixture {
protected:
    void SetUp() override {
        DialogTestFixture::SetUp();
        folder = fs::temp_directory_path() / ("qh_save_warning_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // A folder where the store file should be: nothing can be saved.
        fs::create_directories(folder / "settings.db" / "inside");
        ::testing::internal::CaptureStderr();
        eng::SettingsStore::getInstance().open((folder / "settings.db").string());
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStderr();
        eng::SettingsStore::getInstance().open(":memory:");
        WarningPopUp::releaseInstance();
        PlayerData::releaseInstance();
        SingletonClass::releaseInstance();
        MyUnitMgr::releaseInstance();
        fs::remove_all(folder);
        DialogTestFixture::TearDown();
    }
    std::string Shown() { return driver.findAs<eng::Text>("Root/Panel_warning/Text_content")->getString(); }
    fs::path folder;
};

}  // namespace

TEST_F(SaveProblemWarningTest, FailedSaveOpensTheWarningOnceNamingTheFolder) {
    ASSERT_TRUE(WarningPopUp::getInstance().ResourceInit(root, nullptr, nullptr));
    PlayerData::getInstance().LoadData();  // the new profile's first save fails
    EXPECT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    const std::string text = Shown();
    EXPECT_EQ(text.rfind(LanguageData::getInstance().GetMessage(WarningPopUp::kSaveProblemMessage), 0), 0u) << text;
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
