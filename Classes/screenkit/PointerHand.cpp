// PointerHand: placing the guided start's hand; see the header.
// Depends on: engine/core (Node, actions, Director).
#include "screenkit/PointerHand.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace PointerHand {
namespace {

constexpr float kGap = 4.0f;   // between the fingertip and the target's edge
constexpr float kBob = 24.0f;  // the hand draws back this far and comes again

}  // namespace

eng::Rect RestingWorldBox(const eng::Node& target) {
    std::vector<std::pair<eng::Node*, eng::Vec2>> scales;
    for (eng::Node* up = const_cast<eng::Node*>(&target); up != nullptr; up = up->getParent()) {
        scales.emplace_back(up, eng::Vec2{up->getScaleX(), up->getScaleY()});
        up->setScale(1.0f);
    }
    const eng::Size size = target.getContentSize();
    const eng::Vec2 a = target.convertToWorldSpace({0.0f, 0.0f});
    const eng::Vec2 b = target.convertToWorldSpace({size.width, size.height});
    for (const auto& [up, scale] : scales) up->setScale(scale.x, scale.y);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::Vec2 PointAt(eng::Node& layer, eng::Node& hand, const eng::Node& target, int actionTag) {
    return PointAtBox(layer, hand, RestingWorldBox(target), actionTag);
}

eng::Vec2 PointAtBox(eng::Node& layer, eng::Node& hand, const eng::Rect& box, int actionTag) {
    const float handHeight = hand.getContentSize().height * hand.getScaleY();
    const float screenTop = eng::Director::getInstance()->getVisibleSize().height;
    // Below the target, pointing up, when the hand fits under it; else above, pointing down.
    const bool below = box.getMinY() - kGap - kBob - handHeight >= 0.0f ||
                       box.getMaxY() + kGap + kBob + handHeight > screenTop;
    const float x = box.getMinX() + box.size.width * 0.5f;
    const eng::Vec2 tipWorld{x, below ? box.getMinY() - kGap : box.getMaxY() + kGap};
    const eng::Vec2 tip = layer.convertToNodeSpace(tipWorld);
    const eng::Vec2 back{tip.x, below ? tip.y - kBob : tip.y + kBob};

    hand.setAnchorPoint({0.5f, 1.0f});  // the fingertip
    hand.setRotation(below ? 0.0f : 180.0f);
    hand.stopActionByTag(actionTag);
    hand.setPosition(tip);
    auto bob = eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveTo::create(0.5f, back)),
                              eng::EaseSineInOut::create(eng::MoveTo::create(0.5f, tip))));
    bob->setTag(actionTag);
    hand.runAction(std::move(bob));
    return tip;
}

}  // namespace PointerHand
