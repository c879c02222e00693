// BulletView: the sprite of one projectile on the battle layer: its two
// animation frames per projectile type, its place, turn, fade and depth.
// Depends on: BulletShow, eng::Sprite.
#pragma once

#include "battle/BulletShow.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class BulletView : public BulletShow {
public:
    // Adds the hidden sprite to `layer` with that tag, every frame picture
    // shown once so that its name buffer holds the longest: a launch then
    // allocates nothing.
    BulletView(eng::Node& layer, int tag);

    void Launched(BULLET_TYPE type, eng::Vec2 position, float rotation, BL_DRAW_TYPE drawType) override;
    void Frame(BULLET_TYPE type, int frame) override;
    void Turned(eng::Vec2 position, float rotation) override;
    void Faded(eng::Vec2 position, float opacity) override;
    void Hidden() override;
    float Height() const override;

    eng::Sprite* GetSprite() const { return sprite; }

private:
    eng::Sprite* sprite = nullptr;  // not owned (the battle layer's)
};
