// The SDL2_mixer backend on SDL's dummy audio device (no sound card is
// needed): music loops and stops, effects get ids, missing files are reported
// and play nothing, volumes are clamped; and with no usable device the caller
// is told so it can keep the recording backend.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace qh {
namespace {

// 0.2 s of 16-bit mono silence at 22050 Hz.
void writeWav(const std::string& path) {
    // At two bytes a sample this gives 8820 data bytes. The data chunk carries that number as it
    // is, and the RIFF header carries it plus 36: 4 bytes for WAVE, 24 for the whole fmt chunk and
    // 8 for the data chunk's own header.
    const std::uint32_t samples = 4410, rate = 22050, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Both writers copy the value's bytes as they lie in memory, so the header is right only on a
    // little-endian machine, the order WAV uses.
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
    // After the chunk size come PCM, one channel, the sample rate, 44100 bytes a second, 2 bytes a
    // frame and 16 bits a sample.
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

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
    // SDL reads the variable when audio starts, so it has to be set before open(). Each test sets
    // its own driver, which keeps them independent of their order.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr) << "SDL's dummy audio driver is always there";
    const std::string sound = (folder / "hit.wav").string();
    writeWav(sound);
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
    // The same missing file is asked for twice: both calls must return 0, yet the log may name it
    // only once.
    EXPECT_EQ(audio->playEffect((folder / "none.wav").string(), false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("none.wav") != std::string::npos; }), 1)
        << "a missing sound is reported once";

    audio->setBackgroundMusicVolume(2.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    // Passing -1 asks the mixer for its volume without changing it, which shows that the clamped
    // value reached the mixer as well as the getter.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, NoDeviceIsReportedInOneLineAndGivesNoBackend) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlAudio::open(), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no audio device"), std::string::npos);
}

}  // namespace
}  // namespace qh
