// InfoPopUp: the unit-info dialog of the town, opened by tapping a roaming
// unit. It shows the unit's picture, name, level, experience, stats, attack
// type, tier and two passive skills, and offers: sell (asks the confirmation
// dialog), evolve for cash (asks, then the town pays and starts the ceremony
// on "Panel_revolution"), upgrade either passive for gold, close. The
// evolution panel has a share button that sends a screenshot.
// The rules of selling, upgrading and paying for an evolution are
// TownActions'; this dialog owns the display, the warnings and the evolution
// ceremony.
// Depends on: PopUpBase, YesNoPopUp, WarningPopUp, TownOwner (the town),
// TownActions, UnitClass, PlayerData, SingletonClass, PassiveSkill,
// PassiveEffect, PassiveChance, UnitPrices, InfoTop, LanguageData, engine
// skeleton, core actions and ui.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dialogs/PopUpBase.h"
#include "engine/core/Types.h"
#include "progress/TownActions.h"

namespace eng {
class Node;
class Sprite;
class Text;
class Button;
class LoadingBar;
class SkeletonAnimation;
}  // namespace eng
class TownOwner;
class UnitClass;

// The widgets of one passive-skill row ("Node_skill1" or "Node_skill2").
struct INFO_SKILL {
    eng::Text* skillNameText = nullptr;  // "%s Lv. %d"
    eng::Text* contentText = nullptr;    // description
    eng::Text* valueText = nullptr;      // value at the current level
    eng::Text* nextValueText = nullptr;  // value at the next level, or "MAX"
    eng::Sprite* skillPic = nullptr;
    eng::Text* costText = nullptr;  // upgrade price
    eng::Button* upButton = nullptr;
};

class InfoPopUp : public PopUpBase {
public:
    static constexpr int kSellRosterMinimum = TownActions::kSellRosterMinimum;
    static constexpr int kMaxSkillLevel = TownActions::kMaxSkillLevel;
    static constexpr const char* kSkeleton = "res/GameRes/spine/ui/charinfo.json";
    static constexpr const char* kAtlas = "res/GameRes/spine/ui/charinfo.atlas";

    InfoPopUp();
    ~InfoPopUp() override;

    // Binds the info panel and the evolution panel of the town's layout.
    bool ResourceInit(eng::Node* root, TownOwner* town);

    // Opens on this unit (not owned; forgotten when it is sold).
    void SetOpenPopUp(UnitClass* unit);
    void ResetUI() override;
    void SetPopUpBtn(const std::string& name) override;

    // Sells the unit shown (after the town's checks): the sold-unit effect,
    // the unit leaves the roster, its price is paid, the profile saved.
    void SetSellUnit();
    // The evolution ceremony, after the town has taken the cash.
    void SetOpenRevolution();
    void SetRevolutionState1();
    void SetCloseRevolution();
    void SetCloseRevolutionState1();

    UnitClass* GetUnit() const { return unit; }
    eng::Node* GetRevolutionPanel() const { return revolutionPanel; }

    // The text a passive's value is shown with: "%5.2f %%" of the value a
    // player reads (a chance is already a percentage, a fraction is x 100).
    static std::string GetPassiveValueText(int passive, int level);
    // Gold a unit of this kind and level sells for.
    static int GetSellPrice(const UnitClass& unit);

private:
    void BindWidgets() override;
    void BindRevolutionPanel(eng::Node* root);
    void FillSkillRow(int row, int passive, int level);
    // The evolved unit's values on the evolution panel.
    void FillRevolutionPanel();

    TownOwner* town = nullptr;
    UnitClass* unit = nullptr;  // not owned

    // Info panel.
    eng::Node* evolveButton = nullptr;
    eng::Node* maxMark = nullptr;
    eng::Text* costText = nullptr;
    eng::Sprite* illust = nullptr;
    eng::Sprite* tierLeaf = nullptr;
    eng::Sprite* tierPic = nullptr;
    eng::Sprite* typePic = nullptr;
    eng::LoadingBar* expBar = nullptr;
    eng::Text* nameText = nullptr;
    eng::Text* levelText = nullptr;
    eng::Text* hpText = nullptr;
    eng::Text* atkText = nullptr;
    eng::Text* atkTypeText = nullptr;
    eng::Text* spdText = nullptr;
    eng::Text* dexText = nullptr;
    eng::Text* criText = nullptr;
    std::array<eng::Node*, 2> lockMarks{};
    std::array<eng::Node*, 2> skillNodes{};
    std::array<std::unique_ptr<INFO_SKILL>, 2> skillRows;

    // Evolution panel.
    eng::Node* revolutionPanel = nullptr;
    eng::Node* whitePanel = nullptr;
    eng::Sprite* revIllust = nullptr;
    eng::Sprite* revTierLeaf = nullptr;
    eng::Node* hatchInfo = nullptr;
    eng::Node* revCloseButton = nullptr;
    eng::Node* shareButton = nullptr;
    eng::SkeletonAnimation* evolutionAnim = nullptr;
};
