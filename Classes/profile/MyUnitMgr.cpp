// MyUnitMgr: the owned-unit roster and its text records. What a gain brings
// (CreateMyUnit, the unlocks, the roster's main-mission checks) is defined in
// progress/UnitGain.cpp.
// Depends on: UnitClass, UnitDef, OwnedUnits (the id counter, owned
// kinds), XmlLoader (atoi / strtod conversions that saturate), PlayerData
// (the save's repair rule).
#include "profile/MyUnitMgr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/core/Log.h"
#include "profile/PlayerData.h"
#include "units/OwnedUnits.h"
#include "units/UnitClass.h"

bool MyUnitMgr::IsValidPassive(int passive) {
    return passive >= UnitClass::kNoPassive && passive < UnitClass::kPassiveCount;
}

namespace {

// Holding the pointer in a function-local static delays its creation to the first call. Returning
// it by reference lets getInstance fill it and releaseInstance empty it through the same access
// point.
std::unique_ptr<MyUnitMgr>& Instance() {
    static std::unique_ptr<MyUnitMgr> instance;
    return instance;
}

// A rate must be a finite positive multiplier; the location summon gives
// 0.8 to 1.61, so anything below 1/100 or beyond 100 is damage, not design.
// (A vanishing rate would leave the unit with 0 HP and 0 attack.)
bool IsValidRate(float rate) {
    // Both limits are accepted. A rate of 0, which is what a missing or non-numeric piece of a
    // record leaves behind, fails here and is replaced by the loader.
    return std::isfinite(rate) && rate >= 0.01f && rate <= 100.0f;
}

// Whether atoi would read a number from the text rather than give 0 for
// want of one: blanks, an optional sign, then at least one digit.
bool HoldsInteger(const std::string& text) {
    // "  -12" passes: two blanks, the sign, then a digit. "+" and "" fail because the text ends
    // before a digit. What follows the first digit is not looked at, so "12x" passes too.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

constexpr int kMaxPassiveLevel = 9;  // the unit screen stops upgrades at 9
constexpr int kMinTier = 1;
constexpr int kMaxTier = 5;

}  // namespace

// The constructor is private, so the object is built with new here rather than through
// std::make_unique.
MyUnitMgr& MyUnitMgr::getInstance() {
    std::unique_ptr<MyUnitMgr>& instance = Instance();
    if (!instance) instance.reset(new MyUnitMgr());
    return *instance;
}

void MyUnitMgr::releaseInstance() {
    Instance().reset();
}

MyUnitMgr::~MyUnitMgr() {
    DeleteAllUnits();
}

UnitClass* MyUnitMgr::AppendUnit(int id, int kind, int level, int passive1, int passive2, int passive1Level,
                                 int passive2Level, int exp, int tier, float hpRate, float attackRate,
                                 float speedRate, float delTurnRate, float criticalRate) {
    auto unit =
        std::make_unique<UnitClass>(kind, level, passive1, passive2, passive1Level, passive2Level, exp, tier,
                                    hpRate, attackRate, speedRate, delTurnRate, criticalRate);
    if (!unit->GetUnitStruct()) {
        eng::logFormat(eng::LogLevel::Warn,
                       "MyUnitMgr: unit kind %d is not in the unit catalog; no unit added", kind);
        return nullptr;
    }
    unit->SetMyUnitIndex(id);
    // Released only once the roster holds it, so a failed push_back frees it.
    _units.push_back(unit.get());
    return unit.release();
}

UnitClass* MyUnitMgr::AddMyUnit(int kind, int level, int passive1, int passive2, int passive1Level,
                                int passive2Level, int exp, int tier, float hpRate, float attackRate,
                                float speedRate, float delTurnRate, float criticalRate) {
    int& nextId = OwnedUnits::NextId();
    UnitClass* unit = AppendUnit(nextId, kind, level, passive1, passive2, passive1Level, passive2Level, exp,
                                 tier, hpRate, attackRate, speedRate, delTurnRate, criticalRate);
    if (unit) nextId += 1;
    return unit;
}

UnitClass* MyUnitMgr::LoadMyUnit(int id, int kind, int level, int passive1, int passive2, int passive1Level,
                                 int passive2Level, int exp, int tier, float hpRate, float attackRate,
                                 float speedRate, float delTurnRate, float criticalRate) {
    UnitClass* unit = AppendUnit(id, kind, level, passive1, passive2, passive1Level, passive2Level, exp, tier,
                                 hpRate, attackRate, speedRate, delTurnRate, criticalRate);
    if (unit) OwnedUnits::MarkKind(kind);
    return unit;
}

UnitClass* MyUnitMgr::LoadStringValueUnit(const std::string& text) {
    if (text.empty()) return nullptr;

    std::array<int, 9> ints{};
    std::array<float, 5> floats{};
    int pieceCount = 0;
    bool kindIsNumber = false;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (pieceCount == 1) kindIsNumber = HoldsInteger(piece);
        if (pieceCount < 9) {
            ints[static_cast<size_t>(pieceCount)] = XmlLoader::ToInt(piece.c_str());
        } else if (pieceCount < UnitClass::kStoredValueCount) {
            floats[static_cast<size_t>(pieceCount - 9)] = XmlLoader::ToFloat(piece.c_str());
        }
        ++pieceCount;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieceCount > UnitClass::kStoredValueCount) {
        eng::logFormat(eng::LogLevel::Warn,
                       "MyUnitMgr: unit record \"%s\" has %d values; only the first %d are used",
                       text.c_str(), pieceCount, UnitClass::kStoredValueCount);
    }

    // The kind is what the unit is: a record without one would turn into a
    // kind-0 unit the player never owned, so it is skipped instead.
    if (!kindIsNumber) {
        eng::logFormat(eng::LogLevel::Warn,
                       "MyUnitMgr: unit record \"%s\" names no unit kind; record skipped", text.c_str());
        return nullptr;
    }

    auto [id, kind, level, passive1, passive2, passive1Level, passive2Level, exp, tier] = ints;
    const UNIT_ST* def = UnitDef::getInstance().GetUnitIndex(kind);
    if (!def) {
        eng::logFormat(eng::LogLevel::Warn,
                       "MyUnitMgr: unit record \"%s\" names unit kind %d, which is not in the unit catalog; "
                       "record skipped",
                       text.c_str(), kind);
        return nullptr;
    }

    // Repairs: each value the game could not live with is named and replaced.
    auto repairInt = [&text](const char* what, int& value, int low, int high) {
        PlayerData::RepairRange("MyUnitMgr: unit record \"" + text + "\": " + what, value, low, high);
    };
    repairInt("level", level, 0, def->maxLevel);
    repairInt("passive 1 level", passive1Level, 0, kMaxPassiveLevel);
    repairInt("passive 2 level", passive2Level, 0, kMaxPassiveLevel);
    repairInt("experience", exp, 0, INT_MAX);
    repairInt("tier", tier, kMinTier, kMaxTier);
    for (int* passive : {&passive1, &passive2}) {
        if (!IsValidPassive(*passive)) {
            eng::logFormat(
                eng::LogLevel::Warn,
                "MyUnitMgr: unit record \"%s\": passive %d is not a passive number, slot left empty",
                text.c_str(), *passive);
            *passive = UnitClass::kNoPassive;
        }
    }
    static constexpr std::array<const char*, 5> kRateNames = {"hp rate", "attack rate", "speed rate",
                                                              "turn-delay rate", "critical rate"};
    for (size_t i = 0; i < floats.size(); ++i) {
        if (!IsValidRate(floats[i])) {
            eng::logFormat(eng::LogLevel::Warn,
                           "MyUnitMgr: unit record \"%s\": %s %g is not a usable multiplier, using 1.0",
                           text.c_str(), kRateNames[i], static_cast<double>(floats[i]));
            floats[i] = 1.0f;
        }
    }
    const bool idOutOfRange = id < 0 || id > kMaxUnitId;
    if (idOutOfRange || GetUnitToUnitIndex(id)) {
        // Ids of the roster are all within 0..kMaxUnitId, so the next one fits.
        int freshId = std::clamp(OwnedUnits::NextId(), 0, kMaxUnitId);
        for (const UnitClass* unit : _units) freshId = std::max(freshId, unit->GetMyUnitIndex() + 1);
        eng::logFormat(eng::LogLevel::Warn, "MyUnitMgr: unit record \"%s\": id %d is %s, using %d",
                       text.c_str(), id, idOutOfRange ? "out of range" : "already taken", freshId);
        id = freshId;
    }

    return LoadMyUnit(id, kind, level, passive1, passive2, passive1Level, passive2Level, exp, tier, floats[0],
                      floats[1], floats[2], floats[3], floats[4]);
}

bool MyUnitMgr::SellMyUnit(UnitClass* unit) {
    // The pointer is only compared until it is found, so null or an unknown pointer gives false
    // without being dereferenced.
    const auto it = std::find(_units.begin(), _units.end(), unit);
    if (it == _units.end()) return false;
    // Runs while the unit is still listed, and it must not alter the roster, because the iterator
    // found above is used right after it.
    unit->SellMyUnit();
    _units.erase(it);
    delete unit;
    return true;
}

// Only the roster is emptied. The town pointer, the tutorial handler and the id counter keep their
// values.
void MyUnitMgr::DeleteAllUnits() {
    // Emptied before deleting, so nothing reached from a destructor sees a dying unit.
    std::vector<UnitClass*> units;
    units.swap(_units);
    for (UnitClass* unit : units) delete unit;
}

void MyUnitMgr::SetSoltingMyUnit() {
    // Values are refreshed before sorting because comp reads only the stored sortValue. The new
    // order also decides the index each unit gets in UIUpdate and its record slot in the save.
    for (UnitClass* unit : _units) unit->SetTotalSortValue();
    std::sort(_units.begin(), _units.end(), comp);
}

bool MyUnitMgr::comp(const UnitClass* a, const UnitClass* b) {
    // The comparison must stay strict: std::sort requires that equal elements do not order before
    // each other, so >= would be undefined behaviour.
    return a->sortValue > b->sortValue;
}

int MyUnitMgr::GetFreeUnitCount() const {
    return static_cast<int>(std::count_if(_units.begin(), _units.end(), [](const UnitClass* unit) {
        return unit->GetSelectNum() == UnitClass::kNoTeamSlot;
    }));
}

UnitClass* MyUnitMgr::GetUnitToUnitIndex(int id) const {
    for (UnitClass* unit : _units) {
        if (unit->GetMyUnitIndex() == id) return unit;
    }
    return nullptr;
}

int MyUnitMgr::GetStageUnitCount(int stage) const {
    return static_cast<int>(std::count_if(_units.begin(), _units.end(), [stage](const UnitClass* unit) {
        return unit->GetEvolutionStage() == stage;
    }));
}

void MyUnitMgr::SetMyUnitsSprite(eng::Node* layer, eng::Node* town) {
    // The manager does not own the town, so RemoveScene has to be called before that node goes
    // away; otherwise this pointer would dangle.
    _mainScene = town;
    for (UnitClass* unit : _units) unit->SetMyUnitSprite(layer, UnitClass::RandomTownPoint(), town);
}

void MyUnitMgr::UIUpdate(float dt) {
    // The index passed along is the unit's current place in the roster, not its id, so it changes
    // after a sort or a sale.
    for (std::size_t i = 0; i < _units.size(); ++i) _units[i]->UIUpdate(dt, static_cast<int>(i));
}

void MyUnitMgr::RemoveScene() {
    _mainScene = nullptr;
    for (UnitClass* unit : _units) unit->RemoveScene();
}
