// InfoPopUp: filling the unit-info panel, its buttons, the sale and the
// evolution ceremony.
// Depends on: see InfoPopUp.h.
#include "town/InfoPopUp.h"

#include <cstdio>
#include <utility>

#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/UnitDef.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "progress/TownActions.h"
#include "screenkit/InfoTop.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/UnitCard.h"
#include "town/TownOwner.h"
#include "units/PassiveChance.h"
#include "units/PassiveEffect.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"
#include "units/UnitPrices.h"

namespace {

constexpr int kSellLabelLine = 23;
constexpr int kEvolveLabelLine = 22;
constexpr int kEvolutionShareLine = 35;  // message: "Evolution complete:", then the new form's name
constexpr int kLockLabelLines[2] = {20, 21};
constexpr const char* kSkillLock = "res/GameRes/en/4charinfo/skill/passive/skilllock.png";

// Passives count from 0 and the picture files from 1: passive 0 gives skill1.png.
std::string SkillPicture(int passive) {
    return "res/GameRes/en/4charinfo/skill/passive/skill" + std::to_string(passive + 1) + ".png";
}

// Collects the card widgets found under one node. The illustration and the tier leaf are left out
// because in the ceremony panel they lie beside that node; FillRevolutionPanel adds them. A null
// holder gives the card as first constructed.
UNIT_CARD CardOf(eng::Node* holder) {
    UNIT_CARD card;
    if (!holder) return card;
    card.nameText = holder->getChildByName<eng::Text>("Text_name");
    card.typeText = holder->getChildByName<eng::Text>("Text_atktype");
    card.typeCaption = holder->getChildByName<eng::Text>("Text_static_type");
    card.atkCaption = holder->getChildByName<eng::Text>("Text_static_atktype");
    card.hpText = holder->getChildByName<eng::Text>("Text_hp");
    card.atkText = holder->getChildByName<eng::Text>("Text_atk");
    card.spdText = holder->getChildByName<eng::Text>("Text_spd");
    card.dexText = holder->getChildByName<eng::Text>("Text_dex");
    card.criText = holder->getChildByName<eng::Text>("Text_cri");
    card.tierPic = holder->getChildByName<eng::Sprite>("tier_pic");
    card.typePic = holder->getChildByName<eng::Sprite>("type_pic");
    return card;
}

}  // namespace

InfoPopUp::InfoPopUp() : PopUpBase("Panel_Info") {}

InfoPopUp::~InfoPopUp() {
    // The ceremony's call-backs point at this dialog.
    if (revolutionPanel) revolutionPanel->stopAllActions();
    // The illustration runs its own sequence, which stopping the panel's actions does not end.
    if (revIllust) revIllust->stopAllActions();
}

// The number is padded to five characters with two decimals, so 12.5 percent reads "12.50 %" and 5
// percent gets one leading space. Both the current and the next value of a skill row come from
// here, so they share one format.
std::string InfoPopUp::GetPassiveValueText(int passive, int level) {
    const float value = PassiveChance::AsPercent(passive, PassiveEffect::GetValue(passive, level));
    char text[48];
    std::snprintf(text, sizeof text, "%5.2f %%", static_cast<double>(value));
    return text;
}

int InfoPopUp::GetSellPrice(const UnitClass& unit) {
    // The price quoted in the sell question comes from the same rules that carry out the sale.
    return TownActions::SellPrice(unit);
}

// Leaves the dialog without a unit until SetOpenPopUp is called. The result reports only the info
// panel: a missing ceremony panel is logged and does not count as a failure.
bool InfoPopUp::ResourceInit(eng::Node* root, TownOwner* owner) {
    town = owner;
    unit = nullptr;
    const bool bound = PopUpBase::ResourceInit(root);
    // The ceremony panel is a separate child of the root, outside Panel_Info, so the base class's
    // binding does not cover it.
    BindRevolutionPanel(root);
    return bound;
}

void InfoPopUp::BindWidgets() {
    BindButton("Button_close");
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    BindButton("Button_sell");
    BindText("Button_sell/Text_sell", TextTable::Ui, kSellLabelLine);
    evolveButton = BindButton("Button_ev");
    BindText("Button_ev/Text_ev", TextTable::Ui, kEvolveLabelLine);
    costText = FindAs<eng::Text>("Button_ev/Text_cost");
    maxMark = Find("charinfo_max");
    illust = FindAs<eng::Sprite>("charillust");
    tierLeaf = FindAs<eng::Sprite>("tierleaf");
    tierPic = FindAs<eng::Sprite>("tier_pic");
    typePic = FindAs<eng::Sprite>("type_pic");
    expBar = FindAs<eng::LoadingBar>("LoadingBar_exp");
    nameText = BindLabel("Text_name");
    levelText = FindAs<eng::Text>("Text_lv");
    hpText = FindAs<eng::Text>("Text_hp");
    atkText = FindAs<eng::Text>("Text_atk");
    atkTypeText = BindLabel("Text_atktype");
    spdText = FindAs<eng::Text>("Text_spd");
    dexText = FindAs<eng::Text>("Text_dex");
    criText = FindAs<eng::Text>("Text_cri");
    BindLabel("Text_static_type");
    BindLabel("Text_static_atktype");

    // Widget names count from 1 and the arrays from 0, so row 1 binds lock_tier_2, Node_skill2 and
    // Button_up2. Each row has a lock and a skill node, of which ResetUI shows one.
    for (int row = 0; row < 2; ++row) {
        const std::string lock = "lock_tier_" + std::to_string(row + 1);
        lockMarks[static_cast<std::size_t>(row)] = Find(lock);
        BindText(lock + "/Text_static_tier", TextTable::Ui, kLockLabelLines[row]);

        const std::string node = "Node_skill" + std::to_string(row + 1);
        skillNodes[static_cast<std::size_t>(row)] = Find(node);
        auto skill = std::make_unique<INFO_SKILL>();
        skill->skillNameText = BindLabel(node + "/Text_skill_name");
        skill->contentText = BindLabel(node + "/Text_content");
        skill->valueText = BindLabel(node + "/Text_atk1");
        skill->nextValueText = BindLabel(node + "/Text_atk2");
        skill->skillPic = FindAs<eng::Sprite>(node + "/skill_pic");
        const std::string upButton = node + "/Button_up" + std::to_string(row + 1);
        skill->upButton = BindButton(upButton);
        skill->costText = FindAs<eng::Text>(upButton + "/Text_skill_gold");
        skillRows[static_cast<std::size_t>(row)] = std::move(skill);
    }
}

void InfoPopUp::BindRevolutionPanel(eng::Node* root) {
    revolutionPanel = root ? root->getChildByName("Panel_revolution") : nullptr;
    // Cleared before the check below, so a layout without the panel leaves no pointers from an
    // earlier binding.
    whitePanel = nullptr;
    revIllust = nullptr;
    revTierLeaf = nullptr;
    hatchInfo = revCloseButton = shareButton = nullptr;
    evolutionAnim = nullptr;
    if (!revolutionPanel) {
        eng::logMessage("InfoPopUp: \"Panel_revolution\" missing; evolutions run without their ceremony");
        return;
    }
    // Centres the panel horizontally only: a visible width of 1280 gives x = 640, and y stays as
    // the layout has it.
    revolutionPanel->setPositionX(eng::Director::getInstance()->getVisibleSize().width * 0.5f);
    if (auto* widget = dynamic_cast<eng::Widget*>(revolutionPanel)) {
        widget->setTouchEnabled(true);
        widget->setTouchModal(true);
    }
    whitePanel = revolutionPanel->getChildByName("Panel_white");
    revIllust = revolutionPanel->getChildByName<eng::Sprite>("charillust");
    revTierLeaf = revolutionPanel->getChildByName<eng::Sprite>("tierleaf");
    hatchInfo = revolutionPanel->getChildByName("hatch_info");
    // Both ceremony buttons lie outside the info panel and are therefore connected by hand. They
    // use the same touch handler, so their names are handled in SetPopUpBtn like the others.
    const auto touch = [this](eng::Node* sender, eng::TouchEventType phase) {
        ButtonPopUpTouch(sender, phase);
    };
    for (const char* name : {"Button_revolution_close", "Button_share"}) {
        auto* button = revolutionPanel->getChildByName<eng::Button>(name);
        if (!button) {
            eng::logMessage(std::string("InfoPopUp: \"Panel_revolution/") + name + "\" missing");
            continue;
        }
        button->addTouchEventListener(touch);
        (std::string_view(name) == "Button_share" ? shareButton : revCloseButton) = button;
    }
    if (hatchInfo) {
        for (const char* name : {"Text_name", "Text_atktype", "Text_static_type", "Text_static_atktype"}) {
            ScreenLanguage::LocaliseFont(hatchInfo->getChildByName<eng::Text>(name));
        }
    }
    if (eng::Node* holder = revolutionPanel->getChildByName("Node_1")) {
        auto anim = eng::SkeletonAnimation::createWithJsonFile(kSkeleton, kAtlas, 1.0f);
        // The plain pointer has to be taken before the move, because afterwards the holder owns
        // the animation and `anim` is empty.
        evolutionAnim = anim.get();
        holder->addChild(std::move(anim));
        // The animation stays on its "none" skin until SetOpenRevolution switches it to the
        // ceremony.
        evolutionAnim->setSkin("none");
        evolutionAnim->setAnimation(0, "none", true);
    }
}

// ---- opening and filling ---------------------------------------------------------

void InfoPopUp::SetOpenPopUp(UnitClass* shown) {
    // A null unit or a missing panel changes nothing, so the unit shown before stays the current
    // one.
    if (!GetPanel() || !shown) return;
    unit = shown;
    // Needs `unit` to be set already, since ResetUI returns at once without one.
    ResetUI();
    PlayOpenAnimation();
    if (illust) {
        illust->stopAllActions();
        illust->setOpacity(0);
        // The picture starts invisible, with no width and three times the height. After 0.3
        // seconds it springs to scale 1.5 in one second while fading in over 0.8, so it settles
        // 1.3 seconds after opening.
        illust->setScale(0.0f, 3.0f);
        illust->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.3f),
            eng::Spawn::create(eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, 1.5f)),
                               eng::FadeIn::create(0.8f))));
    }
}

// Fills the whole panel from the current unit. It is called again after a skill upgrade and after
// an evolution, so it must set every changing widget both ways and not rely on what was shown
// before.
void InfoPopUp::ResetUI() {
    if (!unit || !GetPanel()) return;
    const int stage = unit->GetEvolutionStage();
    // Stage 2 is the last one: the mark takes the place of the evolve button and the cost is
    // blank. EvolutionCash is therefore asked only for the other stages.
    if (maxMark) maxMark->setVisible(stage == 2);
    if (evolveButton) evolveButton->setVisible(stage != 2);
    if (costText) costText->setString(stage == 2 ? "" : std::to_string(UnitPrices::EvolutionCash(stage)));

    UNIT_CARD card;
    card.illust = illust;
    card.tierLeaf = tierLeaf;
    card.tierPic = tierPic;
    card.typePic = typePic;
    card.typeCaption = GetPanel()->getChildByName<eng::Text>("Text_static_type");
    card.atkCaption = GetPanel()->getChildByName<eng::Text>("Text_static_atktype");
    card.nameText = nameText;
    card.typeText = atkTypeText;
    card.hpText = hpText;
    card.atkText = atkText;
    card.spdText = spdText;
    card.dexText = dexText;
    card.criText = criText;
    UnitCard::Fill(card, *unit);

    const UNIT_ST* entry = unit->GetUnitStruct();
    // Without a table entry the limit is derived from the unit's kind, so the level label still
    // works.
    const int maxLevel = entry ? entry->maxLevel : UnitDef::MaxLevelForKind(unit->GetUnitKind());
    // Levels are stored from 0 and shown from 1. With a limit of 30, level 4 reads "Lv.5", level
    // 29 reads "Lv.30" and level 30 reads "Lv.F".
    if (levelText)
        levelText->setString(unit->level < maxLevel ? "Lv." + std::to_string(unit->level + 1) : "Lv.F");
    if (expBar) {
        // A requirement of 0 would divide by zero, so 1 is used in its place. With 30 of 120
        // points the bar stands at 25 percent.
        const float next = unit->nextExp > 0 ? static_cast<float>(unit->nextExp) : 1.0f;
        expBar->setPercent(static_cast<float>(unit->exp) / next * 100.0f);
    }

    // Both widgets of each row are hidden first because FillSkillRow only shows one and hides
    // nothing. Otherwise the lock or skill of the previous unit would remain beside the new one.
    for (int row = 0; row < 2; ++row) {
        if (lockMarks[static_cast<std::size_t>(row)])
            lockMarks[static_cast<std::size_t>(row)]->setVisible(false);
        if (skillNodes[static_cast<std::size_t>(row)])
            skillNodes[static_cast<std::size_t>(row)]->setVisible(false);
    }
    FillSkillRow(0, unit->passive1, unit->passive1Level);
    FillSkillRow(1, unit->passive2, unit->passive2Level);
}

// Shows either the lock, when the slot has no passive, or the filled skill node. It reads the
// costs from `unit`, so it may be called only while one is set, as ResetUI ensures.
void InfoPopUp::FillSkillRow(int row, int passive, int level) {
    const auto slot = static_cast<std::size_t>(row);
    if (passive == UnitClass::kNoPassive) {
        if (lockMarks[slot]) lockMarks[slot]->setVisible(true);
        return;
    }
    if (skillNodes[slot]) skillNodes[slot]->setVisible(true);
    INFO_SKILL* skill = skillRows[slot].get();
    if (!skill) return;
    UnitCard::SetPicture(skill->skillPic, SkillPicture(passive));
    const LanguageData& text = LanguageData::getInstance();
    if (skill->skillNameText) {
        char name[256];
        // The skill level is also stored from 0, so level 0 reads "Lv. 1". A name too long for the
        // buffer is cut off rather than written past its end.
        std::snprintf(name, sizeof name, "%s Lv. %d", text.GetPassiveName(passive).c_str(), level + 1);
        skill->skillNameText->setString(name);
    }
    if (skill->contentText) {
        // The panel has room for the sentence; the remark after '*' is for the tables.
        const std::string& description = text.GetPassiveContent(passive);
        // "Adds 5%*note" becomes "Adds 5%". Without a '*' the search gives npos, and substr then
        // returns the whole text.
        skill->contentText->setString(description.substr(0, description.find('*')));
    }
    if (skill->valueText) skill->valueText->setString(GetPassiveValueText(passive, level));
    // At the top level the next value reads "MAX", the button is disabled and the cost is hidden.
    // Below it, level + 1 is the value the upgrade would bring.
    const bool canUpgrade = level < kMaxSkillLevel;
    if (skill->nextValueText)
        skill->nextValueText->setString(canUpgrade ? GetPassiveValueText(passive, level + 1) : "MAX");
    if (skill->upButton) skill->upButton->setEnabled(canUpgrade);
    if (skill->costText) {
        skill->costText->setVisible(canUpgrade);
        const int price = row == 0 ? unit->GetSkill1Cost() : unit->GetSkill2Cost();
        skill->costText->setString(SingletonClass::thousand_seperator(price));
    }
}

// ---- buttons ---------------------------------------------------------------------------

void InfoPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        SetHidePopUp();
    } else if (name == "Button_revolution_close") {
        SetCloseRevolution();
    } else if (name == "Button_share") {
        // Hidden before the capture is requested. The picture is taken after the next frame, so
        // the button is no longer in it.
        if (shareButton) shareButton->setVisible(false);
        if (town) town->SetCapture();
    }
    // Closing, leaving the ceremony and sharing work without a unit. Everything below reads from
    // it, and after a sale there is none.
    if (!unit) return;
    if (name == "Button_sell") {
        // asked before the question: a YES that then says no is a trick on the player
        if (!TownActions::CanSell()) {
            WarningPopUp::getInstance().SetOpenPopUp(WARNING_SELL_LIMIT);
            return;
        }
        // The price has to be in place before the question that shows it opens.
        YesNoPopUp::getInstance().SetSubValue(GetSellPrice(*unit));
        YesNoPopUp::getInstance().SetOpenPopUp(POPUP_SELL);
    } else if (name == "Button_ev") {
        // The type of question passes the stage on to HelloWorld::SetBuyRevoltion, which turns it
        // back into 0 or 1. At stage 2 neither question opens.
        const int stage = unit->GetEvolutionStage();
        if (stage == 0) YesNoPopUp::getInstance().SetOpenPopUp(POPUP_EVOLVE_FIRST);
        if (stage == 1) YesNoPopUp::getInstance().SetOpenPopUp(POPUP_EVOLVE_SECOND);
    } else if (name == "Button_up1" || name == "Button_up2") {
        const TownActions::Result result = TownActions::UpgradeSkill(*unit, name == "Button_up1" ? 0 : 1);
        // A refused upgrade ends silently, while a lack of gold is explained to the player.
        if (result == TownActions::Result::REFUSED) return;
        if (result == TownActions::Result::NOT_ENOUGH) {
            WarningPopUp::getInstance().SetOpenPopUp(WARNING_NO_GOLD);
            return;
        }
        InfoTop::getInstance().ResetUI();
        // The row's level, values and price have all changed, as may have the state of its button.
        ResetUI();
    }
}

// ---- selling -----------------------------------------------------------------------------

void InfoPopUp::SetSellUnit() {
    if (!unit) return;
    UnitClass* sold = unit;
    unit = nullptr;  // the roster deletes it below
    // Must come before the sale: the kind and the position are read from the unit, which is gone
    // afterwards.
    if (town) town->SetDeadUnit(sold->GetUnitKind(), sold->GetUISpritePos());
    // A sale that was not carried out writes no save and leaves the badge alone.
    if (TownActions::Sell(sold).result != TownActions::Result::DONE) return;
    PlayerData::getInstance().SaveData();
    // The shop badge counts affordable offers, and the money from the sale can raise that number.
    if (town) town->CheckShopNumber();
}

// ---- the evolution ceremony ----------------------------------------------------------

void InfoPopUp::SetOpenRevolution() {
    if (!unit) return;
    if (!revolutionPanel) {
        // Without its panel the unit still evolves; the info shows the new form.
        unit->SetEvolution();
        PlayerData::getInstance().SaveData();
        ResetUI();
        return;
    }
    // An earlier ceremony may still be shrinking away; its last step would hide the panel in the
    // middle of this one.
    revolutionPanel->stopAllActions();
    revolutionPanel->setVisible(true);
    // Closing shrinks the panel to 0, so it needs its full size back.
    revolutionPanel->setScale(1.0f);
    // The unit has not evolved yet, so this is the picture of the old form.
    UnitCard::SetPicture(revIllust, UnitPictures::Illust(unit->GetUnitKind()));
    UnitCard::SetPicture(revTierLeaf, UnitPictures::TierLeaf(UnitClass::StageOfKind(unit->GetUnitKind())));
    // this unit's card, never the one the last ceremony left; it shows once the new form is out
    FillRevolutionPanel();
    if (hatchInfo) hatchInfo->setVisible(false);
    if (evolutionAnim) {
        evolutionAnim->setSkin("revolution");
        evolutionAnim->setAnimation(0, "open", false);
    }
    revolutionPanel->runAction(eng::Sequence::create(
        eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { SetRevolutionState1(); })));
    if (revIllust) {
        revIllust->stopAllActions();
        revIllust->setVisible(true);
        revIllust->setRotation(0.0f);
        revIllust->setScale(1.5f);
        // After half a second the picture makes three full turns (1080 degrees) while shrinking to
        // nothing. It is done at 1.3 seconds, shortly before the change at 1.5.
        revIllust->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f),
            eng::Spawn::create(eng::EaseOut::create(eng::RotateTo::create(0.8f, 1080.0f), 4.0f),
                               eng::EaseOut::create(eng::ScaleTo::create(0.8f, 0.0f), 4.0f))));
    }
}

// Second half, run by the panel's timer. The white panel is put up at full opacity first and
// covers the moment of the swap; the unit then changes, the card is filled from the new form, and
// the white fades to reveal it.
void InfoPopUp::SetRevolutionState1() {
    if (whitePanel) {
        whitePanel->setVisible(true);
        whitePanel->setOpacity(255);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(revIllust), static_cast<eng::Node*>(revTierLeaf),
                            hatchInfo, revCloseButton}) {
        if (node) node->setVisible(true);
    }
    if (unit) {
        // Has to come before the share text and the card are filled, since both read the unit's
        // new form.
        unit->SetEvolution();
        // the ceremony's share button tells of this evolution, not of the last summon
        const UNIT_ST* entry = unit->GetUnitStruct();
        const std::string name = entry ? entry->name : std::string();
        // The message and the name are joined with a space, except in Japanese, where they follow
        // each other directly. Without a table entry the name part is empty.
        SingletonClass::getInstance().shareMessage =
            LanguageData::getInstance().GetMessage(kEvolutionShareLine) +
            (ScreenLanguage::IsJapanese() ? "" : " ") + name;
    }
    if (evolutionAnim) {
        evolutionAnim->setSkin("revolution");
        evolutionAnim->setAnimation(0, "loop", true);
    }
    FillRevolutionPanel();
    if (revIllust) {
        revIllust->stopAllActions();
        // The spin left the picture at 1080 degrees and scale 0. It starts upright here and
        // springs up to 1.5 within a second.
        revIllust->setRotation(0.0f);
        revIllust->setScale(0.0f);
        revIllust->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, 1.5f)));
    }
    if (whitePanel) {
        whitePanel->runAction(
            eng::Sequence::create(eng::FadeOut::create(0.5f),
                                  eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); })));
    }
    // Written after the change, so the save holds the new form.
    PlayerData::getInstance().SaveData();
    // The info panel under the ceremony still shows the old stage, values and costs until it is
    // filled again.
    ResetUI();
}

// Used twice in a ceremony: before the change with the old form, while the card is hidden, and
// after it with the new one.
void InfoPopUp::FillRevolutionPanel() {
    if (!unit) return;
    UNIT_CARD card = CardOf(hatchInfo);
    card.illust = revIllust;
    card.tierLeaf = revTierLeaf;
    UnitCard::Fill(card, *unit);
    // Checked only after the fill, because the illustration and the tier leaf are set even when
    // the card node is missing.
    if (!hatchInfo) return;
    const int passives[2] = {unit->passive1, unit->passive2};
    for (int slot = 0; slot < 2; ++slot) {
        auto* lock = hatchInfo->getChildByName<eng::Sprite>("skilllock_" + std::to_string(slot + 1));
        if (!lock) continue;
        // An empty slot keeps the lock picture.
        lock->setTexture(passives[slot] == UnitClass::kNoPassive ? kSkillLock : SkillPicture(passives[slot]));
    }
}

void InfoPopUp::SetCloseRevolution() {
    if (!revolutionPanel) return;
    // With the button gone a second tap cannot start the closing animation again.
    if (revCloseButton) revCloseButton->setVisible(false);
    revolutionPanel->stopAllActions();
    // The panel shrinks within 0.3 seconds, and the clean-up waits for that, so nothing changes
    // while it is still in view.
    revolutionPanel->runAction(
        eng::Sequence::create(eng::EaseBackIn::create(eng::ScaleTo::create(0.3f, 0.0f)),
                              eng::CallFunc::create([this] { SetCloseRevolutionState1(); })));
}

// Puts the ceremony back to its resting state for the next evolution: the white panel opaque but
// hidden, the animation on its empty skin and the card visible again.
void InfoPopUp::SetCloseRevolutionState1() {
    if (!revolutionPanel) return;
    revolutionPanel->setVisible(false);
    if (whitePanel) {
        // Closing soon after the change can catch the white panel in mid-fade, so the fade is
        // stopped before its opacity is restored.
        whitePanel->stopAllActions();
        whitePanel->setVisible(false);
        whitePanel->setOpacity(255);
    }
    if (hatchInfo) hatchInfo->setVisible(true);
    if (evolutionAnim) {
        evolutionAnim->setSkin("none");
        evolutionAnim->setAnimation(0, "none", false);
    }
    // Restored after the panel was hidden, so the full-size panel does not flash up.
    revolutionPanel->setScale(1.0f);
}
