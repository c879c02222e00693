// UiSound: the two interface sounds every screen plays: the button click and
// the warning alert. Effects play once at pitch 1, pan 0, gain 1 (the audio
// engine's defaults); the sound-effects option silences them in the engine.
// Depends on: engine/services/AudioEngine.
#pragma once

class UiSound {
public:
    static constexpr const char* kClick = "res/GameRes/sound/button1.wav";
    static constexpr const char* kAlert = "res/GameRes/sound/button2.wav";

    static void PlayClick();
    static void PlayAlert();
};
