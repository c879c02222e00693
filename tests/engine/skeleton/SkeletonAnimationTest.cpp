// Tests of the skeleton player: loading and validation of our format, track
// time against the scheduler's time scale, looping and one-shot entries,
// clearing, and bad names or files that must change nothing and crash nothing.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

namespace fs = std::filesystem;
using eng::SkeletonAnimation;
using eng::SkeletonData;

// Every test built on curtain() depends on these lengths: "none" 0 s, "close" 1 s, "open" 0.5 s.
// Changing one shifts the expected times below. There is no "default" skin here, so tests that
// check the skin set one themselves.
constexpr const char* kCurtain = R"({
  "skeleton": {"format": "quillhaven-skeleton", "version": 1},
  "skins": {"scene": {}, "scenejp": {}, "sceneen": {}},
  "animations": {"none": {"duration": 0}, "close": {"duration": 1.0}, "open": {"duration": 0.5}}
})";

// The director and the skeleton cache are shared by the whole process, so both are put back to a
// clean state before and after each test. Otherwise data loaded or a scene started by one test
// could decide the result of the next. Each test also gets its own folder, named after the process
// and the test.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SkeletonData::clearCache();
        eng::Director::getInstance()->reset();
        // The pid keeps two builds running this test at once out of each other's folder.
        folder = fs::temp_directory_path() /
                 ("qh_skeleton_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        SkeletonData::clearCache();
        // With an error code, remove_all reports a failed removal instead of throwing, so leftover
        // files cannot fail a test that has already passed.
        std::error_code error;
        fs::remove_all(folder, error);
    }
    // Puts a file straight into the test's folder, which SetUp has already made. The stream is a
    // temporary, so it is closed and flushed at the end of its statement, before the path is
    // handed to a loader. Writing the same name again replaces the file.
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = folder / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // Writes both files on each call and hands ownership of the new node to the caller. Tests also
    // open "scene.json" in the folder by name afterwards, so that name has to stay as it is.
    std::unique_ptr<SkeletonAnimation> curtain() {
        const std::string json = write("scene.json", kCurtain);
        const std::string atlas = write("scene.atlas", "scene.png\n");
        return SkeletonAnimation::createWithJsonFile(json, atlas, 1.0f);
    }
    fs::path folder;
};

// A track has no entry until an animation is set on it. The pointer returned by setAnimation must
// be the very one getCurrent gives afterwards, because callers may hold either. The skin is chosen
// first to show that starting an animation leaves it alone.
TEST_F(SkeletonTest, SetAnimationGivesEntryWithNameTimeAndEnd) {
    auto anim = curtain();
    ASSERT_TRUE(anim->isLoaded());
    EXPECT_EQ(anim->getCurrent(0), nullptr);
    EXPECT_TRUE(anim->setSkin("scenejp"));
    eng::TrackEntry* entry = anim->setAnimation(0, "close", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(anim->getCurrent(0), entry);
    EXPECT_EQ(entry->getAnimationName(), "close");
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.0f);
    EXPECT_FLOAT_EQ(entry->getAnimationEnd(), 1.0f);
    EXPECT_FALSE(entry->getLoop());
    EXPECT_EQ(anim->getSkin(), "scenejp");
}

// The curtain waits for "trackTime >= animationEnd"; a slowed engine must slow it.
TEST_F(SkeletonTest, TimeFollowsFramesAndTheTimeScale) {
    struct Case {
        float timeScale;
        int frames;
        float expectedTime;
    };
    // The expected time is frames / 60 * timeScale: 30 frames at 1.0 give 0.5 s, and 60 frames at
    // 0.05 give 0.05 s. A scale of 0 freezes the track. All values stay below the 1 s of "close",
    // so the end of the animation plays no part.
    const Case cases[] = {{1.0f, 30, 0.5f}, {0.5f, 60, 0.5f}, {0.05f, 60, 0.05f}, {0.0f, 60, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        eng::Director* director = eng::Director::getInstance();
        // Each case starts from a reset director, so neither the scene nor the time scale of the
        // case before it carries over.
        director->reset();
        auto scene = eng::Scene::create();
        // The scene owns the node from here on. The raw pointer stays good when the scene moves
        // into the director, since only the owning pointer moves and not the node.
        SkeletonAnimation* anim = scene->addChildAs(curtain());
        director->runWithScene(std::move(scene));
        director->getScheduler()->setTimeScale(c.timeScale);
        ASSERT_NE(anim->setAnimation(0, "close", false), nullptr);
        for (int frame = 0; frame < c.frames; ++frame) director->mainLoop(1.0f / 60.0f);
        ASSERT_NE(anim->getCurrent(0), nullptr);
        EXPECT_NEAR(anim->getCurrent(0)->getTrackTime(), c.expectedTime, 1e-4f);
    }
}

// The node has an animation set but no parent, while the director runs a different, empty scene.
// Ten frames would add about 0.17 s if the node were stepped anyway.
TEST_F(SkeletonTest, NodeOutsideTheRunningSceneDoesNotAdvance) {
    auto anim = curtain();
    anim->setAnimation(0, "close", false);
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    for (int frame = 0; frame < 10; ++frame) eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(anim->getCurrent(0)->getTrackTime(), 0.0f);
}

// A node moved to another parent leaves and re-enters the scene; its time must go on.
TEST_F(SkeletonTest, MovedNodeKeepsAdvancing) {
    eng::Director* director = eng::Director::getInstance();
    auto scene = eng::Scene::create();
    eng::Node* first = scene->addChild(eng::Node::create());
    eng::Node* second = scene->addChild(eng::Node::create());
    SkeletonAnimation* anim = first->addChildAs(curtain());
    director->runWithScene(std::move(scene));
    anim->setAnimation(0, "close", false);
    director->mainLoop(0.25f);
    // detachFromParent hands the node over as an owning pointer and addChild takes it, so the node
    // is never destroyed and `anim` still points to it. One 0.25 s frame on each side of the move
    // must add up to 0.5 s; a lost update would leave 0.25, a doubled one would give more.
    second->addChild(anim->detachFromParent());
    director->mainLoop(0.25f);
    EXPECT_NEAR(anim->getCurrent(0)->getTrackTime(), 0.5f, 1e-5f);
}

// Here update() is called directly, so no scene or director is needed. "open" lasts 0.5 s: after
// 0.4 s it is unfinished, after 0.6 s it is complete and its animation time stays at 0.5.
TEST_F(SkeletonTest, OneShotEndsAndLoopWraps) {
    auto anim = curtain();
    eng::TrackEntry* once = anim->setAnimation(0, "open", false);
    anim->update(0.4f);
    EXPECT_FALSE(once->isComplete());
    anim->update(0.2f);
    EXPECT_TRUE(once->isComplete());
    EXPECT_GE(once->getTrackTime(), once->getAnimationEnd());
    EXPECT_FLOAT_EQ(once->getAnimationTime(), 0.5f);  // holds the last pose

    // The new entry takes the place of `once` on track 0, so `once` is not touched after this
    // line. At 0.7 s the looped animation time is 0.7 - 0.5 = 0.2, while the track time keeps
    // counting to 0.7 and the entry never completes.
    eng::TrackEntry* loop = anim->setAnimation(0, "open", true);  // replaces, from 0
    EXPECT_FLOAT_EQ(loop->getTrackTime(), 0.0f);
    anim->update(0.7f);
    EXPECT_TRUE(loop->getLoop());
    EXPECT_FALSE(loop->isComplete());
    EXPECT_NEAR(loop->getAnimationTime(), 0.2f, 1e-5f);
    EXPECT_NEAR(loop->getTrackTime(), 0.7f, 1e-5f);

    // A zero-length "none" is finished at once, so a waiting curtain never hangs on it.
    EXPECT_TRUE(anim->setAnimation(0, "none", false)->isComplete());
    // Looping a zero-length animation must give time 0. A plain remainder by a duration of 0 would
    // be NaN and fail this check.
    EXPECT_FLOAT_EQ(anim->setAnimation(0, "none", true)->getAnimationTime(), 0.0f);
}

// A one-second animation stepped at 60 frames per second ends on frame 60,
// as a one-second action does: float steps summed in float would leave it
// just short of its end for one more frame.
TEST_F(SkeletonTest, OneSecondEndsOnTheSixtiethFrame) {
    // The entry is built without a node or a file, so only its own time keeping is tested. The
    // loop makes 59 steps, about 0.983 s, and the sixtieth is made separately. The getters are
    // compared too, since the curtain waits on track time against animation end.
    eng::TrackEntry entry(0, "close", 1.0f, false);
    for (int frame = 1; frame < 60; ++frame) entry.advance(1.0f / 60.0f);
    EXPECT_FALSE(entry.isComplete());
    entry.advance(1.0f / 60.0f);
    EXPECT_TRUE(entry.isComplete());
    EXPECT_GE(entry.getTrackTime(), entry.getAnimationEnd());
}

// A NaN added once would stay in the track time for good, and every later "time >= end" check
// would be false. A negative step would run the track backwards, and an infinite one would finish
// it at once.
TEST_F(SkeletonTest, BadStepsAreIgnored) {
    auto anim = curtain();
    eng::TrackEntry* entry = anim->setAnimation(0, "close", false);
    anim->update(-1.0f);
    anim->update(std::nanf(""));
    anim->update(INFINITY);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0.0f);
}

// Tracks 0 and 2 are used with a gap between them, so clearing must not stop at the first empty
// track. A cleared track can be used again and starts from 0.
TEST_F(SkeletonTest, ClearTracksEmptiesEveryTrack) {
    auto anim = curtain();
    anim->setAnimation(0, "close", false);
    anim->setAnimation(2, "open", true);
    anim->clearTracks();
    EXPECT_EQ(anim->getCurrent(0), nullptr);
    EXPECT_EQ(anim->getCurrent(2), nullptr);
    anim->update(1.0f);  // nothing to advance, nothing breaks
    ASSERT_NE(anim->setAnimation(0, "open", false), nullptr);
    EXPECT_FLOAT_EQ(anim->getCurrent(0)->getTrackTime(), 0.0f);
}

TEST_F(SkeletonTest, UnknownNamesChangeNothingAndAreReportedOnce) {
    auto anim = curtain();
    anim->setSkin("sceneen");
    eng::TrackEntry* playing = anim->setAnimation(0, "close", false);
    anim->update(0.25f);

    ::testing::internal::CaptureStderr();
    // Each wrong name is asked for twice, so a message printed per call would show up as a second
    // match below. The negative track number is checked for its null result only.
    EXPECT_FALSE(anim->setSkin("scenefr"));
    EXPECT_FALSE(anim->setSkin("scenefr"));
    EXPECT_EQ(anim->setAnimation(0, "opne", false), nullptr);
    EXPECT_EQ(anim->setAnimation(0, "opne", false), nullptr);
    EXPECT_EQ(anim->setAnimation(-1, "open", false), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(anim->getSkin(), "sceneen");
    EXPECT_EQ(anim->getCurrent(0), playing);
    EXPECT_FLOAT_EQ(playing->getTrackTime(), 0.25f);
    const std::string file = (folder / "scene.json").string();
    for (const char* name : {"\"scenefr\"", "\"opne\""}) {
        // The quotes are part of the search, so the name must be quoted in the message. The second
        // search starts one character after the first match, so it can only find another report.
        const auto first = log.find(name);
        ASSERT_NE(first, std::string::npos) << name << " not reported in: " << log;
        EXPECT_EQ(log.find(name, first + 1), std::string::npos) << name << " reported twice";
    }
    EXPECT_NE(log.find(file), std::string::npos) << "the file is not named in: " << log;
}

// Creation must still give a usable node for every broken file: setting a skin or animation fails
// quietly, update does nothing, and the path is logged exactly once.
TEST_F(SkeletonTest, BrokenFilesGiveAnEmptyNodeAndOneMessage) {
    struct Case {
        const char* name;
        const char* text;  // null: the file does not exist
    };
    // The last two version numbers are 2^64 + 1 and 2^32 + 1. Cut down to 64 or 32 bits, they
    // would both become 1, the accepted version, so the range has to be checked before narrowing.
    const Case cases[] = {
        {"missing.json", nullptr},
        {"empty.json", ""},
        {"truncated.json", R"({"skeleton": {"format": "quillhaven-skeleton", "version": 1}, "skins": {)"},
        {"array.json", "[1, 2]"},
        {"foreign.json", R"({"skeleton": {"spine": "3.8"}, "skins": {}, "animations": {}})"},
        {"future.json",
         R"({"skeleton": {"format": "quillhaven-skeleton", "version": 9}, "skins": {}, "animations": {}})"},
        {"noanimations.json",
         R"({"skeleton": {"format": "quillhaven-skeleton", "version": 1}, "skins": {}})"},
        // Faults the JSON library reports by throwing: a number beyond double, a field of the wrong type.
        {"overflow.json", "1e400"},
        {"overflowinside.json", R"({"skeleton": {"format": "quillhaven-skeleton", "version": 1e400}})"},
        {"formatobject.json", R"({"skeleton":{"format":{}}})"},
        {"formatnumber.json", R"({"skeleton":{"format":7}, "skins": {}, "animations": {}})"},
        {"hugeversion.json",
         R"({"skeleton": {"format": "quillhaven-skeleton", "version": 18446744073709551617}, "skins": {}, "animations": {}})"},
        {"wrappingversion.json",
         R"({"skeleton": {"format": "quillhaven-skeleton", "version": 4294967297}, "skins": {}, "animations": {}})"},
        {"invalidutf8.json", "{\"skeleton\": {\"format\": \"\xff\xfe\"}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.text ? write(c.name, c.text) : (folder / c.name).string();
        ::testing::internal::CaptureStderr();
        auto first = SkeletonAnimation::createWithJsonFile(path, "", 1.0f);
        // A second node from the same path shows that a failed load is not reported again. The
        // calls on the first node are made while stderr is still captured, so their messages would
        // count as well.
        auto second = SkeletonAnimation::createWithJsonFile(path, "", 1.0f);
        EXPECT_EQ(first->setAnimation(0, "close", false), nullptr);
        EXPECT_FALSE(first->setSkin("scene"));
        first->update(1.0f);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(first->isLoaded());
        EXPECT_FALSE(second->isLoaded());
        EXPECT_EQ(first->getCurrent(0), nullptr);
        const auto at = log.find(path);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(path, at + 1), std::string::npos) << "reported more than once: " << log;
    }
}

// One bad entry must not cost the file its good ones. The skin "broken" is a number, and three
// animations have a negative, a text or no duration, so only "good" is left and the count is 1.
// Each dropped name must appear in the log.
TEST_F(SkeletonTest, BadEntriesAreSkippedAndTheRestLoads) {
    const std::string path = write("mixed.json", R"({
      "skeleton": {"format": "quillhaven-skeleton", "version": 1},
      "skins": {"default": {}, "broken": 3},
      "animations": {"good": {"duration": 2.5, "timelines": []}, "negative": {"duration": -1},
                     "text": {"duration": "1"}, "bare": {}}
    })");
    ::testing::internal::CaptureStderr();
    auto anim = SkeletonAnimation::createWithJsonFile(path, "", 1.0f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(anim->isLoaded());
    EXPECT_EQ(anim->getSkin(), "default");  // a file with a "default" skin starts in it
    EXPECT_FALSE(anim->getSkeletonData()->hasSkin("broken"));
    EXPECT_EQ(anim->getSkeletonData()->getAnimations().size(), 1u);
    EXPECT_FLOAT_EQ(anim->setAnimation(0, "good", false)->getAnimationEnd(), 2.5f);
    for (const char* name : {"broken", "negative", "text", "bare"})
        EXPECT_NE(log.find(name), std::string::npos);
}

TEST_F(SkeletonTest, OneFileIsSharedByItsNodes) {
    auto first = curtain();
    auto second = SkeletonAnimation::createWithJsonFile((folder / "scene.json").string(), "", 1.0f);
    // This compares the data pointers, not their contents: both nodes must hold the same loaded
    // object.
    EXPECT_EQ(first->getSkeletonData(), second->getSkeletonData());
    first->setAnimation(0, "close", false);
    first->update(0.5f);
    EXPECT_EQ(second->getCurrent(0), nullptr);  // the data is shared, the tracks are not
}

}  // namespace
