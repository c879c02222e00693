// The paths a client names: only regular files are read or written, a
// device, pipe or folder is refused at once (never read without end, never
// waited on), and a file too large for a request is not read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/automation/RequestFiles.h"

namespace {

namespace fs = std::filesystem;

class RequestFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qh_request_files_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fifo = (folder / "fifo").string();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        std::ofstream(folder / "small") << "quillhaven-battle 1\nseed 3\n";
        std::ofstream(folder / "large") << std::string(5000, 'x');
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string fifo;
};

TEST_F(RequestFilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    struct Case {
        std::string path;
        bool read;
        std::string said;  // part of the error
    };
    const Case cases[] = {
        {(folder / "small").string(), true, ""}, {(folder / "large").string(), false, "5000 bytes"},
        {"/dev/zero", false, "a device"},        {fifo, false, "a pipe"},
        {folder.string(), false, "a folder"},    {(folder / "absent").string(), false, "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_EQ(eng::readRequestFile(c.path, 1000, text, error), c.read) << c.path;
        if (c.read) {
            EXPECT_EQ(text, "quillhaven-battle 1\nseed 3\n");
        } else {
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
        }
    }
}

TEST_F(RequestFilesTest, OnlyNewOrRegularFilesAreWritten) {
    std::string error;
    const std::string fresh = (folder / "fresh").string();
    ASSERT_TRUE(eng::writeRequestFile(fresh, "one\n", error)) << error;
    ASSERT_TRUE(eng::writeRequestFile(fresh, "two\n", error)) << error;
    std::string text;
    ASSERT_TRUE(eng::readRequestFile(fresh, 100, text, error));
    EXPECT_EQ(text, "two\n");
    // A pipe nobody reads would hold the game forever; a device swallows the record.
    for (const std::string& path : {fifo, std::string("/dev/null"), folder.string()}) {
        EXPECT_FALSE(eng::checkRequestOutputPath(path, error)) << path;
        EXPECT_FALSE(eng::writeRequestFile(path, "x", error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_FALSE(eng::writeRequestFile((folder / "no/such/folder").string(), "x", error));
}

}  // namespace
