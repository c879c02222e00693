// EventStory: due stories, the name in page texts, the end of a story and
// the loan team. Depends on: SingletonClass, MyUnitMgr, PlayerData.
#include "world/EventStory.h"

#include <array>

#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"

namespace {

constexpr std::array<int, 5> kLoanKinds{2, 11, 20, 29, 44};
constexpr int kFirstUnitKind = 0;

// The first unit and the loan team are both made here, so they differ only in kind and level.
UnitClass* CreateFreshUnit(int kind, int level) {
    return MyUnitMgr::getInstance().CreateMyUnit(kind, level, false, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1, -1);
}

}  // namespace

bool EventStory::IsDue(bool afterBattle, int mainMissionType) {
    if (afterBattle) return mainMissionType == StoryPhase::kWon || mainMissionType == StoryPhase::kLost;
    return mainMissionType == StoryPhase::kBefore || mainMissionType == StoryPhase::kRetry;
}

// Searches the original text and resumes behind each mark, so a "%s" inside the name is neither
// replaced nor able to loop forever. For "Hi %s!" the mark is at 3: "Hi " and the name are
// appended, and the search goes on from 5, leaving "!".
std::string EventStory::FillName(const std::string& text, const std::string& name) {
    static constexpr std::string_view kMark = "%s";
    std::string filled;
    filled.reserve(text.size() + name.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, from)) {
        filled.append(text, from, at - from);
        filled.append(name);
        from = at + kMark.size();
    }
    filled.append(text, from, std::string::npos);
    return filled;
}

STORY_END_ST EventStory::SetStoryEnd() {
    SingletonClass& game = SingletonClass::getInstance();
    STORY_END_ST end;
    // Kept in a local because SetMainMissionStoryEnd moves the chain while the branches still
    // depend on the phase that has just ended.
    const int phase = game.mainMissionType;
    if (phase == StoryPhase::kWon) {
        const bool firstUnit = game.SetMainMissionStoryEnd();
        if (firstUnit) {
            CreateFreshUnit(kFirstUnitKind, 0);
            end.toTown = true;
        } else if (game.nowStage == SingletonClass::kLastMainStage) {
            end.toTown = true;
        }
    } else if (phase == StoryPhase::kLost) {
        game.SetMainMissionStoryEnd();
        end.pointAtCentre = game.nowStage == 0;
    } else {
        // Leaves before the save, as nothing has changed.
        return end;
    }
    // Saved after the gifted unit exists, so a restart cannot lose it.
    PlayerData::getInstance().SaveData();
    return end;
}

bool EventStory::CreateLoanTeamIfNeeded() {
    SingletonClass& game = SingletonClass::getInstance();
    // The empty-roster condition also makes a repeated call harmless: once the five units exist it
    // returns false instead of lending a second team.
    if (game.nowStage != 0 || MyUnitMgr::getInstance().GetMyUnitCount() != 0) return false;
    for (int kind : kLoanKinds) CreateFreshUnit(kind, kLoanLevel);
    return true;
}
