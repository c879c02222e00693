// MissionPopUp: the quest rows, rewards and the refresh clock.
// Depends on: see MissionPopUp.h.
#include "town/MissionPopUp.h"

#include <cmath>
#include <cstdio>

#include "data/LanguageData.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "progress/TownActions.h"
#include "screenkit/InfoTop.h"
#include "town/TownOwner.h"

namespace {

constexpr int kTitleLine = 8;        // daily-quest line of the board title
constexpr int kDescriptionLine = 4;  // quest i's description is line i + 4
constexpr float kClockTick = 1.0f;
constexpr std::size_t kBonusQuest = 3;  // "Daily Champion": opens once the other three are claimed

}  // namespace

MissionPopUp::MissionPopUp() : PopUpBase("Panel_mission") {}

bool MissionPopUp::ResourceInit(eng::Node* root, TownOwner* owner) {
    town = owner;
    clockAccum = 0.0f;
    return PopUpBase::ResourceInit(root);
}

void MissionPopUp::BindWidgets() {
    BindButton("Button_close");
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    titleText = BindLabel("Text_title");
    timeText = FindAs<eng::Text>("refresh/Text_time");
    for (std::size_t i = 0; i < questRows.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        QUEST_ROW& row = questRows[i];
        row.name = BindLabel("Text_mission_name" + n);
        row.content = BindLabel("Text_content" + n);
        row.button = BindButton("Button_mission" + n);
        row.state = BindLabel("Button_mission" + n + "/Text_state");
        row.cost = FindAs<eng::Text>("Button_mission" + n + "/Text_cost");
    }
}

void MissionPopUp::ResetUI() {
    if (!GetPanel()) return;
    const LanguageData& text = LanguageData::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    if (titleText) titleText->setString(text.GetDaliyQuest(kTitleLine));
    for (std::size_t i = 0; i < questRows.size(); ++i) {
        const QUEST_ST& quest = game.quests[i];
        QUEST_ROW& row = questRows[i];
        const int line = static_cast<int>(i);
        if (row.name) row.name->setString(text.GetDaliyQuest(line));
        if (row.content) {
            int count = quest.questCount, goal = quest.questGoal;
            if (i == kBonusQuest) {
                // the bonus counts the other rewards taken, not a deed of its own
                count = goal = 0;
                for (std::size_t k = 0; k < kBonusQuest; ++k) {
                    ++goal;
                    if (game.quests[k].questState == 2) ++count;
                }
            }
            char content[512];
            std::snprintf(content, sizeof content, "%s\n[ %d / %d ]",
                          text.GetDaliyQuest(line + kDescriptionLine).c_str(), count, goal);
            row.content->setString(content);
        }
        if (row.cost) row.cost->setString(std::to_string(quest.questReward));
        if (row.button) row.button->setEnabled(quest.questState == 1);
        if (row.state)
            row.state->setString(text.GetUi(quest.questState == 2 ? kUiTakenLine : kUiRunningLine));
    }
    // The bonus quest opens once the other three rewards are taken.
    if (game.GetTotalQuestClear() && questRows[3].button) questRows[3].button->setEnabled(true);
    InfoTop::getInstance().ResetUI();
}

void MissionPopUp::SetHidePopUp() {
    if (town) town->CheckQuestNumber();
    PopUpBase::SetHidePopUp();
}

std::string MissionPopUp::FormatClock(double secondsLeft) {
    if (!(secondsLeft > 0.0) || !std::isfinite(secondsLeft)) return "";
    // A clock more than a day out only comes from a changed device clock; show it capped.
    const long long seconds = secondsLeft < 359999.0 ? static_cast<long long>(secondsLeft) : 359999;
    const long long hours = seconds / 3600;
    const long long minutes = seconds / 60 - 60 * hours;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds % 60);
    return text;
}

void MissionPopUp::CheckTime(float dt) {
    clockAccum += dt;
    if (clockAccum < kClockTick) return;
    clockAccum = 0.0f;
    SingletonClass& game = SingletonClass::getInstance();
    if (game.CheckQuestRefresh()) {
        // the clock ran out while in the town: new quests now, not at the next visit
        PlayerData::getInstance().SaveData();
        if (GetIsVisible()) ResetUI();
        if (town) town->CheckQuestNumber();
    }
    const std::string clock = FormatClock(game.questTime - eng::wallClockSeconds());
    if (!clock.empty() && timeText) timeText->setString(clock);
}

void MissionPopUp::SetClearQuest(int quest) {
    // Only a waiting reward pays: a quick second tap must not pay twice.
    TownActions::TakeQuestReward(quest);
    ResetUI();
}

void MissionPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        SetHidePopUp();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        if (name == "Button_mission" + std::to_string(i + 1)) SetClearQuest(i);
    }
}
