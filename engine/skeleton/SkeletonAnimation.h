// SkeletonAnimation: a node that plays the named animations of one skeleton
// file (json + atlas pair) on numbered tracks, with a skin chosen by name.
// Time advances in update(dt), which the node schedules for itself when it
// enters the running scene; dt already carries the scheduler's time scale, so
// a slowed engine slows the animations with it.
//
// Bad input never stops the game: a missing or malformed file leaves a node
// that plays nothing (getCurrent() stays null); an unknown skin or animation
// name is reported once per file and name on stderr and changes nothing.
// Callers that wait for a one-shot animation should treat a null entry as
// finished.
//
// Drawing is not done yet; the node keeps the state a renderer needs (skin,
// animation, position in it). Depends on: engine/core/Node, SkeletonData,
// TrackEntry. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace eng {

class SkeletonAnimation : public Node {
public:
    // `scale` sizes the skeleton's own coordinates (not the node's scale).
    static std::unique_ptr<SkeletonAnimation> createWithJsonFile(const std::string& jsonPath,
                                                                 const std::string& atlasPath,
                                                                 float scale = 1.0f);
    // Builds on already-loaded data (tests, tools); null data gives an empty node.
    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, float scale);
    ~SkeletonAnimation() override;

    std::string_view getTypeName() const override { return "SkeletonAnimation"; }

    // False when the file could not be loaded; the node then does nothing.
    bool isLoaded() const { return _data != nullptr; }
    const SkeletonData* getSkeletonData() const { return _data.get(); }
    float getSkeletonScale() const { return _skeletonScale; }

    // False (and the skin kept) for a name the file does not have.
    bool setSkin(const std::string& skinName);
    const std::string& getSkin() const { return _skin; }

    // Replaces whatever plays on the track, starting at time 0. Null for an
    // unknown name or a negative track (the track keeps what it had). The entry
    // lives until the track is set again or cleared.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Null when nothing plays on the track.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex);

    void onEnter() override;
    void update(float dt) override;
    // The pose of track 0's animation at its current time, one quad per shown attachment.
    void draw(DrawContext& context) const override;

private:
    std::shared_ptr<const SkeletonData> _data;
    float _skeletonScale;
    std::string _skin;
    std::vector<std::unique_ptr<TrackEntry>> _tracks;  // index = track; null = empty
    mutable SkeletonPose _pose;                        // reused by draw: no allocation per frame
};

}  // namespace eng
