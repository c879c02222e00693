// The audio holder and the recording backend used by headless runs and tests.
// RecordingAudio plays nothing; it keeps every call in order, the music that
// would be playing and both volumes, so tests can assert what the game asked for.
// The switches sit in front of the backend (see the header).
// Depends on: nothing outside the standard library.
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace eng {

float clampVolume(float volume) {
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

namespace {

// The switches in front of the backend. Volumes asked for are kept, so a
// switch coming back on restores what the game last set.
class SwitchedAudio final : public AudioEngine {
public:
    AudioEngine& backend() {
        if (!_backend) _backend = std::make_unique<RecordingAudio>();
        return *_backend;
    }
    void setBackend(std::unique_ptr<AudioEngine> backend) {
        if (!backend) {
            _musicOn = _effectsOn = true;
            _musicVolume = _effectsVolume = 1.0f;
            _backend = std::make_unique<RecordingAudio>();
            return;
        }
        _backend = std::move(backend);
        _backend->setBackgroundMusicVolume(effectiveMusicVolume());
        _backend->setEffectsVolume(effectiveEffectsVolume());
    }

    void playBackgroundMusic(const std::string& path, bool loop) override {
        backend().playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic(bool releaseData) override { backend().stopBackgroundMusic(releaseData); }
    void setBackgroundMusicVolume(float volume) override {
        _musicVolume = volume;
        backend().setBackgroundMusicVolume(effectiveMusicVolume());
    }
    float getBackgroundMusicVolume() const override {
        return _backend ? _backend->getBackgroundMusicVolume() : 1.0f;
    }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        if (!_effectsOn) return 0;
        return backend().playEffect(path, loop, pitch, pan, gain);
    }
    void setEffectsVolume(float volume) override {
        _effectsVolume = volume;
        backend().setEffectsVolume(effectiveEffectsVolume());
    }
    float getEffectsVolume() const override { return _backend ? _backend->getEffectsVolume() : 1.0f; }

    void setMusicOn(bool on) {
        if (on == _musicOn) return;
        _musicOn = on;
        backend().setBackgroundMusicVolume(effectiveMusicVolume());
    }
    void setEffectsOn(bool on) {
        if (on == _effectsOn) return;
        _effectsOn = on;
        backend().setEffectsVolume(effectiveEffectsVolume());
    }
    bool musicOn() const { return _musicOn; }
    bool effectsOn() const { return _effectsOn; }

private:
    float effectiveMusicVolume() const { return _musicOn ? _musicVolume : 0.0f; }
    float effectiveEffectsVolume() const { return _effectsOn ? _effectsVolume : 0.0f; }

    std::unique_ptr<AudioEngine> _backend;
    bool _musicOn = true;
    bool _effectsOn = true;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

// Never destroyed, so a sound played from a static destructor at exit is safe.
SwitchedAudio& switchedAudio() {
    static auto* engine = new SwitchedAudio();
    return *engine;
}

}  // namespace

AudioCall& RecordingAudio::record(const char* method) {
    AudioCall& call = _calls.emplace_back();
    call.method = method;
    return call;
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    AudioCall& call = record("playBackgroundMusic");
    call.path = path;
    call.loop = loop;
    _currentMusic = path;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic").value = releaseData ? 1.0f : 0.0f;
    _currentMusic.clear();
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    record("setBackgroundMusicVolume").value = volume;
    _musicVolume = clampVolume(volume);
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record("playEffect");
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    if (path.empty()) {
        return 0;
    }
    return _effectIds.next();
}

void RecordingAudio::setEffectsVolume(float volume) {
    record("setEffectsVolume").value = volume;
    _effectsVolume = clampVolume(volume);
}

AudioEngine& audio() {
    return switchedAudio();
}

void setAudio(std::unique_ptr<AudioEngine> backend) {
    switchedAudio().setBackend(std::move(backend));
}

RecordingAudio* recordingAudio() {
    return dynamic_cast<RecordingAudio*>(&switchedAudio().backend());
}

AudioEngine& audioBackend() {
    return switchedAudio().backend();
}

void setMusicSwitchedOn(bool on) {
    switchedAudio().setMusicOn(on);
}
bool isMusicSwitchedOn() {
    return switchedAudio().musicOn();
}
void setEffectsSwitchedOn(bool on) {
    switchedAudio().setEffectsOn(on);
}
bool isEffectsSwitchedOn() {
    return switchedAudio().effectsOn();
}

}  // namespace eng
