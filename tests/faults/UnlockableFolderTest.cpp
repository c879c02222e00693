// A data folder the game cannot lock: the start fails with a message naming
// the lock file, instead of running unlocked beside a possible second copy.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef QH_GAME_EXECUTABLE

TEST(UnlockableFolderTest, TheStartFailsNamingTheLockFile) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("qh_unlockable_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    std::ofstream(base / "blocker") << "a file where the data folder should be";
    const fs::path folder = base / "blocker" / "data";
    const fs::path errors = base / "errors.txt";
    const std::string command = "QUILLHAVEN_DATA_DIR='" + folder.string() + "' QUILLHAVEN_LANG=en '" +
                                QH_GAME_EXECUTABLE + "' --headless --frames 2 > /dev/null 2> '" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(errors);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find((folder / "quillhaven.lock").string()), std::string::npos) << said;
    fs::remove_all(base);
}

#endif
