// Audio: background music and one-shot sound effects behind one interface.
// The game reaches the current backend through audio(); headless runs use
// RecordingAudio, which plays nothing and records every call for tests.
//
// The player's two sound switches live here too, in front of whatever backend
// is installed, so no caller can get round them: while music is switched off
// the backend's music volume is held at 0 (the track keeps playing silently
// and is heard again when the switch comes back on); while effects are off
// no effect reaches the backend at all and playEffect returns 0. A volume
// asked for while a switch is off is remembered and applied when it is on.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
    virtual float getBackgroundMusicVolume() const = 0;
    // Returns an id for the effect (0 when nothing played, e.g. an empty path).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
    virtual float getEffectsVolume() const = 0;
};

// What every backend keeps the same way: a volume or gain as it is applied
// (clamped to 0..1, NaN as 0), and the ids playEffect hands out (from 1 up,
// and never 0, which means "nothing played", also once the counter wraps).
float clampVolume(float volume);

class EffectIds {
public:
    explicit EffectIds(unsigned first = 1) : _next(first == 0 ? 1 : first) {}
    unsigned next() {
        const unsigned id = _next++;
        if (_next == 0) _next = 1;
        return id;
    }

private:
    unsigned _next;
};

// One recorded call: "playBackgroundMusic", "stopBackgroundMusic", "playEffect",
// "setBackgroundMusicVolume", "setEffectsVolume". `value` is the volume as passed
// to a setter, or 1 for stopBackgroundMusic(releaseData = true).
struct AudioCall {
    std::string method;
    std::string path;
    bool loop = false;
    float value = 0.0f;  // volume for the volume setters
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class RecordingAudio final : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }

    const std::vector<AudioCall>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    const std::string& currentMusic() const { return _currentMusic; }  // "" when stopped
    // Volumes read back clamped to 0..1 (NaN counts as 0); calls() keeps the value as passed.

private:
    AudioCall& record(const char* method);  // appends a call of that name

    std::vector<AudioCall> _calls;
    std::string _currentMusic;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    EffectIds _effectIds;
};

// The audio engine: the switches in front of the current backend, a
// RecordingAudio until setAudio() installs another. The reference stays valid
// for the whole process. setAudio() destroys the previous backend and gives
// the new one the volumes in force; setAudio(nullptr) goes back to a fresh
// RecordingAudio with both switches on and both volumes 1 (tests).
AudioEngine& audio();
void setAudio(std::unique_ptr<AudioEngine> backend);
// The current backend when it is a RecordingAudio (tests), else null.
RecordingAudio* recordingAudio();
// The current backend itself, behind the switches: for the platform's own
// calls on the device it installed (pausing it in the background).
AudioEngine& audioBackend();

// The player's switches (on by default).
void setMusicSwitchedOn(bool on);
bool isMusicSwitchedOn();
void setEffectsSwitchedOn(bool on);
bool isEffectsSwitchedOn();

}  // namespace eng
