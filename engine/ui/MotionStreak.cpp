// MotionStreak: point recording and fading.
// Depends on: engine/core/Node.
#include "engine/ui/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"

namespace eng {

// Records where a node has been and draws the record as a ribbon that fades out. Entering the
// scene schedules the per-frame update, which ages the points, drops the expired ones and may
// append the current position. Drawing only reads that list and turns each point into a pair of
// vertices, one on either side of the path. Negative or NaN settings become zero here, which the
// later divisions and comparisons rely on.
MotionStreak::MotionStreak(float fadeTime, float minSegment, float strokeWidth, Color3B color,
                           std::string texture)
    : _fadeTime(fadeTime > 0.0f ? fadeTime : 0.0f),
      _minSegment(minSegment > 0.0f ? minSegment : 0.0f),
      _strokeWidth(strokeWidth > 0.0f ? strokeWidth : 0.0f),
      _texture(std::move(texture)) {
    setColor(color);
    // Room for a trail of fadeTime at 60 frames a second (one point a
    // frame at most), so a moving trail does not allocate while it runs.
    _points.reserve(static_cast<std::size_t>(_fadeTime * 60.0f) + 2);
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
    // Ageing and dropping come before recording, so a new point starts at age 0 and the distance
    // is measured from a point that is still alive. Once every point has expired, the position is
    // recorded even if the node stands still.
    for (auto& point : _points) point.age += dt;
    std::erase_if(_points, [this](const Point& p) { return p.age >= _fadeTime; });
    const Vec2 here = getPosition();
    if (!_points.empty()) {
        const Vec2 d = here - _points.back().position;
        // Returning without touching the last point lets short steps add up: with a minimum of 10
        // and steps of 4 along a line, the third step records a point at 12.
        if (std::sqrt(d.x * d.x + d.y * d.y) < _minSegment) return;
    }
    _points.push_back({here, 0.0f});
}

void MotionStreak::draw(DrawContext& context) const {
    // Two points are the least that give a direction, and they keep count - 1 below from being
    // zero.
    if (_points.size() < 2 || _strokeWidth <= 0.0f || _fadeTime <= 0.0f) return;
    DrawList& list = context.list();
    const auto first = static_cast<std::uint32_t>(list.vertices.size());
    const AffineTransform& toWorld = context.state().parentWorld;  // points are in the parent's space
    const std::size_t count = _points.size();
    const float half = _strokeWidth * 0.5f;
    for (std::size_t i = 0; i < count; ++i) {
        // An end point stands in for its own missing neighbour, so its direction comes from the
        // one segment it touches.
        const Vec2 prev = _points[i == 0 ? 0 : i - 1].position;
        const Vec2 next = _points[i + 1 == count ? i : i + 1].position;
        Vec2 along = next - prev;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Neighbours at the same place have no direction; a fixed one avoids dividing by zero.
        along = length > 0.0f ? along * (1.0f / length) : Vec2{1.0f, 0.0f};
        const Vec2 side{-along.y * half, along.x * half};
        const Vec2 p = _points[i].position;
        const float life = std::clamp(1.0f - _points[i].age / _fadeTime, 0.0f, 1.0f);
        Color4B color = context.tint(getColor());
        color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * life);
        const float u = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vec2 a = toWorld.apply(p + side);
        const Vec2 b = toWorld.apply(p - side);
        list.vertices.push_back({a.x, a.y, u, 0.0f, color});
        list.vertices.push_back({b.x, b.y, u, 1.0f, color});
    }
    list.addStrip(this, textureIdFor(_texture), _blend, first, static_cast<std::uint32_t>(count * 2));
}

}  // namespace eng
