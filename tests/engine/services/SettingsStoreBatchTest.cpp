// Batches of the settings store that end as a whole: a rollback at any depth
// of a nested batch abandons all of it, and once a write fails the rest of
// the batch is dropped, so no later write of it can be read or kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/services/SettingsStore.h"
#include "tests/engine/services/TempDir.h"

namespace {

TEST(SettingsStoreBatchTest, ARollbackInsideANestedBatchAbandonsTheWholeBatch) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(""));
    store.setIntegerForKey("usergold", 100);
    ::testing::internal::CaptureStderr();
    store.beginBatch();
    store.setIntegerForKey("usergold", 200);
    store.beginBatch();
    store.beginBatch();  // three deep
    store.setIntegerForKey("usercash", 7);
    store.rollbackBatch();  // from the innermost
    EXPECT_FALSE(store.inBatch());
    EXPECT_FALSE(store.commitBatch()) << "nothing is left to commit";
    EXPECT_FALSE(store.commitBatch());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getIntegerForKey("usergold"), 100);
    EXPECT_FALSE(store.hasKey("usercash"));
    // The store goes on: the next write persists at once.
    store.setIntegerForKey("usercash", 9);
    EXPECT_EQ(store.getIntegerForKey("usercash"), 9);
}

TEST(SettingsStoreBatchTest, OnlyTheOutermostCommitWritesAtEachDepth) {
    for (int depth = 1; depth <= 4; ++depth) {
        SCOPED_TRACE(testing::Message() << "depth " << depth);
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(""));
        for (int level = 0; level < depth; ++level) store.beginBatch();
        store.setIntegerForKey("usergold", depth);
        for (int level = depth; level > 1; --level) {
            EXPECT_TRUE(store.commitBatch());
            EXPECT_TRUE(store.inBatch());
        }
        EXPECT_TRUE(store.commitBatch());
        EXPECT_FALSE(store.inBatch());
        EXPECT_EQ(store.getIntegerForKey("usergold"), depth);
    }
}

TEST(SettingsStoreBatchTest, AfterAFailedWriteTheRestOfTheBatchIsDropped) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setIntegerForKey("usercash", 5);
    }
    // A trigger refuses one key, standing in for a disk that fails mid-save.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'poison' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    ::testing::internal::CaptureStderr();
    store.beginBatch();
    store.beginBatch();
    store.setIntegerForKey("poison", 1);
    store.setIntegerForKey("usercash", 999);
    store.setIntegerForKey("newkey", 3);
    EXPECT_EQ(store.getIntegerForKey("usercash"), 5) << "a doomed batch takes no more writes";
    EXPECT_FALSE(store.hasKey("newkey"));
    EXPECT_FALSE(store.commitBatch()) << "the inner commit already knows";
    EXPECT_FALSE(store.commitBatch());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.getIntegerForKey("usercash"), 5);
    // The next batch starts sound.
    store.beginBatch();
    store.setIntegerForKey("usercash", 6);
    EXPECT_TRUE(store.commitBatch());
    EXPECT_EQ(store.getIntegerForKey("usercash"), 6);
}

// A batch that cannot even start (another program holds the file's write
// lock past the busy timeout) is doomed from its first write, even once the
// lock has gone: none of its writes may land one by one.
TEST(SettingsStoreBatchTest, ABatchThatCouldNotStartKeepsNoneOfItsWrites) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setIntegerForKey("usergold", 100);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ::testing::internal::CaptureStderr();
    store.beginBatch();  // waits out the busy timeout, then fails
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store.setIntegerForKey("usergold", 250);
    store.setIntegerForKey("usercash", 3);
    EXPECT_FALSE(store.commitBatch());
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("starting a batch"), std::string::npos) << message;
    EXPECT_EQ(store.getIntegerForKey("usergold"), 100);
    EXPECT_FALSE(store.hasKey("usercash"));
}

}  // namespace
