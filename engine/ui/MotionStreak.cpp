// MotionStreak: point recording and fading.
// Depends on: engine/core/Node.
#include "engine/ui/MotionStreak.h"

#include <algorithm>
#include <cmath>

namespace eng {

MotionStreak::MotionStreak(float fadeTime, float minSegment, float strokeWidth, Color3B color, std::string texture)
    : _fadeTime(fadeTime > 0.0f ? fadeTime : 0.0f),
      _minSegment(minSegment > 0.0f ? minSegment : 0.0f),
      _strokeWidth(strokeWidth > 0.0f ? strokeWidth : 0.0f),
      _texture(std::move(texture)) {
    setColor(color);
}

std::unique_ptr<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float strokeWidth,
                                                   Color3B color, const std::string& texture) {
    return std::make_unique<MotionStreak>(fadeTime, minSegment, strokeWidth, color, texture);
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (auto& point : _points) point.age += dt;
    std::erase_if(_points, [this](const Point& p) { return p.age >= _fadeTime; });
    const Vec2 here = getPosition();
    if (!_points.empty()) {
        const Vec2 d = here - _points.back().position;
        if (std::sqrt(d.x * d.x + d.y * d.y) < _minSegment) return;
    }
    _points.push_back({here, 0.0f});
}

}  // namespace eng
