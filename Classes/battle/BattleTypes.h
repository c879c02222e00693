// BattleTypes: the enums the battle's managers, units and scene share: effect
// and number kinds with their draw depths, projectile kinds, the scene's
// states, the tips and the sounds a fighter makes. Plain values, no behaviour.
#pragma once

// Battle state of a fighter.
enum UNIT_STATE {
    UNIT_STATE_CHARGE = 0,       // gauge filling
    UNIT_STATE_READY = 1,        // gauge full, waiting for a touch
    UNIT_STATE_ATTACK = 2,       // the strike
    UNIT_STATE_ATTACK_MOVE = 3,  // moving to the target, or shooting
    UNIT_STATE_RETURN = 4,       // coming back home
    UNIT_STATE_HIT = 5,          // knocked back
    UNIT_STATE_DEAD = 6,
    UNIT_STATE_CHANGE = 7,  // a total-war reinforcement entering
};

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

// The tip shown; message line 16 + value.
enum GAMETUTORIAL_TYPE {
    GAMETUTORIAL_JUST_ATTACK = 0,
    GAMETUTORIAL_MIGHTY = 1,
    GAMETUTORIAL_GUARD = 2,
    GAMETUTORIAL_DAMAGED = 3,
    GAMETUTORIAL_MISS = 4,
};

// What a fighter sounds; the attack and hurt sounds are its family's.
enum BATTLE_SOUND {
    SOUND_JUST = 0,
    SOUND_GUARD,
    SOUND_OOPS,
    SOUND_MIGHTY,
    SOUND_HIT,
    SOUND_CRITICAL,
    SOUND_DIE,
    SOUND_HEAL,
    SOUND_DEBUFF,
    SOUND_FIRE,
    SOUND_ICE,
    SOUND_BUFF,
    SOUND_IMMUNE,
    SOUND_ATTACK,
    SOUND_HURT,
};
