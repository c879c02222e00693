// The SDL2_mixer backend on SDL's dummy audio device (no sound card is
// needed): music loops and stops, effects get ids, missing files are reported
// and play nothing, volumes are clamped; and with no usable device the caller
// is told so it can keep the recording backend.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "tests/platform/SilentWav.h"

namespace qh {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("qh_audio_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        eng::setLogSink([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is replaced before the fixture and its log go
        // away.
        eng::setLogSink({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::vector<std::string> log;
};

TEST_F(SdlAudioTest, PlaysMusicAndEffectsWithTwoVolumes) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr) << "SDL's dummy audio driver is always there";
    const std::string sound = (folder / "hit.wav").string();
    test::writeSilentWav(sound);
    audio->playBackgroundMusic(sound, true);
    EXPECT_NE(Mix_PlayingMusic(), 0);
    audio->stopBackgroundMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    const unsigned first = audio->playEffect(sound, false, 1.0f, 0.0f, 1.0f);
    const unsigned second = audio->playEffect(sound, false, 1.0f, -1.0f, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(audio->playEffect("", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect((folder / "none.wav").string(), false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio->playEffect((folder / "none.wav").string(), false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("none.wav") != std::string::npos; }),
              1)
        << "a missing sound is reported once";

    audio->setBackgroundMusicVolume(2.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, PausedMusicAndEffectsHoldAndGoOn) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    const std::string sound = (folder / "tune.wav").string();
    test::writeSilentWav(sound);
    audio->playBackgroundMusic(sound, true);
    const unsigned effect = audio->playEffect(sound, true, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(effect, 0u);
    ASSERT_GT(Mix_Playing(-1), 0);
    // The mixer marks a paused channel with the tick count, which is still 0
    // right after the audio subsystem started (0 reads as not paused).
    SDL_Delay(20);
    audio->setPaused(true);
    audio->setPaused(true);  // told twice: still one pause
    EXPECT_TRUE(audio->isPaused());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_GT(Mix_Paused(-1), 0);
    audio->setPaused(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the tune goes on";
}

// What the sound libraries print while a device is tried (ALSA's ten lines
// about a missing card) stays off standard error: the game's one line is
// the whole story. Whether or not this machine has a card.
TEST_F(SdlAudioTest, TryingADeviceLeavesStandardErrorQuiet) {
    const std::string captured = (folder / "stderr.txt").string();
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    for (const char* driver : {"alsa", "pulseaudio", "no-such-driver"}) {
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
        SdlAudio::open().reset();
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::ifstream in(captured);
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "");
    for (const std::string& line : log) EXPECT_EQ(line.rfind("audio: ", 0), 0u) << line;
}

TEST_F(SdlAudioTest, NoDeviceIsReportedInOneLineAndGivesNoBackend) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlAudio::open(), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no audio device"), std::string::npos);
}

}  // namespace
}  // namespace qh
