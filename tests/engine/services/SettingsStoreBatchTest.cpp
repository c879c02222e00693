// Batches of the settings store that end as a whole: a rollback at any depth
// of a nested batch abandons all of it, only the outermost commit writes, and
// a batch that could not start keeps none of its writes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/services/SettingsStore.h"
#include "tests/engine/services/OtherConnection.h"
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

// A batch that cannot even start (another program holds the file's write
// lock past the busy timeout) is doomed from its first write, even once the
// lock has gone: none of its writes may land one by one.
TEST(SettingsStoreBatchTest, ABatchThatCouldNotStartKeepsNoneOfItsWrites) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    store.setIntegerForKey("usergold", 100);

    OtherConnection other(path, "BEGIN IMMEDIATE");
    ASSERT_TRUE(other.ok());
    ::testing::internal::CaptureStderr();
    store.beginBatch();  // waits out the busy timeout, then fails
    ASSERT_TRUE(other.release());
    store.setIntegerForKey("usergold", 250);
    store.setIntegerForKey("usercash", 3);
    EXPECT_FALSE(store.commitBatch());
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("starting a batch"), std::string::npos) << message;
    EXPECT_EQ(store.getIntegerForKey("usergold"), 100);
    EXPECT_FALSE(store.hasKey("usercash"));
}

}  // namespace
