// UnitMgr: line-ups, the per-frame loop over the fighters, targeting and
// attack commitments, the fighters' passives, touch counts and lesson, side
// queries, deaths, the decision and total-war reinforcements.
// Depends on: BattleUnit, BattleRules, BattlePassives, BulletMgr, FirstBattleLesson,
// PassiveEffect, MyUnitMgr, SingletonClass, AchivmentSingleton (touch counts), the
// engine's random source.
#include "battle/UnitMgr.h"

#include "battle/BattlePassives.h"
#include "battle/BattleRules.h"
#include "battle/BattleUnit.h"
#include "battle/BulletMgr.h"
#include "battle/FirstBattleLesson.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "units/PassiveEffect.h"
#include "units/UnitClass.h"

namespace {

// Owns the fighters of both sides for one battle and carries it from line-up to decision. InitGame
// comes first, then CreateUnit or CreateTotalWarUnit fills the list, and only then can
// InitIngameFirstPassiveSkill reach the fighters. StepBattle drives each frame, while attacks and
// passives come back in through the targeting, commitment and Run methods. SetUnitDead lowers the
// side counts, brings total-war reinforcements and decides the battle. The outcome leaves through
// the hooks, and isGameOver keeps a second decision from being made.
UnitMgr* g_instance = nullptr;

constexpr float kJitter = 30.0f;

// The level of the slot of `unit` that holds `passive` (slot 1 first).
int SlotLevel(const BattleUnit& unit, int passive) {
    // A passive held in neither slot also yields slot 2's level, so pass only one the unit holds.
    // When both slots hold it, slot 1's level wins.
    return unit.passive1 == passive ? unit.passive1Level : unit.passive2Level;
}

}  // namespace

UnitMgr& UnitMgr::getInstance() {
    if (!g_instance) g_instance = new UnitMgr();
    return *g_instance;
}

void UnitMgr::releaseInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// Defaulted here, where BattleUnit is a complete type, as destroying the owned fighters requires.
UnitMgr::~UnitMgr() = default;

void UnitMgr::InitGame() {
    // Destroys the fighters of the previous battle, so no BattleUnit pointer may be kept across
    // this call. The hooks and the show are left as they are.
    battleUnits.clear();
    battleUnits.reserve(2 * kMaxSideUnits);
    isGameOver = false;
    isWin = false;
    isTotalWar = false;
    touchesOpen = true;
    myUnitCount = 0;
    enemyUnitCount = 0;
}

eng::Vec2 UnitMgr::HomePlace(bool isMy, float y) const {
    // One draw serves both axes, so a unit shifts along the diagonal: a jitter of 12 adds 12 to x
    // and to y. A replay depends on the same draws in the same order, so adding, dropping or
    // moving a call changes everything drawn after it.
    const float jitter = eng::randomFloat(-kJitter, kJitter);
    const float x = BattleRules::SideBaseX(isMy, SingletonClass::getInstance().myUnitLocation);
    return {x + jitter, y + jitter};
}

BattleUnit* UnitMgr::AddUnit(int kind, int level, int passive1, int passive2, int passive1Level,
                             int passive2Level, eng::Node* layer, eng::Vec2 home, bool isMy, int index) {
    // The id is the fighter's position in battleUnits, and Fighter looks it up that way, so the
    // list must not be reordered or have entries removed during a battle.
    const auto id = static_cast<FighterId>(battleUnits.size());
    auto unit = std::make_unique<BattleUnit>(kind, level, passive1, passive2, passive1Level, passive2Level,
                                             *this, id);
    unit->SetIngameUnitIndex(index);
    unit->SetIngameUnitSprite(show ? show->MakeView(*unit, layer) : nullptr, home, isMy);
    battleUnits.push_back(std::move(unit));
    return battleUnits.back().get();
}

void UnitMgr::CreateUnit(eng::Node* layer, eng::Node*) {
    const std::vector<UnitClass*>& roster = MyUnitMgr::getInstance().GetMyUnitList();
    // A first pass counts the chosen units, because FormationY needs the size of the whole side
    // before the first one can be placed.
    myUnitCount = 0;
    for (const UnitClass* owned : roster)
        myUnitCount += owned->GetSelectNum() != UnitClass::kNoTeamSlot ? 1 : 0;
    for (const UnitClass* owned : roster) {
        const int slot = owned->GetSelectNum();
        if (slot == UnitClass::kNoTeamSlot) continue;
        // Only the player's units are in the list at this point, since the enemies are added
        // further down. Adding enemies first would use up this limit.
        if (static_cast<int>(battleUnits.size()) >= kMaxSideUnits) {
            eng::logMessage("UnitMgr: more than four units hold a team slot; slot " + std::to_string(slot) +
                            " stays home");
            // The first pass counted the extra units too. Left at 5 with 4 fielded, the count
            // would be one higher than the number of deaths that can happen.
            myUnitCount = kMaxSideUnits;
            break;
        }
        const eng::Vec2 home = HomePlace(true, BattleRules::FormationY(slot, myUnitCount));
        // The team slot doubles as the unit's in-game index.
        AddUnit(owned->unitKind, owned->level, owned->passive1, owned->passive2, owned->passive1Level,
                owned->passive2Level, layer, home, true, slot);
    }

    const MISSION_ST* mission = SingletonClass::getInstance().GetNowPlayMission();
    // Without a mission there are no enemies, and CheckEmptySide can then settle the battle. A
    // count of -1 becomes 0, and one above the side limit is cut to it.
    const int count = mission ? std::min(std::max(mission->monCount, 0), kMaxSideUnits) : 0;
    enemyUnitCount = count;
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const int level = mission->monLevel[n];
        const eng::Vec2 home = HomePlace(false, BattleRules::FormationY(i, count));
        // Enemy passive levels follow from the unit level by whole division: level 17 gives 3 for
        // the first passive and 2 for the second, level 4 gives 0 for both.
        AddUnit(mission->mon[n], level, mission->monSkill1[n], mission->monSkill2[n], level / 5, level / 8,
                layer, home, false, kEnemyIndexBase + i);
    }
}

void UnitMgr::CreateTotalWarUnit(eng::Node* layer, eng::Node*) {
    isTotalWar = true;
    SingletonClass& game = SingletonClass::getInstance();
    // Every attempt is a whole run: a run given up from the pause has already
    // used part of the queue and of the roster, and the re-arming that would
    // refill them comes only hours later.
    game.CreateTotalWar();
    const std::vector<UnitClass*>& roster = MyUnitMgr::getInstance().GetMyUnitList();
    const int rosterSize = static_cast<int>(roster.size());
    // Counts the whole roster, not just the units on the field, so the deaths of the first few do
    // not end the run while others wait.
    myUnitCount = rosterSize;
    const int shown = std::min(kMaxSideUnits, rosterSize);
    // totalWarUnitIndex is the next roster position to field. It also becomes the unit's in-game
    // index here, and BringReinforcement carries on from where this loop leaves it.
    for (int i = 0; i < shown && game.totalWarUnitIndex >= 0 && game.totalWarUnitIndex < rosterSize; ++i) {
        const UnitClass* owned = roster[static_cast<std::size_t>(game.totalWarUnitIndex)];
        const eng::Vec2 home = HomePlace(true, BattleRules::TotalWarY(true, i));
        AddUnit(owned->unitKind, owned->level, owned->passive1, owned->passive2, owned->passive1Level,
                owned->passive2Level, layer, home, true, game.totalWarUnitIndex);
        game.totalWarUnitIndex += 1;
    }

    // As on the player's side, this is the total for the run, of which only the first
    // kMaxSideUnits are placed now.
    enemyUnitCount = game.totalWarTotal;
    for (int j = 0; j < kMaxSideUnits; ++j) {
        const MISSION_ST* next = game.GetTotalWarMon();
        const int level = next->monLevel[0];
        const eng::Vec2 home = HomePlace(false, BattleRules::TotalWarY(false, j));
        AddUnit(next->mon[0], level, next->monSkill1[0], next->monSkill2[0], level / 5, level / 8, layer,
                home, false, kEnemyIndexBase + j);
    }
}

void UnitMgr::InitIngameFirstPassiveSkill() {
    for (const auto& unit : battleUnits) RunStartPassives(*unit);
}

void UnitMgr::RunStartPassives(BattleUnit& unit) {
    BattlePassives::SetIngameFirstPassiveSkill(unit, unit.passive1, unit.passive1Level);
    BattlePassives::SetIngameFirstPassiveSkill(unit, unit.passive2, unit.passive2Level);
}

void UnitMgr::StepPassiveClocks(BattleUnit& unit, float dt) {
    BattlePassives::StepClocks(unit, dt);
}

void UnitMgr::RunHitPassives(BattleUnit& hit, BattleUnit& attacker, bool isRanged, int r) {
    // The attacker's passives act before those of the unit that was hit, slot 1 before slot 2 each
    // time. All four calls get the same r, so they judge one hit by one value.
    BattlePassives::SetDamagePassiveSkill(hit, attacker.passive1, attacker.passive1Level, attacker, r);
    BattlePassives::SetDamagePassiveSkill(hit, attacker.passive2, attacker.passive2Level, attacker, r);
    BattlePassives::SetDamageUnitPassiveSkill(hit, &attacker, hit.passive1, hit.passive1Level, isRanged, r);
    BattlePassives::SetDamageUnitPassiveSkill(hit, &attacker, hit.passive2, hit.passive2Level, isRanged, r);
}

void UnitMgr::RunDeathPassives(BattleUnit& unit) {
    BattlePassives::SetDeadRelease(unit, unit.passive1, unit.passive1Level);
    BattlePassives::SetDeadRelease(unit, unit.passive2, unit.passive2Level);
}

int UnitMgr::HealAmount(const BattleUnit& healer, int passive, int level) const {
    return BattlePassives::HealAmount(healer, passive, level);
}

void UnitMgr::CountPlayerTouch(GAMETUTORIAL_TYPE tip) {
    // The achievement hook counts the touch in the save (and unlocks at its
    // thresholds); the first of each kind opens its tip.
    AchivmentSingleton& achievements = AchivmentSingleton::getInstance();
    int count = 0;
    switch (tip) {
        case GAMETUTORIAL_JUST_ATTACK:
            count = achievements.AddJustAtkCount();
            break;
        case GAMETUTORIAL_MIGHTY:
            count = achievements.AddMightyAtkCount();
            break;
        case GAMETUTORIAL_GUARD:
            count = achievements.AddGuardCount();
            break;
        case GAMETUTORIAL_DAMAGED:
            count = achievements.AddDamageCount();
            break;
        case GAMETUTORIAL_MISS:
            count = achievements.AddMissCount();
            break;
        default:
            // An unknown tip is neither counted nor shown.
            return;
    }
    if (count == 1 && hooks.tutorial) hooks.tutorial(tip);
}

void UnitMgr::RunGuardPassives(BattleUnit& unit) {
    // The guarding unit heals itself, once at most: with passive 14 in both slots only slot 1's
    // level is used.
    if (unit.passive1 == 14) {
        unit.SetHeal(&unit, 14, unit.passive1Level);
    } else if (unit.passive2 == 14) {
        unit.SetHeal(&unit, 14, unit.passive2Level);
    }
}

bool UnitMgr::Shoot(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, BattleUnit& shooter) {
    return BulletMgr::getInstance().SetBullet(type, angle, from, to, shooter.AttackType(), BL_DRAW_BACK,
                                              &shooter);
}

void UnitMgr::CommitAttack(BattleUnit& attacker) {
    // Pairs with ReleaseAttack, which takes back one per target. The attacker's AimedAt list must
    // be the same at both calls, or a target's incomingCount drifts. Entries may be null.
    for (BattleUnit* committed : attacker.AimedAt()) {
        if (committed) committed->incomingCount += 1;
    }
    attacker.isEngaged = true;
}

void UnitMgr::ReleaseAttack(BattleUnit& attacker, bool fell) {
    // Never below 0: a target that fell and came back as a reinforcement has
    // had its count reset, and must not start its new life owing an attacker.
    for (BattleUnit* committed : attacker.AimedAt()) {
        if (!committed) continue;
        committed->incomingCount = std::max(0, committed->incomingCount - 1);
        // An attack that ends normally drops the target's guard at once, even with others still
        // coming. If the attacker fell instead, a target with 2 incoming goes to 1 and keeps
        // guarding, and only the last one lowers the guard.
        if (!fell || committed->incomingCount == 0) committed->isGuarding = false;
    }
    attacker.isEngaged = false;
}

void UnitMgr::PlayerReady(BattleUnit& unit) {
    if (SingletonClass::getInstance().nowStage == 0) FirstBattleLesson::OnPlayerReady(unit);
}

void UnitMgr::PlayerGuarded(BattleUnit& unit) {
    if (SingletonClass::getInstance().nowStage == 0) FirstBattleLesson::OnPlayerGuarded(unit);
}

void UnitMgr::PlayerTouched() {
    if (SingletonClass::getInstance().nowStage == 0 && hooks.closeTutorial) hooks.closeTutorial();
}

bool UnitMgr::CheckEmptySide() {
    if (isGameOver) return true;
    // The player's side is tested first, so a battle with both sides empty counts as lost. No unit
    // has fallen here to supply a position, hence the fixed point. True means the battle is
    // decided, now or earlier.
    if (myUnitCount < 1 || IsSideOut(true)) {
        Decide(false, {320.0f, 568.0f});
        return true;
    }
    if (enemyUnitCount < 1 || IsSideOut(false)) {
        Decide(true, {320.0f, 568.0f});
        return true;
    }
    return false;
}

bool UnitMgr::IsSideOut(bool mySide) const {
    // A reinforcement takes over a fallen unit at its death and walks in
    // while still counted dead; nobody else can ever come to that side.
    for (const auto& unit : battleUnits) {
        if (unit->GetisMy() != mySide) continue;
        // A side that never had a unit passes the loop untouched and also counts as out.
        if (!unit->IsDead() || unit->IsEntering()) return false;
    }
    return true;
}

void UnitMgr::StepBattle(float dt, bool battleRuns) {
    // Motions, flights and the show's constant part go on while the battle itself stands still;
    // only the steps after the check wait for battleRuns. Fighters update last, so they act on
    // positions already moved this frame.
    StepMotions(dt);
    BulletMgr::getInstance().StepFlights(dt);
    if (show) show->StepAlways(dt);
    if (!battleRuns) return;
    UnitUpdata(dt);
    if (show) show->StepRunning(dt);
}

void UnitMgr::UnitUpdata(float dt) {
    // By index: a death may bring a reinforcement, which reuses its object,
    // so the list itself never changes during a battle.
    for (std::size_t i = 0; i < battleUnits.size(); ++i) battleUnits[i]->Update(dt);
}

void UnitMgr::StepMotions(float dt) {
    for (std::size_t i = 0; i < battleUnits.size(); ++i) battleUnits[i]->StepMotion(dt);
}

BattleUnit* UnitMgr::GetUnitFind(int index) const {
    for (const auto& unit : battleUnits) {
        // Searches by in-game index, which is not the list position that Fighter takes. Fallen
        // units are found as well, so callers that need a living one must check.
        if (unit->GetIngameUnitIndex() == index) return unit.get();
    }
    return nullptr;
}

BattleUnit* UnitMgr::Fighter(FighterId id) const {
    return id >= 0 && id < FighterCount() ? battleUnits[static_cast<std::size_t>(id)].get() : nullptr;
}

BattleUnit* UnitMgr::GetEnemyUnitFind(int index) const {
    BattleUnit* unit = GetUnitFind(index);
    // Only targetability is tested, not the side: a targetable unit of the player's is returned
    // too.
    return unit && unit->IsTargetable() ? unit : nullptr;
}

void UnitMgr::SetTargeting(BattleUnit* attacker) {
    if (!attacker) return;
    const int count = static_cast<int>(battleUnits.size());
    BattleUnit* found = nullptr;
    if (count > 0) {
        // A random starting point, then one full turn through the list. With 8 fighters and a
        // start of 6 the order is 6, 7, 0 and on to 5, so the search finds an enemy whenever one
        // can be targeted.
        const int start = eng::randomInt(0, count - 1);
        for (int k = 0; k < count; ++k) {
            BattleUnit* unit = battleUnits[static_cast<std::size_t>((start + k) % count)].get();
            if (unit->GetisMy() != attacker->GetisMy() && unit->IsTargetable()) {
                found = unit;
                break;
            }
        }
    }
    // Also runs when nothing was found, which replaces the attacker's earlier target with null.
    attacker->SetEnemy(found);
}

bool UnitMgr::SendAttackerAt(BattleUnit* victim) {
    if (!victim || !victim->IsTargetable()) return false;
    BattleUnit* chosen = nullptr;
    for (const auto& unit : battleUnits) {
        BattleUnit* enemy = unit.get();
        if (enemy->GetisMy() == victim->GetisMy() || !enemy->IsTargetable() || enemy->IsIced() ||
            enemy->IsStunned() || enemy->waitingTarget)
            continue;
        // Keeps the first fit enemy in list order and swaps it only for a ready one when the kept
        // one is not ready. The result is the first ready enemy, or the first fit one if none is
        // ready.
        if (!chosen ||
            (enemy->GetUnitState() == UNIT_STATE_READY && chosen->GetUnitState() != UNIT_STATE_READY))
            chosen = enemy;
    }
    if (!chosen) return false;
    // The new target stays set even when AttackTarget then returns false.
    chosen->SetEnemy(victim);
    return chosen->AttackTarget();
}

void UnitMgr::Decide(bool win, eng::Vec2 position) {
    // Both flags are set before the hook runs, so code called from it already sees the result and
    // a further death cannot decide again.
    isGameOver = true;
    isWin = win;
    if (hooks.gameEnd) hooks.gameEnd(win, position);
}

void UnitMgr::SetUnitDead(BattleUnit* unit) {
    if (!unit) return;
    // Stands before the game-over check so that units falling after the decision still shake the
    // camera, though they no longer change the counts.
    SingletonClass::getInstance().isCameraShake = true;
    if (isGameOver) return;
    if (unit->GetisMy()) {
        myUnitCount -= 1;
    } else {
        enemyUnitCount -= 1;
    }
    if (myUnitCount < 1) {
        Decide(false, unit->fieldPos);
    } else if (enemyUnitCount < 1) {
        Decide(true, unit->fieldPos);
    }
    // Has to come before the IsSideOut checks below. When the last fielded unit falls with others
    // still waiting, testing first would end the battle before the next one could walk in.
    if (isTotalWar && !isGameOver) BringReinforcement(unit);
    // The counts may promise units that will never come (a roster or a queue
    // shorter than counted): a side with nobody left standing or walking in
    // has lost all the same, so every battle ends.
    if (isGameOver) return;
    if (IsSideOut(true)) {
        Decide(false, unit->fieldPos);
    } else if (IsSideOut(false)) {
        Decide(true, unit->fieldPos);
    }
}

void UnitMgr::BringReinforcement(BattleUnit* unit) {
    SingletonClass& game = SingletonClass::getInstance();
    if (unit->GetisMy()) {
        const std::vector<UnitClass*>& roster = MyUnitMgr::getInstance().GetMyUnitList();
        // With the roster used up the fallen unit simply stays dead in its place.
        if (game.totalWarUnitIndex < 0 || game.totalWarUnitIndex >= static_cast<int>(roster.size())) return;
        const UnitClass* owned = roster[static_cast<std::size_t>(game.totalWarUnitIndex)];
        // The newcomer takes over the fallen unit's object, so its list position and FighterId
        // stay the same. Unlike an enemy below, it gets no new in-game index here.
        unit->SetChangeUnit(owned->unitKind, owned->level, owned->passive1, owned->passive2,
                            owned->passive1Level, owned->passive2Level);
        game.totalWarUnitIndex += 1;
        return;
    }
    if (game.totalWarRemain < 1) return;
    const MISSION_ST* next = game.GetTotalWarMon();
    const int level = next->monLevel[0];
    // Gives each newcomer its own number in the queue: with a total of 20 and 15 remaining, the
    // index is kEnemyIndexBase + 5.
    unit->SetIngameUnitIndex(game.totalWarTotal - game.totalWarRemain + kEnemyIndexBase);
    unit->SetChangeUnit(next->mon[0], level, next->monSkill1[0], next->monSkill2[0], level / 5, level / 8);
}

// ---- side queries ------------------------------------------------------------------

bool UnitMgr::IsMySide(const BattleUnit& unit) {
    // The side is read from the in-game index, so team slots and roster positions must stay at 999
    // or below and kEnemyIndexBase above it.
    return unit.GetIngameUnitIndex() <= 999;
}

int UnitMgr::GetAliveUnitCount(const BattleUnit& unit) const {
    const bool side = IsMySide(unit);
    int alive = 0;
    for (const auto& other : battleUnits) {
        if (IsMySide(*other) == side && !other->IsDead()) ++alive;
    }
    return alive;
}

int UnitMgr::GetDeadUnitCount(const BattleUnit& unit) const {
    return (IsMySide(unit) ? myUnitCount : enemyUnitCount) - GetAliveUnitCount(unit);
}

bool UnitMgr::GetIsOnlyMyAvlie(const BattleUnit& unit) const {
    // A dead unit is never the only one left, even when exactly one ally still stands.
    return unit.GetUnitState() != UNIT_STATE_DEAD && GetAliveUnitCount(unit) == 1;
}

int UnitMgr::SideSum(bool mySide) const {
    // Summed in 64 bits and capped on return: two units with 1500000000 hit points each report
    // 2147483647 rather than a wrapped negative number.
    long long sum = 0;
    for (const auto& unit : battleUnits) {
        if (IsMySide(*unit) == mySide && !unit->IsDead()) sum += unit->hp;
    }
    return static_cast<int>(std::min<long long>(sum, 2147483647LL));
}

int UnitMgr::GetMyUnitsHeath() const {
    return SideSum(true);
}

int UnitMgr::GetEnemyUnitsHeath() const {
    return SideSum(false);
}

void UnitMgr::SetAllyAllHeal(BattleUnit* healer) {
    const bool side = IsMySide(*healer);
    for (std::size_t i = 0; i < battleUnits.size(); ++i) {
        BattleUnit* unit = battleUnits[i].get();
        // The healer is on its own side and so gets the call too. Fallen units are not filtered
        // out here.
        if (IsMySide(*unit) == side) unit->SetHeal(healer, -1, 0);
    }
}

void UnitMgr::SetAllyAllPower(BattleUnit* source, int passive) {
    // Worked out once from the source's level, so every ally, the source included, receives the
    // same value whatever its own level.
    const float v = PassiveEffect::GetValue(passive, SlotLevel(*source, passive));
    const bool side = IsMySide(*source);
    for (const auto& unit : battleUnits) {
        if (IsMySide(*unit) == side) BattlePassives::SetPassiveaddAllPower(*unit, v);
    }
}

void UnitMgr::SetAliveAllyAllSpeed(BattleUnit* source, int passive) {
    const float v = PassiveEffect::GetValue(passive, SlotLevel(*source, passive));
    const bool side = IsMySide(*source);
    for (const auto& unit : battleUnits) {
        if (IsMySide(*unit) == side) BattlePassives::SetPassivealiveAllSpeed(*unit, v);
    }
}

void UnitMgr::SetDeadUnPassiveSkill(BattleUnit* source, int passive, int level) {
    // The level comes from the caller instead of SlotLevel, which would return slot 1's level for
    // both slots if they held the same passive.
    const float v = PassiveEffect::GetValue(passive, level);
    const bool side = IsMySide(*source);
    for (const auto& unit : battleUnits) {
        if (IsMySide(*unit) == side) BattlePassives::SetDeadUnPassiveSkill(*unit, passive, v);
    }
}
