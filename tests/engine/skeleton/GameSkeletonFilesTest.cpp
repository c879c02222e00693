// Checks the skeleton files the game ships: every file, skin and animation
// name the screens ask for must exist, so none of them falls back to an empty
// node in play. Runs from the repository root.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonData.h"
#include "engine/services/FileUtils.h"

namespace {

struct GameSkeleton {
    const char* json;
    std::vector<const char*> skins;
    std::vector<const char*> animations;
};

const GameSkeleton kGameSkeletons[] = {
    {"res/GameRes/spine/ui/scene.json", {"scene", "scenejp", "sceneen", "result"}, {"none", "close", "open", "open_result"}},
    {"res/GameRes/spine/ui/readygo.json", {"none", "readygo"}, {"none", "readygo"}},
    {"res/GameRes/spine/ui/winlose.json", {"win", "lose"}, {"win", "lose"}},
    {"res/GameRes/spine/ui/charinfo.json", {"none", "revolution"}, {"none", "open", "loop"}},
    {"res/GameRes/spine/ui/summon.json",
     {"none", "normal", "rare", "premium", "summon"},
     {"none", "open_hatch", "loop_hatch", "open_summon", "loop_summon"}},
    {"res/GameRes/spine/ui/summonbtn.json", {}, {"summonbtn"}},
    {"res/GameRes/spine/ui/portal.json", {"big", "small"}, {"portal"}},
    {"res/GameRes/spine/eff/eff_ingame.json",
     {"eff_none", "eff_boom", "eff_dust", "eff_hit", "eff_down", "eff_ready", "eff_shield", "eff_ouch", "eff_oops",
      "eff_skill", "eff_justatk", "eff_fired", "eff_iced", "eff_poisoned", "eff_stuned", "eff_blind", "eff_injured",
      "eff_heal", "eff_firedrelease", "eff_icedrelease", "eff_upatk", "eff_updef", "eff_updefrange", "eff_counter",
      "eff_upspd", "eff_time"},
     {"eff_none", "eff_boom", "eff_dust", "eff_hit", "eff_down", "eff_ready", "eff_shield", "eff_ouch", "eff_oops",
      "eff_mighty", "eff_justatk_ready", "eff_justatk", "eff_frame8", "eff_iced", "eff_poisoned", "eff_blind",
      "eff_injured", "eff_heal", "eff_icedrelease", "eff_upatk", "eff_updef", "eff_upspd", "eff_timefast",
      "eff_timeslow"}},
};

TEST(GameSkeletonFiles, EveryNameTheGameUsesExists) {
    eng::SkeletonData::clearCache();
    for (const GameSkeleton& skeleton : kGameSkeletons) {
        SCOPED_TRACE(skeleton.json);
        std::string atlas = skeleton.json;
        atlas.replace(atlas.size() - 5, 5, ".atlas");
        EXPECT_TRUE(eng::FileUtils::getInstance().isFileExist(atlas));
        const auto data = eng::SkeletonData::loadCached(skeleton.json, atlas);
        ASSERT_NE(data, nullptr);
        for (const char* skin : skeleton.skins) EXPECT_TRUE(data->hasSkin(skin)) << skin;
        for (const char* animation : skeleton.animations) EXPECT_NE(data->findAnimation(animation), nullptr) << animation;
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

}  // namespace
