// DialogTestFixture: a running scene with an empty layout root, English
// message and UI tables from res/, a recording audio backend, and helpers to
// count sounds. The common dialogs take their panels from DialogPanels.csb.
// Depends on: engine (Director, HeadlessDriver, FileUtils, audio, language), LanguageData.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "data/LanguageData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "tests/support/GameReset.h"

class DialogTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartScreen();
        LanguageData& texts = LanguageData::getInstance();
        ASSERT_TRUE(texts.ReadMessageData("res/GameRes/txt/message_en.txt"));
        ASSERT_TRUE(texts.ReadUiData("res/GameRes/txt/ui_en.txt"));
        auto scene = eng::Scene::create();
        auto layoutRoot = eng::Layout::create();
        layoutRoot->setName("Root");
        layoutRoot->setContentSize({640, 1136});
        root = scene->addChild(std::move(layoutRoot));
        eng::Director::getInstance()->runWithScene(std::move(scene));
    }
    void TearDown() override { qh::test::resetAll(); }
    // A fresh game in English with the game's res/ folder and the design
    // size the dialogs are laid out for; no scene yet.
    static void StartScreen() {
        qh::test::resetAll();
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
        eng::FileUtils::getInstance().addSearchPath("res");
        eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
    }
    static int EffectsPlayed(std::string_view path) {
        int count = 0;
        for (const eng::AudioCall& call : eng::recordingAudio()->calls()) {
            if (call.method == "playEffect" && call.path == path) ++count;
        }
        return count;
    }
    // Opens with a frame's worth of animation done so every button is touchable at full size.
    void Settle() { driver.step(60); }

    eng::HeadlessDriver driver;
    eng::Node* root = nullptr;
};
