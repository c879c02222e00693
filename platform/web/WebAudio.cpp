// Sound in the browser, through Web Audio (the page's half is in
// quill_web_lib.js): music is one looping source behind its own gain, effects
// are one-shot sources with pitch, pan and gain behind another. Browsers
// start an audio context only after a user gesture, so the context is resumed
// on the first touch or key; what plays before then is silent, and music
// asked for before then starts with the unlock. Sound files are read from the
// packed content and decoded once. The player's two switches sit in front of
// this backend, as in front of every backend (eng::audio()).
// Depends on: engine/services/AudioEngine, quill_web_lib.js.
#include <memory>
#include <string>

#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "platform/web/WebGame.h"

extern "C" {
void qh_audio_music(const char* path, int loop);
void qh_audio_stop_music();
void qh_audio_music_volume(float volume);
void qh_audio_effect(const char* path, int id, int loop, float pitch, float pan, float gain);
void qh_audio_effects_volume(float volume);
}

namespace qh::web {
namespace {

class WebAudio final : public eng::AudioEngine {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override {
        const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
        if (full.empty()) return;
        qh_audio_music(full.c_str(), loop ? 1 : 0);
    }
    void stopBackgroundMusic(bool) override { qh_audio_stop_music(); }
    void setBackgroundMusicVolume(float volume) override {
        _music = eng::clampVolume(volume);
        qh_audio_music_volume(_music);
    }
    float getBackgroundMusicVolume() const override { return _music; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        if (path.empty()) return 0;
        const unsigned id = _effectIds.next();
        const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
        if (!full.empty())
            qh_audio_effect(full.c_str(), static_cast<int>(id), loop ? 1 : 0, pitch, pan, gain);
        return id;
    }
    void setEffectsVolume(float volume) override {
        _effects = eng::clampVolume(volume);
        qh_audio_effects_volume(_effects);
    }
    float getEffectsVolume() const override { return _effects; }

private:
    float _music = 1.0f;
    float _effects = 1.0f;
    eng::EffectIds _effectIds;
};

}  // namespace

void installWebAudio() {
    eng::setAudio(std::make_unique<WebAudio>());
}

}  // namespace qh::web
