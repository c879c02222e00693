// Tests of the SQLite settings store: typed round trips and conversions,
// durability of single writes and batches across a dying process, and the
// handling of damaged store files.
#include "engine/services/SettingsStore.h"

#include "OtherConnection.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "engine/services/Clock.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 2026-12-23 02:15:00 UTC
constexpr double kFixedClock = 1797992100.0;

// Binary mode and stream-buffer iterators keep NULs, line ends and whitespace, which the
// byte-for-byte comparisons below depend on. A file that cannot be opened reads as an empty
// string, so callers check separately that it exists where that matters.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// GoogleTest builds a new fixture object for each test, so tests start with a folder of their own
// and cannot see one another's store files.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Names of files set aside or copied contain the wall-clock time. Freezing it lets the tests
    // spell out the suffix 20261223-021500, and also forces two files made in one test to compete
    // for the same name.
    void SetUp() override {
        eng::setWallClock([] { return kFixedClock; });
    }
    // The clock is global to the process, so the override has to be taken out again or it would
    // reach tests outside this fixture.
    void TearDown() override { eng::setWallClock({}); }

    // This builds the name and creates nothing: the file appears when a store or a raw SQLite
    // connection opens it, or when writeBytes() writes it.
    std::string dbPath() const { return dir.file("settings.db"); }

    TempDir dir;
};

TEST_F(SettingsStoreTest, TypedValuesSurviveReopen) {
    // These texts would break a store that pasted values into SQL or treated them as C strings.
    // The last one needs its explicit length of 10: without it the string would end at the NUL and
    // hold just "nul".
    const std::string texts[] = {
        "",
        "it's a \"quoted\" name",
        "3,12,1,0,5,2,0,-1,7,120.500000,8.250000,0.000000,1.000000,2.500000",
        "line one\nline two\r\n\ttabbed",
        "'); DROP TABLE settings; --",
        "x' OR '1'='1",
        "퀼헤이븐 クイルヘイブン émoji 🐉",
        std::string("nul\0inside", 10),
    };
    {
        // The writing store lives in its own scope, so it is gone before the second one opens the
        // path. What is read below therefore comes from the file and not from memory held by the
        // writer.
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(dbPath()));
        store.setIntegerForKey("usergold", 1500);
        store.setIntegerForKey("lowest", INT_MIN);
        store.setIntegerForKey("highest", INT_MAX);
        // The fraction .125 is a power of two, so this double is exact and can be compared with
        // EXPECT_EQ. It would be lost if times were stored as whole seconds or in single
        // precision.
        store.setDoubleForKey("questTime", 1797992100.125);
        store.setDoubleForKey("tiny", -1.0e-300);
        store.setBoolForKey("isready3", true);
        store.setBoolForKey("isready4", false);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            store.setStringForKey("unittotalvalue" + std::to_string(i), texts[i]);
        }
        // SQL-looking keys are keys like any other.
        store.setStringForKey("k'; DELETE FROM settings; --", "still here");
    }
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);
    EXPECT_EQ(store.getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("highest"), INT_MAX);
    EXPECT_EQ(store.getDoubleForKey("questTime"), 1797992100.125);
    EXPECT_EQ(store.getDoubleForKey("tiny"), -1.0e-300);
    EXPECT_TRUE(store.getBoolForKey("isready3"));
    // The default is the opposite of the stored value, so a lost key would read as true and fail.
    // The "missing" default in the loop below does the same for the text that is empty.
    EXPECT_FALSE(store.getBoolForKey("isready4", true));
    EXPECT_TRUE(store.hasKey("isready4"));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store.getStringForKey("unittotalvalue" + std::to_string(i), "missing"), texts[i])
            << "text " << i;
    }
    EXPECT_EQ(store.getStringForKey("k'; DELETE FROM settings; --"), "still here");
    // The same check as above, repeated after the SQL-looking key has been used in a lookup as
    // well: had its DELETE run, this row would be gone.
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);
}

// The first four reads pass no default and pin the built-in ones. The next four repeat the same
// keys with a default of their own, which also shows that reading a missing key does not create
// it.
TEST_F(SettingsStoreTest, MissingKeysReadAsTheDefault) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_FALSE(store.hasKey("version"));
    EXPECT_EQ(store.getIntegerForKey("version"), 0);
    EXPECT_EQ(store.getDoubleForKey("questTime"), 0.0);
    EXPECT_FALSE(store.getBoolForKey("isready0"));
    EXPECT_EQ(store.getStringForKey("username"), "");
    EXPECT_EQ(store.getIntegerForKey("version", 100), 100);
    EXPECT_EQ(store.getDoubleForKey("questTime", 2.5), 2.5);
    EXPECT_TRUE(store.getBoolForKey("isready0", true));
    EXPECT_EQ(store.getStringForKey("username", "guest"), "guest");

    store.setIntegerForKey("version", 100);
    // After the delete the key must read as the caller's 7, neither as the old 100 nor as a stored
    // zero.
    store.deleteKey("version");
    EXPECT_FALSE(store.hasKey("version"));
    EXPECT_EQ(store.getIntegerForKey("version", 7), 7);
}

// A value written with one type and read with another, e.g. a host restore
// that wrote every value as text, or a save format that changed a key's type.
TEST_F(SettingsStoreTest, ReadingAnotherTypeConverts) {
    // One connection is enough here, since the conversions are made when a value is read. The keys
    // are named after what was written, and the reads below ask for some other type.
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    store.setIntegerForKey("int", -7);
    store.setDoubleForKey("double", -2.75);
    store.setDoubleForKey("huge", 1.0e12);
    store.setBoolForKey("bool", true);
    store.setStringForKey("inttext", " 42 ");
    store.setStringForKey("realtext", "3.9");
    store.setStringForKey("booltext", "true");
    store.setStringForKey("zerotext", "0");
    store.setStringForKey("word", "abc");
    store.setStringForKey("empty", "");

    EXPECT_EQ(store.getDoubleForKey("int"), -7.0);
    EXPECT_EQ(store.getStringForKey("int"), "-7");
    EXPECT_TRUE(store.getBoolForKey("int"));
    EXPECT_EQ(store.getIntegerForKey("double"), -2);  // toward zero
    EXPECT_EQ(store.getStringForKey("double"), "-2.75");
    // The plain getter clamps: 1.0e12 is far above the int range and comes back as 2147483647. The
    // checked readInteger() reports BAD_VALUE for such a value instead, so the two must not be
    // swapped for each other.
    EXPECT_EQ(store.getIntegerForKey("huge"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("bool"), 1);
    EXPECT_EQ(store.getStringForKey("bool"), "1");
    // Blanks around the number are ignored, so " 42 " is 42. Text with a decimal part is truncated
    // like a stored double, which makes "3.9" read as 3 two lines below.
    EXPECT_EQ(store.getIntegerForKey("inttext"), 42);
    EXPECT_EQ(store.getDoubleForKey("inttext"), 42.0);
    EXPECT_EQ(store.getIntegerForKey("realtext"), 3);
    EXPECT_EQ(store.getDoubleForKey("realtext"), 3.9);
    EXPECT_TRUE(store.getBoolForKey("booltext"));
    // The default of true shows that "0" was really understood as false. "abc" with the same
    // default stays true further down, because it says nothing either way.
    EXPECT_FALSE(store.getBoolForKey("zerotext", true));
    // Text that is no number keeps the caller's default rather than becoming 0.
    EXPECT_EQ(store.getIntegerForKey("word", 5), 5);
    EXPECT_EQ(store.getDoubleForKey("word", 1.5), 1.5);
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_EQ(store.getIntegerForKey("empty", 9), 9);

    store.setStringForKey("int", "now text");  // a key takes the type of its last write
    EXPECT_EQ(store.getStringForKey("int"), "now text");
}

// Three ways for a batch to end are walked through on one file: rollback, close and nested commit.
// The value 100 written before the first batch is the one that must come back after the first two.
TEST_F(SettingsStoreTest, RolledBackOrClosedBatchKeepsEarlierValues) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    store.setIntegerForKey("usergold", 100);
    store.setStringForKey("username", "before");

    store.beginBatch();
    EXPECT_TRUE(store.inBatch());
    store.setIntegerForKey("usergold", 999);
    store.setStringForKey("username", "after");
    // A key that did not exist before the batch checks the other half of a rollback: it has to
    // vanish, not just return to some earlier value.
    store.setIntegerForKey("newkey", 1);
    EXPECT_EQ(store.getIntegerForKey("usergold"), 999);  // the batch sees its own writes
    store.rollbackBatch();
    EXPECT_FALSE(store.inBatch());
    EXPECT_EQ(store.getIntegerForKey("usergold"), 100);
    EXPECT_EQ(store.getStringForKey("username"), "before");
    EXPECT_FALSE(store.hasKey("newkey"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.commitBatch());  // nothing left to commit

    store.beginBatch();
    store.setIntegerForKey("usergold", 555);
    store.close();  // closing before the commit drops the batch
    ::testing::internal::GetCapturedStderr();
    // Reading after a reopen shows what the file holds: 100, not the 555 that was pending when the
    // store was closed.
    ASSERT_TRUE(store.open(dbPath()));
    EXPECT_EQ(store.getIntegerForKey("usergold"), 100);

    // Nested batches commit once, at the outermost commit.
    store.beginBatch();
    store.beginBatch();
    store.setIntegerForKey("usergold", 777);
    // The inner commit reports success although nothing is final yet; it just steps one level out.
    // That is why inBatch() is still true until the second commit.
    EXPECT_TRUE(store.commitBatch());
    EXPECT_TRUE(store.inBatch());
    EXPECT_TRUE(store.commitBatch());
    // A second store has its own connection and cannot see uncommitted rows of the first, so
    // finding 777 here proves that the outer commit reached the file.
    eng::SettingsStore other;
    ASSERT_TRUE(other.open(dbPath()));
    EXPECT_EQ(other.getIntegerForKey("usergold"), 777);
}

// The order of the writes matters: usergold succeeds before the failure and must be undone, while
// usercash and newkey come after it and must not be taken at all. A batch that merely skipped the
// bad key would save 999 for usergold.
TEST_F(SettingsStoreTest, FailedWriteSinksTheWholeBatch) {
    const std::string path = dbPath();
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setIntegerForKey("usergold", 100);
        store.setIntegerForKey("usercash", 5);
    }
    // A trigger refuses one key, standing in for a disk that fails mid-save.
    sqlite3* db = nullptr;
    // The trigger becomes part of the file's schema, so it also acts on the store opened below.
    // Its WHEN clause limits it to one key, which leaves ordinary writes working before and after
    // the failure.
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
    store.beginBatch();  // a save inside a save
    store.setIntegerForKey("usergold", 999);
    store.setIntegerForKey("poison", 1);
    store.setIntegerForKey("usercash", 999);
    store.setIntegerForKey("newkey", 3);
    EXPECT_EQ(store.getIntegerForKey("usercash"), 5) << "a doomed batch takes no more writes";
    EXPECT_FALSE(store.hasKey("newkey"));
    EXPECT_FALSE(store.commitBatch()) << "the inner commit already knows";
    // The outer commit must fail too, even though the inner one has already reported the problem;
    // otherwise a caller that checks just the outermost result would believe the save was kept.
    EXPECT_FALSE(store.commitBatch());
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("poison"), std::string::npos) << message;
    EXPECT_FALSE(store.inBatch());
    EXPECT_EQ(store.getIntegerForKey("usergold"), 100);
    EXPECT_EQ(store.getIntegerForKey("usercash"), 5);

    // The failure belongs to the batch and not to the store: with both levels closed, a new batch
    // must be able to commit again through the same connection.
    store.beginBatch();  // the next batch starts clean
    store.setIntegerForKey("usergold", 200);
    EXPECT_TRUE(store.commitBatch());
    EXPECT_EQ(store.getIntegerForKey("usergold"), 200);
}

// Runs `body` in a child process. The body must end in _exit() while its
// store is still in scope, so no destructor closes anything, as in a crash or
// a kill. Returns the child's exit code.
template <typename Body>
int runInDyingChild(Body body) {
    // SQLite connections must not be carried across a fork, so the parent has no store open at
    // this point. The callers keep to that by closing theirs first or opening it after the child
    // has ended.
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(2);  // the body returned instead of dying
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives -1, one whose body returned gives 2, and the bodies below
    // use 1 for a failed open. Expecting 0 therefore also proves that the child got as far as its
    // last line.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SettingsStoreTest, WritesPersistWithoutFlushWhenTheProcessDies) {
    const std::string path = dbPath();
    // The body captures by reference, which works across the fork because the child has its own
    // copy of the parent's memory. The file is the one thing that carries results back.
    ASSERT_EQ(runInDyingChild([&] {
                  eng::SettingsStore store;
                  if (!store.open(path)) {
                      _exit(1);
                  }
                  store.setIntegerForKey("usergold", 1234);
                  store.setStringForKey("username", "Quill");
                  _exit(0);  // no destructor, no close
              }),
              0);
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1234);
    EXPECT_EQ(store.getStringForKey("username"), "Quill");
}

TEST_F(SettingsStoreTest, ProcessDyingMidBatchLeavesThePreviousSave) {
    const std::string path = dbPath();
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        // The first save is committed as one batch, giving the crash below a complete older state
        // to fall back to: 40 texts and a count that agrees with them.
        store.beginBatch();
        for (int i = 0; i < 40; ++i) {
            store.setStringForKey("unittotalvalue" + std::to_string(i), "old" + std::to_string(i));
        }
        store.setIntegerForKey("unittotalnum", 40);
        ASSERT_TRUE(store.commitBatch());
    }
    // Enough data that SQLite spills the batch into the database file before
    // the commit, so the crash leaves a half-written file and a hot journal.
    const std::string bulk(64 * 1024, 'n');
    // The child overwrites the count and the 40 old texts and adds 160 new ones. At 65,536 bytes
    // each, 200 values come to 13,107,200 bytes, far more than SQLite's default page cache holds.
    ASSERT_EQ(runInDyingChild([&] {
                  eng::SettingsStore store;
                  if (!store.open(path)) {
                      _exit(1);
                  }
                  store.beginBatch();
                  store.setIntegerForKey("unittotalnum", 3);
                  for (int i = 0; i < 200; ++i) {
                      store.setStringForKey("unittotalvalue" + std::to_string(i), bulk);
                  }
                  _exit(0);  // dies here, holding the store, before commitBatch()
              }),
              0);
    EXPECT_TRUE(fs::exists(path + "-journal")) << "the child should have left a hot journal";

    // Opening and reading is all the recovery there is: SQLite finds the hot journal, copies the
    // old pages back and then deletes it. The journal check above has to come before this line,
    // since afterwards there is nothing left to find.
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getIntegerForKey("unittotalnum"), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(store.getStringForKey("unittotalvalue" + std::to_string(i)), "old" + std::to_string(i));
    }
    // Key 40 is the first one that existed solely in the lost batch, as the old save used 0 to 39.
    // Finding it would mean that the added rows survived while the old ones were restored.
    EXPECT_FALSE(store.hasKey("unittotalvalue40"));
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

// A store file SQLite cannot use, built by `make` in the test's folder.
struct DamagedFile {
    const char* name;
    // The function writes the file and returns the bytes now on disk, so that a test can later
    // tell whether the store altered them.
    std::string (*make)(const std::string& path);
};

std::string writeBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that is destroyed at the end of this statement, so the bytes are
    // flushed and the file is closed before the function returns. Existing content is truncated
    // first.
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes;
}

// Values of 300 bytes spread the store over many pages: 400 keys make at least 120,000 bytes.
// Cutting or scrambling such a file is then sure to hit real data and not just a header.
std::string makeValidStore(const std::string& path, int keys) {
    eng::SettingsStore store;
    store.open(path);
    store.beginBatch();
    for (int i = 0; i < keys; ++i) {
        store.setStringForKey("unittotalvalue" + std::to_string(i), std::string(300, 'v'));
    }
    store.commitBatch();
    // The store has to be closed before the file is read back, so that the returned bytes are
    // those of a file at rest with no connection on it.
    store.close();
    return readFile(path);
}

const DamagedFile kDamagedFiles[] = {
    {"garbage", [](const std::string& path) { return writeBytes(path, std::string(8192, '\x5a')); }},
    {"short garbage", [](const std::string& path) { return writeBytes(path, "not a db"); }},
    {"truncated database",
     [](const std::string& path) {
         // The first half still begins with a valid SQLite header, but that header describes a
         // database twice as long, so looking at the first bytes is not enough to notice the
         // damage.
         const std::string whole = makeValidStore(path, 400);
         return writeBytes(path, whole.substr(0, whole.size() / 2));
     }},
    {"header kept, pages scrambled",
     [](const std::string& path) {
         std::string whole = makeValidStore(path, 400);
         // Starting at 4096 spares the first page at SQLite's default page size. After that one
         // byte in seven is flipped, at 4096, 4103, 4110 and so on, so the file opens as a
         // database and the fault shows up when its pages are checked.
         for (std::size_t i = 4096; i < whole.size(); i += 7) {
             whole[i] = static_cast<char>(whole[i] ^ 0x5a);
         }
         return writeBytes(path, whole);
     }},
};

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndReplaced) {
    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.name);
        // A folder for each case keeps the expected name free. In a shared one, the frozen clock
        // would give the second damaged file the suffix "-1".
        TempDir caseDir;
        const std::string path = caseDir.file("settings.db");
        const std::string original = damaged.make(path);
        const std::string aside = path + ".corrupt-20261223-021500";

        ::testing::internal::CaptureStderr();
        eng::SettingsStore store;
        const bool opened = store.open(path);
        const std::string message = ::testing::internal::GetCapturedStderr();

        // Success here means that a usable new store stands at the path. The damage itself is
        // reported on stderr, naming both the path and the place the old file went to.
        EXPECT_TRUE(opened);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readFile(aside), original) << "the damaged file is kept byte for byte";
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(aside), std::string::npos) << message;
        EXPECT_EQ(store.getIntegerForKey("version"), 0);
        store.setIntegerForKey("version", 100);
        // Closing and opening again shows that the replacement is a real file at the path: a store
        // that had quietly fallen back to memory would lose the 100.
        store.close();
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.getIntegerForKey("version"), 100);
    }
}

// The host's check of a backup: the same verdict as open(), without touching the file.
TEST_F(SettingsStoreTest, UsableStoreFileCheckOnlyReads) {
    // The sound file comes first, to show that the check does not simply refuse everything. Its
    // bytes are compared as well, because creating a table or updating a header would already
    // count as touching it.
    const std::string good = dir.file("good.db");
    const std::string goodBytes = makeValidStore(good, 50);
    EXPECT_TRUE(eng::SettingsStore::isUsableStoreFile(good));
    EXPECT_EQ(readFile(good), goodBytes);

    for (const DamagedFile& damaged : kDamagedFiles) {
        SCOPED_TRACE(damaged.name);
        TempDir caseDir;
        const std::string path = caseDir.file("settings.db");
        const std::string original = damaged.make(path);
        // These are the same files that open() moves aside in the test above. Here they must be
        // refused and stay where they are, with no copy under the .corrupt name.
        EXPECT_FALSE(eng::SettingsStore::isUsableStoreFile(path));
        EXPECT_EQ(readFile(path), original);
        EXPECT_FALSE(fs::exists(path + ".corrupt-20261223-021500"));
    }

    const std::string foreign = dir.file("foreign.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (key TEXT, value)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(eng::SettingsStore::isUsableStoreFile(foreign)) << "no unique key: the upsert cannot run";
    EXPECT_FALSE(eng::SettingsStore::isUsableStoreFile(dir.write("empty.db", "")));
    // Asking about a file that is not there must answer false, and so must a folder: the check
    // takes whatever path it is given and does not rely on the caller to look first.
    EXPECT_FALSE(eng::SettingsStore::isUsableStoreFile(dir.file("missing.db")));
    EXPECT_FALSE(eng::SettingsStore::isUsableStoreFile(dir.path()));
    EXPECT_FALSE(eng::SettingsStore::isUsableStoreFile(""));
}

TEST_F(SettingsStoreTest, ForeignSettingsTableIsSetAside) {
    // A sound database whose "settings" table is not ours: not usable as it is.
    const std::string path = dbPath();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (a INTEGER, b INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ::testing::internal::CaptureStderr();
    eng::SettingsStore store;
    EXPECT_TRUE(store.open(path));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(path + ".corrupt-20261223-021500")) << message;
    // Writing and reading a key shows that the new file has the store's own table, as the foreign
    // one had no key or value column to hold it.
    store.setStringForKey("username", "fresh");
    EXPECT_EQ(store.getStringForKey("username"), "fresh");
}

TEST_F(SettingsStoreTest, SecondDamageInTheSameSecondGetsItsOwnName) {
    const std::string path = dbPath();
    // Each round overwrites the path with 4096 bytes of its own letter, 'a' then 'b'. The letters
    // tell afterwards which file got which name, so an overwritten first copy would be noticed.
    for (int round = 0; round < 2; ++round) {
        writeBytes(path, std::string(4096, static_cast<char>('a' + round)));
        ::testing::internal::CaptureStderr();
        eng::SettingsStore store;
        EXPECT_TRUE(store.open(path));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(readFile(path + ".corrupt-20261223-021500"), std::string(4096, 'a'));
    EXPECT_EQ(readFile(path + ".corrupt-20261223-021500-1"), std::string(4096, 'b'));
}

TEST_F(SettingsStoreTest, BusyFileIsLeftInPlace) {
    // Another process (the host copying the store, say) holds the file: it is
    // not damaged and must not be moved aside.
    const std::string path = dbPath();
    {
        eng::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        store.setIntegerForKey("usergold", 1500);
    }
    // An exclusive lock keeps readers out too, so open() cannot even inspect the file. It has to
    // tell "busy" from "damaged" by the error it gets, or a healthy save would be moved away under
    // its user.
    OtherConnection holder(path, "BEGIN EXCLUSIVE");
    ASSERT_TRUE(holder.ok());

    ::testing::internal::CaptureStderr();
    eng::SettingsStore store;
    EXPECT_FALSE(store.open(path));
    const std::string message = ::testing::internal::GetCapturedStderr();
    holder.release();

    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(path + ".corrupt-20261223-021500"));
    // The same store object opens the file once the lock is gone, so the failed attempt has left
    // nothing behind that blocks a later one.
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);
}

TEST_F(SettingsStoreTest, UnusablePathFallsBackToMemory) {
    // A regular file in the place of the parent folder makes the folder impossible to create,
    // whatever rights the test runs with.
    const std::string blocker = dir.write("blocker", "a file where a folder should be");
    ::testing::internal::CaptureStderr();
    eng::SettingsStore store;
    EXPECT_FALSE(store.open(blocker + "/settings.db"));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(blocker + "/settings.db"), std::string::npos) << message;
    EXPECT_EQ(readFile(blocker), "a file where a folder should be");
    // A failed open() still leaves a working store: single writes are kept in memory and can be
    // read back, and isFileUnavailable() is how a caller learns that they are not on disk.
    store.setIntegerForKey("usergold", 42);
    EXPECT_EQ(store.getIntegerForKey("usergold"), 42);
    EXPECT_TRUE(store.isFileUnavailable());
    // A batch that reaches no disk is not reported as kept.
    store.beginBatch();
    store.setIntegerForKey("usergold", 43);
    EXPECT_FALSE(store.commitBatch());
    // The refused batch is undone in memory as well, so the value goes back from 43 to 42 and
    // agrees with what commitBatch() reported.
    EXPECT_EQ(store.getIntegerForKey("usergold"), 42);
    EXPECT_EQ(readFile(blocker), "a file where a folder should be");

    // Each new batch tries the file again: once the folder can be made, the store uses it.
    std::filesystem::remove(blocker);
    store.beginBatch();
    store.setIntegerForKey("usergold", 44);
    EXPECT_TRUE(store.commitBatch());
    EXPECT_FALSE(store.isFileUnavailable());
    EXPECT_EQ(store.getPath(), blocker + "/settings.db");
    // A separate store reads the 44, which shows that it came to the file and not to the memory
    // fallback used until now.
    eng::SettingsStore reader;
    ASSERT_TRUE(reader.open(blocker + "/settings.db"));
    EXPECT_EQ(reader.getIntegerForKey("usergold"), 44);
}

TEST_F(SettingsStoreTest, UseAfterCloseReopensTheSameFile) {
    const std::string folder = dir.file("profile");
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(folder + "/settings.db"));
    store.setIntegerForKey("usergold", 1500);
    store.close();
    // No open() is called here: the read itself reopens the path that the store remembers from
    // before close().
    EXPECT_EQ(store.getIntegerForKey("usergold"), 1500);

    // Once the folder is gone the store does not bring it back.
    store.close();
    fs::remove_all(folder);
    ::testing::internal::CaptureStderr();
    // The first open() created the "profile" folder, but this implied reopening must not. The read
    // falls back to the default 0, and a deleted profile stays deleted.
    EXPECT_EQ(store.getIntegerForKey("usergold"), 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(SettingsStoreTest, DefaultPathFollowsTheEnvironment) {
    // Folder values are under the test folder, except a leading "=" which
    // passes the rest through unchanged; nullptr leaves the variable unset.
    struct Case {
        const char* dataDir;
        const char* xdg;
        std::string expected;
    };
    // The rows go down the order of precedence: the data folder variable wins and is used as it
    // is, then the XDG folder and then HOME get a subfolder. A bare "=" sets the variable to
    // nothing, which must count the same as unset.
    const Case cases[] = {
        {"data", "xdg", "data/settings.db"},
        {nullptr, "xdg", "xdg/quillhaven/settings.db"},
        {"=", "xdg", "xdg/quillhaven/settings.db"},
        {nullptr, nullptr, "home/.local/share/quillhaven/settings.db"},
        {nullptr, "=relative/xdg", "home/.local/share/quillhaven/settings.db"},  // XDG says: ignore it
    };
    auto valueOf = [&](const char* setting) {
        return setting[0] == '=' ? std::string(setting + 1) : dir.file(setting);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The scope is one case, so the variables are put back before the next row sets its own.
        // Variables the row leaves out are cleared explicitly, or a value from the developer's
        // shell would decide the result.
        ScopedEnv env;
        // The string made by valueOf() lives until the end of this statement, which is long enough
        // because setenv() copies the text into the environment.
        env.set("QUILLHAVEN_DATA_DIR", c.dataDir ? valueOf(c.dataDir).c_str() : nullptr);
        env.set("XDG_DATA_HOME", c.xdg ? valueOf(c.xdg).c_str() : nullptr);
        env.set("HOME", dir.file("home").c_str());
        const std::string path = eng::SettingsStore::defaultPath();
        EXPECT_EQ(path, dir.file(c.expected));
        // Asking for the path also creates its folder; nothing else in this loop would have made
        // it.
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path()));
    }
}

TEST_F(SettingsStoreTest, InstanceOpensTheDefaultFileOnFirstUse) {
    ScopedEnv env;
    // The variable must be set before the store is used, because the path is worked out at that
    // moment. It points to the test folder, so the file expected is the one dbPath() names.
    env.set("QUILLHAVEN_DATA_DIR", dir.path().c_str());
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    store.close();
    store.setIntegerForKey("version", 100);
    EXPECT_EQ(store.getPath(), dbPath());
    store.close();
    eng::SettingsStore reader;
    ASSERT_TRUE(reader.open(dbPath()));
    EXPECT_EQ(reader.getIntegerForKey("version"), 100);
    // Leave the process-wide store as a fresh process would find it.
    store.open(":memory:");
    store.close();
}

}  // namespace

// A checked read tells an absent key, a value that is no number of the asked
// type and a store that cannot be read apart; the plain reads fold them all
// into the default, which is how a damaged save once passed for an empty one.
TEST_F(SettingsStoreTest, CheckedReadsTellMissingBadAndFailedApart) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO settings VALUES ('int', 42), ('text int', ' 17 '), ('real', 3.9),"
                         "('null', NULL), ('word', 'abc'), ('nan', 'NaN'), ('inf', 'inf'), ('minf', '-inf'),"
                         "('big', 9223372036854775807), ('big real', 1e300), ('big text', '4294967296'),"
                         "('yes', 'true'), ('blob', x'3132'), ('empty', '');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    using Status = eng::SettingsStore::ReadStatus;
    struct Case {
        const char* key;
        Status asInt;
        int intValue;  // when FOUND
        Status asDouble;
    };
    // Some rows differ by type: 9223372036854775807 and '4294967296' overflow an int but are fine
    // as doubles, while 'true' is 1 as an integer and no double at all. The blob x'3132' holds the
    // characters "12" and is read as that text.
    const Case cases[] = {
        {"int", Status::FOUND, 42, Status::FOUND},         {"text int", Status::FOUND, 17, Status::FOUND},
        {"real", Status::FOUND, 3, Status::FOUND},         {"null", Status::BAD_VALUE, 0, Status::BAD_VALUE},
        {"word", Status::BAD_VALUE, 0, Status::BAD_VALUE}, {"nan", Status::BAD_VALUE, 0, Status::BAD_VALUE},
        {"inf", Status::BAD_VALUE, 0, Status::BAD_VALUE},  {"minf", Status::BAD_VALUE, 0, Status::BAD_VALUE},
        {"big", Status::BAD_VALUE, 0, Status::FOUND},      {"big real", Status::BAD_VALUE, 0, Status::FOUND},
        {"big text", Status::BAD_VALUE, 0, Status::FOUND}, {"yes", Status::FOUND, 1, Status::BAD_VALUE},
        {"blob", Status::FOUND, 12, Status::FOUND},        {"empty", Status::BAD_VALUE, 0, Status::BAD_VALUE},
        {"absent", Status::MISSING, 0, Status::MISSING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // No row expects -7, so finding it afterwards proves that the output was not written.
        // Starting from 0 would hide a read that stores a zero when it fails.
        int number = -7;
        EXPECT_EQ(store.readInteger(c.key, number), c.asInt);
        EXPECT_EQ(number, c.asInt == Status::FOUND ? c.intValue : -7) << "a value not found is left alone";
        double real = -7.0;
        EXPECT_EQ(store.readDouble(c.key, real), c.asDouble);
    }
    // A key whose value is NULL does exist, so hasKey() is true while both number reads call it
    // BAD_VALUE. MISSING is kept for keys that have no row.
    EXPECT_TRUE(store.hasKey("null"));
    EXPECT_EQ(store.describeValue("null"), "NULL");
    EXPECT_EQ(store.describeValue("word"), "\"abc\"");
    EXPECT_EQ(store.describeValue("int"), "42");
    EXPECT_EQ(store.describeValue("absent"), "(absent)");
    // The count covers the 14 inserted rows, including those with unusable values. "absent" was
    // looked up above but is not among them, so lookups add nothing.
    EXPECT_EQ(store.countKeys(), 14);
    std::string text;
    EXPECT_EQ(store.readString("null", text), Status::BAD_VALUE);
    EXPECT_EQ(store.readString("empty", text), Status::FOUND);

    // Another process holding the file past the busy timeout: a failure, not an absent key.
    OtherConnection other(dbPath(), "BEGIN EXCLUSIVE; UPDATE settings SET value = 1 WHERE key = 'int'");
    ASSERT_TRUE(other.ok());
    ::testing::internal::CaptureStderr();
    int number = 0;
    // FAILED must not be mistaken for MISSING: a caller that took a locked store for an empty one
    // could start afresh and write over a good save.
    EXPECT_EQ(store.readInteger("int", number), Status::FAILED);
    ::testing::internal::GetCapturedStderr();
    other.release();
    // Once the lock is released the same connection reads again without being reopened. The other
    // side's update was rolled back, so it leaves no trace in the row.
    EXPECT_EQ(store.readInteger("int", number), Status::FOUND);
}

// A copy set aside is a whole, sound store of its own, named after its tag.
TEST_F(SettingsStoreTest, CopyAsideWritesASoundCopyBesideTheFile) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(dbPath()));
    store.setIntegerForKey("usergold", 1234);
    const std::string copy = store.copyAside("version-99");
    EXPECT_EQ(copy, dbPath() + ".version-99-20261223-021500");
    // The clock stands still, so the second copy wants the same name and gets "-1" rather than
    // replacing the first.
    EXPECT_EQ(store.copyAside("version-99"), copy + "-1");
    ASSERT_TRUE(eng::SettingsStore::isUsableStoreFile(copy));
    eng::SettingsStore reader;
    // The copy is opened as a store in its own right, while the source is still open, and must
    // already contain the last write made before copyAside().
    ASSERT_TRUE(reader.open(copy));
    EXPECT_EQ(reader.getIntegerForKey("usergold"), 1234);

    eng::SettingsStore memory;
    ASSERT_TRUE(memory.open(":memory:"));
    ::testing::internal::CaptureStderr();
    // A store in memory has no file to put a copy beside, so the call returns an empty path;
    // callers have to check for that before relying on the copy.
    EXPECT_EQ(memory.copyAside("x"), "");
    ::testing::internal::GetCapturedStderr();
}
