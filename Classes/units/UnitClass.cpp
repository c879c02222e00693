// UnitClass: stored values, derived stats, level and experience, evolution,
// sort value and the text record of one unit.
// Depends on: UnitDef, OwnedUnits (collection flags), eng::randomInt / eng::randomFloat, eng::Node, UnitView
// (what the screens show of an evolution).
#include "units/UnitClass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "data/UnitDef.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Saturate.h"
#include "engine/services/Random.h"
#include "units/OwnedUnits.h"
#include "units/UnitView.h"

namespace {

// Truncation toward zero that saturates at the int range instead of being
// undefined: hostile saves can hold rates or levels whose products overflow.
int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Experience needed for the next level at `level`.
int NextExpForLevel(int level) {
    const float l = static_cast<float>(level);
    return TruncToInt((l + 20.0f) * (l + 1.0f) * 0.8f + 50.0f);
}

float TypeFactor(int attackType) {
    switch (attackType) {
        case ATTACK_RANGE:
            return 0.8f;
        case ATTACK_JUMP:
            return 2.0f;
        case ATTACK_MISSILE:
            return 1.6f;
        default:
            return 1.0f;  // ATTACK_MELEE and anything unknown
    }
}

}  // namespace

UnitClass::UnitClass(int unitKind_, int level_, int passive1_, int passive2_, int passive1Level_,
                     int passive2Level_, int exp_, int tier_, float hpRate_, float attackRate_,
                     float speedRate_, float delTurnRate_, float criticalRate_)
    : unitKind(unitKind_),
      level(level_),
      passive1(passive1_),
      passive2(passive2_),
      passive1Level(passive1Level_),
      passive2Level(passive2Level_),
      exp(exp_),
      tier(tier_),
      hpRate(hpRate_),
      attackRate(attackRate_),
      speedRate(speedRate_),
      delTurnRate(delTurnRate_),
      criticalRate(criticalRate_) {
    LoadKind();
    InitUnitStat();
}

void UnitClass::LoadKind() {
    catalogEntry = UnitDef::getInstance().GetUnitIndex(unitKind);
    hp = catalogEntry ? catalogEntry->MaxHp : 0;
    uiUnitState = UIUNIT_STATE_IDLE;
    uiTimer = 0.0f;
    isDragged = false;
    ReSetUnitStat();
}

void UnitClass::ReplaceKind(int kind, int level_, int passive1_, int passive2_, int passive1Level_,
                            int passive2Level_) {
    unitKind = kind;
    level = level_;
    passive1 = passive1_;
    passive2 = passive2_;
    passive1Level = passive1Level_;
    passive2Level = passive2Level_;
    LoadKind();
}

UnitClass::~UnitClass() = default;

void UnitClass::ReSetUnitStat() {
    if (!catalogEntry) {
        maxHp = baseAttack = critical = 0;
        turnTime = delTurn = 0.0f;
        nextExp = NextExpForLevel(level);
        return;
    }
    const UNIT_ST& def = *catalogEntry;
    // The level factors and their products with the catalog values are
    // double precision, as the formulas read with double constants; only the
    // truncated value times a stored float rate is single precision, so a
    // MaxHp of 420 at level 1 is 441 and 50 x 0.9 stays 45.
    const float l = static_cast<float>(level);
    const double growth = static_cast<double>(l) * 0.05 + 1.0;
    const auto timesRate = [](int value, float rate) { return static_cast<float>(value) * rate; };
    maxHp = TruncToInt(timesRate(TruncToInt(growth * def.MaxHp), hpRate));
    baseAttack = TruncToInt(timesRate(TruncToInt(growth * def.DefaultAttack), attackRate));
    // A zero speed rate would make the gauge never fill; only a hostile save holds one.
    const float speedDivisor = speedRate != 0.0f ? speedRate : 1.0f;
    turnTime = static_cast<float>(def.MaxTurnTime * (1.0 - static_cast<double>(l) * 0.001) / speedDivisor);
    delTurn = static_cast<float>(def.DefaultDelTurn * (static_cast<double>(l) * 0.001 + 1.0) * delTurnRate);
    critical =
        TruncToInt(timesRate(TruncToInt(def.Critical * (static_cast<double>(l) * 0.02 + 1.0)), criticalRate));
    nextExp = NextExpForLevel(level);
}

void UnitClass::InitUnitStat() {
    ResetStartValues();
}

float UnitClass::ResetStartValues() {
    // The fighter's auto-touch delay is drawn here for every unit, owned or
    // fighting: the random sequence of every summon and evolution depends on it.
    const float autoDelay = eng::randomFloat(turnTime - 1.0f, turnTime + 2.0f);
    selectNum = kNoTeamSlot;
    hp = battleMaxHp = maxHp;
    attack = battleBaseAttack = baseAttack;
    sortValue = 0;
    return autoDelay;
}

void UnitClass::AddExp(int amount, int accountLevel) {
    if (exp < 0) exp = 0;
    exp = eng::addSaturated(exp, amount);
    const int levelCap = catalogEntry ? catalogEntry->maxLevel : UnitDef::MaxLevelForKind(unitKind);
    while (exp >= nextExp) {
        if (level >= accountLevel || level >= levelCap) {
            exp = nextExp - 1;
            break;
        }
        exp = eng::addSaturated(exp, -nextExp);
        level += 1;
        nextExp = NextExpForLevel(level);
    }
    ReSetUnitStat();
    // An owned unit shows and ranks by its battle values (hp, attack), which
    // must follow the new level. InitUnitStat would do it but would also drop
    // the team slot, so only these four are refreshed.
    hp = battleMaxHp = maxHp;
    attack = battleBaseAttack = baseAttack;
}

bool UnitClass::SetEvolution() {
    const UNIT_ST* next = UnitDef::getInstance().GetUnitIndex(unitKind + 1);
    if (GetEvolutionStage() == 2 || !next) {
        eng::logFormat(eng::LogLevel::Warn, "UnitClass: unit %d of kind %d cannot evolve (%s)", myUnitIndex,
                       unitKind,
                       GetEvolutionStage() == 2 ? "final form" : "next kind missing from the catalog");
        return false;
    }
    unitKind += 1;
    catalogEntry = next;
    OwnedUnits::MarkKind(unitKind);

    ReSetUnitStat();
    InitUnitStat();

    if (GetEvolutionStage() == 1) {
        passive1 = RandomPassive();
    } else {
        passive2 = RandomPassive(passive1);
    }
    // The screens show the new form (and a live town figure takes its picture).
    UnitView::Get().UnitEvolved(*this);
    return true;
}

int UnitClass::RandomPassive(int except) {
    int passive = 0;
    do {
        passive = eng::randomInt(0, kPassiveCount - 1);
    } while (passive == except);
    return passive;
}

std::string UnitClass::GetUnitTotalValue() const {
    // Nine ints of at most 11 characters and five "%f" floats; a float as
    // large as FLT_MAX prints 46 characters, so size the buffer for the worst.
    char buffer[9 * 12 + 5 * 50 + 1];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f,%f", myUnitIndex, unitKind,
                  level, passive1, passive2, passive1Level, passive2Level, exp, tier,
                  static_cast<double>(hpRate), static_cast<double>(attackRate),
                  static_cast<double>(speedRate), static_cast<double>(delTurnRate),
                  static_cast<double>(criticalRate));
    return buffer;
}

int UnitClass::SetTotalSortValue() {
    if (!catalogEntry) {
        sortValue = 0;
        return sortValue;
    }
    const UNIT_ST& def = *catalogEntry;
    float value = static_cast<float>(attack) + delTurn * 15.0f;
    value = value * 40.0f;
    value = value / (std::pow(def.MaxTurnTime, 1.5f) + 1.0f);
    value = value * ((static_cast<float>(critical) * 0.01f + 1.0f) * TypeFactor(def.AttackType) +
                     static_cast<float>(battleMaxHp));
    sortValue = TruncToInt(value);
    return sortValue;
}

void UnitClass::SellMyUnit() {
    // Without townLayer the figure is either absent or already destroyed with
    // the town's layer; touching townButton then would be a use after free.
    if (townButton && townLayer) {
        townButton->stopAllActions();
        townButton->removeFromParent();
    }
    townButton = nullptr;
    townLayer = nullptr;
}

void UnitClass::RemoveScene() {
    townLayer = nullptr;
    townButton = nullptr;
    townScene = nullptr;
}

int UnitClass::GetSoundFamily() const {
    if (unitKind >= 90) return 11;
    if (unitKind < 0) return 1;
    return unitKind / 9 + 1;
}

std::string UnitClass::GetSoundPath(int suffix) const {
    return "res/GameRes/sound/mon" + std::to_string(GetSoundFamily()) + "_" + std::to_string(suffix) + ".wav";
}

eng::Vec2 UnitClass::GetUISpritePos() const {
    return townButton ? townButton->getPosition() : eng::Vec2{};
}
