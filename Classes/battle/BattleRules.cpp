// BattleRules: formation, touch timing, damage steps, attack geometry and
// bonus bookkeeping as pure functions. Depends on: nothing of the game.
#include "battle/BattleRules.h"

#include <cmath>

#include "battle/BattleTypes.h"

// Computes the battle's numbers from arguments alone, keeping no state between calls. The damage
// steps, GuardCut and the bonus bookkeeping all cut their results to whole numbers through ToInt,
// so its limits hold for them too. A hit passes through ApplyMultipliers, then GuardCut if
// guarded, then FinalDamage. Left and right come from one side setting, which SideBaseX turns into
// a place and KnockBackX compares for both sides.
int BattleRules::ToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

int BattleRules::ToInt(float value) {
    // Widened first because a float cannot hold 2147483647 exactly, while a double can, so the
    // limit comparisons stay exact.
    return ToInt(static_cast<double>(value));
}

float BattleRules::SideBaseX(bool isMy, int myUnitLocation) {
    // Setting 1 puts the player left. With setting 0 both comparisons are false for the enemy, so
    // they match and the enemy gets 100.
    const bool onLeft = (myUnitLocation == 1) == isMy;
    return onLeft ? 100.0f : 520.0f;
}

float BattleRules::FormationY(int position, int sideSize) {
    static constexpr float kRows[4][4] = {
        {375, 0, 0, 0},
        {450, 300, 0, 0},
        {525, 375, 225, 0},
        {600, 450, 300, 150},
    };
    // Position 3 in a side of two switches to the row of four and gets 150.
    if (sideSize < 1 || sideSize > 4 || position >= sideSize) sideSize = 4;
    if (position < 0 || position > 3) position = ((position % 4) + 4) % 4;
    return kRows[sideSize - 1][position];
}

float BattleRules::TotalWarY(bool isMy, int position) {
    static constexpr float kMy[4] = {450, 300, 600, 150};
    static constexpr float kEnemy[4] = {600, 450, 300, 150};
    // The remainder keeps the sign of a negative position, so 4 is added before the second one: -1
    // becomes 3.
    const int p = ((position % 4) + 4) % 4;
    return isMy ? kMy[p] : kEnemy[p];
}

BattleRules::Touch BattleRules::ClassifyTouch(int state, int incomingCount) {
    switch (state) {
        case UNIT_STATE_READY:
            return incomingCount <= 0 ? Touch::Attack : Touch::Guard;
        case UNIT_STATE_ATTACK:
        case UNIT_STATE_ATTACK_MOVE:
        case UNIT_STATE_RETURN:
        case UNIT_STATE_DEAD:
            return Touch::Ignore;
        default:
            return Touch::Fumble;  // charge, hit, change
    }
}

bool BattleRules::IsJustTouch(int state, float readyTime, int incomingCount) {
    return readyTime <= kJustWindow && state == UNIT_STATE_READY && incomingCount == 0;
}

BattleRules::Multiplied BattleRules::ApplyMultipliers(int damage, int r, int attackerCritical,
                                                      float critMultiplier, bool isJust, float justMultiplier,
                                                      bool isMighty, float mightyMultiplier) {
    Multiplied out{damage, false};
    if (attackerCritical >= r) {
        // Cutting after each product matters: 101 x 1.5 gives 151, and x 1.5 again gives 226,
        // where one combined product would give 227.
        out.damage = ToInt(static_cast<float>(out.damage) * critMultiplier);
        out.critical = true;
    }
    if (isJust) {
        out.damage = ToInt(static_cast<float>(out.damage) * justMultiplier);
        out.critical = true;
    }
    if (isMighty) {
        out.damage = ToInt(static_cast<float>(out.damage) * mightyMultiplier);
        out.critical = true;
    }
    return out;
}

int BattleRules::GuardCut(int damage) {
    // 45 becomes 4, while 7 becomes 0 and is raised to 1.
    const int cut = ToInt(static_cast<float>(damage) * 0.1f);
    return cut < 1 ? 1 : cut;
}

int BattleRules::FinalDamage(int damage, bool isIced, float lowHpDamageAdd) {
    float f = static_cast<float>(damage);
    if (isIced) f = f - f * 0.7f;
    // The low-HP addition comes after the ice cut and is not reduced by it: 100 iced with 5 added
    // gives 35.
    const int out = ToInt(lowHpDamageAdd + f);
    return out < 1 ? 1 : out;
}

int BattleRules::HealedHp(int hp, int amount, int battleMaxHp) {
    if (hp >= battleMaxHp) return hp;  // at or above the cap (a start passive): keep what it has
    // Added in a wider type, since two large ints could overflow before the cap is applied.
    const long long sum = static_cast<long long>(hp) + amount;
    return sum > battleMaxHp ? battleMaxHp : static_cast<int>(sum);
}

int BattleRules::ReplaceBonus(int attack, float& bonus, int& applied, float newBonus) {
    // From attack 100, a bonus of 12.5 gives 112 and applied 12. A later bonus of 20 first takes
    // off 12, back to 100, and gives 120.
    const int without = ToInt(static_cast<double>(attack) - applied);
    bonus = newBonus;
    const int withBonus = ToInt(static_cast<float>(without) + bonus);
    applied = ToInt(static_cast<double>(withBonus) - without);
    return withBonus;
}

float BattleRules::FrontOffsetX(bool attackerIsMy, int myUnitLocation) {
    const float sign = attackerIsMy ? -1.0f : 1.0f;
    return myUnitLocation == 1 ? 50.0f * sign : -50.0f * sign;
}

float BattleRules::KnockBackX(bool victimIsMy, int myUnitLocation) {
    return SideBaseX(victimIsMy, myUnitLocation) < SideBaseX(!victimIsMy, myUnitLocation) ? -1.0f : 1.0f;
}

float BattleRules::FlightAngle(eng::Vec2 from, eng::Vec2 to) {
    // A level shot to the right gives -90, then 270, and returns 90.
    float angle = std::atan2(from.x - to.x, from.y - to.y) * 180.0f / 3.14159265358979f;
    if (angle < 0.0f) angle += 360.0f;
    return angle - 180.0f;
}

eng::Vec2 BattleRules::BulletStart(eng::Vec2 from, eng::Vec2 to) {
    return {from.x + (to.x - from.x >= 0.0f ? 50.0f : -50.0f), from.y};
}

eng::Vec2 BattleRules::JumpPosition(eng::Vec2 from, eng::Vec2 to, float height, float t) {
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    // The lift is 0 at both ends and reaches the full height at t = 0.5, where 4 x 0.5 x 0.5 is 1.
    const float lift = height * 4.0f * t * (1.0f - t);
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + lift};
}
