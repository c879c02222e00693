// The browser's settings store: one record per store, rewritten whole by
// every commit and never by a write inside a batch; a damaged record (cut
// short, a byte changed, not ours) is copied aside under a dated name and a
// fresh store starts; copies aside are records of their own.
#include "engine/services/SettingsStore.h"

#include "TempDir.h"
#include "engine/services/Clock.h"
#include "platform/web/WebStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The expected names of the copies aside spell this instant out by hand, so changing it means
// changing those strings too.
constexpr double kFixedClock = 1797992100.0;  // 2026-12-23 02:15:00 UTC

class WebSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setWallClock([] { return kFixedClock; });
    }
    // The clock is set outside the fixture, so it would outlive the test if it were not replaced
    // here.
    void TearDown() override { eng::setWallClock({}); }

    // One string names both the file on disk and the record in web storage, so forgetMirror can
    // drop the first and keep the second.
    std::string path() const { return dir.file("settings.db"); }
    // A missing record reads as an empty string, the same as an empty one; tests that must tell
    // them apart check for it themselves.
    std::string record() const { return qh::web::storageRead(path()).value_or(""); }

    // A store as the page finds it on the next visit: only the record, no file beside it.
    void forgetMirror() {
        std::error_code error;
        std::filesystem::remove(path(), error);
    }

    TempDir dir;
};

TEST_F(WebSettingsStoreTest, ABatchWritesOneRecordAtItsCommitOnly) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path()));
    store.setIntegerForKey("usergold", 10);
    const std::string before = record();
    // Without a record here, both reads could give "" and the comparison inside the batch would
    // prove nothing.
    ASSERT_FALSE(before.empty());

    store.beginBatch();
    store.setIntegerForKey("usergold", 99);
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // after "a".
    store.setStringForKey("name", std::string("a\0b", 3));
    store.beginBatch();  // nested: only the outermost commit writes
    store.setBoolForKey("tutorial", true);
    // Two batches are open, so this commit closes the inner one and reports success although
    // nothing is written yet.
    EXPECT_TRUE(store.commitBatch());
    EXPECT_EQ(record(), before) << "a write inside a batch reached the record";
    EXPECT_TRUE(store.commitBatch());
    EXPECT_NE(record(), before);

    forgetMirror();
    eng::SettingsStore next;
    ASSERT_TRUE(next.open(path()));
    EXPECT_EQ(next.getIntegerForKey("usergold"), 99);
    EXPECT_EQ(next.getStringForKey("name"), std::string("a\0b", 3));
    EXPECT_TRUE(next.getBoolForKey("tutorial"));
}

TEST_F(WebSettingsStoreTest, RollbackLeavesTheRecordAndTheValuesFromBefore) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path()));
    store.setIntegerForKey("usergold", 10);
    const std::string before = record();
    store.beginBatch();
    store.setIntegerForKey("usergold", 99);
    store.deleteKey("usergold");
    store.rollbackBatch();
    EXPECT_EQ(store.getIntegerForKey("usergold"), 10);
    EXPECT_EQ(record(), before);
    EXPECT_FALSE(store.commitBatch()) << "a commit after a rollback must not report a kept batch";
}

TEST_F(WebSettingsStoreTest, DamagedRecordIsCopiedAsideAndAFreshStoreStarts) {
    // The lambda runs at once and reads the record while its store is still open. It uses EXPECT
    // because ASSERT cannot return from a function that yields a value.
    const auto image = [this] {
        eng::SettingsStore store;
        EXPECT_TRUE(store.open(path()));
        store.setIntegerForKey("usergold", 1234);
        store.setStringForKey("name", "Mina");
        return record();
    }();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = image;
    // Flipping one bit guarantees a different byte while the length stays the same, unlike the cut
    // case.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    const Case cases[] = {
        {"cut short", image.substr(0, image.size() / 2)},
        {"a byte changed", flipped},
        {"not a store", "SQLite format 3"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qh::web::storageWrite(path(), c.bytes);
        forgetMirror();
        const std::string aside = path() + ".corrupt-20261223-021500";
        // The clock stands still, so every round expects the same name; a copy left by the round
        // before could pass for this one.
        qh::web::storageRemove(aside);
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(path()));
        EXPECT_EQ(store.countKeys(), 0);
        EXPECT_EQ(store.getIntegerForKey("usergold", -1), -1);
        // "(none)" separates a missing copy from the "empty" case, whose kept copy is itself "".
        EXPECT_EQ(qh::web::storageRead(aside).value_or("(none)"), c.bytes)
            << "the damaged record was not kept aside";
        store.setIntegerForKey("usergold", 5);  // the fresh store works
        EXPECT_EQ(store.getIntegerForKey("usergold"), 5);
    }
}

TEST_F(WebSettingsStoreTest, CopiesAsideAreSoundRecordsWithTheirOwnNames) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path()));
    store.setIntegerForKey("usergold", 77);
    const std::string first = store.copyAside("before-new-profile");
    // Same label and same second: the second copy must take a suffix, not overwrite the first.
    const std::string second = store.copyAside("before-new-profile");
    EXPECT_EQ(first, path() + ".before-new-profile-20261223-021500");
    EXPECT_EQ(second, first + "-1");
    qh::web::storageWrite(path(), qh::web::storageRead(second).value_or(""));
    forgetMirror();
    eng::SettingsStore copy;
    ASSERT_TRUE(copy.open(path()));
    EXPECT_EQ(copy.getIntegerForKey("usergold"), 77);
}

}  // namespace
