// The battle's result screen as the end-to-end and replay tests reach it.
// Depends on: engine/ui/HeadlessDriver, battle/GameScene.
#pragma once

#include "battle/GameScene.h"
#include "engine/ui/HeadlessDriver.h"

// Steps the game, for at most `limit` seconds of frames, until the result's
// close button has popped up to full size. The button, or null when it is
// not shown by then.
inline eng::Node* WaitForResultClose(eng::HeadlessDriver& driver, float limit = 15.0f) {
    eng::Node* close = nullptr;
    for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
        auto* battle = driver.findAs<GameScene>("GameScene");
        close = battle ? battle->findByPath("GameScene/Panel_result/Button_close") : nullptr;
        if (close && close->isVisible() && close->getScale() >= 1.0f) break;
        driver.step();
    }
    return close && close->isVisible() ? close : nullptr;
}
