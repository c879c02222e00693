// BulletView: a projectile's sprite. Depends on: eng::Sprite.
#include "battle/BulletView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Sprite.h"

namespace {

// The two animation frames of each projectile type, built once.
const std::string& FramePicture(BULLET_TYPE type, int frame) {
    // Draws a projectile as one sprite that is made once and then shown, moved and hidden again
    // for later shots. Launched sets everything an earlier flight may have changed, Frame swaps
    // the texture, Turned and Faded follow the path, and Hidden puts the sprite away. The layer
    // owns the sprite, so the view must not be used once the layer is gone.
    static const auto pictures = [] {
        static constexpr const char* kBases[BULLET_TYPE_COUNT] = {
            "res/GameRes/en/3ingame/eff/bullet_fire",    "res/GameRes/en/3ingame/eff/bullet_ice",
            "res/GameRes/en/3ingame/eff/bullet_stone",   "res/GameRes/en/3ingame/eff/bullet_wind",
            "res/GameRes/en/3ingame/eff/bullet_missile", "res/GameRes/en/3ingame/eff/bullet_rock",
        };
        std::array<std::array<std::string, 2>, BULLET_TYPE_COUNT> out;
        for (int t = 0; t < BULLET_TYPE_COUNT; ++t) {
            out[static_cast<std::size_t>(t)][0] = std::string(kBases[t]) + "1.png";
            out[static_cast<std::size_t>(t)][1] = std::string(kBases[t]) + "2.png";
        }
        return out;
    }();
    // An unknown type falls back to the fire pictures instead of indexing past the table.
    const int t = type >= 0 && type < BULLET_TYPE_COUNT ? type : BULLET_FIRE;
    // The lowest bit alternates the two pictures: frames 0, 2 and 4 use the first, 1 and 3 the
    // second.
    return pictures[static_cast<std::size_t>(t)][static_cast<std::size_t>(frame & 1)];
}

}  // namespace

BulletView::BulletView(eng::Node& layer, int tag) {
    auto node = eng::Sprite::create("res/GameRes/en/3ingame/eff/bullet_fire1.png");
    node->setContentSize({64.0f, 64.0f});
    node->setTag(tag);
    node->setVisible(false);
    // Taken before the move into addChild, which leaves `node` empty.
    sprite = node.get();
    for (int type = 0; type < BULLET_TYPE_COUNT; ++type) {
        sprite->setTexture(FramePicture(static_cast<BULLET_TYPE>(type), 0));
        sprite->setTexture(FramePicture(static_cast<BULLET_TYPE>(type), 1));
    }
    sprite->setTexture(FramePicture(BULLET_FIRE, 0));
    layer.addChild(std::move(node));
}

void BulletView::Launched(BULLET_TYPE type, eng::Vec2 position, float rotation, BL_DRAW_TYPE drawType) {
    sprite->setVisible(true);
    sprite->setTexture(FramePicture(type, 0));
    sprite->setPosition(position);
    sprite->setRotation(rotation);
    sprite->setOpacity(255);
    sprite->setScale(1.0f);
    // Without a front or back request, depth comes from the launch height: y 200 gives 440 and y
    // 300 gives 340, so lower shots are drawn in front. It is not updated during the flight.
    const int z = drawType == BL_DRAW_BACK    ? -1000
                  : drawType == BL_DRAW_FRONT ? 1000
                                              : static_cast<int>(640.0f - position.y);
    sprite->setLocalZOrder(z);
}

void BulletView::Frame(BULLET_TYPE type, int frame) {
    sprite->setTexture(FramePicture(type, frame));
}

void BulletView::Turned(eng::Vec2 position, float rotation) {
    sprite->setPosition(position);
    sprite->setRotation(rotation);
}

void BulletView::Faded(eng::Vec2 position, float opacity) {
    sprite->setPosition(position);
    // A negative float must not reach the cast, since converting it to an unsigned byte is
    // undefined.
    sprite->setOpacity(static_cast<std::uint8_t>(opacity < 0.0f ? 0.0f : opacity));
}

void BulletView::Hidden() {
    sprite->setScale(1.0f);
    sprite->setOpacity(255);
    sprite->setVisible(false);
}

float BulletView::Height() const {
    return sprite->getContentSize().height;
}
