// SdlAudio: the engine's audio interface on SDL2_mixer. Background music
// streams and loops; sound effects are decoded once per path and mixed on
// 32 channels; the music and effect volumes are kept separately (an effect's
// gain multiplies the effect volume, pan places it left or right).
//
// open() gives null when there is no audio device (CI, Xvfb); the caller
// then keeps the recording backend, saying so in one log line. What the
// sound libraries print on their own while the device is tried (ALSA's
// lines about a missing card) is not shown: the one line says it all.
// Depends on: SDL2, SDL2_mixer, engine/services/AudioEngine, FileUtils.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/services/AudioEngine.h"

namespace qh {

class SdlAudio final : public eng::AudioEngine {
public:
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }
    // Music and every playing effect hold where they are while paused (the
    // window is in the background and no frame runs), and go on after.
    void setPaused(bool paused);
    bool isPaused() const { return _paused; }

private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& path);

    Mix_Music* _music = nullptr;
    std::string _musicPath;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: missing, reported once
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    eng::EffectIds _effectIds;
    bool _paused = false;
};

}  // namespace qh
