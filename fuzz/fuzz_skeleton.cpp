// Fuzz target: a skeleton file. Whatever the text, parsing must return (data
// or null, never throw); loaded data must play every skin and animation it
// lists, and time must stay finite.
#include <cmath>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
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
    for (const auto& [name, info] : skeleton->getAnimations()) {
        eng::TrackEntry* entry = node.setAnimation(0, name, false);
        if (entry == nullptr) fuzz::Finding("a listed animation cannot be played");
        node.update(0.5f);
        if (!std::isfinite(entry->getTrackTime()) || !std::isfinite(entry->getAnimationEnd())) {
            fuzz::Finding("animation time is not finite");
        }
    }
    return 0;
}
