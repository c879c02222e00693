// SoundSwitches: options -> audio engine switches.
// Depends on: SingletonClass, engine/services/AudioEngine.
#include "screenkit/SoundSwitches.h"

#include "engine/services/AudioEngine.h"
#include "progress/SingletonClass.h"

void SoundSwitches::Apply() {
    const SingletonClass& game = SingletonClass::getInstance();
    eng::setMusicSwitchedOn(game.isBgm == 0);
    eng::setEffectsSwitchedOn(game.isSoundFx == 0);
}
