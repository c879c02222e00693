// Shared fixture for the data tests: every case starts and ends with empty
// tables, catalogs and problem list, English as the device language (not the
// machine's locale, which would change the texts read) and the XML directory
// of the game, so no case sees another's singletons.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/ContentReport.h"
#include "data/GameDataLoader.h"
#include "data/XmlLoader.h"
#include "engine/services/Clock.h"
#include "tests/support/GameReset.h"

inline const std::string kFixtures = "tests/data/fixtures/";

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    }
    void TearDown() override { reset(); }

    static void reset() {
        qh::test::resetAll();
        XmlLoader::getInstance().SetXmlDirectory("res/GameRes/xml/");
    }

    // True when some problem names this file and its text contains `part`.
    static bool HasProblem(const std::string& file, const std::string& part) {
        for (const auto& problem : ContentReport::getInstance().GetProblems()) {
            if (problem.file == file && problem.what.find(part) != std::string::npos) return true;
        }
        return false;
    }
};
