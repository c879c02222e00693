// Shared fixture for the UI tests: a clean Director, touch dispatcher,
// texture cache and search paths for every case, and a recorder of touch
// events. Depends on: engine/core/Director, engine/ui.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"

namespace eng::test {

// A clean engine for the next case: no scene, no touch in progress, no cached
// pictures, no search paths. Every fixture that runs scenes starts from here.
inline void resetEngine() {
    TouchDispatcher::getInstance().reset();
    Director::getInstance()->reset();
    TextureCache::getInstance().removeAllTextures();
    FileUtils::getInstance().setSearchPaths({});
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll() { resetEngine(); }

    // Drops whatever ran before and runs a fresh scene, entered at once
    // (owned by the Director).
    Scene* runScene() {
        TouchDispatcher::getInstance().reset();
        Director::getInstance()->reset();
        auto scene = Scene::create();
        Scene* raw = scene.get();
        Director::getInstance()->runWithScene(std::move(scene));
        return raw;
    }

    // A button of the given size centred on `centre`.
    static std::unique_ptr<Button> makeButton(const std::string& name, Vec2 centre, Size size = {50, 50}) {
        auto button = Button::create();
        button->setName(name);
        button->setContentSize(size);
        button->setPosition(centre);
        return button;
    }
};

// Records (sender name, phase) for every touch event it hears.
struct TouchLog {
    std::vector<std::pair<std::string, TouchEventType>> events;

    Widget::TouchListener listener() {
        return [this](Node* sender, TouchEventType type) { events.emplace_back(sender->getName(), type); };
    }
    void listen(Widget* widget) { widget->addTouchEventListener(listener()); }
};

}  // namespace eng::test
