// The options and leaderboard dialogs' static labels: the UI entries each
// label shows, and in Japanese the Japanese font at the layout size
// for every one of them (other languages keep the layout's font).
#include <string>

#include "DialogTestFixture.h"
#include "dialogs/GameCenterPopUp.h"
#include "dialogs/NamePopUp.h"
#include "dialogs/OptionPopUp.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

// Pairs a label's node path, as the driver looks it up, with the number given to GetUi for its
// text. Both tests walk one table of these: the English test checks text and font, the Japanese
// one checks font and size and matches each label with its earlier size by position in the table.
struct Label {
    const char* path;
    int entry;
};

// Entry 13 appears twice because the close labels of two panels share it. The name dialog's title
// is left out since its text comes from GetMessage, so the first test checks it separately.
constexpr Label kOptionLabels[] = {
    {"Root/Panel_option/Text_title", 5},
    {"Root/Panel_option/Button_close/Text_close", 13},
    {"Root/Panel_option/Text_credit", 26},
    {"Root/Panel_option/Text_control", 27},
    {"Root/Panel_option/Button_left/Text_left", 28},
    {"Root/Panel_option/Button_right/Text_right", 29},
    {"Root/Panel_option/Text_savedata", 30},
    {"Root/Panel_option/Button_load/Text_load", 31},
    {"Root/Panel_option/Button_save/Text_save", 32},
    {"Root/Panel_gamecenter/Button_close/Text_close", 13},
    {"Root/Panel_gamecenter/Button_achive/Text_achive", 43},
    {"Root/Panel_gamecenter/Button_leader/Text_leader", 44},
};

class SettingsDialogsTest : public DialogTestFixture {
protected:
    // Binds to whatever root currently holds, so it has to run again after SetUp builds a new
    // scene.
    void Bind() {
        ASSERT_TRUE(options.ResourceInit(root));
        ASSERT_TRUE(gameCenter.ResourceInit(root));
        ASSERT_TRUE(name.ResourceInit(root));
    }
    // Uses EXPECT because gtest's ASSERT macros only compile in functions returning void; a path
    // that finds no text is reported and comes back as null.
    eng::Text* LabelAt(const char* path) {
        auto* label = driver.findAs<eng::Text>(path);
        EXPECT_NE(label, nullptr) << path;
        return label;
    }

    OptionPopUp options;
    GameCenterPopUp gameCenter;
    NamePopUp name;
};

TEST_F(SettingsDialogsTest, LabelsShowTheirUiEntriesInTheLayoutFont) {
    Bind();
    for (const Label& label : kOptionLabels) {
        eng::Text* text = LabelAt(label.path);
        if (text == nullptr) continue;
        EXPECT_EQ(text->getString(), LanguageData::getInstance().GetUi(label.entry)) << label.path;
        // Two empty strings would pass the comparison above.
        EXPECT_FALSE(text->getString().empty()) << label.path;
        EXPECT_EQ(text->getFontName(), "res/GameRes/font/font_en_kr.ttf") << label.path;
    }
    EXPECT_EQ(LabelAt("Root/Panel_name/Text_title")->getString(), LanguageData::getInstance().GetMessage(21));
}

TEST_F(SettingsDialogsTest, InJapaneseEveryLabelTakesTheJapaneseFontAtTheLayoutsSize) {
    // The layout's sizes, read before the dialogs localise them.
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    Bind();
    std::vector<float> sizes;
    for (const Label& label : kOptionLabels) sizes.push_back(LabelAt(label.path)->getFontSize());
    // Kept as a plain number, like the sizes, because the next SetUp replaces the scene that owns
    // these widgets.
    const float fieldSize = name.GetTextField()->getFontSize();

    SetUp();  // a fresh scene and layout
    // Has to follow SetUp, which sets the language back to English, and come before Bind, where
    // the labels get their font.
    eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
    Bind();
    for (std::size_t i = 0; i < std::size(kOptionLabels); ++i) {
        eng::Text* text = LabelAt(kOptionLabels[i].path);
        EXPECT_EQ(text->getFontName(), "res/GameRes/font/font_jp.ttf") << kOptionLabels[i].path;
        EXPECT_FLOAT_EQ(text->getFontSize(), sizes[i]) << kOptionLabels[i].path;
    }
    EXPECT_EQ(name.GetTextField()->getFontName(), "res/GameRes/font/font_jp.ttf");
    EXPECT_FLOAT_EQ(name.GetTextField()->getFontSize(), fieldSize);
}

}  // namespace
