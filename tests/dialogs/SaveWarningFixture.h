// SaveWarningFixture: the dialog fixture with a save in a folder of its own,
// for the warnings the profile raises about that folder. SetUp makes the
// folder's path (nothing on disk yet) and captures standard error, where the
// profile also reports; TearDown lets go of the save, then (with every
// singleton, through the dialog fixture) of the folder.
// Depends on: DialogTestFixture, WarningPopUp, the profile singletons.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "DialogTestFixture.h"
#include "dialogs/WarningPopUp.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"

class SaveWarningFixture : public DialogTestFixture {
protected:
    // `tag` names the folder, so two suites never share one.
    void SetUpFolder(const std::string& tag) {
        DialogTestFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStderr();
        eng::SettingsStore::getInstance().open(":memory:");
        DialogTestFixture::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::string Shown() { return driver.findAs<eng::Text>("Root/Panel_warning/Text_content")->getString(); }
    std::filesystem::path folder;
};
