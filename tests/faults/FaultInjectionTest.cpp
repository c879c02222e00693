// The save under injected faults: power cuts at every point of a save (the
// synced state plus any subset of the pending writes, torn at sector size),
// a child process killed while it saves, and reads, writes, syncs and deletes
// that fail. A save reported done must survive; a failed one must leave the
// one before it whole; nothing may ever be mixed or lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/services/SettingsStore.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "tests/faults/support/FaultVfs.h"
#include "tests/faults/support/SaveTrials.h"

namespace {

namespace fs = std::filesystem;
using qhtest::FaultVfs;
using qhtest::Verdict;

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            (fs::temp_directory_path() / ("qh_faults_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        fs::remove_all(folder);
        fs::create_directories(folder);
        qhtest::PrepareTrialProfile();
        ::testing::internal::CaptureStderr();  // every injected failure is reported; the verdicts are the
                                               // result
    }
    void TearDown() override {
        ::testing::internal::GetCapturedStderr();
        eng::SettingsStore::getInstance().close();
        FaultVfs::instance().reset();
        FaultVfs::instance().uninstall();
        fs::remove_all(folder);
    }
    std::string folder;
};

// The layer itself: what was never synced is in an image only when the image
// keeps pending writes; a synced commit is in every image.
TEST_F(FaultInjectionTest, ImagesHoldTheSyncedStateAndAChosenShareOfTheRest) {
    FaultVfs& vfs = FaultVfs::instance();
    vfs.install();
    const std::string file = folder + "/live/raw.db";
    fs::create_directories(folder + "/live");
    auto count = [](const std::string& path) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            rows = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE t (x); INSERT INTO t VALUES (1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    vfs.reset();  // one row, durable
    // A commit without any sync: everything it wrote is pending.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous=OFF; INSERT INTO t VALUES (2)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::mt19937_64 random(3);
    FaultVfs::ImageOptions none;
    none.keepWrite = 0.0;
    none.keepFolderChanges = false;
    FaultVfs::ImageOptions all;  // every write landed; the journal's creation and deletion did not
    all.keepWrite = 1.0;
    all.keepFolderChanges = false;
    vfs.writeImage(folder + "/none", random, none);
    vfs.writeImage(folder + "/all", random, all);
    vfs.reset();
    EXPECT_EQ(count(folder + "/none/raw.db"), 1);
    EXPECT_EQ(count(folder + "/all/raw.db"), 2);
}

// Saves generation 1, then 2, and cuts the power the moment the second save
// has returned; judges the harshest image: only what was synced, and no
// folder change that was not.
Verdict CutRightAfterACompletedSave(const std::string& folder, eng::SettingsStore::SyncMode mode,
                                    bool* journalCameBack) {
    FaultVfs& vfs = FaultVfs::instance();
    vfs.install();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.setSyncMode(mode);
    EXPECT_TRUE(store.open(folder + "/live/settings.db"));
    EXPECT_TRUE(qhtest::SaveGeneration(1));
    vfs.reset();
    EXPECT_TRUE(qhtest::SaveGeneration(2));
    vfs.cutPowerAfter(0);
    store.close();
    store.setSyncMode(eng::SettingsStore::SyncMode::EXTRA);
    std::mt19937_64 random(1);
    FaultVfs::ImageOptions onlySynced;
    onlySynced.keepWrite = 0.0;
    onlySynced.keepFolderChanges = false;
    vfs.writeImage(folder + "/image", random, onlySynced);
    vfs.reset();
    *journalCameBack = fs::exists(folder + "/image/settings.db-journal");
    return qhtest::JudgeStoreFile(folder + "/image/settings.db", 2, 2);
}

// The fault the rollback journal had with synchronous=FULL: the commit is
// complete and reported, the power goes, and the journal whose deletion was
// never synced comes back, so the next start rolls the save back.
TEST_F(FaultInjectionTest, CompletedSaveSurvivesAPowerCutRightAfterIt) {
    bool journalCameBack = true;
    const Verdict verdict = CutRightAfterACompletedSave(
        folder, eng::SettingsStore::getInstance().getSyncMode(), &journalCameBack);
    EXPECT_EQ(verdict.kind, Verdict::CONSISTENT) << verdict.detail;
    EXPECT_EQ(verdict.generation, 2);
    EXPECT_FALSE(journalCameBack);
}

// The same cut with the old setting shows what the layer catches.
TEST_F(FaultInjectionTest, FullSyncLetsAPowerCutRollACompletedSaveBack) {
    bool journalCameBack = false;
    EXPECT_EQ(CutRightAfterACompletedSave(folder, eng::SettingsStore::SyncMode::FULL, &journalCameBack).kind,
              Verdict::ROLLED_BACK);
    EXPECT_TRUE(journalCameBack) << "the deleted journal is back";
}

// `trials` trials of one kind, from one fixed seed, in the case's folder:
// every one of them runs and leaves a consistent save.
template <typename Options, typename Run>
void ExpectEveryTrialConsistent(const std::string& folder, long trials, Run run) {
    Options options;
    options.trials = trials;
    options.seed = 20261224;
    options.folder = folder;
    const qhtest::TrialCounts counts = run(options);
    EXPECT_EQ(counts.run(), trials);
    EXPECT_EQ(counts.of(qhtest::Verdict::CONSISTENT), counts.run())
        << counts.summary() << "; " << counts.firstProblem;
}

// A few hundred power cuts at random points of three saves in a row.
TEST_F(FaultInjectionTest, PowerCutsAtRandomPointsLoseNothing) {
    ExpectEveryTrialConsistent<qhtest::PowerCutOptions>(folder, 300, qhtest::RunPowerCutTrials);
}

// A child process saving in a loop, killed at a random moment, on the real file system.
TEST_F(FaultInjectionTest, KilledWhileSavingLosesNothing) {
    ExpectEveryTrialConsistent<qhtest::KillOptions>(folder, 100, qhtest::RunKillTrials);
}

// A write, sync or delete that fails mid-save makes SaveData report failure
// and leaves the previous save whole; a save reported done is on disk.
TEST_F(FaultInjectionTest, FailedWritesSyncsAndDeletesKeepThePreviousSave) {
    struct Case {
        const char* name;
        FaultVfs::Op op;
        int after;
        const char* file;
    };
    const Case cases[] = {
        {"first write", FaultVfs::Op::WRITE, 1, ""},
        {"a journal write", FaultVfs::Op::WRITE, 3, "-journal"},
        {"a store write", FaultVfs::Op::WRITE, 2, "settings.db"},
        {"the journal sync", FaultVfs::Op::SYNC, 1, "-journal"},
        {"the store sync", FaultVfs::Op::SYNC, 1, "settings.db"},
        {"the journal delete", FaultVfs::Op::DELETE, 1, "-journal"},
    };
    FaultVfs& vfs = FaultVfs::instance();
    vfs.install();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    const std::string file = folder + "/live/settings.db";
    int generation = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store.open(file));
        ASSERT_TRUE(qhtest::SaveGeneration(++generation));
        const int before = generation;
        vfs.reset();
        vfs.failOperations(c.op, c.after, -1, c.file);
        const bool saved = qhtest::SaveGeneration(++generation);
        EXPECT_FALSE(saved);
        EXPECT_FALSE(PlayerData::getInstance().IsProgressKept());
        store.close();
        vfs.reset();
        const Verdict verdict = qhtest::JudgeStoreFile(file, saved ? generation : before, generation);
        EXPECT_EQ(verdict.kind, Verdict::CONSISTENT) << verdict.detail;
        if (verdict.kind == Verdict::CONSISTENT) generation = verdict.generation;
    }
}

// An I/O error while the save is read stops the load: no new profile is
// written over the save, and a later load finds it whole.
TEST_F(FaultInjectionTest, ReadErrorDuringTheLoadNeverStartsANewProfile) {
    FaultVfs& vfs = FaultVfs::instance();
    vfs.install();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    const std::string file = folder + "/live/settings.db";
    // Reads fail from the start of the load, or already while the store opens (it then runs in memory).
    for (const bool atOpen : {false, true}) {
        SCOPED_TRACE(atOpen ? "failing from the open" : "failing from the load");
        ASSERT_TRUE(store.open(file));
        ASSERT_TRUE(qhtest::SaveGeneration(7));
        store.close();  // a restart: the next open reads the file again
        vfs.reset();
        if (atOpen) vfs.failOperations(FaultVfs::Op::READ, 1, -1, "settings.db");
        store.open(file);
        if (!atOpen) vfs.failOperations(FaultVfs::Op::READ, 1, -1, "settings.db");
        MyUnitMgr::getInstance().DeleteAllUnits();
        PlayerData::getInstance().LoadData();
        vfs.clearFaults();  // the failure passes; the save that follows must still not go over the unread one
        EXPECT_FALSE(PlayerData::getInstance().SaveData());
        EXPECT_FALSE(PlayerData::getInstance().IsProgressKept());
        store.close();
        EXPECT_EQ(qhtest::JudgeStoreFile(file, 7, 7).kind, Verdict::CONSISTENT);

        ASSERT_TRUE(store.open(file));
        PlayerData::getInstance().LoadData();
        EXPECT_EQ(PlayerData::getInstance().gold, 1007);
        EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 8);
        store.close();
    }
}

}  // namespace
