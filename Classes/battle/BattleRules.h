// BattleRules: the battle's arithmetic as pure functions, so each rule is
// tested as a table without units, nodes or a scene: the formation, touch
// timing, the damage steps, the attack geometry and the bonus bookkeeping of
// the passives. The units and managers call these and only these.
// Depends on: eng::Vec2.
#pragma once

#include "engine/core/Types.h"

class BattleRules {
public:
    // Truncation toward zero that sticks at the ends of int range (and gives
    // 0 for NaN) instead of being undefined: stats from a damaged save can be
    // near INT_MAX, and every battle product is truncated through this.
    static int ToInt(float value);
    static int ToInt(double value);

    // ---- line-up ---------------------------------------------------------
    // Base x of a side: the player stands left (100) when the side setting is
    // 1, right (520) when it is 0; the enemy opposite.
    static float SideBaseX(bool isMy, int myUnitLocation);
    // y of a position in a side of `sideSize` units (1..4 rows: 375; 450 300;
    // 525 375 225; 600 450 300 150). A position outside the row of its side
    // size (slot 3 of a side of two) takes the row of a full side of four, so
    // two units never share a place; sizes outside 1..4 use the row of four.
    static float FormationY(int position, int sideSize);
    // Total war: fixed rows by position, 450 300 600 150 for the player and
    // 600 450 300 150 for the enemy; positions outside 0..3 wrap.
    static float TotalWarY(bool isMy, int position);

    // ---- touch -----------------------------------------------------------
    enum class Touch {
        Attack,  // ready, nobody coming: pick a target and strike
        Guard,   // ready, an attacker is coming
        Ignore,  // already attacking, returning or dead
        Fumble,  // charging, knocked back or entering: costs gauge
    };
    static constexpr float kJustWindow = 0.4f;  // seconds after the gauge filled
    static constexpr float kFumbleCost = 0.5f;  // gauge seconds
    static constexpr float kGuardKeep = 0.7f;   // gauge kept by a guard
    // What a touch in `state` (a UNIT_STATE value) does.
    static Touch ClassifyTouch(int state, int incomingCount);
    // A just attack: ready for at most 0.4 s and nobody coming.
    static bool IsJustTouch(int state, float readyTime, int incomingCount);

    // ---- damage ----------------------------------------------------------
    // The multipliers of a real attack, each product truncated in turn:
    // critical (when the attacker's critical >= r), just, mighty.
    struct Multiplied {
        int damage = 0;
        bool critical = false;  // any of the three applied (the number shows as critical)
    };
    static Multiplied ApplyMultipliers(int damage, int r, int attackerCritical, float critMultiplier,
                                       bool isJust, float justMultiplier, bool isMighty,
                                       float mightyMultiplier);
    // A guarded hit: a tenth, at least 1.
    static int GuardCut(int damage);
    // The last step of every damage: the ice cut (x 0.3), then the low-HP
    // addition, truncated, at least 1.
    static int FinalDamage(int damage, bool isIced, float lowHpDamageAdd);
    // A heal: hit points after adding `amount`, capped at battleMaxHp, but a
    // heal never takes hit points away from a unit already above the cap.
    static int HealedHp(int hp, int amount, int battleMaxHp);

    // ---- passives --------------------------------------------------------
    // A chance passive of value v (percent) succeeds against r in 0..100 when v > r.
    static bool ChanceHits(float v, int r) { return v > static_cast<float>(r); }
    // Replaces an attack bonus: takes the previous bonus off and puts the new
    // one on. `applied` is the whole number the previous call added, so what
    // is taken off is exactly what was put on and attack does not drift
    // while the bonus stays the same. Returns the new attack.
    static int ReplaceBonus(int attack, float& bonus, int& applied, float newBonus);

    // ---- geometry --------------------------------------------------------
    // x offset of an attacker's striking place from its target's home place:
    // 50 points toward the attacker's own side.
    static float FrontOffsetX(bool attackerIsMy, int myUnitLocation);
    // Direction (+1 right, -1 left) a hit unit is knocked: away from the
    // other side, where every attacker comes from.
    static float KnockBackX(bool victimIsMy, int myUnitLocation);
    // Flight angle of a projectile, taken before the front offset:
    // atan2(dx, dy) in degrees, +360 when negative, then -180.
    static float FlightAngle(eng::Vec2 from, eng::Vec2 to);
    // A projectile starts 50 points from its shooter toward the destination.
    static eng::Vec2 BulletStart(eng::Vec2 from, eng::Vec2 to);
    // Position on a jump of `height` (one hop) at progress t in 0..1.
    static eng::Vec2 JumpPosition(eng::Vec2 from, eng::Vec2 to, float height, float t);
};
