// TrackEntry: play time of one track; see the header.
#include "engine/skeleton/TrackEntry.h"

#include <cmath>

namespace eng {

// Keeps a growing play clock and derives the position inside the animation from it on demand,
// reading it through the float getter so that wrapping and completion judge the same rounded
// value.
TrackEntry::TrackEntry(int trackIndex, std::string animationName, float animationEnd, bool loop)
    : _trackIndex(trackIndex),
      _animationName(std::move(animationName)),
      _animationEnd(animationEnd),
      _loop(loop) {}

void TrackEntry::restart(const std::string& animationName, float animationEnd, bool loop) {
    _animationName = animationName;
    _animationEnd = animationEnd;
    _loop = loop;
    _trackTime = 0.0f;
}

void TrackEntry::setTrackTime(float seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0f) _trackTime = seconds;
}

float TrackEntry::getAnimationTime() const {
    // Guards the fmod below, which gives NaN for a zero divisor.
    if (_animationEnd <= 0.0f) return 0.0f;
    const float time = getTrackTime();
    // At 5 s into a 2 s animation a loop stands at 1 s, a one-shot at 2 s.
    if (_loop) return std::fmod(time, _animationEnd);
    return time < _animationEnd ? time : _animationEnd;
}

bool TrackEntry::isComplete() const {
    return !_loop && getTrackTime() >= _animationEnd;
}

void TrackEntry::advance(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    _trackTime += dt;
}

}  // namespace eng
