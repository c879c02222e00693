// Two running copies of the game on one data folder would overwrite each
// other's progress. The second start must say so, exit with code 3 and leave
// the save exactly as it was; once the first copy is gone, the game starts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/DataFolderLock.h"
#include "engine/services/SettingsStore.h"

#ifdef QH_GAME_EXECUTABLE

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the game headless for a few frames on `folder`; returns its exit code.
int RunGame(const fs::path& folder, const fs::path& errors) {
    const std::string command = "QUILLHAVEN_DATA_DIR='" + folder.string() + "' QUILLHAVEN_LANG=en '" +
                                QH_GAME_EXECUTABLE + "' --frames 2 > /dev/null 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SecondCopyTest, SecondStartOnTheSameFolderSaysSoAndLeavesTheSaveAlone) {
    const fs::path folder = fs::temp_directory_path() / ("qh_second_copy_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.open((folder / "settings.db").string()));
        store.setIntegerForKey("version", 100);
        store.setIntegerForKey("usergold", 999);
    }
    const std::string before = ReadFile(folder / "settings.db");

    eng::DataFolderLock running;  // the first copy
    std::string message;
    ASSERT_EQ(running.acquire(folder.string(), message), eng::DataFolderLock::Result::ACQUIRED);
    EXPECT_EQ(RunGame(folder, folder / "errors.txt"), 3);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_NE(errors.find("another copy of the game"), std::string::npos) << errors;
    EXPECT_NE(errors.find(folder.string()), std::string::npos) << errors;
    EXPECT_EQ(ReadFile(folder / "settings.db"), before) << "the save was touched";

    running.release();
    EXPECT_EQ(RunGame(folder, folder / "errors.txt"), 0) << ReadFile(folder / "errors.txt");
    eng::SettingsStore store;
    ASSERT_TRUE(store.open((folder / "settings.db").string()));
    EXPECT_EQ(store.getIntegerForKey("usergold"), 999) << "the game loaded the save and kept it";
    store.close();
    fs::remove_all(folder);
}

#endif
