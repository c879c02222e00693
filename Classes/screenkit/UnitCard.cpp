// UnitCard: filling a unit's picture, name, stats, type and tier.
// Depends on: UnitClass, UnitDef, LanguageData, engine/ui (Sprite, Text).
#include "screenkit/UnitCard.h"

#include <cmath>
#include <string>

#include "data/LanguageData.h"
#include "data/UnitDef.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"

namespace {

// Both numbers index the UI table read through LanguageData::GetUi.
constexpr int kTypeCaptionLine = 41;  // "Text_static_type"
constexpr int kAtkCaptionLine = 40;   // "Text_static_atktype"

// int(100 / turn time); a zero turn time (a broken catalog) shows 0.
int SpeedOf(float turnTime) {
    // Written as a negated comparison so that NaN is caught along with zero and negative times.
    if (!(turnTime > 0.0f)) return 0;
    const float speed = 100.0f / turnTime;
    // The cast drops the fraction: a turn time of 3 gives 33.33 and shows 33. A tiny turn time can
    // push the quotient to infinity or past the int range, where the cast would be undefined, so
    // those show 0.
    return std::isfinite(speed) && speed < 1.0e9f ? static_cast<int>(speed) : 0;
}

// Truncates toward zero like SpeedOf, but lets negative values through: 0.75 gives 37.5 and shows
// 37.
int DexOf(float delTurn) {
    const float dex = delTurn * 50.0f;
    return std::isfinite(dex) && std::fabs(dex) < 1.0e9f ? static_cast<int>(dex) : 0;
}

// The part both Fill overloads share. The pictures follow from kind alone, so they are set even
// when entry is null; the name is then blank and the attack type falls back to melee.
void FillCommon(const UNIT_CARD& card, int kind, const UNIT_ST* entry) {
    UnitCard::SetPicture(card.illust, UnitPictures::Illust(kind));
    UnitCard::SetPicture(card.tierLeaf, UnitPictures::TierLeaf(UnitClass::StageOfKind(kind)));
    const LanguageData& text = LanguageData::getInstance();
    if (card.typeCaption) card.typeCaption->setString(text.GetUi(kTypeCaptionLine));
    if (card.atkCaption) card.atkCaption->setString(text.GetUi(kAtkCaptionLine));
    const int attackType = entry ? entry->AttackType : ATTACK_MELEE;
    if (card.nameText) card.nameText->setString(entry ? entry->name : "");
    if (card.typeText) card.typeText->setString(UnitCard::AttackTypeCaption(attackType));
    UnitCard::SetPicture(card.typePic, UnitPictures::AttackType(attackType));
}

}  // namespace

namespace UnitCard {

std::string AttackTypeCaption(int attackType) {
    const int line = UnitPictures::AttackTypeLine(attackType);
    // A negative line means the type has no caption in the language table, so the literal is used
    // instead.
    return line >= 0 ? LanguageData::getInstance().GetUi(line) : "near";
}

// Hp, attack, turn time, critical and tier are read from the unit itself; the dex number is
// computed from the catalog entry and shows 0 when there is none.
void Fill(const UNIT_CARD& card, const UnitClass& unit) {
    const UNIT_ST* entry = unit.GetUnitStruct();
    FillCommon(card, unit.GetUnitKind(), entry);
    SetNumber(card.hpText, unit.hp);
    SetNumber(card.atkText, unit.attack);
    SetNumber(card.spdText, SpeedOf(unit.turnTime));
    SetNumber(card.dexText, entry ? DexOf(entry->DefaultDelTurn) : 0);
    SetNumber(card.criText, unit.critical);
    SetPicture(card.tierPic, UnitPictures::Tier(unit.tier));
}

// The entry's index serves as the unit kind. The tierPic slot is not touched here, so it keeps
// whatever picture it had.
void Fill(const UNIT_CARD& card, const UNIT_ST& entry) {
    FillCommon(card, entry.index, &entry);
    SetNumber(card.hpText, entry.MaxHp);
    SetNumber(card.atkText, entry.DefaultAttack);
    SetNumber(card.spdText, SpeedOf(entry.MaxTurnTime));
    SetNumber(card.dexText, DexOf(entry.DefaultDelTurn));
    const float critical = entry.Critical;
    // Same guard as in SpeedOf and DexOf: the range is checked before the cast, and 12.9 shows 12.
    SetNumber(card.criText,
              std::isfinite(critical) && std::fabs(critical) < 1.0e9f ? static_cast<int>(critical) : 0);
}

void SetPicture(eng::Sprite* sprite, const std::string& picture) {
    if (sprite) sprite->setTexture(picture);
}

void SetNumber(eng::Text* label, int value) {
    if (label) label->setString(std::to_string(value));
}

}  // namespace UnitCard
