// SkeletonAnimation: tracks, skins and time of a skeleton node; see the header.
#include "engine/skeleton/SkeletonAnimation.h"

#include <cmath>

#include "engine/render/DrawContext.h"

namespace eng {
namespace {
// Far beyond any track the game uses; guards against a garbage index growing the vector.
constexpr int kMaxTracks = 16;
}  // namespace

// Loading never fails here: when loadCached yields null, the node is still built, and each method
// that needs the data checks for null first.
std::unique_ptr<SkeletonAnimation> SkeletonAnimation::createWithJsonFile(const std::string& jsonPath,
                                                                         const std::string& atlasPath,
                                                                         float scale) {
    return std::make_unique<SkeletonAnimation>(SkeletonData::loadCached(jsonPath, atlasPath), scale);
}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale)
    : _data(std::move(data)), _skeletonScale(scale) {
    // Without data the skin name stays empty.
    if (_data) _skin = _data->getDefaultSkin();
}

SkeletonAnimation::~SkeletonAnimation() = default;

// The name is checked before _skin changes, so a rejected name leaves the current skin in use. The
// "skin:" prefix keeps this report's key apart from the "track:" and "animation:" keys.
bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!_data) return false;
    if (!_data->hasSkin(skinName)) {
        _data->reportOnce("skin:" + skinName, "no skin named \"" + skinName + "\"; skin left as it was");
        return false;
    }
    _skin = skinName;
    return true;
}

// Both the track number and the name are checked before _tracks is touched, so a refused call
// neither grows the vector nor disturbs what is playing.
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
    // Gaps are filled with null entries: setting track 2 on an empty vector makes its size 3, with
    // tracks 0 and 1 empty.
    if (_tracks.size() <= index) _tracks.resize(index + 1);
    // An occupied track reuses its entry object, so a pointer returned by an earlier call stays
    // valid but now describes the new animation.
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

// Destroys the entries, so pointers obtained from setAnimation() or getCurrent() must not be used
// afterwards.
void SkeletonAnimation::clearTracks() {
    _tracks.clear();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= _tracks.size()) return;
    // Resets the slot instead of erasing it, because the index is the track number and erasing
    // would renumber the later tracks.
    _tracks[static_cast<std::size_t>(trackIndex)].reset();
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Advances every occupied track, although draw() reads only track 0.
void SkeletonAnimation::update(float dt) {
    for (auto& entry : _tracks) {
        if (entry) entry->advance(dt);
    }
}

// Poses the rig into _pose, then adds one quad per visible attachment in slot order. Attachments
// and colors in _pose are indexed by slot, bones by the slot's bone index.
void SkeletonAnimation::draw(DrawContext& context) const {
    if (!_data || _data->getRig().empty()) return;
    const TrackEntry* entry = getCurrent(0);
    // With track 0 empty, the pose is asked for with an empty name at time 0. The view points into
    // the entry's own string, which stays unchanged during this call.
    const std::string_view animation =
        entry != nullptr ? std::string_view(entry->getAnimationName()) : std::string_view();
    _data->getRig().pose(_skin, animation, entry != nullptr ? entry->getAnimationTime() : 0.0f, _pose);
    AffineTransform base = context.state().world;
    // The skeleton scale is applied inside the node's world transform, so it sizes bone offsets
    // and attachments alike: at 0.5, a 100-wide attachment spans 50 node units if its bone adds no
    // scale.
    base = base * AffineTransform{_skeletonScale, 0, 0, _skeletonScale, 0, 0};
    const auto& slots = _data->getRig().slots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SkeletonAttachment* a = _pose.attachments[i];
        if (a == nullptr || a->width <= 0.0f || a->height <= 0.0f) continue;
        const float radians = a->rotation * 3.14159265f / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        const AffineTransform m =
            base * _pose.bones[static_cast<std::size_t>(slots[i].bone)] *
            AffineTransform{c, s, -s, c, a->x, a->y};  // counter-clockwise, as the file gives it
        // The quad is centred on the attachment's origin: width 100 and height 40 give corners at
        // ±50 and ±20 before m is applied.
        const float hw = a->width * 0.5f, hh = a->height * 0.5f;
        const Color4B color = context.tint(getColor(), _pose.colors[i]);
        const Vec2 bl = m.apply({-hw, -hh}), br = m.apply({hw, -hh}), tr = m.apply({hw, hh}),
                   tl = m.apply({-hw, hh});
        // Corners run bottom left, bottom right, top right, top left. The bottom pair takes v1 and
        // the top pair v0; swapping them would flip the image vertically.
        const Vertex corners[4] = {{bl.x, bl.y, a->u0, a->v1, color},
                                   {br.x, br.y, a->u1, a->v1, color},
                                   {tr.x, tr.y, a->u1, a->v0, color},
                                   {tl.x, tl.y, a->u0, a->v0, color}};
        context.list().addQuad(this, a->texture,
                               slots[i].additive ? BlendFunc::additive() : BlendFunc::alphaBlend(), corners);
    }
}

}  // namespace eng
