// The audio holder and the recording backend used by headless runs and tests.
// RecordingAudio plays nothing; it keeps every call in order, the music that
// would be playing and both volumes, so tests can assert what the game asked for.
// Depends on: nothing outside the standard library.
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float clampVolume(float volume) {
    if (std::isnan(volume)) {
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

// Never destroyed, so a sound played from a static destructor at exit is safe.
std::unique_ptr<AudioEngine>& backendSlot() {
    static auto* backend = new std::unique_ptr<AudioEngine>();
    return *backend;
}

}  // namespace

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
    AudioCall call;
    call.method = "playBackgroundMusic";
    call.path = path;
    call.loop = loop;
    _calls.push_back(call);
    _currentMusic = path;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    AudioCall call;
    call.method = "stopBackgroundMusic";
    call.value = releaseData ? 1.0f : 0.0f;
    _calls.push_back(call);
    _currentMusic.clear();
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    AudioCall call;
    call.method = "setBackgroundMusicVolume";
    call.value = volume;
    _calls.push_back(call);
    _musicVolume = clampVolume(volume);
}

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    AudioCall call;
    call.method = "playEffect";
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    _calls.push_back(call);
    if (path.empty()) {
        return 0;
    }
    const unsigned id = _nextId++;
    if (_nextId == 0) {
        _nextId = 1;  // 0 means "nothing played"; never hand it out after wrapping
    }
    return id;
}

void RecordingAudio::setEffectsVolume(float volume) {
    AudioCall call;
    call.method = "setEffectsVolume";
    call.value = volume;
    _calls.push_back(call);
    _effectsVolume = clampVolume(volume);
}

AudioEngine& audio() {
    std::unique_ptr<AudioEngine>& backend = backendSlot();
    if (!backend) {
        backend = std::make_unique<RecordingAudio>();
    }
    return *backend;
}

void setAudio(std::unique_ptr<AudioEngine> backend) { backendSlot() = std::move(backend); }

RecordingAudio* recordingAudio() { return dynamic_cast<RecordingAudio*>(&audio()); }

}  // namespace eng
