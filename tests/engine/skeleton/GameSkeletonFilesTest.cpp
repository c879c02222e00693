// Checks the skeleton files the game ships: every file, skin and animation
// name the screens ask for must exist, so none of them falls back to an empty
// node in play. Runs from the repository root.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "tools/skeleton_needs.h"

namespace {

TEST(GameSkeletonFiles, EveryNameTheGameUsesExists) {
    eng::SkeletonData::clearCache();
    for (const qh_check::SkeletonNeeds& skeleton : qh_check::kSkeletonNeeds) {
        SCOPED_TRACE(skeleton.json);
        std::string atlas = skeleton.json;
        atlas.replace(atlas.size() - 5, 5, ".atlas");
        EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(atlas));
        const auto data = eng::SkeletonData::loadCached(skeleton.json, atlas);
        ASSERT_NE(data, nullptr);
        for (const char* skin : skeleton.skins) EXPECT_TRUE(data->hasSkin(skin)) << skin;
        for (const char* animation : skeleton.animations)
            EXPECT_NE(data->findAnimation(animation), nullptr) << animation;
    }
    eng::SkeletonData::clearCache();
}

// Scenes hide the curtain when "close" has played and replace themselves 1.2 s
// after "open" starts; both halves must be over by then.
TEST(GameSkeletonFiles, CurtainHalvesFitTheSceneTimings) {
    eng::SkeletonData::clearCache();
    const auto data = eng::SkeletonData::loadCached("res/GameRes/spine/ui/scene.json", "");
    ASSERT_NE(data, nullptr);
    for (const char* half : {"close", "open"}) {
        const auto* animation = data->findAnimation(half);
        ASSERT_NE(animation, nullptr);
        EXPECT_GT(animation->duration, 0.0f);
        EXPECT_LE(animation->duration, 1.2f);
    }
    EXPECT_EQ(data->findAnimation("none")->duration, 0.0f);
    eng::SkeletonData::clearCache();
}

// How long each animation may run, from the waits the screens are built
// around: the result banner opens in the 1 s before the win/lose call, which
// itself ends before the close button pops 2 s later; evolution and hatching
// switch to their loops exactly 1.5 s after they start; a one-shot battle
// effect hides itself after 1 s. Looping animations need a cycle longer than 0.
struct Timing {
    const char* json;
    const char* animation;
    float least;
    float most;
};

const Timing kTimings[] = {
    {"res/GameRes/spine/ui/scene.json", "open_result", 0.1f, 1.0f},
    {"res/GameRes/spine/ui/readygo.json", "readygo", 1.0f, 3.0f},
    {"res/GameRes/spine/ui/winlose.json", "win", 0.5f, 2.0f},
    {"res/GameRes/spine/ui/winlose.json", "lose", 0.5f, 2.0f},
    {"res/GameRes/spine/ui/charinfo.json", "open", 1.5f, 1.5f},
    {"res/GameRes/spine/ui/charinfo.json", "loop", 0.5f, 10.0f},
    {"res/GameRes/spine/ui/summon.json", "open_hatch", 1.5f, 1.5f},
    {"res/GameRes/spine/ui/summon.json", "open_summon", 1.5f, 1.5f},
    {"res/GameRes/spine/ui/summon.json", "loop_hatch", 0.5f, 10.0f},
    {"res/GameRes/spine/ui/summon.json", "loop_summon", 0.5f, 10.0f},
    {"res/GameRes/spine/ui/summonbtn.json", "summonbtn", 0.5f, 10.0f},
    {"res/GameRes/spine/ui/portal.json", "portal", 0.5f, 10.0f},
    {"res/GameRes/spine/eff/eff_ingame.json", "eff_none", 0.0f, 0.0f},
};

// One-shot battle effects (hidden 1 s after they start) and looping ones.
const char* const kOneShotEffects[] = {"eff_boom",          "eff_dust",     "eff_hit",   "eff_down",
                                       "eff_shield",        "eff_ouch",     "eff_oops",  "eff_mighty",
                                       "eff_justatk_ready", "eff_justatk",  "eff_heal",  "eff_icedrelease",
                                       "eff_timefast",      "eff_timeslow", "eff_frame8"};
const char* const kLoopingEffects[] = {"eff_ready", "eff_iced",  "eff_poisoned", "eff_blind", "eff_injured",
                                       "eff_upatk", "eff_updef", "eff_upspd",    "eff_frame8"};

TEST(GameSkeletonFiles, AnimationsFitTheWaitsOfTheirScreens) {
    eng::SkeletonData::clearCache();
    std::vector<Timing> timings(std::begin(kTimings), std::end(kTimings));
    for (const char* name : kOneShotEffects)
        timings.push_back({"res/GameRes/spine/eff/eff_ingame.json", name, 0.1f, 1.0f});
    for (const char* name : kLoopingEffects)
        timings.push_back({"res/GameRes/spine/eff/eff_ingame.json", name, 0.1f, 10.0f});
    for (const Timing& timing : timings) {
        SCOPED_TRACE(std::string(timing.json) + " " + timing.animation);
        const auto data = eng::SkeletonData::loadCached(timing.json, "");
        ASSERT_NE(data, nullptr);
        const auto* animation = data->findAnimation(timing.animation);
        ASSERT_NE(animation, nullptr);
        EXPECT_GE(animation->duration, timing.least);
        EXPECT_LE(animation->duration, timing.most);
    }
    eng::SkeletonData::clearCache();
}

}  // namespace
