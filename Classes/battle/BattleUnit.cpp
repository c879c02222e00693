// BattleUnit: placement, the turn cycle and its states, touches, attacks by
// type, damage and healing, conditions and the passive clock of one fighter.
// The nodes it shows are built and kept in step in BattleUnitView.cpp; its
// moves across the field are in BattleUnitMotion.cpp.
// Depends on: BattleRules, BattlePassives, StatusEffects, UnitMgr, BulletMgr,
// InGameEffectMgr, InGameNumberMgr, SingletonClass, AchivmentSingleton, the engine's
// nodes, random source and audio.
#include "battle/BattleUnit.h"

#include <algorithm>

#include "battle/BattlePassives.h"
#include "battle/BattleRules.h"
#include "battle/FirstBattleLesson.h"
#include "battle/BulletMgr.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "battle/UnitMgr.h"
#include "data/UnitDef.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"

namespace {

constexpr float kEnterOffset = 500.0f;
constexpr float kRegenPeriod = 3.0f;
constexpr float kGroupHealPeriod = 5.0f;
constexpr float kPassivePeriod = 1.0f;

// Sound paths, built once so that playing one copies nothing.
struct Sounds {
    std::string just = "res/GameRes/sound/justattack.wav";
    std::string guard = "res/GameRes/sound/guard.wav";
    std::string oops = "res/GameRes/sound/oops.wav";
    std::string mighty = "res/GameRes/sound/mighty.wav";
    std::string hit = "res/GameRes/sound/hit.wav";
    std::string cri = "res/GameRes/sound/cri.wav";
    std::string die = "res/GameRes/sound/die.wav";
    std::string heal = "res/GameRes/sound/heal.wav";
    std::string debuff = "res/GameRes/sound/debuff.wav";
    std::string fire = "res/GameRes/sound/fire.wav";
    std::string ice = "res/GameRes/sound/ice.wav";
};

const Sounds& sounds() {
    static const Sounds s;
    return s;
}

void Play(const std::string& path) { eng::audio().playEffect(path); }

}  // namespace

BattleUnit::BattleUnit(int kind, int level_, int passive1_, int passive2_, int passive1Level_, int passive2Level_)
    : UnitClass(kind, level_, passive1_, passive2_, passive1Level_, passive2Level_, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f,
                1.0f) {}

BattleUnit::~BattleUnit() = default;

int BattleUnit::AttackType() const {
    return GetUnitStruct() ? GetUnitStruct()->AttackType : ATTACK_MELEE;
}

// ---- placement ---------------------------------------------------------------

void BattleUnit::ResetBattleExtras() {
    status.ClearAll();
    motion = Motion::None;
    motionPhase = 0;
    motionTime = 0.0f;
    strikePending = false;
    readyEffectSerial = 0;
    lowHpApplied = aliveCountApplied = lastStandApplied = deadCountApplied = 0;
}

void BattleUnit::DeriveAutoDelay() {
    autoDelayMin = turnTime - 1.0f;
    autoDelayMax = turnTime + 2.0f;
    autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax);
}

void BattleUnit::SetIngameUnitSprite(eng::Node* layer, eng::Vec2 position, eng::Node* scene, bool isMy_) {
    battleScene = scene;
    battleLayer = layer;
    homePos = position;
    fieldPos = position;
    isMy = isMy_;
    MakeBodyPictures();

    if (layer) BuildNodes(*layer);

    SetUnitState(UNIT_STATE_CHARGE);
    InitUnitStat();
    ResetBattleExtras();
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
    catalogEntry = UnitDef::getInstance().GetUnitIndex(unitKind);
    hp = catalogEntry ? catalogEntry->MaxHp : 0;
    uiUnitState = UIUNIT_STATE_IDLE;
    uiTimer = 0.0f;
    isDragged = false;
    ReSetUnitStat();
    InitUnitStat();
    ResetBattleExtras();
    MakeBodyPictures();

    BattlePassives::SetIngameFirstPassiveSkill(*this, passive1, passive1Level);
    BattlePassives::SetIngameFirstPassiveSkill(*this, passive2, passive2Level);
    battleMaxHp = hp;
    battleBaseAttack = attack;
    DeriveAutoDelay();

    ShowNewKind();

    const float half = eng::Director::getInstance()->getWinSize().width / 2.0f;
    fieldPos = {homePos.x > half ? homePos.x + kEnterOffset : homePos.x - kEnterOffset, homePos.y};
    motionFrom = fieldPos;
    motionTo = homePos;
    motion = Motion::Enter;
    motionPhase = 0;
    motionTime = 0.0f;
    SyncNodes();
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
    if (turnBarNode && turnTime > 0.0f) turnBarNode->setPercent(turnTimer / turnTime * 100.0f);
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
            if (isMy && SingletonClass::getInstance().nowStage == 0) FirstBattleLesson::OnPlayerReady(*this);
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
                waitingTarget = true;
                retryTimer = 0.0f;
                ShowEffect(EFFECT_MIGHTY, EF_DRAW_BACK);
            }
        }
        if (waitingTarget) {
            retryTimer += dt;
            if (retryTimer >= kRetryTime) {
                retryTimer = 0.0f;
                if (SetTouchAction()) {
                    if (!isMightyAttack) {
                        Play(sounds().mighty);
                        InGameEffectMgr::getInstance().UnEffect(EFFECT_MIGHTY, ingameUnitIndex);
                        if (isMy) {
                            const int mighty = AchivmentSingleton::getInstance().AddMightyAtkCount();
                            OpenFirstUseTip(mighty, GAMETUTORIAL_MIGHTY);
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

void BattleUnit::DebuffUpdate(float dt) {
    InGameEffectMgr& effects = InGameEffectMgr::getInstance();
    const int burnDamage_ = status.Amount(STATUS_BURN);
    const StatusEffects::Step burn = status.Advance(STATUS_BURN, dt);
    if (burn == StatusEffects::Step::Tick || burn == StatusEffects::Step::LastTick) {
        SetDamage(burnDamage_, nullptr, false, false);
        if (IsDead()) return;
        if (burn == StatusEffects::Step::LastTick) {
            effects.UnEffect(EFFECT_FIRED, ingameUnitIndex);
            ShowEffect(EFFECT_FIRED_RELEASE, EF_DRAW_FRONT);
        }
    }
    const int poisonDamage_ = status.Amount(STATUS_POISON);
    const StatusEffects::Step poison = status.Advance(STATUS_POISON, dt);
    if (poison == StatusEffects::Step::Tick || poison == StatusEffects::Step::LastTick) {
        SetDamage(poisonDamage_, nullptr, false, false);
        if (IsDead()) return;
        if (poison == StatusEffects::Step::LastTick) effects.UnEffect(EFFECT_POISONED, ingameUnitIndex);
    }
    if (status.Advance(STATUS_ICE, dt) == StatusEffects::Step::End) {
        effects.UnEffect(EFFECT_ICED, ingameUnitIndex);
        ShowEffect(EFFECT_ICED_RELEASE, EF_DRAW_FRONT);
    }
    if (status.Advance(STATUS_STUN, dt) == StatusEffects::Step::End) effects.UnEffect(EFFECT_STUNED, ingameUnitIndex);
    const int weakAmount_ = status.Amount(STATUS_WEAK);
    if (status.Advance(STATUS_WEAK, dt) == StatusEffects::Step::End) {
        attack = BattleRules::ToInt(static_cast<double>(attack) + weakAmount_);
        effects.UnEffect(EFFECT_BLIND, ingameUnitIndex);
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
            UnitMgr::getInstance().SetAllyAllHeal(this);
        }
    }
    passiveTimer += dt;
    if (passiveTimer >= kPassivePeriod) {
        passiveTimer = 0.0f;
        BattlePassives::SetMyTurnPassiveSkill(*this, passive1, passive1Level);
        BattlePassives::SetMyTurnPassiveSkill(*this, passive2, passive2Level);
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
                if (InGameEffect* effect = ShowEffect(EFFECT_READY, EF_DRAW_FRONT, false)) {
                    readyEffect = effect;
                    readyEffectSerial = effect->serial;
                } else {
                    readyEffect = nullptr;
                }
                ShowEffect(EFFECT_JUSTATK_READY, EF_DRAW_FRONT);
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
    const int type = AttackType();
    switch (state) {
        case UNIT_STATE_CHARGE:
        case UNIT_STATE_RETURN:
        case UNIT_STATE_CHANGE:
            ShowBody(bodyPictures[0]);
            break;
        case UNIT_STATE_READY:
            ShowBody(bodyPictures[1]);
            break;
        case UNIT_STATE_ATTACK:
            ShowBody(bodyPictures[2]);
            break;
        case UNIT_STATE_ATTACK_MOVE:
            ShowBody(bodyPictures[type == ATTACK_RANGE || type == ATTACK_MISSILE ? 2 : 1]);
            break;
        case UNIT_STATE_HIT:
            ShowBody(bodyPictures[3]);
            break;
        case UNIT_STATE_DEAD:
            break;
    }
    stateTimer = 0.0f;
}

void BattleUnit::HideReadyEffect() {
    // The effect may have been given to someone else since: only the one
    // this unit was given (same serial, still shown) is hidden.
    if (readyEffect && readyEffect->visible && readyEffect->serial == readyEffectSerial)
        InGameEffectMgr::getInstance().Unvisible(*readyEffect);
    readyEffect = nullptr;
}

void BattleUnit::OpenFirstUseTip(int count, GAMETUTORIAL_TYPE tip) const {
    if (count == 1) {
        if (const auto& hook = UnitMgr::getInstance().GetHooks().tutorial) hook(tip);
    }
}

bool BattleUnit::SetTouchAction() {
    SingletonClass& game = SingletonClass::getInstance();
    if (BattleRules::IsJustTouch(unitState, readyTime, incomingCount)) {
        Play(sounds().just);
        isJustAttack = true;
        ShowEffect(EFFECT_JUSTATK, EF_DRAW_FRONT);
        if (isMy) {
            const int just = AchivmentSingleton::getInstance().AddJustAtkCount();
            OpenFirstUseTip(just, GAMETUTORIAL_JUST_ATTACK);
        }
    }
    switch (BattleRules::ClassifyTouch(unitState, incomingCount)) {
        case BattleRules::Touch::Attack:
            UnitMgr::getInstance().SetTargeting(this);
            return AttackTarget();
        case BattleRules::Touch::Guard: {
            Play(sounds().guard);
            turnTimer *= BattleRules::kGuardKeep;
            readyShown = false;
            HideReadyEffect();
            if (InGameEffect* shield = ShowEffect(EFFECT_SHIELD, EF_DRAW_FRONT)) {
                readyEffect = shield;
                readyEffectSerial = shield->serial;
            }
            isGuarding = true;
            SetUnitState(UNIT_STATE_CHARGE);
            if (isMy) OpenFirstUseTip(AchivmentSingleton::getInstance().AddGuardCount(), GAMETUTORIAL_GUARD);
            if (isMy && game.nowStage == 0) FirstBattleLesson::OnPlayerGuarded(*this);
            return true;
        }
        case BattleRules::Touch::Ignore:
            return true;
        case BattleRules::Touch::Fumble:
            if (isMy) OpenFirstUseTip(AchivmentSingleton::getInstance().AddMissCount(), GAMETUTORIAL_MISS);
            Play(sounds().oops);
            turnTimer = std::max(0.0f, turnTimer - BattleRules::kFumbleCost);
            ShowEffect(eng::randomInt(0, 100) <= 49 ? EFFECT_OUCH : EFFECT_OOPS, EF_DRAW_FRONT);
            return true;
    }
    return true;
}

bool BattleUnit::AttackTarget() {
    if (!target) return false;
    Play(attackSound);
    readyShown = false;
    HideReadyEffect();
    turnTimer = 0.0f;
    SetUnitState(UNIT_STATE_ATTACK_MOVE);
    return true;
}

void BattleUnit::ButtonUnitTouch() {
    UnitMgr& units = UnitMgr::getInstance();
    // Before the fight (the curtain, ready-go) a touch is nothing: no fumble,
    // no sound, no tip, and nothing for the recorder.
    if (!units.GetTouchesOpen()) return;
    if (isMy) {
        if (const auto& hook = units.GetHooks().playerTouch) hook(ingameUnitIndex);
    }
    if (IsIced() || IsStunned() || !isMy || waitingTarget) return;
    if (!SetTouchAction()) {
        waitingTarget = true;
        retryTimer = 0.0f;
        ShowEffect(EFFECT_MIGHTY, EF_DRAW_BACK);
    }
    if (SingletonClass::getInstance().nowStage == 0) {
        if (const auto& hook = units.GetHooks().closeTutorial) hook();
    }
}

void BattleUnit::SetEnemy(BattleUnit* newTarget) {
    target = newTarget;
    splashLeft = splashRight = nullptr;
    const int type = AttackType();
    if (newTarget && (type == ATTACK_JUMP || type == ATTACK_MISSILE)) {
        UnitMgr& units = UnitMgr::getInstance();
        splashLeft = units.GetEnemyUnitFind(newTarget->GetIngameUnitIndex() - 1);
        splashRight = units.GetEnemyUnitFind(newTarget->GetIngameUnitIndex() + 1);
    }
}

void BattleUnit::SetAddTurnTime(float fraction) {
    turnTimer = std::min(turnTime, turnTimer + turnTime * fraction);
}

void BattleUnit::StartAttackMove() {
    auto* victim = static_cast<BattleUnit*>(target);
    if (!victim) {
        SetUnitState(UNIT_STATE_CHARGE);
        return;
    }
    for (UnitClass* committed : {target, splashLeft, splashRight}) {
        if (committed) committed->incomingCount += 1;
    }
    isEngaged = true;

    const int side = SingletonClass::getInstance().myUnitLocation;
    const eng::Vec2 front = {victim->homePos.x + BattleRules::FrontOffsetX(isMy, side), victim->homePos.y};
    const int type = AttackType();
    motionFrom = fieldPos;
    motionTime = 0.0f;
    motionPhase = 0;
    if (type == ATTACK_RANGE || type == ATTACK_MISSILE) {
        const float angle = BattleRules::FlightAngle(fieldPos, victim->homePos);
        const eng::Vec2 to = type == ATTACK_RANGE ? front : victim->homePos;
        const auto bulletType = static_cast<BULLET_TYPE>(catalogEntry ? catalogEntry->BulletType : 0);
        if (!BulletMgr::getInstance().SetBullet(bulletType, angle, fieldPos, to, type, BL_DRAW_BACK, this))
            strikePending = true;  // no free projectile: the shot lands at once, on the next frame
        return;
    }
    motionTo = front;
    motion = type == ATTACK_JUMP ? Motion::JumpToTarget : Motion::MoveToTarget;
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
    auto* main = static_cast<BattleUnit*>(target);
    auto* left = static_cast<BattleUnit*>(splashLeft);
    auto* right = static_cast<BattleUnit*>(splashRight);
    switch (AttackType()) {
        case ATTACK_RANGE:
            StrikeOne(main, true);
            break;
        case ATTACK_JUMP:
            ShowEffect(EFFECT_BOOM, EF_DRAW_BACK);
            StrikeOne(main, false);
            StrikeOne(left, false);
            StrikeOne(right, false);
            break;
        case ATTACK_MISSILE:
            StrikeOne(main, true);
            StrikeOne(left, true);
            StrikeOne(right, true);
            break;
        default:
            StrikeOne(main, false);
            break;
    }
}

void BattleUnit::StartReturn() {
    const int type = AttackType();
    if (type == ATTACK_RANGE || type == ATTACK_MISSILE) {
        AttackAfterMove();
        return;
    }
    motion = Motion::JumpHome;
    motionFrom = fieldPos;
    motionTo = homePos;
    motionTime = 0.0f;
    motionPhase = 0;
}

void BattleUnit::ReleaseTargets() {
    // Never below 0: a target that fell and came back as a reinforcement has
    // had its count reset, and must not start its new life owing an attacker.
    for (UnitClass* committed : {target, splashLeft, splashRight}) {
        if (!committed) continue;
        committed->incomingCount = std::max(0, committed->incomingCount - 1);
        committed->isGuarding = false;
    }
    isEngaged = false;
}

void BattleUnit::AttackAfterMove() {
    if (isEngaged) ReleaseTargets();
    SetUnitState(UNIT_STATE_CHARGE);
}

void BattleUnit::EnterHit() {
    const float loss = (lastAttacker ? lastAttacker->delTurn : 0.0f) + extraDelTurn;
    if (extraDelTurn != 0.0f) ShowEffect(EFFECT_TIME_SLOW, EF_DRAW_FRONT);
    turnTimer = std::max(0.0f, turnTimer - loss);
    motion = Motion::KnockBack;
    motionPhase = 0;
    motionTime = 0.0f;
    motionFrom = fieldPos;
    motionTo = {homePos.x + BattleRules::KnockBackX(isMy, SingletonClass::getInstance().myUnitLocation) * kKnockDistance,
                homePos.y};
    if (readyShown) {
        HideReadyEffect();
        readyShown = false;
    }
    ShowEffect(EFFECT_HIT, EF_DRAW_FRONT);
    if (const auto& hook = UnitMgr::getInstance().GetHooks().resetTopUI) hook();
}

void BattleUnit::EnterDead() {
    motion = Motion::None;
    motionPhase = 0;
    motionTime = 0.0f;
    strikePending = false;
    fieldPos = homePos;
    SyncNodes();
    BattlePassives::SetDeadRelease(*this, passive1, passive1Level);
    BattlePassives::SetDeadRelease(*this, passive2, passive2Level);
    HideReadyEffect();
    readyShown = false;
    if (touchButton) touchButton->setVisible(false);
    if (hpFrame) hpFrame->setVisible(false);
    InGameEffectMgr::getInstance().UnAllEffect(ingameUnitIndex);
    status.ClearAll();
    ShowEffect(EFFECT_DOWN, EF_DRAW_FRONT, false);
    if (isEngaged) {
        // An attacker that falls on its way: its targets are no longer
        // threatened, so they stop waiting and stop guarding.
        for (UnitClass* committed : {target, splashLeft, splashRight}) {
            if (!committed) continue;
            committed->incomingCount = std::max(0, committed->incomingCount - 1);
            if (committed->incomingCount == 0) committed->isGuarding = false;
        }
        isEngaged = false;
    }
    UnitMgr& units = UnitMgr::getInstance();
    units.SetUnitDead(this);
    if (const auto& hook = units.GetHooks().resetTopUI) hook();
}

// ---- damage and healing -------------------------------------------------------------

void BattleUnit::SetDamage(int amount, BattleUnit* attacker, bool isRealAttack, bool isRanged) {
    if (IsDead()) return;
    lastAttacker = attacker;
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
        BattlePassives::SetDamagePassiveSkill(*this, attacker->passive1, attacker->passive1Level, *attacker, r);
        BattlePassives::SetDamagePassiveSkill(*this, attacker->passive2, attacker->passive2Level, *attacker, r);
        BattlePassives::SetDamageUnitPassiveSkill(*this, attacker, passive1, passive1Level, isRanged, r);
        BattlePassives::SetDamageUnitPassiveSkill(*this, attacker, passive2, passive2Level, isRanged, r);
        if (isMy) OpenFirstUseTip(AchivmentSingleton::getInstance().AddDamageCount(), GAMETUTORIAL_DAMAGED);
    }

    damage = BattleRules::FinalDamage(damage, IsIced(), lowHpDamageAdd);
    hp = BattleRules::ToInt(static_cast<double>(hp) - damage);
    RefreshHpBar();
    InGameNumberMgr::getInstance().SetInGameNumber(damage, fieldPos, shownAsCritical ? NUMBER_CRITICAL : NUMBER_DAMAGE);
    Play(shownAsCritical ? sounds().cri : sounds().hit);

    if (hp <= 0) {
        hp = 0;
        RefreshHpBar();
        SetUnitState(UNIT_STATE_DEAD);
        Play(sounds().die);
        return;
    }
    if (isRealAttack) SetUnitState(UNIT_STATE_HIT);
    Play(hurtSound);
}

void BattleUnit::SetHeal(BattleUnit* healer, int passive, int level_) {
    if (IsDead() || !healer) return;
    int amount = 0;
    if (passive == -1) {
        const int first = BattlePassives::SetHealPassiveSkill(*healer, healer->passive1, healer->passive1Level);
        if (first >= 0) amount = first;
        passive = healer->passive2;
        level_ = healer->passive2Level;
    }
    const int second = BattlePassives::SetHealPassiveSkill(*healer, passive, level_);
    if (second >= 0) amount = second;

    Play(sounds().heal);
    hp = BattleRules::HealedHp(hp, amount, battleMaxHp);
    RefreshHpBar();
    InGameNumberMgr::getInstance().SetInGameNumber(amount, fieldPos, NUMBER_HEAL);
    ShowEffect(EFFECT_HEAL, EF_DRAW_FRONT);
}

// ---- conditions ---------------------------------------------------------------------

void BattleUnit::SetBurn(int tickDamage) {
    Play(sounds().fire);
    if (status.Apply(STATUS_BURN, tickDamage)) ShowEffect(EFFECT_FIRED, EF_DRAW_FRONT);
}

void BattleUnit::SetPoison(int tickDamage) {
    Play(sounds().debuff);
    if (status.Apply(STATUS_POISON, tickDamage)) ShowEffect(EFFECT_POISONED, EF_DRAW_FRONT);
}

void BattleUnit::SetIce() {
    Play(sounds().ice);
    if (status.Apply(STATUS_ICE, 0)) ShowEffect(EFFECT_ICED, EF_DRAW_FRONT);
}

void BattleUnit::SetStun() {
    Play(sounds().debuff);
    if (status.Apply(STATUS_STUN, 0)) ShowEffect(EFFECT_STUNED, EF_DRAW_FRONT);
}

void BattleUnit::SetWeaken(int amount) {
    if (status.Has(STATUS_WEAK)) {
        status.Apply(STATUS_WEAK, amount);  // restarts the clock, keeps the first amount
        return;
    }
    Play(sounds().debuff);
    status.Apply(STATUS_WEAK, amount);
    weakAmount = amount;
    attack = BattleRules::ToInt(static_cast<double>(attack) - amount);
    ShowEffect(EFFECT_BLIND, EF_DRAW_FRONT);
}
