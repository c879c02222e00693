// BattleUnit: placement, the turn cycle and its states, touches, attacks by
// type, damage and healing, conditions and the passive clock of one fighter.
// Depends on: BattleRules, BattleField, BattleUnitShow, BattleUnitMotion,
// StatusEffects, SingletonClass, GameSharing, the engine's window size and
// random source.
#include "battle/BattleUnit.h"

#include <algorithm>

#include "battle/BattleRules.h"
#include "data/UnitDef.h"
#include "engine/core/Director.h"
#include "engine/services/Random.h"
#include "host/GameSharing.h"
#include "progress/SingletonClass.h"

namespace {

constexpr float kEnterOffset = 500.0f;
constexpr float kRegenPeriod = 3.0f;
constexpr float kGroupHealPeriod = 5.0f;
constexpr float kPassivePeriod = 1.0f;

}  // namespace

BattleUnit::BattleUnit(int kind, int level_, int passive1_, int passive2_, int passive1Level_, int passive2Level_,
                       BattleField& field_, FighterId id)
    : UnitClass(kind, level_, passive1_, passive2_, passive1Level_, passive2Level_, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f,
                1.0f),
      field(field_),
      fighterId(id) {}

BattleUnit::~BattleUnit() = default;

BattleUnitShow& BattleUnit::View() const {
    static BattleUnitShow unseen;
    return view ? *view : unseen;
}

int BattleUnit::AttackType() const {
    return GetUnitStruct() ? GetUnitStruct()->AttackType : ATTACK_MELEE;
}

// ---- placement ---------------------------------------------------------------

void BattleUnit::InitUnitStat() {
    const float delay = ResetStartValues();
    BattleUnitState fresh;
    fresh.unitState = unitState;
    fresh.target = target;
    fresh.splashLeft = splashLeft;
    fresh.splashRight = splashRight;
    fresh.weakAmount = weakAmount;
    fresh.ingameUnitIndex = ingameUnitIndex;
    fresh.isMy = isMy;
    fresh.homePos = homePos;
    fresh.fieldPos = fieldPos;
    fresh.autoDelayMin = turnTime - 1.0f;
    fresh.autoDelayMax = turnTime + 2.0f;
    fresh.autoDelay = delay;
    static_cast<BattleUnitState&>(*this) = fresh;
    status.ClearAll();
    motion.Stop();
}

void BattleUnit::DeriveAutoDelay() {
    autoDelayMin = turnTime - 1.0f;
    autoDelayMax = turnTime + 2.0f;
    autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax);
}

void BattleUnit::SetIngameUnitSprite(std::unique_ptr<BattleUnitShow> newView, eng::Vec2 position, bool isMy_) {
    view = std::move(newView);
    homePos = position;
    fieldPos = position;
    isMy = isMy_;
    View().Placed();

    SetUnitState(UNIT_STATE_CHARGE);
    InitUnitStat();
    battleMaxHp = hp;
    battleBaseAttack = attack;
    DeriveAutoDelay();
}

void BattleUnit::SetChangeUnit(int kind, int level_, int passive1_, int passive2_, int passive1Level_,
                               int passive2Level_) {
    unitKind = kind;
    level = level_;
    passive1 = passive1_;
    passive2 = passive2_;
    passive1Level = passive1Level_;
    passive2Level = passive2Level_;
    LoadKind();
    InitUnitStat();

    field.RunStartPassives(*this);
    battleMaxHp = hp;
    battleBaseAttack = attack;
    DeriveAutoDelay();

    View().KindChanged();

    const float half = eng::Director::getInstance()->getWinSize().width / 2.0f;
    fieldPos = {homePos.x > half ? homePos.x + kEnterOffset : homePos.x - kEnterOffset, homePos.y};
    motion.Start(Motion::Enter, fieldPos, homePos);
    View().Moved();
}

void BattleUnit::ChangeAlive() {
    View().Revived();
    SetUnitState(UNIT_STATE_CHANGE);
}

// ---- frame -------------------------------------------------------------------

void BattleUnit::Update(float dt) {
    if (IsDead()) return;
    TurnUpdate(dt);
    if (IsDead()) return;
    DebuffUpdate(dt);
    if (IsDead()) return;
    BuffUpdate(dt);
}

void BattleUnit::TurnUpdate(float dt) {
    View().GaugeChanged();
    if (IsIced() || IsStunned()) return;

    if (unitState == UNIT_STATE_CHARGE) {
        if (incomingCount > 0) return;
        autoTimer += dt;
        if (autoTimer >= autoDelay) {
            autoTimer = 0.0f;
            autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax) * 0.5f;
            if (!isMy) SetTouchAction();
        }
        turnTimer += dt;
        if (turnTimer >= turnTime) {
            turnTimer = turnTime;
            SetUnitState(UNIT_STATE_READY);
            stateTimer = 0.0f;
            if (isMy && SingletonClass::getInstance().nowStage == 0) field.PlayerReady(*this);
        }
        return;
    }

    if (unitState == UNIT_STATE_READY) {
        readyTime += dt;
        autoTimer += dt;
        if (autoTimer >= autoDelay && !waitingTarget && !isMy) {
            if (SetTouchAction()) {
                autoTimer = 0.0f;
                autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax);
            } else {
                WaitForTarget();
            }
        }
        if (waitingTarget) {
            retryTimer += dt;
            if (retryTimer >= kRetryTime) {
                retryTimer = 0.0f;
                if (SetTouchAction()) {
                    if (!isMightyAttack) {
                        View().Play(SOUND_MIGHTY);
                        View().HideEffect(EFFECT_MIGHTY);
                        if (isMy) {
                            SingletonClass& game = SingletonClass::getInstance();
                            CountPlayerTouch(game.ingameMightyAtkCount, 14, 15, GAMETUTORIAL_MIGHTY);
                        }
                    }
                    isMightyAttack = true;
                    waitingTarget = false;
                }
            }
        }
        return;
    }

    if (unitState == UNIT_STATE_ATTACK) {
        stateTimer += dt;
        if (stateTimer >= kStrikeTime) {
            stateTimer = 0.0f;
            SetUnitState(UNIT_STATE_RETURN);
        }
    }
}

void BattleUnit::TickDamage(STATUS_KIND kind, float dt, EFFECT_TYPE shown, EFFECT_TYPE release) {
    const int amount = status.Amount(kind);
    const StatusEffects::Step step = status.Advance(kind, dt);
    if (step != StatusEffects::Step::Tick && step != StatusEffects::Step::LastTick) return;
    SetDamage(amount, nullptr, false, false);
    if (IsDead() || step != StatusEffects::Step::LastTick) return;
    View().HideEffect(shown);
    if (release != EFFECT_TYPE_COUNT) View().ShowEffect(release, EF_DRAW_FRONT);
}

void BattleUnit::DebuffUpdate(float dt) {
    TickDamage(STATUS_BURN, dt, EFFECT_FIRED, EFFECT_FIRED_RELEASE);
    if (IsDead()) return;
    TickDamage(STATUS_POISON, dt, EFFECT_POISONED, EFFECT_TYPE_COUNT);
    if (IsDead()) return;
    if (status.Advance(STATUS_ICE, dt) == StatusEffects::Step::End) {
        View().HideEffect(EFFECT_ICED);
        View().ShowEffect(EFFECT_ICED_RELEASE, EF_DRAW_FRONT);
    }
    if (status.Advance(STATUS_STUN, dt) == StatusEffects::Step::End) View().HideEffect(EFFECT_STUNED);
    const int weakAmount_ = status.Amount(STATUS_WEAK);
    if (status.Advance(STATUS_WEAK, dt) == StatusEffects::Step::End) {
        attack = BattleRules::ToInt(static_cast<double>(attack) + weakAmount_);
        View().HideEffect(EFFECT_BLIND);
    }
}

void BattleUnit::BuffUpdate(float dt) {
    if (hasRegen) {
        regenTimer += dt;
        if (regenTimer >= kRegenPeriod) {
            regenTimer = 0.0f;
            SetHeal(this, -1, 0);
        }
    }
    if (hasGroupHeal) {
        groupHealTimer += dt;
        if (groupHealTimer >= kGroupHealPeriod) {
            groupHealTimer = 0.0f;
            field.SetAllyAllHeal(this);
        }
    }
    passiveTimer += dt;
    if (passiveTimer >= kPassivePeriod) {
        passiveTimer = 0.0f;
        field.RunClockPassives(*this);
    }
}

void BattleUnit::StepMotion(float dt) {
    if (strikePending) {
        strikePending = false;
        OnShotArrived();
    }
    if (!motion.IsMoving()) return;
    const BattleUnitMotion::Result step = motion.Step(dt, fieldPos, homePos);
    if (step.event == BattleUnitMotion::Event::Shown) ChangeAlive();
    if (step.event == BattleUnitMotion::Event::Arrived) FinishMotion(step.finished);
    View().Moved();
}

void BattleUnit::FinishMotion(Motion finished) {
    View().Moved();
    switch (finished) {
        case Motion::MoveToTarget:
        case Motion::JumpToTarget:
            SetUnitState(UNIT_STATE_ATTACK);
            break;
        case Motion::JumpHome:
            AttackAfterMove();
            break;
        case Motion::KnockBack:
        case Motion::Enter:
            SetUnitState(UNIT_STATE_CHARGE);
            break;
        case Motion::None:
            break;
    }
}

// ---- turn cycle ------------------------------------------------------------------

void BattleUnit::SetUnitState(UNIT_STATE state) {
    unitState = state;
    switch (state) {
        case UNIT_STATE_CHARGE:
            if (turnTimer >= turnTime) {
                SetUnitState(UNIT_STATE_READY);
                return;
            }
            isJustAttack = false;
            isMightyAttack = false;
            readyTime = 0.0f;
            break;
        case UNIT_STATE_READY:
            if (!readyShown) {
                readyEffect = View().ShowEffect(EFFECT_READY, EF_DRAW_FRONT, false);
                View().ShowEffect(EFFECT_JUSTATK_READY, EF_DRAW_FRONT);
                readyShown = true;
            }
            break;
        case UNIT_STATE_ATTACK:
            StrikeByType();
            break;
        case UNIT_STATE_ATTACK_MOVE:
            StartAttackMove();
            break;
        case UNIT_STATE_RETURN:
            StartReturn();
            break;
        case UNIT_STATE_HIT:
            EnterHit();
            break;
        case UNIT_STATE_DEAD:
            EnterDead();
            break;
        case UNIT_STATE_CHANGE:
            break;
    }
    // A nested change (a strike that got the attacker killed, a way home that
    // finished at once) has already set its own picture and timer.
    if (unitState != state) return;
    View().StateEntered(state);
    stateTimer = 0.0f;
}

void BattleUnit::HideReadyEffect() {
    // The effect may have been given to someone else since: the view hides
    // only the one this unit was given, if it is still shown.
    if (readyEffect != 0) View().HideShownEffect(readyEffect);
    readyEffect = 0;
}

void BattleUnit::WaitForTarget() {
    waitingTarget = true;
    retryTimer = 0.0f;
    View().ShowEffect(EFFECT_MIGHTY, EF_DRAW_BACK);
}

void BattleUnit::CountPlayerTouch(int& counter, int achievementAt10, int achievementAt100,
                                  GAMETUTORIAL_TYPE tip) const {
    counter += 1;
    if (counter == 10 && achievementAt10 >= 0) GameSharing::UnlockAchivement(achievementAt10);
    if (counter == 100 && achievementAt100 >= 0) GameSharing::UnlockAchivement(achievementAt100);
    if (counter == 1) {
        if (const auto& hook = field.GetHooks().tutorial) hook(tip);
    }
}

bool BattleUnit::SetTouchAction() {
    SingletonClass& game = SingletonClass::getInstance();
    if (BattleRules::IsJustTouch(unitState, readyTime, incomingCount)) {
        View().Play(SOUND_JUST);
        isJustAttack = true;
        View().ShowEffect(EFFECT_JUSTATK, EF_DRAW_FRONT);
        if (isMy) CountPlayerTouch(game.ingameJustAtkCount, 16, 17, GAMETUTORIAL_JUST_ATTACK);
    }
    switch (BattleRules::ClassifyTouch(unitState, incomingCount)) {
        case BattleRules::Touch::Attack:
            field.SetTargeting(this);
            return AttackTarget();
        case BattleRules::Touch::Guard:
            View().Play(SOUND_GUARD);
            turnTimer *= BattleRules::kGuardKeep;
            readyShown = false;
            HideReadyEffect();
            readyEffect = View().ShowEffect(EFFECT_SHIELD, EF_DRAW_FRONT);
            isGuarding = true;
            SetUnitState(UNIT_STATE_CHARGE);
            if (isMy) CountPlayerTouch(game.ingameGuardCount, 18, 19, GAMETUTORIAL_GUARD);
            if (isMy && game.nowStage == 0) field.PlayerGuarded(*this);
            return true;
        case BattleRules::Touch::Ignore:
            return true;
        case BattleRules::Touch::Fumble: {
            if (isMy) CountPlayerTouch(game.ingameMissCount, -1, -1, GAMETUTORIAL_MISS);
            View().Play(SOUND_OOPS);
            turnTimer = std::max(0.0f, turnTimer - BattleRules::kFumbleCost);
            const EFFECT_TYPE word = eng::randomInt(0, 100) <= 49 ? EFFECT_OUCH : EFFECT_OOPS;
            View().ShowEffect(word, EF_DRAW_FRONT);
            return true;
        }
    }
    return true;
}

bool BattleUnit::AttackTarget() {
    if (!Target()) return false;
    View().Play(SOUND_ATTACK);
    readyShown = false;
    HideReadyEffect();
    turnTimer = 0.0f;
    SetUnitState(UNIT_STATE_ATTACK_MOVE);
    return true;
}

void BattleUnit::ButtonUnitTouch() {
    // Before the fight (the curtain, ready-go) a touch is nothing: no fumble,
    // no sound, no tip, and nothing for the recorder.
    if (!field.GetTouchesOpen()) return;
    const BattleHooks& hooks = field.GetHooks();
    if (isMy && hooks.playerTouch) hooks.playerTouch(ingameUnitIndex);
    if (IsIced() || IsStunned() || !isMy || waitingTarget) return;
    if (!SetTouchAction()) WaitForTarget();
    if (SingletonClass::getInstance().nowStage == 0 && hooks.closeTutorial) hooks.closeTutorial();
}

void BattleUnit::SetEnemy(BattleUnit* newTarget) {
    target = newTarget ? newTarget->fighterId : kNoFighter;
    splashLeft = splashRight = kNoFighter;
    const int type = AttackType();
    if (newTarget && (type == ATTACK_JUMP || type == ATTACK_MISSILE)) {
        const auto idOf = [](const BattleUnit* unit) { return unit ? unit->fighterId : kNoFighter; };
        splashLeft = idOf(field.GetEnemyUnitFind(newTarget->GetIngameUnitIndex() - 1));
        splashRight = idOf(field.GetEnemyUnitFind(newTarget->GetIngameUnitIndex() + 1));
    }
}

void BattleUnit::SetAddTurnTime(float fraction) {
    turnTimer = std::min(turnTime, turnTimer + turnTime * fraction);
}

void BattleUnit::StartAttackMove() {
    BattleUnit* victim = Target();
    if (!victim) {
        SetUnitState(UNIT_STATE_CHARGE);
        return;
    }
    for (BattleUnit* committed : {victim, SplashLeft(), SplashRight()}) {
        if (committed) committed->incomingCount += 1;
    }
    isEngaged = true;

    const int side = SingletonClass::getInstance().myUnitLocation;
    const eng::Vec2 front = {victim->homePos.x + BattleRules::FrontOffsetX(isMy, side), victim->homePos.y};
    const int type = AttackType();
    if (type == ATTACK_RANGE || type == ATTACK_MISSILE) {
        const float angle = BattleRules::FlightAngle(fieldPos, victim->homePos);
        const eng::Vec2 to = type == ATTACK_RANGE ? front : victim->homePos;
        const auto bulletType = static_cast<BULLET_TYPE>(catalogEntry ? catalogEntry->BulletType : 0);
        if (!View().Shoot(bulletType, angle, fieldPos, to, type))
            strikePending = true;  // no free projectile: the shot lands at once, on the next frame
        return;
    }
    motion.Start(type == ATTACK_JUMP ? Motion::JumpToTarget : Motion::MoveToTarget, fieldPos, front);
}

void BattleUnit::OnShotArrived() {
    // The shooter may have died (or come back as a reinforcement) while its
    // projectile flew: then there is no strike.
    if (unitState != UNIT_STATE_ATTACK_MOVE) return;
    SetUnitState(UNIT_STATE_ATTACK);
}

void BattleUnit::StrikeOne(BattleUnit* victim, bool ranged) {
    if (!victim || IsDead()) return;
    const UNIT_STATE s = victim->GetUnitState();
    if (s != UNIT_STATE_CHARGE && s != UNIT_STATE_READY && s != UNIT_STATE_HIT) return;
    victim->SetDamage(attack, this, true, ranged);
}

void BattleUnit::StrikeByType() {
    switch (AttackType()) {
        case ATTACK_RANGE:
            StrikeOne(Target(), true);
            break;
        case ATTACK_JUMP:
            View().ShowEffect(EFFECT_BOOM, EF_DRAW_BACK);
            StrikeOne(Target(), false);
            StrikeOne(SplashLeft(), false);
            StrikeOne(SplashRight(), false);
            break;
        case ATTACK_MISSILE:
            StrikeOne(Target(), true);
            StrikeOne(SplashLeft(), true);
            StrikeOne(SplashRight(), true);
            break;
        default:
            StrikeOne(Target(), false);
            break;
    }
}

void BattleUnit::StartReturn() {
    const int type = AttackType();
    if (type == ATTACK_RANGE || type == ATTACK_MISSILE) {
        AttackAfterMove();
        return;
    }
    motion.Start(Motion::JumpHome, fieldPos, homePos);
}

void BattleUnit::ReleaseTargets(bool fell) {
    // Never below 0: a target that fell and came back as a reinforcement has
    // had its count reset, and must not start its new life owing an attacker.
    for (BattleUnit* committed : {Target(), SplashLeft(), SplashRight()}) {
        if (!committed) continue;
        committed->incomingCount = std::max(0, committed->incomingCount - 1);
        if (!fell || committed->incomingCount == 0) committed->isGuarding = false;
    }
    isEngaged = false;
}

void BattleUnit::AttackAfterMove() {
    if (isEngaged) ReleaseTargets(false);
    SetUnitState(UNIT_STATE_CHARGE);
}

void BattleUnit::EnterHit() {
    const BattleUnit* attacker = LastAttacker();
    const float loss = (attacker ? attacker->delTurn : 0.0f) + extraDelTurn;
    if (extraDelTurn != 0.0f) View().ShowEffect(EFFECT_TIME_SLOW, EF_DRAW_FRONT);
    turnTimer = std::max(0.0f, turnTimer - loss);
    const float knockX = BattleRules::KnockBackX(isMy, SingletonClass::getInstance().myUnitLocation);
    motion.Start(Motion::KnockBack, fieldPos, {homePos.x + knockX * kKnockDistance, homePos.y});
    if (readyShown) {
        HideReadyEffect();
        readyShown = false;
    }
    View().ShowEffect(EFFECT_HIT, EF_DRAW_FRONT);
    if (const auto& hook = field.GetHooks().resetTopUI) hook();
}

void BattleUnit::EnterDead() {
    motion.Stop();
    strikePending = false;
    fieldPos = homePos;
    View().Moved();
    field.RunDeathPassives(*this);
    HideReadyEffect();
    readyShown = false;
    View().Fell();
    status.ClearAll();
    View().ShowEffect(EFFECT_DOWN, EF_DRAW_FRONT, false);
    // An attacker that falls on its way: its targets are no longer
    // threatened, so they stop waiting and stop guarding.
    if (isEngaged) ReleaseTargets(true);
    field.SetUnitDead(this);
    if (const auto& hook = field.GetHooks().resetTopUI) hook();
}

// ---- damage and healing -------------------------------------------------------------

void BattleUnit::SetDamage(int amount, BattleUnit* attacker, bool isRealAttack, bool isRanged) {
    if (IsDead()) return;
    lastAttacker = attacker ? attacker->fighterId : kNoFighter;
    const float base = static_cast<float>(attacker ? attacker->attack : amount);
    damage = BattleRules::ToInt(eng::randomFloat(0.8f * base, base));
    const int r = eng::randomInt(0, 100);

    bool shownAsCritical = false;
    if (attacker && isRealAttack) {
        const BattleRules::Multiplied m = BattleRules::ApplyMultipliers(
            damage, r, attacker->critical, attacker->critMultiplier, attacker->isJustAttack,
            attacker->justMultiplier, attacker->isMightyAttack, attacker->mightyMultiplier);
        damage = m.damage;
        shownAsCritical = m.critical;
    }

    if (isGuarding) {
        damage = BattleRules::GuardCut(damage);
        if (passive1 == 14) {
            SetHeal(this, 14, passive1Level);
        } else if (passive2 == 14) {
            SetHeal(this, 14, passive2Level);
        }
    } else if (!attacker || !isRealAttack) {
        damage = amount;
    } else {
        field.RunHitPassives(*this, *attacker, isRanged, r);
        if (isMy) {
            SingletonClass& game = SingletonClass::getInstance();
            game.ingameDamageCount += 1;
            if (game.ingameDamageCount == 1) {
                if (const auto& hook = field.GetHooks().tutorial) hook(GAMETUTORIAL_DAMAGED);
            }
        }
    }

    damage = BattleRules::FinalDamage(damage, IsIced(), lowHpDamageAdd);
    hp = BattleRules::ToInt(static_cast<double>(hp) - damage);
    View().HpChanged();
    View().ShowNumber(damage, shownAsCritical ? NUMBER_CRITICAL : NUMBER_DAMAGE);
    View().Play(shownAsCritical ? SOUND_CRITICAL : SOUND_HIT);

    if (hp <= 0) {
        hp = 0;
        View().HpChanged();
        SetUnitState(UNIT_STATE_DEAD);
        View().Play(SOUND_DIE);
        return;
    }
    if (isRealAttack) SetUnitState(UNIT_STATE_HIT);
    View().Play(SOUND_HURT);
}

void BattleUnit::SetHeal(BattleUnit* healer, int passive, int level_) {
    if (IsDead() || !healer) return;
    int amount = 0;
    if (passive == -1) {
        const int first = field.HealAmount(*healer, healer->passive1, healer->passive1Level);
        if (first >= 0) amount = first;
        passive = healer->passive2;
        level_ = healer->passive2Level;
    }
    const int second = field.HealAmount(*healer, passive, level_);
    if (second >= 0) amount = second;

    View().Play(SOUND_HEAL);
    hp = BattleRules::HealedHp(hp, amount, battleMaxHp);
    View().HpChanged();
    View().ShowNumber(amount, NUMBER_HEAL);
    View().ShowEffect(EFFECT_HEAL, EF_DRAW_FRONT);
}

// ---- conditions ---------------------------------------------------------------------

void BattleUnit::SetBurn(int tickDamage) {
    View().Play(SOUND_FIRE);
    if (status.Apply(STATUS_BURN, tickDamage)) View().ShowEffect(EFFECT_FIRED, EF_DRAW_FRONT);
}

void BattleUnit::SetPoison(int tickDamage) {
    View().Play(SOUND_DEBUFF);
    if (status.Apply(STATUS_POISON, tickDamage)) View().ShowEffect(EFFECT_POISONED, EF_DRAW_FRONT);
}

void BattleUnit::SetIce() {
    View().Play(SOUND_ICE);
    if (status.Apply(STATUS_ICE, 0)) View().ShowEffect(EFFECT_ICED, EF_DRAW_FRONT);
}

void BattleUnit::SetStun() {
    View().Play(SOUND_DEBUFF);
    if (status.Apply(STATUS_STUN, 0)) View().ShowEffect(EFFECT_STUNED, EF_DRAW_FRONT);
}

void BattleUnit::SetWeaken(int amount) {
    if (status.Has(STATUS_WEAK)) {
        status.Apply(STATUS_WEAK, amount);  // restarts the clock, keeps the first amount
        return;
    }
    View().Play(SOUND_DEBUFF);
    status.Apply(STATUS_WEAK, amount);
    weakAmount = amount;
    attack = BattleRules::ToInt(static_cast<double>(attack) - amount);
    View().ShowEffect(EFFECT_BLIND, EF_DRAW_FRONT);
}

void BattleUnit::ReleaseCondition(STATUS_KIND kind) {
    const bool burn = kind == STATUS_BURN;
    View().Play(SOUND_IMMUNE);
    status.Clear(kind);
    View().HideEffect(burn ? EFFECT_FIRED : EFFECT_ICED);
    View().ShowEffect(burn ? EFFECT_FIRED_RELEASE : EFFECT_ICED_RELEASE, EF_DRAW_FRONT);
}
