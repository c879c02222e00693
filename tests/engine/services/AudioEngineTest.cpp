// Tests of the recording audio backend and the process-wide holder.
#include "engine/services/AudioEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Drives audio calls through the process-wide holder and checks what reaches the installed
// backend, mostly by reading the log of a RecordingAudio. The installed backend and the music and
// effects switches are shared by the whole process, so tests that depend on them install their own
// state first. TearDown calls setAudio(nullptr), which brings back a fresh recorder and turns both
// switches on, so a test that stops halfway cannot leave the next one muted.
class AudioTest : public ::testing::Test {
protected:
    void TearDown() override { eng::setAudio(nullptr); }
};

TEST_F(AudioTest, RecordsEveryCallInOrderAndTracksState) {
    // Starts from an empty log; the count of 8 and the fixed indices below depend on it.
    eng::setAudio(nullptr);
    eng::AudioEngine& audio = eng::audio();
    eng::RecordingAudio* recorder = eng::recordingAudio();
    ASSERT_NE(recorder, nullptr);

    audio.playBackgroundMusic("res/GameRes/sound/bgm1.mp3", true);
    const unsigned first = audio.playEffect("res/GameRes/sound/button1.wav");
    const unsigned second = audio.playEffect("res/GameRes/sound/hit.wav", false, 1.5f, -0.5f, 0.25f);
    audio.setBackgroundMusicVolume(0.0f);
    audio.setEffectsVolume(1.0f);
    EXPECT_EQ(recorder->currentMusic(), "res/GameRes/sound/bgm1.mp3");
    audio.playBackgroundMusic("res/GameRes/sound/bgm2.mp3", true);
    EXPECT_EQ(recorder->currentMusic(), "res/GameRes/sound/bgm2.mp3");
    audio.stopBackgroundMusic(true);
    EXPECT_EQ(recorder->currentMusic(), "");

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.playEffect(""), 0u);  // nothing to play

    const std::vector<eng::AudioCall>& calls = recorder->calls();
    // The empty effect name returned 0 but is still logged, as the eighth call. This check is
    // fatal because the lines below index into the log.
    ASSERT_EQ(calls.size(), 8u);
    const char* methods[] = {"playBackgroundMusic",      "playEffect",       "playEffect",
                             "setBackgroundMusicVolume", "setEffectsVolume", "playBackgroundMusic",
                             "stopBackgroundMusic",      "playEffect"};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, methods[i]) << "call " << i;
    }
    EXPECT_TRUE(calls[0].loop);
    // The defaults a game sound effect plays with: once, pitch 1, pan 0, gain 1.
    EXPECT_EQ(calls[1].path, "res/GameRes/sound/button1.wav");
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.0f);
    EXPECT_EQ(calls[1].pan, 0.0f);
    EXPECT_EQ(calls[1].gain, 1.0f);
    EXPECT_EQ(calls[2].pitch, 1.5f);
    EXPECT_EQ(calls[2].pan, -0.5f);
    EXPECT_EQ(calls[2].gain, 0.25f);
    EXPECT_EQ(calls[3].value, 0.0f);
    // The flag given to stopBackgroundMusic is kept in value as a number, true as 1.
    EXPECT_EQ(calls[6].value, 1.0f);  // released

    recorder->clear();
    EXPECT_TRUE(recorder->calls().empty());
}

TEST_F(AudioTest, VolumesReadBackClamped) {
    // A recorder used directly, not through the holder, so the clamping seen here is the backend's
    // own.
    eng::RecordingAudio recorder;
    struct Case {
        float set;
        float read;
    };
    // NaN needs its own row: it compares false with every number, so a clamp built on comparisons
    // can let it through. It has to read back as 0.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        recorder.setBackgroundMusicVolume(c.set);
        recorder.setEffectsVolume(c.set);
        EXPECT_EQ(recorder.getBackgroundMusicVolume(), c.read) << c.set;
        EXPECT_EQ(recorder.getEffectsVolume(), c.read) << c.set;
    }
    // Each case logs two calls, music then effects, and the getters log none, so index 2 is the
    // music call of the second case.
    EXPECT_EQ(recorder.calls()[2].value, -1.0f);  // the call keeps what was asked
}

// An effect id is never 0 ("nothing played"), also where the counter wraps.
TEST_F(AudioTest, EffectIdsSkipZeroWhenTheyWrap) {
    // Starts two ids before the wrap: after UINT_MAX the counter would reach 0, and 1 is handed
    // out instead.
    eng::EffectIds ids(UINT_MAX - 1);
    EXPECT_EQ(ids.next(), UINT_MAX - 1);
    EXPECT_EQ(ids.next(), UINT_MAX);
    EXPECT_EQ(ids.next(), 1u);
    EXPECT_EQ(ids.next(), 2u);
    EXPECT_EQ(eng::EffectIds(0).next(), 1u);
}

// A backend that is not a RecordingAudio, so recordingAudio() has to return null while it is
// installed. Its fixed effect id 7 shows that a result really came back from this object.
class CountingAudio final : public eng::AudioEngine {
public:
    void playBackgroundMusic(const std::string&, bool) override { ++musicCalls; }
    void stopBackgroundMusic(bool) override {}
    void setBackgroundMusicVolume(float) override {}
    float getBackgroundMusicVolume() const override { return 0.0f; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 7; }
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 0.0f; }
    int musicCalls = 0;
};

TEST_F(AudioTest, HolderSwapsBackendsAndFallsBackToARecorder) {
    auto counting = std::make_unique<CountingAudio>();
    // Taken before the move, since the holder then owns the object; it is not read after the
    // backend is replaced below.
    CountingAudio* raw = counting.get();
    eng::setAudio(std::move(counting));
    eng::audio().playBackgroundMusic("x.mp3", true);
    EXPECT_EQ(raw->musicCalls, 1);
    EXPECT_EQ(eng::audio().playEffect("y.wav"), 7u);
    EXPECT_EQ(eng::recordingAudio(), nullptr);

    eng::setAudio(nullptr);
    ASSERT_NE(eng::recordingAudio(), nullptr);
    EXPECT_TRUE(eng::recordingAudio()->calls().empty());
}

// The player's switches hold whatever backend is installed: no effect reaches
// it while effects are off, music is held at volume 0 while music is off, and
// the volumes the game asked for meanwhile come back with the switch.
TEST_F(AudioTest, SwitchesSilenceEveryCallerAndRestoreTheLastVolume) {
    eng::setAudio(nullptr);
    eng::RecordingAudio* recorder = eng::recordingAudio();
    ASSERT_NE(recorder, nullptr);
    // This reference is used again after another backend goes in, so audio() has to return an
    // object that outlives the swap.
    eng::AudioEngine& audio = eng::audio();

    eng::setEffectsSwitchedOn(false);
    eng::setMusicSwitchedOn(false);
    EXPECT_EQ(recorder->getEffectsVolume(), 0.0f);
    EXPECT_EQ(recorder->getBackgroundMusicVolume(), 0.0f);
    // Drops the volume calls made by the switches, so the log below holds only what the game's
    // calls let through.
    recorder->clear();
    EXPECT_EQ(audio.playEffect("res/GameRes/sound/button1.wav"), 0u);
    audio.setBackgroundMusicVolume(0.5f);  // a scene that sets its own volume cannot unmute
    audio.playBackgroundMusic("res/GameRes/sound/bgm1.mp3", true);
    // Three calls were made but two arrive: the effect is stopped before the backend, and the
    // volume of 0.5 is passed on as 0.
    ASSERT_EQ(recorder->calls().size(), 2u);
    EXPECT_EQ(recorder->calls()[0].method, "setBackgroundMusicVolume");
    EXPECT_EQ(recorder->calls()[0].value, 0.0f);
    EXPECT_EQ(recorder->currentMusic(), "res/GameRes/sound/bgm1.mp3");  // plays on, silently

    eng::setMusicSwitchedOn(true);
    eng::setEffectsSwitchedOn(true);
    EXPECT_EQ(recorder->getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(recorder->getEffectsVolume(), 1.0f);
    EXPECT_NE(audio.playEffect("res/GameRes/sound/button1.wav"), 0u);

    // A backend installed while a switch is off starts silent too.
    eng::setEffectsSwitchedOn(false);
    auto fresh = std::make_unique<eng::RecordingAudio>();
    eng::RecordingAudio* second = fresh.get();
    // Installing a backend keeps the switches and volumes: the new one gets effects at 0 and music
    // at 0.5 without being asked. Only setAudio(nullptr) below resets the switches.
    eng::setAudio(std::move(fresh));
    EXPECT_EQ(second->getEffectsVolume(), 0.0f);
    EXPECT_EQ(second->getBackgroundMusicVolume(), 0.5f);
    EXPECT_EQ(audio.playEffect("res/GameRes/sound/button1.wav"), 0u);

    eng::setAudio(nullptr);  // back to both switches on
    EXPECT_TRUE(eng::isEffectsSwitchedOn());
    EXPECT_TRUE(eng::isMusicSwitchedOn());
}

}  // namespace
