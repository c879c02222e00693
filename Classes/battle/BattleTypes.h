// BattleTypes: the enums the battle's managers, units and scene share: effect
// and number kinds with their draw depths, projectile kinds, the scene's
// states. Plain values, no behaviour. (The tip kinds, GAMETUTORIAL_TYPE,
// live with the tip dialog.)
#pragma once

// Effects of the in-game effect pool; each selects a skin and an animation of
// the one effect skeleton.
enum EFFECT_TYPE {
    EFFECT_BOOM = 0,
    EFFECT_DUST,
    EFFECT_HIT,
    EFFECT_DOWN,
    EFFECT_READY,
    EFFECT_SHIELD,
    EFFECT_OUCH,
    EFFECT_OOPS,
    EFFECT_MIGHTY,
    EFFECT_JUSTATK_READY,
    EFFECT_JUSTATK,
    EFFECT_FIRED,
    EFFECT_ICED,
    EFFECT_POISONED,
    EFFECT_STUNED,
    EFFECT_BLIND,
    EFFECT_INJURED,
    EFFECT_HEAL,
    EFFECT_FIRED_RELEASE,
    EFFECT_ICED_RELEASE,
    EFFECT_UPATK,
    EFFECT_UPDEF,
    EFFECT_UPDEF_RANGE,
    EFFECT_COUNTER,
    EFFECT_UPSPD,
    EFFECT_TIME_FAST,
    EFFECT_TIME_SLOW,
    EFFECT_TYPE_COUNT
};

enum EF_DRAW_TYPE {
    EF_DRAW_BACK = 0,   // above the map, below the units
    EF_DRAW_FRONT = 1,  // above the units and their bars
};

enum NUMBER_TYPE {
    NUMBER_DAMAGE = 0,
    NUMBER_CRITICAL = 1,
    NUMBER_HEAL = 2,
};

// The catalog's BulletType of the firing unit.
enum BULLET_TYPE {
    BULLET_FIRE = 0,
    BULLET_ICE,
    BULLET_STONE,
    BULLET_WIND,
    BULLET_MISSILE,
    BULLET_ROCK,
    BULLET_TYPE_COUNT
};

enum BL_DRAW_TYPE {
    BL_DRAW_BACK = 0,
    BL_DRAW_FRONT = 1,
    BL_DRAW_DEPTH = 2,  // z from the launch height
};

enum GAME_STATE {
    GAME_STATE_PLAY = 0,
    GAME_STATE_RESULT = 1,
    GAME_STATE_INIT = 2,
    GAME_STATE_ENTER = 3,
    GAME_STATE_CURTAIN = 4,
    GAME_STATE_READYGO = 5,
    GAME_STATE_PAUSE = 6,
};
