// MotionStreak: a fading trail behind a moving point. The owner moves the
// streak node (setPosition) and each frame the streak records where it is:
// a new point once it is at least the minimum segment away from the last
// recorded point; points older than the fade time are dropped. Headless it
// keeps the points (in the parent's space) for the renderer and for tests.
// Depends on: engine/core/Node scheduling, engine/ui/BlendFunc.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/BlendFunc.h"

namespace eng {

class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;
        float age = 0.0f;  // seconds since it was recorded
    };

    MotionStreak(float fadeTime, float minSegment, float strokeWidth, Color3B color, std::string texture);
    static std::unique_ptr<MotionStreak> create(float fadeTime, float minSegment, float strokeWidth,
                                                Color3B color, const std::string& texture);

    std::string_view getTypeName() const override { return "MotionStreak"; }

    float getFadeTime() const { return _fadeTime; }
    float getMinSegment() const { return _minSegment; }
    float getStrokeWidth() const { return _strokeWidth; }
    const std::string& getTexture() const { return _texture; }
    void setTexture(std::string texture) { _texture = std::move(texture); }
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }

    // Oldest first.
    const std::vector<Point>& getPoints() const { return _points; }
    // Forgets the trail (after a jump that should leave no streak).
    void reset() { _points.clear(); }

    void onEnter() override;
    void update(float dt) override;
    // A strip through the points, as wide as the stroke, fading with age.
    void draw(DrawContext& context) const override;

private:
    float _fadeTime;
    float _minSegment;
    float _strokeWidth;
    std::string _texture;
    BlendFunc _blend;
    std::vector<Point> _points;
};

}  // namespace eng
