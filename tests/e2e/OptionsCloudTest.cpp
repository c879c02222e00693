// The options and leaderboard dialogs in a running game: the sound switches
// reach the audio engine (the recorder shows the volumes and no effect while
// effects are off), the side setting, saving on close; a cloud save and a
// cloud load through the desktop host that restarts at the intro with the
// reloaded save; the host calls of the leaderboard dialog; the name entry.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameFlowFixture.h"
#include "app/CloudReload.h"
#include "data/LanguageData.h"
#include "data/UnitDef.h"
#include "dialogs/GameCenterPopUp.h"
#include "dialogs/NamePopUp.h"
#include "dialogs/OptionPopUp.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "host/GameSharing.h"
#include "screenkit/ScreenLayout.h"

namespace {

constexpr const char* kClick = "res/GameRes/sound/button1.wav";

// A town that shows only what these tests need: the options, the leaderboard
// and the name dialogs (their panels from the shared panel file), and the
// town's per-frame watch for a finished cloud load.
class OptionsTown : public eng::Scene {
public:
    OptionsTown() {
        auto root = eng::Layout::create();
        root->setName("OptionsTown");
        root->setContentSize({640, 1136});
        _root = addChild(std::move(root));
        options.ResourceInit(_root);
        gameCenter.ResourceInit(_root);
        name.ResourceInit(_root);
        YesNoPopUp::getInstance().ResourceInit(_root, nullptr, nullptr);
        WarningPopUp::getInstance().ResourceInit(_root, nullptr, nullptr);
    }
    std::string_view getTypeName() const override { return "OptionsTown"; }
    void onEnter() override { scheduleUpdate(); }
    void update(float) override { CloudReload::Check(); }

    OptionPopUp options;
    GameCenterPopUp gameCenter;
    NamePopUp name;

private:
    eng::Node* _root = nullptr;
};

class OptionsCloudTest : public GameFlowFixture {
protected:
    OptionsTown* Town() { return dynamic_cast<OptionsTown*>(driver.getScene()); }
    void EnterTown() {
        Launch();  // registers the game's own scenes; this test's town replaces the real one
        SceneRegistry::Register(SceneRegistry::SCENE_TOWN, "OptionsTown",
                                [] { return std::make_unique<OptionsTown>(); });
        ASSERT_TRUE(ReachTown("OptionsTown"));
    }
    void Open(PopUpBase& dialog) {
        dialog.SetOpenPopUp();
        StepSeconds(1.0f);
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static constexpr const char* kOption = "OptionsTown/Panel_option/";
};

TEST_F(OptionsCloudTest, OptionsSwitchTheSoundInTheAudioEngineAndSaveOnClose) {
    EnterTown();
    OptionPopUp& options = Town()->options;
    Open(options);
    EXPECT_TRUE(driver.find("OptionsTown/Panel_option/Button_bgm/bgm_on")->isVisible());
    EXPECT_TRUE(driver.find("OptionsTown/Panel_option/Button_right/right_on")->isVisible());
    EXPECT_FALSE(driver.find("OptionsTown/Panel_option/Button_left/left_on")->isVisible());
    eng::RecordingAudio* recorder = eng::recordingAudio();

    ASSERT_TRUE(Tap(std::string(kOption) + "Button_bgm"));
    EXPECT_EQ(SingletonClass::getInstance().isBgm, 1);
    EXPECT_EQ(recorder->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(driver.find("OptionsTown/Panel_option/Button_bgm/bgm_on")->isVisible());  // muted: no mark
    // The setting buttons do not grow while pressed.
    ASSERT_TRUE(driver.touch(std::string(kOption) + "Button_sound", eng::TouchEventType::BEGAN));
    EXPECT_EQ(driver.find(std::string(kOption) + "Button_sound")->getScale(), 1.0f);
    ASSERT_TRUE(driver.touch(std::string(kOption) + "Button_sound", eng::TouchEventType::ENDED));
    EXPECT_EQ(recorder->getEffectsVolume(), 0.0f);

    recorder->clear();
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_left"));  // its click is dropped: effects are off
    EXPECT_EQ(EffectsPlayed(kClick), 0);
    EXPECT_TRUE(driver.find("OptionsTown/Panel_option/Button_left/left_on")->isVisible());
    EXPECT_FALSE(driver.find("OptionsTown/Panel_option/Button_right/right_on")->isVisible());
    EXPECT_EQ(SingletonClass::getInstance().myUnitLocation, 1);

    ASSERT_TRUE(Tap(std::string(kOption) + "Button_close"));
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    EXPECT_EQ(store.getIntegerForKey("isbgm"), 1);
    EXPECT_EQ(store.getIntegerForKey("issoundfx"), 1);
    EXPECT_EQ(store.getIntegerForKey("myunitlocation"), 1);

    // After a restart the intro applies the saved switches again.
    app.reset();
    ResetEverything();
    Launch();
    EXPECT_EQ(eng::recordingAudio()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(eng::recordingAudio()->getEffectsVolume(), 0.0f);
    EXPECT_FALSE(eng::isEffectsSwitchedOn());

    // And back on: the volumes return to 1.
    SceneRegistry::Register(SceneRegistry::SCENE_TOWN, "OptionsTown",
                            [] { return std::make_unique<OptionsTown>(); });
    ASSERT_TRUE(ReachTown("OptionsTown"));
    Open(Town()->options);
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_bgm"));
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_sound"));
    EXPECT_EQ(eng::recordingAudio()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(eng::recordingAudio()->getEffectsVolume(), 1.0f);
}

TEST_F(OptionsCloudTest, CloudSaveThenCloudLoadRestartsAtTheIntroWithTheReloadedSave) {
    EnterTown();
    PlayerData::getInstance().accountLevel = 17;
    PlayerData::getInstance().AddGold(1000);
    const int savedGold = PlayerData::getInstance().gold;
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    ASSERT_NE(roster.AddMyUnit(3, 5, 1, 2, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f), nullptr);
    ASSERT_NE(roster.AddMyUnit(7, 2, 1, 2, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f), nullptr);
    const int savedUnits = roster.GetMyUnitCount();
    Open(Town()->options);
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_save"));
    ASSERT_TRUE(std::filesystem::exists(host->getCloudSavePath()));
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"),
              savedGold);  // saved locally too

    // Spent and saved after the cloud copy.
    PlayerData::getInstance().DelGold(700);
    PlayerData::getInstance().accountLevel = 20;
    ASSERT_NE(roster.AddMyUnit(9, 1, 1, 2, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f), nullptr);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    ASSERT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), savedGold - 700);
    // The copy was written at a known moment.
    const long long writtenAt = 1797990000;
    std::filesystem::last_write_time(
        host->getCloudSavePath(),
        std::chrono::file_clock::from_sys(std::chrono::sys_seconds{std::chrono::seconds{writtenAt}}));

    // "Load" asks first, naming the copy's date and account level; "no" changes nothing.
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_load"));
    StepSeconds(1.0f);
    ASSERT_TRUE(driver.find("OptionsTown/Panel_yesno")->isVisible());
    const std::string question =
        driver.findAs<eng::Text>("OptionsTown/Panel_yesno/Text_content")->getString();
    EXPECT_NE(question.find(OptionPopUp::FormatLocalTime(writtenAt)), std::string::npos) << question;
    EXPECT_NE(question.find("2026-"), std::string::npos) << question;
    EXPECT_NE(question.find("Lv.18"), std::string::npos)
        << question << " (level 17 counted from 0, as on the top bar)";
    ASSERT_TRUE(Tap("OptionsTown/Panel_yesno/Button_no"));
    StepSeconds(0.5f);
    EXPECT_EQ(PlayerData::getInstance().gold, savedGold - 700);
    EXPECT_FALSE(std::filesystem::exists(host->getLocalCopyPath()));

    ASSERT_TRUE(Tap(std::string(kOption) + "Button_load"));
    StepSeconds(1.0f);
    ASSERT_TRUE(Tap("OptionsTown/Panel_yesno/Button_yes"));
    EXPECT_EQ(SceneName(), "OptionsTown");
    // The host's end-of-load call arrives on the next frame; the town acts on it
    // at its own next frame, and the intro reloads the restored store.
    ASSERT_TRUE(StepUntilScene("IntroScene", 0.2f));
    EXPECT_EQ(PlayerData::getInstance().gold, savedGold);
    // Exactly the units of the restored store; the catalogs as loaded at launch.
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), savedUnits);
    EXPECT_EQ(UnitDef::getInstance().GetUnitCount(), UnitDef::kKindCount);
    EXPECT_EQ(CloudKeyManager::getInstance().cloudLoadEnded, 0);
    EXPECT_TRUE(ProfileSaver::IsLoaded());
    ASSERT_TRUE(StepUntilScene("TitleScene", 3.0f));

    // The local progress replaced by the load is kept aside, whole.
    eng::SettingsStore aside;
    ASSERT_TRUE(aside.open(host->getLocalCopyPath()));
    EXPECT_EQ(aside.getIntegerForKey("usergold"), savedGold - 700);
    EXPECT_EQ(aside.getIntegerForKey("accountlevel"), 20);
}

TEST_F(OptionsCloudTest, LoadWithoutACloudCopySaysSoAndChangesNothing) {
    EnterTown();
    PlayerData::getInstance().AddGold(5);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    const int gold = PlayerData::getInstance().gold;
    Open(Town()->options);
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_load"));
    StepSeconds(1.0f);
    EXPECT_FALSE(driver.find("OptionsTown/Panel_yesno")->isVisible());
    ASSERT_TRUE(driver.find("OptionsTown/Panel_warning")->isVisible());
    EXPECT_EQ(driver.findAs<eng::Text>("OptionsTown/Panel_warning/Text_content")->getString(),
              "There is no cloud save to load.");
    StepSeconds(0.5f);
    EXPECT_EQ(SceneName(), "OptionsTown");
    EXPECT_EQ(PlayerData::getInstance().gold, gold);
    EXPECT_FALSE(std::filesystem::exists(host->getLocalCopyPath()));
}

TEST_F(OptionsCloudTest, CloudButtonsWithoutAHostStillSaveLocally) {
    EnterTown();
    GameSharing::Install(nullptr);
    PlayerData::getInstance().AddGold(3);
    Open(Town()->options);
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_save"));
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), PlayerData::getInstance().gold);
    ASSERT_TRUE(Tap(std::string(kOption) + "Button_load"));
    StepSeconds(0.5f);
    EXPECT_EQ(SceneName(), "OptionsTown");
}

TEST_F(OptionsCloudTest, LeaderboardDialogOpensTheHostsScreens) {
    EnterTown();
    Open(Town()->gameCenter);
    eng::recordingAudio()->clear();
    ASSERT_TRUE(Tap("OptionsTown/Panel_gamecenter/Button_achive"));
    ASSERT_TRUE(Tap("OptionsTown/Panel_gamecenter/Button_leader"));
    EXPECT_EQ(EffectsPlayed(kClick), 2);
    EXPECT_TRUE(Town()->gameCenter.IsOpen());
    ASSERT_TRUE(Tap("OptionsTown/Panel_gamecenter/Button_close"));
    StepSeconds(0.3f);
    EXPECT_FALSE(Town()->gameCenter.GetIsVisible());
    EXPECT_EQ(driver.findAs<eng::Text>("OptionsTown/Panel_gamecenter/Button_achive/Text_achive")->getString(),
              LanguageData::getInstance().GetUi(43));
}

TEST_F(OptionsCloudTest, TheNameIsKeptAsTypedNeverAsAFormat) {
    EnterTown();
    NamePopUp& name = Town()->name;
    struct Case {
        const char* typed;
        std::string stored;
    };
    const Case cases[] = {{"%s%n%d", "%s%n%d"},
                          {"Mira", "Mira"}};  // an empty or blank entry: the story's naming test
    for (const Case& c : cases) {
        Open(name);
        name.GetTextField()->setString("");
        if (c.typed[0] != '\0') {
            ASSERT_TRUE(driver.typeText("OptionsTown/Panel_name/TextField", c.typed));
        }
        ASSERT_TRUE(Tap("OptionsTown/Panel_name/Button_close")) << driver.getLastError();
        StepSeconds(0.3f);
        EXPECT_EQ(PlayerData::getInstance().userName, c.stored) << '"' << c.typed << '"';
    }
    // The field keeps what it last held when opened again.
    Open(name);
    EXPECT_EQ(name.GetTextField()->getString(), "Mira");
    PlayerData::getInstance().userName = "%s%n%d";
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    EXPECT_EQ(eng::SettingsStore::getInstance().getStringForKey("username"), "%s%n%d");
}

}  // namespace
