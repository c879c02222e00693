// StagePopUp: briefing, enemy line-up, team slots, skill tips, tower floors
// and the start rule. Depends on: see the header.
#include "world/StagePopUp.h"

#include <utility>
#include <vector>

#include "data/LanguageData.h"
#include "data/UnitDef.h"
#include "dialogs/WarningPopUp.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/UiSound.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"

namespace {

// Runs the briefing dialog from opening to battle start. SetOpenPopUp fills in the texts of the
// mission currently chosen in SingletonClass, lays out the enemies through SetMonsterPic, clears
// the select numbers of the owned units and ends in ResetUI, which redraws the team slots from
// those numbers. Touches arrive in ButtonTouch, which hands the sender's name and tag to
// SetPopUpBtn; from there a slot opens the unit picker, a skill button shows a tip, an arrow
// changes the tower floor and start hands over to the owner. BindWidgets has to come first, since
// the other methods work on the pointers it stores.
constexpr int kStartLine = 18;
constexpr int kCancelLine = 19;
constexpr int kFloorLine = 45;  // "Floor {floor}"
constexpr int kPopTag = 0x1021;
constexpr int kTipTag = 0x1022;

// Accepts null, so callers can pass on a widget pointer without checking it first.
void Show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void Picture(eng::Sprite* sprite, const std::string& picture) {
    if (sprite) sprite->setTexture(picture);
}

// Layout names count from 1 while the arrays count from 0: "Button_unit" with i = 0 gives
// "Button_unit1".
std::string SlotName(const char* prefix, int i) {
    return prefix + std::to_string(i + 1);
}

}  // namespace

// Keeps the two passive numbers as well as drawing them, because SetPopUpBtn later reads skill1
// and skill2 to choose which tip to show.
void SLOT_SKILLS::ShowPassives(int passive1, int passive2) {
    skill1 = passive1;
    skill2 = passive2;
    Picture(skill1Icon, UnitPictures::Passive(skill1));
    Picture(skill2Icon, UnitPictures::Passive(skill2));
    Show(skill1Icon, true);
    Show(skill2Icon, true);
}

StagePopUp::StagePopUp() : WorldPopUp("Panel_stage", Style{kLargePressScale, true, 100, nullptr}) {}

void StagePopUp::BindWidgets() {
    titleText = BindLabel("Text_title");
    infoText = BindLabel("Text_mission_info");
    stageText = FindAs<eng::Text>("Text_stage");
    missionBg = Find("mission_bg");
    towerBg = Find("tower_bg");
    const auto touch = [this](eng::Node* sender, eng::TouchEventType phase) { ButtonTouch(sender, phase); };
    rightButton = BindButton("Button_right", touch);
    leftButton = BindButton("Button_left", touch);
    BindButton("Button_close", touch);
    startButton = BindButton("Button_start", touch);
    BindText("Button_close/Text_cancle", TextTable::Ui, kCancelLine);
    BindText("Button_start/Text_start", TextTable::Ui, kStartLine);
    for (int i = 0; i < kSlotCount; ++i) {
        SELECT_UNIT& slot = selectUnits[static_cast<std::size_t>(i)];
        const std::string base = SlotName("Button_unit", i);
        slot.unitButton = BindButton(base, touch);
        slot.skill1Button = BindButton(base + "/Button_skill1", touch);
        slot.skill2Button = BindButton(base + "/Button_skill2", touch);
        slot.slotPanel = Find(base + "/Panel_bg");
        slot.illust = FindAs<eng::Sprite>(base + "/Panel_bg/charillust");
        slot.tierLeaf = FindAs<eng::Sprite>(base + "/Panel_bg/tierleaf");
        slot.skill1Icon = FindAs<eng::Sprite>(base + "/Panel_bg/skill1");
        slot.skill2Icon = FindAs<eng::Sprite>(base + "/Panel_bg/skill2");
        slot.tierPic = FindAs<eng::Sprite>(base + "/Panel_bg/tier_pic");
        slot.typePic = FindAs<eng::Sprite>(base + "/Panel_bg/type_pic");
        slot.nameText = FindAs<eng::Text>(base + "/Panel_bg/Text_name");
        slot.levelText = FindAs<eng::Text>(base + "/Panel_bg/Text_lv");

        MONSTER_UNIT& enemy = monsterUnits[static_cast<std::size_t>(i)];
        const std::string enemyBase = SlotName("charslot_", i);
        enemy.slotNode = FindAs<eng::Sprite>(enemyBase);
        enemy.skill1Button = BindButton(enemyBase + "/Button_1", touch);
        enemy.skill2Button = BindButton(enemyBase + "/Button_2", touch);
        enemy.skill1Icon = FindAs<eng::Sprite>(enemyBase + "/skill1_1");
        enemy.skill2Icon = FindAs<eng::Sprite>(enemyBase + "/skill1_2");
        enemy.levelText = FindAs<eng::Text>(enemyBase + "/Text_lv");
    }
    // The x of the first enemy slot is the middle of the line-up. It is read once here because
    // SetMonsterPic moves slot 0 as well; reading it again later would let the row drift.
    if (monsterUnits[0].slotNode) enemyBaseX = monsterUnits[0].slotNode->getPositionX();
    ownTip = FindTip("infobg");
    enemyTip = FindTip("infobg2");
}

StagePopUp::SkillTip StagePopUp::FindTip(const std::string& panel) const {
    // The values stand in the order of SkillTip's fields: panel, title, content.
    return {Find(panel), FindAs<eng::Text>(panel + "/Text_title"),
            FindAs<eng::Text>(panel + "/Text_content")};
}

// Walks the roster on each call, so the count follows the select numbers without a cached value.
// The result also serves as the index of the next slot to fill, which holds while the taken slots
// run from 0 without gaps.
int StagePopUp::GetTeamCount() {
    int count = 0;
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        if (unit->GetSelectNum() >= 0 && unit->GetSelectNum() < kSlotCount) ++count;
    }
    return count;
}

void StagePopUp::SetOpenPopUp() {
    if (!IsBound()) return;
    PlayOpenAnimation();
    SingletonClass& game = SingletonClass::getInstance();
    const MISSION_ST* mission = game.GetNowPlayMission();
    // Without a chosen mission the texts fall back to the main mission, and SetMonsterPic shows no
    // enemy.
    const int type = mission ? mission->missionType : MISSION_MAIN;
    // Everything that depends on the mission type is hidden first; the branches below show only
    // their own part. The casts give the braced list one element type, without which the loop
    // could not deduce it.
    for (eng::Node* node : {missionBg, towerBg, static_cast<eng::Node*>(stageText),
                            static_cast<eng::Node*>(rightButton), static_cast<eng::Node*>(leftButton)}) {
        Show(node, false);
    }
    if (stageText) {
        // towerStage counts from 0 and the label from 1, so towerStage 4 reads as floor 5.
        stageText->setString(LanguageData::FillSlots(LanguageData::getInstance().GetUi(kFloorLine),
                                                     {{"{floor}", std::to_string(game.towerStage + 1)}}));
    }
    const LanguageData& text = LanguageData::getInstance();
    if (titleText) titleText->setString(text.GetMissionName(type));
    eng::setWrappedString(infoText, text.GetMissionContent(type));
    if (type == MISSION_SIMULATOR) {
        Show(towerBg, true);
        Show(stageText, true);
        Show(rightButton, true);
        Show(leftButton, true);
        // towerStage 3 with towerMaxStage 3 hides only the right arrow; towerStage 0 with
        // towerMaxStage 2 hides only the left one. With both at 0 the first test fails, the left
        // arrow goes here and the right one in the extra test below.
        if (game.towerStage > 0 && game.towerStage >= game.towerMaxStage)
            Show(rightButton, false);
        else if (game.towerStage == 0)
            Show(leftButton, false);
        // Floor 1 that is also the best floor: neither way leads anywhere.
        if (game.towerStage == 0 && game.towerMaxStage == 0) Show(rightButton, false);
    } else {
        Show(missionBg, true);
    }
    SetMonsterPic(false);
    // Has to come before ResetUI, which reads the select numbers to draw the slots and to choose
    // the pointer's target.
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
        unit->SetSelectNum(UnitClass::kNoTeamSlot);
    int usable = kSlotCount;
    if (type == MISSION_3VS3)
        usable = 3;
    else if (type == MISSION_2VS2)
        usable = 2;
    else if (type == MISSION_1VS1)
        usable = 1;
    // Each slot button is set on every opening, so a limit from the previous mission does not
    // linger. With usable = 2, slots 0 and 1 can be touched and slots 2 and 3 cannot.
    for (int i = 0; i < kSlotCount; ++i) {
        if (eng::Button* button = selectUnits[static_cast<std::size_t>(i)].unitButton)
            button->setEnabled(i < usable);
    }
    ResetUI();
}

// Hides, fills and places the enemy slots but does not show them itself: the action started by
// SetEffect makes each one visible after its wait.
void StagePopUp::SetMonsterPic(bool fromBrowse) {
    const MISSION_ST* mission = SingletonClass::getInstance().GetNowPlayMission();
    for (MONSTER_UNIT& enemy : monsterUnits) {
        Show(enemy.slotNode, false);
        // ShowTip ignores a negative skill, so the buttons of a slot that stays empty do nothing.
        enemy.skill1 = enemy.skill2 = -1;
    }
    if (!mission) return;
    // The cap keeps i inside monsterUnits should the mission list more enemies than there are
    // slots.
    const int count = std::min(mission->monCount, kSlotCount);
    for (int i = 0; i < count; ++i) {
        MONSTER_UNIT& enemy = monsterUnits[static_cast<std::size_t>(i)];
        const std::size_t at = static_cast<std::size_t>(i);
        Picture(enemy.slotNode, UnitPictures::Slot(mission->mon[at]));
        // Enemy levels are stored from 0: a stored 9 is shown as "Lv.10".
        if (enemy.levelText) enemy.levelText->setString("Lv." + std::to_string(mission->monLevel[at] + 1));
        enemy.ShowPassives(mission->monSkill1[at], mission->monSkill2[at]);
        if (enemy.slotNode) {
            // Centres the row on enemyBaseX. Three enemies get the offsets -116, 0 and 116, two
            // get -58 and 58, and a single one stands exactly on enemyBaseX.
            const float offset =
                (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kEnemySpacing;
            enemy.slotNode->setPositionX(enemyBaseX + offset);
            SetEffect(enemy.slotNode, i, fromBrowse);
        }
    }
}

void StagePopUp::SetEffect(eng::Node* node, int i, bool fromBrowse) {
    if (!node) return;
    // Browsing floors quickly can restart the effect while an earlier one still runs; without the
    // stop, both would scale the same node.
    node->stopActionByTag(kPopTag);
    node->setScale(2.0f);
    // Enemies appear one after another, 0.1 s apart. Enemy 2 waits 0.2 s while browsing and 0.7 s
    // when the dialog has just been opened.
    const float wait = static_cast<float>(i) * 0.1f + (fromBrowse ? 0.0f : 0.5f);
    // The node stays hidden at double size during the wait, is then shown, and springs down to
    // normal size in half a second.
    auto pop = eng::Sequence::create(eng::DelayTime::create(wait),
                                     eng::CallFuncN::create([this](eng::Node* target) { SetShow(target); }),
                                     eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1.0f)));
    pop->setTag(kPopTag);
    node->runAction(std::move(pop));
}

void StagePopUp::SetShow(eng::Node* node) {
    Show(node, true);
}

// Redraws the team from nothing: all slots are emptied, then the units with a valid select number
// fill theirs. It runs on opening and again whenever the owner's ResetUI passes the request on.
void StagePopUp::ResetUI() {
    for (SELECT_UNIT& slot : selectUnits) {
        Show(slot.slotPanel, false);
        slot.skill1 = slot.skill2 = -1;
    }
    SingletonClass& game = SingletonClass::getInstance();
    if (game.nowStage == 0 && owner) {
        const int team = GetTeamCount();
        // The team count is the index of the next free slot: with two units chosen the pointer
        // goes to selectUnits[2]. With four there is no such slot, and it goes to the start
        // button.
        eng::Node* target = team < kSlotCount ? selectUnits[static_cast<std::size_t>(team)].unitButton
                                              : static_cast<eng::Node*>(startButton);
        if (target) owner->SetTutoriPic(1, target);
    }
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        const int s = unit->GetSelectNum();
        // Skips units outside the team and also guards the array index below.
        if (s < 0 || s >= kSlotCount) continue;
        SELECT_UNIT& slot = selectUnits[static_cast<std::size_t>(s)];
        const UNIT_ST* def = unit->GetUnitStruct();
        Show(slot.slotPanel, true);
        Picture(slot.illust, UnitPictures::Illust(unit->unitKind));
        Picture(slot.tierLeaf, UnitPictures::TierLeaf(unit->GetEvolutionStage()));
        slot.ShowPassives(unit->passive1, unit->passive2);
        if (slot.nameText) slot.nameText->setString(def ? def->name : std::string());
        if (slot.levelText) {
            // A unit without a definition has no maximum level to read, so its own level plus one
            // is passed instead.
            slot.levelText->setString(
                UnitPictures::Level(unit->level, def ? def->maxLevel : unit->level + 1, true));
        }
        Picture(slot.typePic, UnitPictures::AttackType(def ? def->AttackType : 0));
        Picture(slot.tierPic, UnitPictures::Tier(unit->tier));
    }
}

// Fills one tip panel and plays it. Both the team's and the enemies' tips come through here and
// differ only in the widgets passed in.
void StagePopUp::ShowTip(const SkillTip& tip, int skill) {
    if (skill < 0 || !tip.panel) return;
    const LanguageData& text = LanguageData::getInstance();
    if (tip.title) tip.title->setString(text.GetPassiveName(skill));
    const std::string& description = text.GetPassiveContent(skill);
    // Only the text before the first '*' is shown: "abc*def" gives "abc". Without a '*', find
    // returns npos and substr keeps the whole text.
    eng::setWrappedString(tip.content, description.substr(0, description.find('*')));
    // Touching another skill while a tip is up restarts it from transparent; otherwise the old
    // fade-out would work against the new fade-in.
    tip.panel->stopActionByTag(kTipTag);
    tip.panel->setOpacity(0);
    auto show = eng::Sequence::create(eng::FadeIn::create(0.2f), eng::DelayTime::create(2.0f),
                                      eng::FadeOut::create(0.5f));
    show->setTag(kTipTag);
    tip.panel->runAction(std::move(show));
}

void StagePopUp::ShowSkillTip(int skill) {
    ShowTip(ownTip, skill);
}

void StagePopUp::ShowSkillTip2(int skill) {
    ShowTip(enemyTip, skill);
}

void StagePopUp::SetttingMyUnit(int slot) {
    SingletonClass& game = SingletonClass::getInstance();
    bool held = false;
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
        held = held || unit->GetSelectNum() == slot;
    // A filled slot stays the target. An empty one is replaced by the first free slot, which keeps
    // the team without gaps: with slots 0 and 1 taken, touching slot 3 selects slot 2.
    game.selectSlot = held ? slot : GetTeamCount();
    if (owner) {
        owner->SetStageMyUnitOpen();
        // The pointer is hidden while the picker is up; the next ResetUI sets it on its new
        // target.
        if (game.nowStage == 0) owner->UnTutorial();
    }
}

void StagePopUp::SetLoadingScene() {
    if (owner) owner->SetNextSpine();
}

// Moves the floor by step and keeps it between 0 and towerMaxStage, hiding the arrow that would
// lead beyond. From towerStage 4 with towerMaxStage 5, a step of 1 gives 5 and hides the right
// arrow.
void StagePopUp::BrowseTower(int step) {
    SingletonClass& game = SingletonClass::getInstance();
    game.towerStage += step;
    if (game.towerStage < 1) {
        game.towerStage = 0;
        Show(leftButton, false);
    } else {
        Show(leftButton, true);
    }
    // Runs after the lower limit, so with towerMaxStage 0 the floor ends at 0 and both arrows are
    // hidden.
    if (game.towerStage >= game.towerMaxStage) {
        game.towerStage = game.towerMaxStage;
        Show(rightButton, false);
    } else {
        Show(rightButton, true);
    }
    if (stageText) {
        stageText->setString(LanguageData::FillSlots(LanguageData::getInstance().GetUi(kFloorLine),
                                                     {{"{floor}", std::to_string(game.towerStage + 1)}}));
    }
    // SetMonsterPic draws whatever the current mission holds, so the mission is prepared for the
    // new floor before the enemies are drawn.
    game.SetReadyMission(MISSION_SIMULATOR);
    SetMonsterPic(true);
}

void StagePopUp::ButtonTouch(eng::Node* sender, eng::TouchEventType phase) {
    if (!ButtonReleased(sender, phase, kLargePressScale) || !IsOpen()) return;
    UiSound::PlayClick();
    // The slot and enemy buttons share names; their tag tells them apart.
    const int tag = sender->getTag();
    const std::string name = sender->getName();
    SetPopUpBtn(name, tag);
}

void StagePopUp::SetPopUpBtn(const std::string& name) {
    // The tag -1 lies outside the ranges tested for the skill buttons, so a call by name alone
    // reaches only close, start, the arrows and the team slots.
    SetPopUpBtn(name, -1);
}

void StagePopUp::SetPopUpBtn(const std::string& name, int tag) {
    SingletonClass& game = SingletonClass::getInstance();
    if (name == "Button_close") {
        if (game.nowStage == 0) return;
        SetHidePopUp();
        // Tells the map to shrink the grown hole again and bring its portals back.
        if (owner) owner->SetPortalEffect(owner->GetSelectedPortal(), false);
    } else if (name.rfind("Button_unit", 0) == 0 && name.size() == 12) {
        // "Button_unit" has 11 characters, so a length of 12 leaves exactly one for the slot:
        // "Button_unit3" gives '3' - '1' = 2. A character that is not 1 to 4 fails the range test.
        const int slot = name[11] - '1';
        if (slot >= 0 && slot < kSlotCount) SetttingMyUnit(slot);
    } else if (name == "Button_1" && tag >= 1 && tag <= kSlotCount) {
        // First-skill buttons are matched by tags 1 to 4 and second-skill buttons by 5 to 8, so
        // tag 6 on "Button_2" means enemy index 1.
        ShowSkillTip2(monsterUnits[static_cast<std::size_t>(tag - 1)].skill1);
    } else if (name == "Button_2" && tag >= 5 && tag < 5 + kSlotCount) {
        ShowSkillTip2(monsterUnits[static_cast<std::size_t>(tag - 5)].skill2);
    } else if (name == "Button_skill1" && tag >= 1 && tag <= kSlotCount) {
        ShowSkillTip(selectUnits[static_cast<std::size_t>(tag - 1)].skill1);
    } else if (name == "Button_skill2" && tag >= 5 && tag < 5 + kSlotCount) {
        ShowSkillTip(selectUnits[static_cast<std::size_t>(tag - 5)].skill2);
    } else if (name == "Button_start") {
        if (GetTeamCount() == 0) {
            // Returns before nextScene is touched, so the briefing stays up and a team can still
            // be chosen.
            WarningPopUp::getInstance().SetOpenPopUp(WARNING_NO_TEAM);
            return;
        }
        // Set before SetLoadingScene, because the owner's closing curtain expects the target scene
        // to be known already.
        game.nextScene = SceneRegistry::SCENE_BATTLE;
        SetLoadingScene();
    } else if (name == "Button_left") {
        BrowseTower(-1);
    } else if (name == "Button_right") {
        BrowseTower(1);
    }
}
