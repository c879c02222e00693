// StagePopUp: the stage briefing ("Panel_stage") between a chosen portal and
// the battle. It shows the mission's title and description, the enemy
// line-up with its passives, the player's team of up to four units and, for
// the tower, a floor selector; its start button launches the battle. The team
// is not a list: a unit is in it while its select number is 0..3. Opening the
// briefing empties any team left from before.
//
// During the scripted first battle (nowStage 0) the pointer leads from slot
// to slot and then to the start button, and the close button does nothing.
// Depends on: WorldPopUp (WorldOwner), WarningPopUp, SingletonClass, MyUnitMgr,
// UnitClass, UnitDef, LanguageData, UnitPictures.
#pragma once

#include <array>
#include <string>

#include "world/WorldOwner.h"

namespace eng {
class Button;
class Node;
class Sprite;
}  // namespace eng

// The two passives a slot shows, team or enemy: their buttons (a touch shows
// the passive's tip), their icons and which passives they are (-1 none).
struct SLOT_SKILLS {
    eng::Button* skill1Button = nullptr;
    eng::Button* skill2Button = nullptr;
    eng::Sprite* skill1Icon = nullptr;
    eng::Sprite* skill2Icon = nullptr;
    int skill1 = -1;
    int skill2 = -1;

    // Shows the two passives' icons.
    void ShowPassives(int passive1, int passive2);
};

// The widgets of one team slot.
struct SELECT_UNIT : SLOT_SKILLS {
    eng::Button* unitButton = nullptr;
    eng::Node* slotPanel = nullptr;
    eng::Sprite* illust = nullptr;
    eng::Sprite* tierLeaf = nullptr;
    eng::Sprite* tierPic = nullptr;
    eng::Sprite* typePic = nullptr;
    eng::Text* nameText = nullptr;
    eng::Text* levelText = nullptr;
};

// The widgets of one enemy slot.
struct MONSTER_UNIT : SLOT_SKILLS {
    eng::Sprite* slotNode = nullptr;
    eng::Text* levelText = nullptr;
};

class StagePopUp : public WorldPopUp {
public:
    static constexpr int kSlotCount = 4;
    static constexpr float kEnemySpacing = 116.0f;

    StagePopUp();

    void SetOpenPopUp();
    // The team slots from the select numbers of the owned units.
    void ResetUI() override;
    void SetMonsterPic(bool fromBrowse);
    void SetEffect(eng::Node* node, int i, bool fromBrowse);
    void SetShow(eng::Node* node);
    void ShowSkillTip(int skill);
    void ShowSkillTip2(int skill);
    // Which slot the picker fills when slot `slot` is touched; opens the picker.
    void SetttingMyUnit(int slot);
    void SetLoadingScene();
    void SetPopUpBtn(const std::string& name) override;
    void SetPopUpBtn(const std::string& name, int tag);

    // Units of the roster now in a team slot.
    static int GetTeamCount();

private:
    void BindWidgets() override;
    void ButtonTouch(eng::Node* sender, eng::TouchEventType phase);
    // A skill tip: its panel and the two labels it fills.
    struct SkillTip {
        eng::Node* panel = nullptr;
        eng::Text* title = nullptr;
        eng::Text* content = nullptr;
    };
    SkillTip FindTip(const std::string& panel) const;
    void ShowTip(const SkillTip& tip, int skill);
    void BrowseTower(int step);

    eng::Text* titleText = nullptr;
    eng::Text* infoText = nullptr;
    eng::Text* stageText = nullptr;
    eng::Node* missionBg = nullptr;
    eng::Node* towerBg = nullptr;
    eng::Button* rightButton = nullptr;
    eng::Button* leftButton = nullptr;
    eng::Button* startButton = nullptr;
    std::array<SELECT_UNIT, kSlotCount> selectUnits{};
    std::array<MONSTER_UNIT, kSlotCount> monsterUnits{};
    float enemyBaseX = 0.0f;
    SkillTip ownTip;    // "infobg"
    SkillTip enemyTip;  // "infobg2"
};
