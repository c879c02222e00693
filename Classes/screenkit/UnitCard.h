// UnitCard: the block of a unit's picture, stage leaf, name, stats, attack
// type and tier that the unit info, its evolution panel, the collection book
// and the nest's hatched unit all show, filled in one way. The unit info and
// the nest show an owned unit's values, the book a catalog entry's base values.
// Depends on: UnitClass, UnitDef (UNIT_ST), LanguageData, ScreenLanguage, engine/ui.
#pragma once

#include <string>

namespace eng {
class Node;
class Sprite;
class Text;
}  // namespace eng
class UnitClass;
struct UNIT_ST;

struct UNIT_CARD {
    eng::Sprite* illust = nullptr;     // "charillust"
    eng::Sprite* tierLeaf = nullptr;   // "tierleaf"
    eng::Sprite* tierPic = nullptr;    // "tier_pic" (unit info only)
    eng::Sprite* typePic = nullptr;    // "type_pic"
    eng::Text* typeCaption = nullptr;  // "Text_static_type", UI line 41
    eng::Text* atkCaption = nullptr;   // "Text_static_atktype", UI line 40
    eng::Text* nameText = nullptr;
    eng::Text* typeText = nullptr;  // "Text_atktype" (unit info) or "Text_type" (book)
    eng::Text* hpText = nullptr;
    eng::Text* atkText = nullptr;
    eng::Text* spdText = nullptr;
    eng::Text* dexText = nullptr;
    eng::Text* criText = nullptr;
};

namespace UnitCard {

// UI line of an attack type (6..9; any other type reads "near").
std::string AttackTypeCaption(int attackType);

// An owned unit: its current hp, attack, speed, turn delay and critical.
void Fill(const UNIT_CARD& card, const UnitClass& unit);
// A catalog entry: its base values.
void Fill(const UNIT_CARD& card, const UNIT_ST& entry);

// Sets a picture on a Sprite (or ImageView); null is ignored.
void SetPicture(eng::Sprite* sprite, const std::string& picture);
// "%d" of an int into a label; null is ignored.
void SetNumber(eng::Text* label, int value);

}  // namespace UnitCard
