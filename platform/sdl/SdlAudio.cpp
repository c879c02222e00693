// SdlAudio: music and effects through SDL2_mixer.
// Depends on: SDL2, SDL2_mixer, engine/services/FileUtils, engine/core/Log.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"

namespace qh {

namespace {

// Converts a 0 to 1 volume to the mixer's whole-number scale: 0.5 gives half of MIX_MAX_VOLUME,
// and values outside the range are clamped. NaN is caught first because clamp would pass it on and
// it has no meaningful integer value.
int mixVolume(float volume) {
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Standard error goes to /dev/null for the life of this object. The sound
// libraries SDL loads print their own complaints there while a device is
// tried; the game reports the outcome itself, in one line, afterwards.
class SilencedStderr {
public:
    SilencedStderr() {
        // Text still buffered belongs to the real standard error, so it is written before the
        // descriptor changes. Restore() flushes again so that text buffered meanwhile ends in
        // /dev/null.
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If a step failed, the saved descriptor is put back, or nothing happens when there is
        // none, so output stays visible.
        if (_saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) ::close(null);
    }
    ~SilencedStderr() { Restore(); }
    SilencedStderr(const SilencedStderr&) = delete;
    SilencedStderr& operator=(const SilencedStderr&) = delete;

private:
    void Restore() {
        if (_saved < 0) return;
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
        // Marks the descriptor as given back, so the destructor does nothing after the constructor
        // has already restored it.
        _saved = -1;
    }
    int _saved = -1;
};

std::string Reason(const char* error) {
    return error != nullptr && error[0] != '\0' ? error : "unknown reason";
}

// "" once the device is open, else the reason there is none.
std::string OpenDevice() {
    // Lives until the function returns, so a line the caller logs afterwards is not swallowed.
    const SilencedStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Reason(SDL_GetError());
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 44.1 kHz stereo in buffers of 1024 sample frames, about 23 ms each.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the shutdown calls below, which may replace the library's error text.
        std::string reason = Reason(Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    return "";
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    const std::string failure = OpenDevice();
    if (!failure.empty()) {
        eng::logMessage("audio: no audio device (" + failure + "); sounds are recorded, not played");
        return nullptr;
    }
    // Limits how many effects can sound at once; playEffect() drops one that finds no free
    // channel.
    Mix_AllocateChannels(32);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

void SdlAudio::setPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
}

// Playback stops before the music and chunks are freed, because the mixer reads their data while
// playing. The device and the subsystem close last, undoing OpenDevice().
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music != nullptr) Mix_FreeMusic(_music);
    for (auto& [path, chunk] : _chunks) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The path is remembered even when loading fails, but a null _music keeps the early return from
// matching, so the next request tries again. A repeated request for the playing tune ignores its
// loop flag.
void SdlAudio::playBackgroundMusic(const std::string& path, bool loop) {
    // The same tune asked for again (town -> world map) keeps playing instead of restarting.
    if (path == _musicPath && _music != nullptr && Mix_PlayingMusic() != 0) return;
    Mix_HaltMusic();
    if (_music != nullptr) Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath = path;
    const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        eng::logMessage("audio: music " + path + " not found");
        return;
    }
    _music = Mix_LoadMUS(full.c_str());
    if (_music == nullptr) {
        eng::logMessage("audio: cannot play " + path + ": " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixVolume(_musicVolume));
    // For music, 1 means play once and -1 repeat forever; for a channel in playEffect(), 0 is what
    // plays once.
    Mix_PlayMusic(_music, loop ? -1 : 1);
}

// Without releaseData the loaded music stays in _music until the next tune or the destructor frees
// it. Clearing the path makes a later request for the same tune start it afresh.
void SdlAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && _music != nullptr) {
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    _musicPath.clear();
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    _musicVolume = eng::clampVolume(volume);
    Mix_VolumeMusic(mixVolume(_musicVolume));
}

// A failed load is stored as null too, so a missing file is searched for and logged once per path.
// The map owns the chunks and the destructor frees them.
Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (const auto found = _chunks.find(path); found != _chunks.end()) return found->second;
    Mix_Chunk* loaded = nullptr;
    const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        eng::logMessage("audio: sound " + path + " not found");
    } else if ((loaded = Mix_LoadWAV(full.c_str())) == nullptr) {
        eng::logMessage("audio: cannot play " + path + ": " + Mix_GetError());
    }
    _chunks.emplace(path, loaded);
    return loaded;
}

// Returns 0 when nothing plays, otherwise a fresh id that is not the channel number. The pitch is
// ignored.
unsigned SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (path.empty()) return 0;
    Mix_Chunk* sound = chunk(path);
    if (sound == nullptr) return 0;
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: this one is dropped
    Mix_Volume(channel, mixVolume(_effectsVolume * eng::clampVolume(gain)));
    const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // Left and right share a fixed total: pan 0 gives 127 and 127, pan -1 gives 254 and 0, pan 0.5
    // gives 64 and 191.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(127.0f * (1.0f - p))),
                   static_cast<Uint8>(std::lround(127.0f * (1.0f + p))));
    return _effectIds.next();
}

void SdlAudio::setEffectsVolume(float volume) {
    _effectsVolume = eng::clampVolume(volume);
    // Channel -1 stands for all channels, so effects already playing follow at once.
    Mix_Volume(-1, mixVolume(_effectsVolume));
}

}  // namespace qh
