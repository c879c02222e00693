// BattleUnit: placement, the turn cycle and its states, touches, attacks by
// type, damage and healing of one fighter, and the ticks of its conditions.
// Depends on: BattleRules, BattleField, BattleUnitShow, BattleUnitMotion,
// BattleConditions, SingletonClass (the side setting), the engine's window
// size and random source.
#include "battle/BattleUnit.h"

#include <algorithm>

#include "battle/BattleRules.h"
#include "data/UnitDef.h"
#include "engine/core/Director.h"
#include "engine/services/Random.h"
#include "progress/SingletonClass.h"

// Runs one fighter as a state machine: Update advances the gauge and conditions, StepMotion moves
// the body, and SetUnitState starts whatever each state needs. A touch with a full gauge goes
// through SetTouchAction and AttackTarget to the attack move; arrival of the body or the shot
// enters the strike, which calls SetDamage on the victims, and the way back ends in charging.
// SetDamage sends its fighter to the hit or dead state. Other fighters are remembered by id and
// looked up when needed, because they can die or be replaced between those steps.
BattleUnit::BattleUnit(int kind, int level_, int passive1_, int passive2_, int passive1Level_,
                       int passive2Level_, BattleField& field_, FighterId id)
    : UnitClass(kind, level_, passive1_, passive2_, passive1Level_, passive2Level_, 0, 2, 1.0f, 1.0f, 1.0f,
                1.0f, 1.0f),
      field(field_),
      fighterId(id) {}

BattleUnitShow& BattleUnit::Unseen() {
    static BattleUnitShow unseen;
    return unseen;
}

int BattleUnit::AttackType() const {
    // A fighter without a catalog entry counts as melee.
    return GetUnitStruct() ? GetUnitStruct()->AttackType : ATTACK_MELEE;
}

// ---- placement ---------------------------------------------------------------

void BattleUnit::InitUnitStat() {
    const float delay = ResetStartValues();
    // The delay returned by the first reset feeds this one, so the two cannot change places.
    ResetBattleValues(turnTime, delay);
    conditions.status.ClearAll();
    motion.Stop();
    View().ForgetReady();
}

void BattleUnit::SetIngameUnitSprite(std::unique_ptr<BattleUnitShow> newView, eng::Vec2 position,
                                     bool isMy_) {
    // The view goes in first, because the placement and state calls below report through it.
    view = std::move(newView);
    homePos = position;
    fieldPos = position;
    isMy = isMy_;
    View().Placed();

    SetUnitState(UNIT_STATE_CHARGE);
    InitUnitStat();
    DeriveAutoDelay();
}

void BattleUnit::SetChangeUnit(int kind, int level_, int passive1_, int passive2_, int passive1Level_,
                               int passive2Level_) {
    ReplaceKind(kind, level_, passive1_, passive2_, passive1Level_, passive2Level_);
    InitUnitStat();

    field.RunStartPassives(*this);
    // Taken after the start passives, so what they add to hit points or attack counts in the
    // healing cap and the base attack.
    battleMaxHp = hp;
    battleBaseAttack = attack;
    DeriveAutoDelay();

    View().KindChanged();

    const float half = eng::Director::getInstance()->getWinSize().width / 2.0f;
    // A home right of the middle is entered from further right, otherwise from further left.
    // Charging begins when this movement arrives, in FinishMotion.
    fieldPos = {homePos.x > half ? homePos.x + kEnterOffset : homePos.x - kEnterOffset, homePos.y};
    motion.Start(Motion::Enter, fieldPos, homePos);
    View().Moved();
}

// ---- frame -------------------------------------------------------------------

void BattleUnit::Update(float dt) {
    if (IsDead()) return;
    TurnUpdate(dt);
    // Checked again after each step because a step can kill the fighter, as a burn tick does, and
    // the next one must not run on a dead fighter.
    if (IsDead()) return;
    DebuffUpdate(dt);
    if (IsDead()) return;
    BuffUpdate(dt);
}

void BattleUnit::TurnUpdate(float dt) {
    // The view hears of the gauge only when it moved: most frames of a
    // ready, attacking or frozen fighter leave it where it was.
    if (const float gauge = turnTimer / turnTime; gauge != shownGauge) {
        shownGauge = gauge;
        View().GaugeChanged();
    }
    // Ice and stun stop the gauge, the ready time and the strike timer, but conditions and
    // movement go on, as they are stepped elsewhere.
    if (IsIced() || IsStunned()) return;

    if (unitState == UNIT_STATE_CHARGE) {
        // While an attacker is on its way, both the gauge and the automatic touch wait.
        if (incomingCount > 0) return;
        autoTimer += dt;
        if (autoTimer >= autoDelay) {
            autoTimer = 0.0f;
            autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax) * 0.5f;
            // The fighter is still charging here, so this touch is a fumble: an enemy now and then
            // costs itself gauge.
            if (!isMy) SetTouchAction();
        }
        turnTimer += dt;
        if (turnTimer >= turnTime) {
            // Held at exactly turnTime, so the gauge reads 1 and the charge state would pass
            // straight on to ready.
            turnTimer = turnTime;
            SetUnitState(UNIT_STATE_READY);
            stateTimer = 0.0f;
            if (isMy) field.PlayerReady(*this);
        }
        return;
    }

    if (unitState == UNIT_STATE_READY) {
        readyTime += dt;
        autoTimer += dt;
        // Enemies touch themselves after a random delay. The same call guards when an attacker is
        // coming and strikes when none is.
        if (autoTimer >= autoDelay && !waitingTarget && !isMy) {
            if (SetTouchAction()) {
                autoTimer = 0.0f;
                autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax);
            } else {
                // SetTouchAction fails when a ready fighter finds no target; from then on the
                // retry below takes over, for players and enemies alike.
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
                        if (isMy) field.CountPlayerTouch(GAMETUTORIAL_MIGHTY);
                    }
                    // When the retry starts an attack, the flag is set after the move has begun;
                    // that is in time, because it is read when the strike reaches SetDamage.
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

void BattleUnit::DebuffUpdate(float dt) {
    StatusEffects& status = conditions.status;
    if (!status.Any()) return;
    for (const STATUS_KIND kind : {STATUS_BURN, STATUS_POISON}) {
        // Read before Advance moves the condition on, so the tick deals the amount it had before
        // this step.
        const int amount = status.Amount(kind);
        const StatusEffects::Step step = status.Advance(kind, dt);
        if (step != StatusEffects::Step::Tick && step != StatusEffects::Step::LastTick) continue;
        // Without an attacker and not as a real attack, a tick gets no multipliers and causes no
        // knock back.
        SetDamage(amount, nullptr, false, false);
        if (IsDead()) return;
        if (step == StatusEffects::Step::LastTick) conditions.TicksEnded(kind, View());
    }
    conditions.StepTimed(dt, attack, View());
}

void BattleUnit::StepMotion(float dt) {
    if (strikePending) {
        // Cleared before the strike, which can change states and must not find the flag still set.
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
    // Reaching the target strikes, landing at home ends the attack, and the end of a knock back or
    // an entrance starts charging.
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
    // Stored before the switch, because the handlers read the state and may call this method
    // again.
    unitState = state;
    switch (state) {
        case UNIT_STATE_CHARGE:
            // A fighter knocked back without losing gauge comes out here still full. It returns to
            // ready with its ready time kept, so the just window does not open anew.
            if (turnTimer >= turnTime) {
                SetUnitState(UNIT_STATE_READY);
                return;
            }
            isJustAttack = false;
            isMightyAttack = false;
            readyTime = 0.0f;
            break;
        case UNIT_STATE_READY:
            View().ShowReady();
            break;
        case UNIT_STATE_ATTACK:
            // The damage falls on entering the state; the strike time that follows just delays the
            // return.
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

void BattleUnit::WaitForTarget() {
    waitingTarget = true;
    retryTimer = 0.0f;
    View().ShowEffect(EFFECT_MIGHTY, EF_DRAW_BACK);
}

bool BattleUnit::SetTouchAction() {
    if (BattleRules::IsJustTouch(unitState, readyTime, incomingCount)) {
        View().Play(SOUND_JUST);
        // Stays set until charging clears it, so a just touch that has to wait for a target still
        // strikes as just.
        isJustAttack = true;
        View().ShowEffect(EFFECT_JUSTATK, EF_DRAW_FRONT);
        if (isMy) field.CountPlayerTouch(GAMETUTORIAL_JUST_ATTACK);
    }
    switch (BattleRules::ClassifyTouch(unitState, incomingCount)) {
        case BattleRules::Touch::Attack:
            field.SetTargeting(this);
            return AttackTarget();
        case BattleRules::Touch::Guard:
            View().Play(SOUND_GUARD);
            // Must come before the change to charging, which would send a full gauge straight back
            // to ready. A full gauge of 4 s drops to 2.8 s.
            turnTimer *= BattleRules::kGuardKeep;
            View().ShowShield();
            isGuarding = true;
            SetUnitState(UNIT_STATE_CHARGE);
            if (isMy) field.CountPlayerTouch(GAMETUTORIAL_GUARD);
            if (isMy) field.PlayerGuarded(*this);
            return true;
        case BattleRules::Touch::Ignore:
            return true;
        case BattleRules::Touch::Fumble: {
            if (isMy) field.CountPlayerTouch(GAMETUTORIAL_MISS);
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
    // Tested before the gauge is emptied, so an attack without a target costs nothing.
    if (!Target()) return false;
    View().Play(SOUND_ATTACK);
    View().HideReady(true);
    turnTimer = 0.0f;
    SetUnitState(UNIT_STATE_ATTACK_MOVE);
    return true;
}

void BattleUnit::ButtonUnitTouch() {
    // Before the fight (the curtain, ready-go) a touch is nothing: no fumble,
    // no sound, no tip, and nothing for the recorder.
    if (!field.GetTouchesOpen()) return;
    const BattleHooks& hooks = field.GetHooks();
    // Reported before the checks below, so a touch on a frozen or waiting fighter reaches the hook
    // although it does nothing.
    if (isMy && hooks.playerTouch) hooks.playerTouch(ingameUnitIndex);
    if (IsIced() || IsStunned() || !isMy || waitingTarget) return;
    if (!SetTouchAction()) WaitForTarget();
    field.PlayerTouched();
}

void BattleUnit::SetEnemy(BattleUnit* newTarget) {
    target = newTarget ? newTarget->fighterId : kNoFighter;
    // Cleared first, so neighbours of an earlier target cannot be struck when the new one is null
    // or the attack type has no splash.
    splashLeft = splashRight = kNoFighter;
    const int type = AttackType();
    if (newTarget && (type == ATTACK_JUMP || type == ATTACK_MISSILE)) {
        const auto idOf = [](const BattleUnit* unit) { return unit ? unit->fighterId : kNoFighter; };
        // The neighbours are fixed when the target is chosen, not when the strike lands: a target
        // at index 2 looks up 1 and 3.
        splashLeft = idOf(field.GetEnemyUnitFind(newTarget->GetIngameUnitIndex() - 1));
        splashRight = idOf(field.GetEnemyUnitFind(newTarget->GetIngameUnitIndex() + 1));
    }
}

void BattleUnit::SetAddTurnTime(float fraction) {
    // A fraction of 0.25 on a 4 s gauge adds 1 s, up to full. The state is left alone; a charging
    // fighter turns ready in TurnUpdate.
    turnTimer = std::min(turnTime, turnTimer + turnTime * fraction);
}

void BattleUnit::StartAttackMove() {
    BattleUnit* victim = Target();
    if (!victim) {
        SetUnitState(UNIT_STATE_CHARGE);
        return;
    }
    // Done once a victim is certain; AttackAfterMove or EnterDead releases the attack again.
    field.CommitAttack(*this);

    const int side = SingletonClass::getInstance().myUnitLocation;
    const eng::Vec2 front = {victim->homePos.x + BattleRules::FrontOffsetX(isMy, side), victim->homePos.y};
    const int type = AttackType();
    if (Shoots()) {
        const float angle = BattleRules::FlightAngle(fieldPos, victim->homePos);
        // A range shot stops 50 points in front of the victim, other shots fly to its home place.
        // The angle uses the home place for both.
        const eng::Vec2 to = type == ATTACK_RANGE ? front : victim->homePos;
        const auto bulletType = static_cast<BULLET_TYPE>(catalogEntry ? catalogEntry->BulletType : 0);
        if (!field.Shoot(bulletType, angle, fieldPos, to, *this))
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
    // The attacker is checked for each victim, since a strike can get it killed before its
    // neighbours' turn.
    if (!victim || IsDead()) return;
    const UNIT_STATE s = victim->GetUnitState();
    // Fighters that are attacking, returning, entering or dead cannot be struck.
    if (s != UNIT_STATE_CHARGE && s != UNIT_STATE_READY && s != UNIT_STATE_HIT) return;
    victim->SetDamage(attack, this, true, ranged);
}

void BattleUnit::StrikeByType() {
    // Range and missile attackers hit as ranged; jump and missile attackers
    // also hit both neighbours of the target.
    const int type = AttackType();
    if (type == ATTACK_JUMP) View().ShowEffect(EFFECT_BOOM, EF_DRAW_BACK);
    StrikeOne(Target(), Shoots());
    if (type != ATTACK_JUMP && type != ATTACK_MISSILE) return;
    StrikeOne(SplashLeft(), Shoots());
    StrikeOne(SplashRight(), Shoots());
}

void BattleUnit::StartReturn() {
    // Shooters stay at home during an attack, so theirs ends at once without a jump.
    if (Shoots()) {
        AttackAfterMove();
        return;
    }
    motion.Start(Motion::JumpHome, fieldPos, homePos);
}

void BattleUnit::AttackAfterMove() {
    if (isEngaged) field.ReleaseAttack(*this, false);
    SetUnitState(UNIT_STATE_CHARGE);
}

void BattleUnit::EnterHit() {
    const BattleUnit* attacker = LastAttacker();
    // A gauge at 3 s, hit by an attacker with delTurn 0.5 while extraDelTurn is 1, falls to 1.5 s.
    // An attacker no longer found adds nothing.
    const float loss = (attacker ? attacker->delTurn : 0.0f) + extraDelTurn;
    if (extraDelTurn != 0.0f) View().ShowEffect(EFFECT_TIME_SLOW, EF_DRAW_FRONT);
    turnTimer = std::max(0.0f, turnTimer - loss);
    const float knockX = BattleRules::KnockBackX(isMy, SingletonClass::getInstance().myUnitLocation);
    // Measured from home rather than from the present place, so hits in quick succession do not
    // push the fighter further and further.
    motion.Start(Motion::KnockBack, fieldPos, {homePos.x + knockX * kKnockDistance, homePos.y});
    View().HideReady(false);
    View().ShowEffect(EFFECT_HIT, EF_DRAW_FRONT);
    if (const auto& hook = field.GetHooks().resetTopUI) hook();
}

void BattleUnit::EnterDead() {
    motion.Stop();
    // Drops a shot waiting for the next frame, so a dead fighter does not strike.
    strikePending = false;
    fieldPos = homePos;
    View().Moved();
    // Run while the conditions are still in place and before the field is told of the death.
    field.RunDeathPassives(*this);
    View().HideReady(true);
    View().Fell();
    conditions.status.ClearAll();
    View().ShowEffect(EFFECT_DOWN, EF_DRAW_FRONT, false);
    if (isEngaged) field.ReleaseAttack(*this, true);
    field.SetUnitDead(this);
    if (const auto& hook = field.GetHooks().resetTopUI) hook();
}

// ---- damage and healing -------------------------------------------------------------

void BattleUnit::SetDamage(int amount, BattleUnit* attacker, bool isRealAttack, bool isRanged) {
    if (IsDead()) return;
    // Set before anything else, because EnterHit reads the attacker's gauge loss through it.
    lastAttacker = attacker ? attacker->fighterId : kNoFighter;
    // With an attacker its attack replaces the amount passed in; an attack of 100 rolls between 80
    // and 100.
    const float base = static_cast<float>(attacker ? attacker->attack : amount);
    damage = BattleRules::ToInt(eng::randomFloat(0.8f * base, base));
    // One roll serves both the critical and the hit passives. It is drawn for ticks too; adding or
    // moving a draw shifts the later ones and changes how a recorded battle replays.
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
        // Cut after the multipliers, so a guarded critical of 90 deals 9 and still shows as
        // critical. The hit passives are skipped.
        damage = BattleRules::GuardCut(damage);
        field.RunGuardPassives(*this);
    } else if (!attacker || !isRealAttack) {
        // Ticks and other indirect damage drop the random roll and use the exact amount.
        damage = amount;
    } else {
        field.RunHitPassives(*this, *attacker, isRanged, r);
        if (isMy) field.CountPlayerTouch(GAMETUTORIAL_DAMAGED);
    }

    damage = BattleRules::FinalDamage(damage, IsIced(), lowHpDamageAdd);
    // Subtracted as doubles and clamped, so extreme values cannot overflow.
    hp = BattleRules::ToInt(static_cast<double>(hp) - damage);
    View().HpChanged();
    View().ShowNumber(damage, shownAsCritical ? NUMBER_CRITICAL : NUMBER_DAMAGE);
    View().Play(shownAsCritical ? SOUND_CRITICAL : SOUND_HIT);

    if (hp <= 0) {
        hp = 0;
        // Tells the view again, now with zero instead of a negative value.
        View().HpChanged();
        SetUnitState(UNIT_STATE_DEAD);
        View().Play(SOUND_DIE);
        return;
    }
    // A guarded attack knocks back as well; indirect damage leaves the state as it is.
    if (isRealAttack) SetUnitState(UNIT_STATE_HIT);
    View().Play(SOUND_HURT);
}

void BattleUnit::SetHeal(BattleUnit* healer, int passive, int level_) {
    if (IsDead() || !healer) return;
    const int amount = field.HealAmount(*healer, passive, level_);
    View().Play(SOUND_HEAL);
    hp = BattleRules::HealedHp(hp, amount, battleMaxHp);
    View().HpChanged();
    // Shows the full amount even when the cap takes part of it: 95 of 100 healed by 20 ends at 100
    // and shows 20.
    View().ShowNumber(amount, NUMBER_HEAL);
    View().ShowEffect(EFFECT_HEAL, EF_DRAW_FRONT);
}
