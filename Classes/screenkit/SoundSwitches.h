// SoundSwitches: applies the player's two sound options (SingletonClass's
// isBgm and isSoundFx, non-zero = off) to the audio engine's switches, which
// hold the music at volume 0 and drop every sound effect while off, whoever
// plays it. Called after the save is loaded and whenever an option changes.
// Depends on: SingletonClass, engine/services/AudioEngine.
#pragma once

class SoundSwitches {
public:
    static void Apply();
};
