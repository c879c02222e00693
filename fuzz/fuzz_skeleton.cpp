// Fuzz target: a skeleton file. Whatever the text, parsing must return (data
// or null, never throw); loaded data must play every skin and animation it
// lists, time must stay finite, and every pose the drawing asks for must be computable.
#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRig.h"
#include "engine/skeleton/TrackEntry.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const eng::SkeletonData> skeleton = eng::SkeletonData::parse(text, "fuzz.json");
    if (!skeleton) return 0;
    eng::SkeletonAnimation node(skeleton, 1.0f);
    for (const std::string& skin : skeleton->getSkinNames()) {
        if (!node.setSkin(skin)) fuzz::Finding("a listed skin cannot be set");
    }
    eng::SkeletonPose pose;
    for (const auto& [name, info] : skeleton->getAnimations()) {
        eng::TrackEntry* entry = node.setAnimation(0, name, false);
        if (entry == nullptr) fuzz::Finding("a listed animation cannot be played");
        node.update(0.5f);
        if (!std::isfinite(entry->getTrackTime()) || !std::isfinite(entry->getAnimationEnd())) {
            fuzz::Finding("animation time is not finite");
        }
        // The pose the drawing asks for, at the start, inside and past the end, in every skin.
        for (const float time : {0.0f, info.duration * 0.5f, info.duration + 1.0f}) {
            skeleton->getRig().pose(skeleton->getDefaultSkin(), name, time, pose);
            for (const std::string& skin : skeleton->getSkinNames())
                skeleton->getRig().pose(skin, name, time, pose);
        }
    }
    return 0;
}
