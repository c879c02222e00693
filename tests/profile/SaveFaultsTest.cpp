// The save against a hostile world: a version that cannot be read, a store
// that cannot be opened or read, and text where a number belongs. Nothing the
// player has may be lost: an unreadable save is never replaced, a save that
// reaches no disk is reported, and the player is told once.
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/services/OtherConnection.h"
#include "tests/units/ModelTestFixture.h"

namespace {

namespace fs = std::filesystem;

// A full roster and a few currencies: what must never be lost.
void BuildProfile() {
    PlayerData& player = PlayerData::getInstance();
    player.userName = "Keeper";
    player.gold = 4321;
    player.cash = 55;
    SingletonClass::getInstance().nowStage = 4;
    for (int i = 0; i < 6; ++i) {
        MyUnitMgr::getInstance().AddMyUnit(i, i, -1, -1, 0, 0, i * 10, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// Runs SQL on the store file through a connection of its own, as another tool would.
void RunSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Files beside the store whose name starts with the store's name and `tag`.
std::vector<std::string> CopiesBeside(const std::string& storeFile, const std::string& tag) {
    std::vector<std::string> found;
    const fs::path store(storeFile);
    for (const auto& entry : fs::directory_iterator(store.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(store.filename().string() + "." + tag, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

int GoldIn(const std::string& file) {
    eng::SettingsStore reader;
    if (!reader.open(file)) return -1;
    return reader.getIntegerForKey("usergold");
}

class SaveFaultsTest : public ModelTest {
protected:
    void TearDown() override {
        for (const std::string& copy : CopiesBeside(storePath, "")) fs::remove_all(copy);
        ModelTest::TearDown();
    }
    // Saves BuildProfile() and forgets it, as a restart would.
    void SaveProfileAndRestart() {
        BuildProfile();
        ASSERT_TRUE(PlayerData::getInstance().SaveData());
        qh::test::releaseProfile();
    }
    // Counts the warnings the player would see.
    void WatchProblems() {
        PlayerData::getInstance().SetSaveProblemHandler([this](const PlayerData::SaveProblem& problem) {
            problems.push_back(problem);
            return true;
        });
    }
    std::vector<PlayerData::SaveProblem> problems;
};

}  // namespace

// A store full of a save whose "version" is absent, NULL or no number is
// damage, not a fresh install: the save is read (and copied aside first).
TEST_F(SaveFaultsTest, UnreadableVersionInAFullStoreIsReadAsTheSave) {
    const char* damages[] = {
        "DELETE FROM settings WHERE key = 'version'",
        "UPDATE settings SET value = NULL WHERE key = 'version'",
        "UPDATE settings SET value = 'abc' WHERE key = 'version'",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        MyUnitMgr::getInstance().DeleteAllUnits();
        SaveProfileAndRestart();
        RunSql(storePath, damage);

        ::testing::internal::CaptureStderr();
        PlayerData::getInstance().LoadData();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(PlayerData::getInstance().gold, 4321);
        EXPECT_EQ(PlayerData::getInstance().userName, "Keeper");
        EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 6);
        const std::vector<std::string> copies = CopiesBeside(storePath, "unreadable-version-");
        ASSERT_EQ(copies.size(), 1u) << log;
        EXPECT_NE(log.find(copies[0]), std::string::npos) << "the message names the copy: " << log;
        EXPECT_EQ(GoldIn(copies[0]), 4321);
        fs::remove(copies[0]);

        ASSERT_TRUE(PlayerData::getInstance().SaveData());
        EXPECT_EQ(Store().getIntegerForKey("version"), 100) << "the next save repairs the version";
        qh::test::releaseProfile();
    }
}

// An older save starts over, as it always has, but it is never destroyed.
TEST_F(SaveFaultsTest, OlderVersionStartsOverButIsCopiedAsideFirst) {
    SaveProfileAndRestart();
    Store().setIntegerForKey("version", 99);
    ::testing::internal::CaptureStderr();
    PlayerData::getInstance().LoadData();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(PlayerData::getInstance().gold, PlayerData::kInitialGold);
    EXPECT_EQ(Store().getIntegerForKey("version"), 100);
    const std::vector<std::string> copies = CopiesBeside(storePath, "version-99-");
    ASSERT_EQ(copies.size(), 1u) << log;
    EXPECT_NE(log.find(copies[0]), std::string::npos) << log;
    EXPECT_EQ(GoldIn(copies[0]), 4321);
}

// A read that fails (here: another process holding the store past the busy
// timeout) is an error: nothing is loaded, no fresh profile is written, and
// the saves that follow are refused until a load succeeds.
TEST_F(SaveFaultsTest, FailedReadStopsTheLoadAndTheSaves) {
    SaveProfileAndRestart();
    WatchProblems();
    OtherConnection other(storePath,
                          "BEGIN EXCLUSIVE; UPDATE settings SET value = value WHERE key = 'usergold'");
    ASSERT_TRUE(other.ok());
    ::testing::internal::CaptureStderr();
    PlayerData::getInstance().LoadData();
    other.release();
    EXPECT_FALSE(PlayerData::getInstance().SaveData()) << "a profile that was never loaded must not be saved";
    EXPECT_FALSE(PlayerData::getInstance().SaveData());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(storePath), std::string::npos) << log;
    EXPECT_FALSE(PlayerData::getInstance().IsProgressKept());
    ASSERT_EQ(problems.size(), 1u) << "told once";
    EXPECT_EQ(problems[0].folder, fs::path(storePath).parent_path().string());

    EXPECT_EQ(GoldIn(storePath), 4321) << "the save on disk is untouched";
    PlayerData::getInstance().LoadData();  // the next pass through the intro loads it
    EXPECT_EQ(PlayerData::getInstance().gold, 4321);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 6);
    EXPECT_TRUE(PlayerData::getInstance().SaveData());
    EXPECT_TRUE(PlayerData::getInstance().IsProgressKept());
}

// A store that cannot be opened runs in memory; a save into it is no save.
// The player is told once, and each save tries the file again.
TEST_F(SaveFaultsTest, SaveThatReachesNoDiskFailsAndIsToldOnce) {
    const fs::path folder = fs::path(storePath).parent_path() / ("qh_nodisk_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> block;  // puts something unusable at the store's path
    };
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"a dangling link",
         [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone" / "x.db", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qh::test::releaseProfile();
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "settings.db";
        c.block(file);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Store().open(file.string()));
        problems.clear();
        WatchProblems();
        PlayerData::getInstance().LoadData();  // no save can be there: a new profile, not kept
        BuildProfile();
        EXPECT_FALSE(PlayerData::getInstance().SaveData());
        EXPECT_FALSE(PlayerData::getInstance().SaveData());
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(PlayerData::getInstance().IsProgressKept());
        ASSERT_EQ(problems.size(), 1u) << "told once, not at every save";
        EXPECT_EQ(problems[0].folder, folder.string());
        EXPECT_NE(problems[0].reason.find(file.string()), std::string::npos) << problems[0].reason;

        // The path comes free and a save of another run appears there: the
        // next save uses the file, keeping that save aside first.
        fs::remove_all(file);
        {
            eng::SettingsStore other;
            ASSERT_TRUE(other.open(file.string()));
            other.setIntegerForKey("version", 100);
            other.setIntegerForKey("usergold", 777);
        }
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(PlayerData::getInstance().SaveData());
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(PlayerData::getInstance().IsProgressKept());
        EXPECT_EQ(GoldIn(file.string()), 4321);
        const std::vector<std::string> kept = CopiesBeside(file.string(), "before-new-profile-");
        ASSERT_EQ(kept.size(), 1u) << log;
        EXPECT_EQ(GoldIn(kept[0]), 777);

        // A later failure is told again.
        Store().close();
        fs::remove_all(folder);
        fs::create_directories(file / "inside");
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Store().open(file.string()));
        EXPECT_FALSE(PlayerData::getInstance().SaveData());
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(problems.size(), 2u);
    }
    Store().open(storePath);
    fs::remove_all(folder);
}

// A problem found before the scenes install their warning is told as soon as they do.
TEST_F(SaveFaultsTest, ProblemFoundBeforeTheHandlerIsToldWhenItArrives) {
    const fs::path file = fs::path(storePath + "_folder");
    fs::create_directories(file / "inside");
    ::testing::internal::CaptureStderr();
    Store().open(file.string());
    PlayerData::getInstance().LoadData();
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(PlayerData::getInstance().IsProgressKept());
    WatchProblems();
    EXPECT_EQ(problems.size(), 1u);
    WatchProblems();
    EXPECT_EQ(problems.size(), 1u) << "already told";
    Store().open(storePath);
    fs::remove_all(file);
}

// A handler that could not show the warning (no scene up) leaves it waiting
// for the next failed save.
TEST_F(SaveFaultsTest, ProblemThatCouldNotBeShownIsOfferedAgain) {
    const fs::path file = fs::path(storePath + "_folder");
    fs::create_directories(file / "inside");
    ::testing::internal::CaptureStderr();
    Store().open(file.string());
    int offers = 0;
    PlayerData::getInstance().SetSaveProblemHandler([&offers](const PlayerData::SaveProblem&) {
        return ++offers >= 2;  // the first offer finds no dialog bound
    });
    PlayerData::getInstance().LoadData();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(PlayerData::getInstance().SaveData());
    EXPECT_EQ(offers, 2);
    EXPECT_FALSE(PlayerData::getInstance().SaveData());
    EXPECT_EQ(offers, 2) << "told: not offered again";
    ::testing::internal::GetCapturedStderr();
    Store().open(storePath);
    fs::remove_all(file);
}

// Text where a number belongs is named by key and value and reads as the
// default; it never takes other values with it (a count that is no number
// does not drop the units), and "inf" is not the largest balance.
TEST_F(SaveFaultsTest, TextWhereANumberBelongsIsNamedAndTheRestKept) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"unittotalnum", "x"}, {"usergold", "abc"},  {"usergold", "NaN"},
        {"usergold", "inf"},   {"usercash", "-inf"}, {"usercash", "1e30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        MyUnitMgr::getInstance().DeleteAllUnits();
        SaveProfileAndRestart();
        Store().setStringForKey(c.key, c.text);
        ::testing::internal::CaptureStderr();
        PlayerData::getInstance().LoadData();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(std::string("\"") + c.key + "\" = \"" + c.text + "\""), std::string::npos) << log;
        EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 6);
        const PlayerData& player = PlayerData::getInstance();
        EXPECT_EQ(player.gold, std::string(c.key) == "usergold" ? 0 : 4321);
        EXPECT_EQ(player.cash, std::string(c.key) == "usercash" ? 0 : 55);
        ASSERT_TRUE(PlayerData::getInstance().SaveData());
        EXPECT_EQ(Store().getIntegerForKey("unittotalnum"), 6);
        qh::test::releaseProfile();
    }
}

// Every unit record stored is loaded, whatever the count says.
TEST_F(SaveFaultsTest, UnitRecordsLoadWhateverTheCountSays) {
    for (const int count : {0, 2, 40}) {
        SCOPED_TRACE(count);
        MyUnitMgr::getInstance().DeleteAllUnits();
        SaveProfileAndRestart();
        Store().setIntegerForKey("unittotalnum", count);
        ::testing::internal::CaptureStderr();
        PlayerData::getInstance().LoadData();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 6);
        EXPECT_NE(log.find("\"unittotalnum\" = " + std::to_string(count)), std::string::npos) << log;
        qh::test::releaseProfile();
    }
}
