// Tests of search-path resolution and whole-file reads.
#include "engine/services/FileUtils.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds two search folders that overlap on purpose: both hold shared.txt, one name exists only in
// the second, and one name is a folder in the first but a file in the second. Order, fall-through
// and the skipping of folders can each be told by which path comes back.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("first/shared.txt", "from first");
        dir.write("second/shared.txt", "from second");
        dir.write("second/only_second.txt", "second only");
        dir.write("second/folder_in_first.txt", "the file, not the folder");
        fs::create_directories(dir.file("first/folder_in_first.txt"));
        dir.write("given/shared.txt", "as given");
        files.setSearchPaths({dir.file("first"), dir.file("second")});
    }
    // The process-wide instance outlives the test, so its search paths are cleared here; otherwise
    // later tests would search a temporary folder from this one.
    void TearDown() override { eng::FileUtils::getInstance().setSearchPaths({}); }

    TempDir dir;
    eng::FileUtils files;
};

TEST_F(FileUtilsTest, RelativeNamesAreTriedInSearchOrderThenAsGiven) {
    struct Case {
        std::string name;
        std::string expected;  // "" for a miss
    };
    // A name relative to the working folder: run from a folder of our own, so no
    // chain of ".." from a search path can reach the same file by accident.
    dir.write("cwd/only_here.txt", "found as given");
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir.file("cwd"));
    struct RestoreCwd {
        fs::path path;
        ~RestoreCwd() { fs::current_path(path); }
    } restore{oldCwd};
    const Case cases[] = {
        {"shared.txt", dir.file("first/shared.txt")},
        {"only_second.txt", dir.file("second/only_second.txt")},
        {"folder_in_first.txt", dir.file("second/folder_in_first.txt")},  // folders are no match
        {"only_here.txt", "only_here.txt"},                               // no search path has it
        {dir.file("given/shared.txt"), dir.file("given/shared.txt")},     // absolute: used as it is
        {dir.file("nowhere.txt"), ""},
        {"nowhere.txt", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.fullPathForFilename(c.name), c.expected);
        EXPECT_EQ(files.isFileExist(c.name), !c.expected.empty());
        // A read finds the same file the resolution names.
        const std::optional<std::string> text = files.readText(c.name);
        ASSERT_EQ(text.has_value(), !c.expected.empty());
        if (text) {
            EXPECT_EQ(*text, *eng::FileUtils().readText(c.expected));
        }
    }
    EXPECT_EQ(files.readText("folder_in_first.txt"), "the file, not the folder");
}

TEST_F(FileUtilsTest, SearchPathsKeepOrderAndIgnoreDuplicates) {
    files.setSearchPaths({});
    files.addSearchPath(dir.file("second"));
    // Trailing slashes are dropped before comparing, so "second//" counts as the "second" already
    // listed and keeps its first position. The empty path is ignored, leaving two entries from
    // four calls.
    files.addSearchPath(dir.file("first") + "/");
    files.addSearchPath(dir.file("second") + "//");
    files.addSearchPath("");
    ASSERT_EQ(files.getSearchPaths(), (std::vector<std::string>{dir.file("second"), dir.file("first")}));
    EXPECT_EQ(files.readText("shared.txt"), "from second");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndMissesWithoutThrowing) {
    const std::string bytes("\xEF\xBB\xBFline1\r\nline2\0\xFF", 16);
    dir.write("second/bytes.bin", bytes);
    dir.write("second/empty.txt", "");
    EXPECT_EQ(files.readText("bytes.bin"), bytes);
    const auto binary = files.readBinary("bytes.bin");
    ASSERT_TRUE(binary.has_value());
    EXPECT_EQ(std::string(binary->begin(), binary->end()), bytes);
    EXPECT_EQ(files.readText("empty.txt"), "");  // empty is not missing
    ASSERT_TRUE(files.readBinary("empty.txt").has_value());
    EXPECT_TRUE(files.readBinary("empty.txt")->empty());

    // Longer than any one read, and a file that reports no size (read on to its end).
    std::string large(200 * 1024 + 3, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    dir.write("second/large.txt", large);
    EXPECT_EQ(files.readText("large.txt"), large);
    const std::optional<std::string> status = files.readText("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);

    // The uncleared buffer holds the same bytes, also when it grew while reading.
    auto buffered = [this](const std::string& name) -> std::optional<std::string> {
        const std::optional<eng::FileBuffer> buffer = files.readBuffer(name);
        if (!buffer) return std::nullopt;
        return std::string(buffer->data(), buffer->size());
    };
    EXPECT_EQ(buffered("bytes.bin"), bytes);
    EXPECT_EQ(buffered("empty.txt"), "");
    EXPECT_EQ(buffered("large.txt"), large);
    const std::optional<std::string> statusBuffered = buffered("/proc/self/status");
    ASSERT_TRUE(statusBuffered.has_value());
    EXPECT_EQ(statusBuffered->rfind("Name:", 0), 0u);
    EXPECT_EQ(statusBuffered->back(), '\n');

    EXPECT_EQ(files.readText("nowhere.txt"), std::nullopt);
    EXPECT_EQ(files.readBinary("nowhere.txt"), std::nullopt);
    EXPECT_EQ(buffered("nowhere.txt"), std::nullopt);
    EXPECT_EQ(files.readText(dir.file("first")), std::nullopt);  // a folder
    EXPECT_EQ(files.readText(""), std::nullopt);
}

TEST_F(FileUtilsTest, GameResourcesResolveThroughRes) {
    // The game adds "res" and names content both ways.
    dir.write("res/GameRes/xml/Units.xml", "<Units/>");
    // Uses the shared instance rather than the fixture's own; TearDown undoes the search path set
    // here.
    eng::FileUtils& shared = eng::FileUtils::getInstance();
    shared.setSearchPaths({dir.file("res")});
    EXPECT_EQ(shared.readText("GameRes/xml/Units.xml"), "<Units/>");
    EXPECT_EQ(shared.fullPathForFilename("GameRes/xml/Units.xml"), dir.file("res/GameRes/xml/Units.xml"));
}

}  // namespace
