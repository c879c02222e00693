// The demo layout (res/DemoScene.csb) in a fresh scene the Director runs: the
// smallest real screen, a button and the label its handler rewrites, for the
// tests that drive a loaded layout from outside (headless driver, automation).
// Depends on: engine/ui (LayoutLoader, Button, Text), UiTestSupport.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace eng::test {

struct DemoScene {
    Button* button = nullptr;
    Text* status = nullptr;
};

// Resets the engine, then loads the demo layout from res/ and runs it.
// Fails the case when the layout does not load or lacks its button or label;
// call it through ASSERT_NO_FATAL_FAILURE.
inline void runDemoScene(DemoScene& demo) {
    resetEngine();
    FileUtils::getInstance().addSearchPath("res");
    LayoutResult layout = LayoutLoader::load("DemoScene.csb");
    ASSERT_TRUE(layout) << layout.error;
    auto scene = Scene::create();
    Node* root = scene->addChild(std::move(layout.root));
    demo.button = root->findByPath<Button>("Panel_1/Button_demo");
    demo.status = root->findByPath<Text>("Panel_1/Text_status");
    ASSERT_NE(demo.button, nullptr);
    ASSERT_NE(demo.status, nullptr);
    Director::getInstance()->runWithScene(std::move(scene));
}

}  // namespace eng::test
