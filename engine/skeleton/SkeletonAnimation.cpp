// SkeletonAnimation: tracks, skins and time of a skeleton node; see the header.
#include "engine/skeleton/SkeletonAnimation.h"

namespace eng {
namespace {
// Far beyond any track the game uses; guards against a garbage index growing the vector.
constexpr int kMaxTracks = 16;
}  // namespace

std::unique_ptr<SkeletonAnimation> SkeletonAnimation::createWithJsonFile(const std::string& jsonPath,
                                                                         const std::string& atlasPath,
                                                                         float scale) {
    return std::make_unique<SkeletonAnimation>(SkeletonData::loadCached(jsonPath, atlasPath), scale);
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale)
    : _data(std::move(data)), _skeletonScale(scale) {
    if (_data) _skin = _data->getDefaultSkin();
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!_data) return false;
    if (!_data->hasSkin(skinName)) {
        _data->reportOnce("skin:" + skinName, "no skin named \"" + skinName + "\"; skin left as it was");
        return false;
    }
    _skin = skinName;
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    if (!_data) return nullptr;
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        _data->reportOnce("track:" + std::to_string(trackIndex),
                          "track " + std::to_string(trackIndex) + " is out of range 0.." +
                              std::to_string(kMaxTracks - 1) + "; \"" + name + "\" not played");
        return nullptr;
    }
    const SkeletonAnimationInfo* animation = _data->findAnimation(name);
    if (!animation) {
        _data->reportOnce("animation:" + name, "no animation named \"" + name + "\"; track left as it was");
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(trackIndex);
    if (_tracks.size() <= index) _tracks.resize(index + 1);
    if (_tracks[index]) {
        _tracks[index]->restart(animation->name, animation->duration, loop);
    } else {
        _tracks[index] = std::make_unique<TrackEntry>(trackIndex, animation->name, animation->duration, loop);
    }
    return _tracks[index].get();
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<std::size_t>(trackIndex)].get();
}

void SkeletonAnimation::clearTracks() { _tracks.clear(); }

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) return;
    _tracks[static_cast<std::size_t>(trackIndex)].reset();
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    for (auto& entry : _tracks) {
        if (entry) entry->advance(dt);
    }
}

}  // namespace eng
