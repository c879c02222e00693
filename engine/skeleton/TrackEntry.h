// TrackEntry: the animation playing on one track of a SkeletonAnimation, with
// its play time. trackTime keeps growing while the entry plays, also past the
// end of a one-shot animation, so "trackTime >= animationEnd" tells that a
// one-shot animation has finished. No dependencies.
//
// Danger: an entry belongs to its SkeletonAnimation; a new animation on its
// track reuses it, and it is destroyed when the track is cleared or the node is destroyed; do not
// keep the pointer across those — ask getCurrent() again.
#pragma once

#include <string>

namespace eng {

class TrackEntry {
public:
    TrackEntry(int trackIndex, std::string animationName, float animationEnd, bool loop);

    int getTrackIndex() const { return _trackIndex; }
    const std::string& getAnimationName() const { return _animationName; }
    // Seconds played since the animation was set, scaled by the engine's time scale.
    float getTrackTime() const { return static_cast<float>(_trackTime); }
    void setTrackTime(float seconds);
    // The animation's duration: where one pass of it ends.
    float getAnimationEnd() const { return _animationEnd; }
    bool getLoop() const { return _loop; }

    // Position inside the animation: wraps for a looping entry, stops at the end otherwise.
    float getAnimationTime() const;
    // A one-shot entry that has reached its end; a looping entry never completes.
    bool isComplete() const;

    // Starts another animation in this entry from time 0, keeping the entry
    // (and its name buffer), so replaying on a track allocates nothing.
    void restart(const std::string& animationName, float animationEnd, bool loop);

    // Advances the play time; negative or non-finite steps are ignored.
    void advance(float dt);

private:
    int _trackIndex;
    std::string _animationName;
    float _animationEnd;
    bool _loop;
    // Summed in double, as action time is: sixty float steps of 1/60 s then
    // make a whole second, so a 1.0 s animation ends on frame 60, not 61.
    double _trackTime = 0.0;
};

}  // namespace eng
