// PlayerData::SaveData / LoadData: the exact keys and types of the save, a
// round trip of a rich profile, fresh and outdated stores, and stores with
// hostile values.
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "tests/units/ModelTestFixture.h"

namespace {

// Every saved field of the profile, gathered for comparison.
struct SavedState {
    std::string userName;
    std::vector<int> account;   // level, exp, max exp, gold, cash, portrait
    std::vector<int> progress;  // the ints of SingletonClass in save order
    std::vector<double> times;  // questTime, totalwarTime
    std::vector<int> isMyMon;
    std::vector<int> missions;       // isReady, isFirstReady, coolTime per slot
    std::vector<int> quests;         // questState, questCount per quest
    std::vector<std::string> units;  // the roster's records, in order

    // Member-wise comparison: the vectors must agree in length and in value at each position, and
    // the times must match exactly. A field added to the struct joins the comparison without
    // further work.
    bool operator==(const SavedState&) const = default;
};

// Copies the live singletons into plain values. Units are kept as their record text rather than as
// pointers, so a snapshot stays usable after the roster it was taken from has been released.
// Line-ups are left out because a load builds them anew.
SavedState Capture() {
    const PlayerData& player = PlayerData::getInstance();
    const SingletonClass& game = SingletonClass::getInstance();
    SavedState state;
    state.userName = player.userName;
    state.account = {player.accountLevel, player.accountExp, player.accountMaxExp,
                     player.gold,         player.cash,       player.eventUserNumber};
    state.progress = {game.nowStage,
                      game.towerStage,
                      game.towerMaxStage,
                      game.totalWarStage,
                      game.myUnitLocation,
                      game.isBgm,
                      game.isSoundFx,
                      game.mainMissionType,
                      game.myUnitTotalIndex,
                      game.mainMissionValueCount,
                      game.continueWin,
                      game.unitSellCount,
                      game.ingameJustAtkCount,
                      game.ingameGuardCount,
                      game.ingameDamageCount,
                      game.ingameMissCount,
                      game.ingameMightyAtkCount,
                      game.unitSummonCount,
                      game.locationSaveCount,
                      game.locationSave[0],
                      game.locationSave[1],
                      game.locationSave[2]};
    state.times = {game.questTime, game.totalWarTime};
    state.isMyMon.assign(game.isMyMon.begin(), game.isMyMon.end());
    for (const MISSION_ST& slot : game.missions) {
        // Three ints per slot, so the cool-down of slot 5 sits at index 5 * 3 + 2 = 17. That helps
        // when a failed vector comparison prints only positions.
        state.missions.insert(state.missions.end(),
                              {slot.isReady ? 1 : 0, slot.isFirstReady ? 1 : 0, slot.coolTime});
    }
    for (const QUEST_ST& quest : game.quests)
        state.quests.insert(state.quests.end(), {quest.questState, quest.questCount});
    // The text form writes the rates with six decimals, so a difference smaller than that between
    // two units does not show in a comparison.
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
        state.units.push_back(unit->GetUnitTotalValue());
    return state;
}

// A profile well into the game: every saved value differs from its initial one.
void BuildRichProfile() {
    PlayerData& player = PlayerData::getInstance();
    // A comma, quotes and bytes outside ASCII, so that a store which splits, escapes or cuts text
    // would be noticed.
    player.userName = "Quill, the \"brave\" \xea\xb9\x80";
    player.accountLevel = 23;
    player.accountExp = 417;
    // Taken from the same table the game uses, so level and limit agree. An arbitrary number here
    // could be replaced by a repair at load and break the round trip.
    player.accountMaxExp = PlayerData::GetAccountMaxExp(23);
    player.gold = 123456;
    player.cash = 789;
    player.eventUserNumber = 4;

    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 6;
    game.towerStage = 17;
    game.towerMaxStage = 18;
    game.totalWarStage = 5;
    game.myUnitLocation = 1;
    game.isBgm = 1;
    game.isSoundFx = 0;
    // The fractions .25 and .5 are exact in binary, which lets the times be compared with plain
    // equality after the round trip.
    game.questTime = 1766459696.25;
    game.totalWarTime = 1766470000.5;
    game.mainMissionType = 2;
    game.mainMissionValueCount = 3;
    game.continueWin = 4;
    game.unitSellCount = 11;
    game.ingameJustAtkCount = 57;
    game.ingameGuardCount = 33;
    game.ingameDamageCount = 210;
    game.ingameMissCount = 19;
    game.ingameMightyAtkCount = 8;
    game.unitSummonCount = 6;
    game.locationSaveCount = 2;
    // The negative entry checks that the sign is kept.
    game.locationSave = {164500, -12345, 98765};
    // Marks kinds 0, 4, 8 and so on. Other tests rely on this pattern: 96 is a multiple of 4 and
    // is set, 97 is not.
    for (int kind = 0; kind < SingletonClass::kKindCount; kind += 4)
        game.isMyMon[static_cast<size_t>(kind)] = 1;

    // 20 units of every stage, with levels, passives, tiers and location rates.
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    for (int i = 0; i < 20; ++i) {
        // Steps through the catalog by five and wraps at its end, so the kinds stay valid whatever
        // the size of the fixture's catalog.
        const int kind = (i * 5) % UnitDef::getInstance().GetUnitCount();
        const int level = std::min(i * 2, UnitDef::MaxLevelForKind(kind));
        // The remainder of kind by 3 decides how many passives are given, with -1 for none. For i
        // = 1 the kind is 5, remainder 2, so the passives are 1 and 8; for i = 2 the kind is 10,
        // remainder 1, so they are 2 and -1.
        UnitClass* unit = roster.AddMyUnit(
            kind, level, kind % 3 >= 1 ? i % 34 : -1, kind % 3 == 2 ? (i + 7) % 34 : -1, i % 10, (i * 3) % 10,
            i * 13, 1 + i % 5, 1.0f + 0.05f * static_cast<float>(i % 4),
            1.0f + 0.1f * static_cast<float>(i % 3), 0.9f + 0.025f * static_cast<float>(i % 5),
            1.0f - 0.05f * static_cast<float>(i % 2), 1.25f);
        ASSERT_NE(unit, nullptr);
        // Sells at i = 0, 6, 12 and 18. The first sale removes the unit just added, as it is alone
        // in the roster. Four sales leave 16 units.
        if (i % 6 == 0) roster.SellMyUnit(roster.GetMyUnitList().front());  // gaps in the ids
    }
    // Replaces the four units sold above, bringing the roster back to 20. It runs before the
    // missions are readied, since their line-ups are drawn from the roster.
    while (roster.GetMyUnitCount() < 20)
        ASSERT_NE(roster.AddMyUnit(11, 41, 3, 4, 9, 9, 5, 5, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f), nullptr);
    // Owned kinds are in the collection, as gaining them would have recorded.
    for (const UnitClass* unit : roster.GetMyUnitList())
        game.isMyMon[static_cast<size_t>(unit->GetUnitKind())] = 1;

    // Missions: ready, unlocked and cooling down, and an unused slot.
    for (int k : {int{MISSION_MAIN}, int{MISSION_3VS3}, int{MISSION_NORMAL}, 15}) game.SetReadyMission(k);
    // Slot 15 is ready but not in this list, and the simulator, bronze and gold slots are in it
    // without being ready, so the two flags cannot be mixed up unnoticed.
    for (int k :
         {MISSION_MAIN, MISSION_SIMULATOR, MISSION_BRONZE, MISSION_GOLD, MISSION_3VS3, MISSION_NORMAL}) {
        game.missions[static_cast<size_t>(k)].isFirstReady = true;
    }
    game.missions[MISSION_BRONZE].coolTime = 7;
    game.missions[MISSION_GOLD].coolTime = 3;
    game.quests[0].questState = 1;
    game.quests[0].questCount = 5;
    game.quests[1].questState = 2;
    game.quests[1].questCount = 1;
    // The state of quest 2 and the whole of quest 3 stay at their initial values, so untouched
    // entries are covered as well.
    game.quests[2].questCount = 2;
}

// The store file's change counter (bytes 24..27 of the database header, big
// endian), which SQLite raises once per committed write transaction.
unsigned FileChangeCounter(const std::string& path) {
    // Reads the file behind the store's back. This relies on a rollback journal: in WAL mode
    // SQLite need not raise the counter with each commit.
    std::ifstream file(path, std::ios::binary);
    unsigned char header[28] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing file, or one shorter than 28 bytes, gives 0. Callers have to rule out 0 before
    // comparing counters, or two failed reads would look like an unchanged file.
    if (!file) return 0;
    // Bytes 0, 0, 1, 2 give 258. Each byte is widened to unsigned before the shift, because a high
    // byte of 128 or more would overflow a signed int when shifted by 24.
    return (unsigned{header[24]} << 24) | (unsigned{header[25]} << 16) | (unsigned{header[26]} << 8) |
           unsigned{header[27]};
}

}  // namespace

using SaveLoadTest = ModelTest;

// Takes a snapshot, saves, empties the memory, loads and compares. The groups are compared one by
// one first, so a failure names the part of the profile that was lost.
TEST_F(SaveLoadTest, RoundTripReproducesEveryStoredValue) {
    BuildRichProfile();
    // A failed ASSERT inside BuildRichProfile only leaves that helper, not the test, so the result
    // is checked again here.
    ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 20);
    const SavedState saved = Capture();
    // Copied now because the release below discards the line-up, which is not part of the
    // snapshot.
    const std::vector<int> mainLineUp(SingletonClass::getInstance().missions[MISSION_MAIN].mon.begin(),
                                      SingletonClass::getInstance().missions[MISSION_MAIN].mon.end());
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    // SaveData has to close the batch it opens; one left open would swallow later writes into an
    // uncommitted transaction.
    EXPECT_FALSE(Store().inBatch());

    // Drops the profile held in memory. Without this step the comparison could pass on values that
    // were never read from the store.
    qh::test::releaseProfile();
    PlayerData::getInstance().LoadData();

    const SavedState loaded = Capture();
    EXPECT_EQ(loaded.userName, saved.userName);
    EXPECT_EQ(loaded.account, saved.account);
    EXPECT_EQ(loaded.progress, saved.progress);
    EXPECT_EQ(loaded.times, saved.times);
    EXPECT_EQ(loaded.isMyMon, saved.isMyMon);
    EXPECT_EQ(loaded.missions, saved.missions);
    EXPECT_EQ(loaded.quests, saved.quests);
    EXPECT_EQ(loaded.units, saved.units);

    // Line-ups are not saved: each ready slot gets one again from the loaded roster.
    const SingletonClass& game = SingletonClass::getInstance();
    // The count follows from the stage, so this also shows that nowStage was in place when the
    // line-up was rebuilt.
    EXPECT_EQ(game.missions[MISSION_MAIN].monCount, 3) << "stage 6 of the fixture fights three";
    EXPECT_EQ(
        std::vector<int>(game.missions[MISSION_MAIN].mon.begin(), game.missions[MISSION_MAIN].mon.end()),
        mainLineUp);
    EXPECT_EQ(game.missions[MISSION_3VS3].monCount, 3);
    EXPECT_GE(game.missions[MISSION_NORMAL].monCount, 1);
    EXPECT_TRUE(game.missions[15].isReady);
    EXPECT_EQ(game.missions[MISSION_BRONZE].monCount, 0) << "a slot saved as waiting gets no line-up";

    // Saving the loaded profile writes the same save again.
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    // The second cycle catches values that a load alters and the next save would then make
    // permanent.
    qh::test::releaseProfile();
    PlayerData::getInstance().LoadData();
    EXPECT_EQ(Capture(), saved);
}

// Spot checks through the store's own getters: named values, the first and last index of numbered
// keys, and the absence of a key just past the end.
TEST_F(SaveLoadTest, SaveWritesTheFixedKeysWithTheirTypes) {
    BuildRichProfile();
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    while (roster.GetMyUnitCount() > 3) roster.SellMyUnit(roster.GetMyUnitList().back());
    ASSERT_TRUE(PlayerData::getInstance().SaveData());

    eng::SettingsStore& store = Store();
    EXPECT_EQ(store.getIntegerForKey("version"), 100);
    EXPECT_EQ(store.getStringForKey("username"), PlayerData::getInstance().userName);
    EXPECT_EQ(store.getIntegerForKey("accountlevel"), 23);
    EXPECT_EQ(store.getIntegerForKey("accountnowexp"), 417);
    EXPECT_EQ(store.getIntegerForKey("accountmaxexp"), PlayerData::GetAccountMaxExp(23));
    // Units have been sold since the gold was set, both in the builder and above, so this also
    // expects SellMyUnit to leave the gold alone.
    EXPECT_EQ(store.getIntegerForKey("usergold"), 123456);
    EXPECT_EQ(store.getIntegerForKey("usercash"), 789);
    EXPECT_EQ(store.getIntegerForKey("eventusernumber"), 4);
    // The spelling differs from the member ingameMightyAtkCount. It belongs to the save format,
    // and changing it would lose the count in existing saves.
    EXPECT_EQ(store.getIntegerForKey("ingamemityatkcount"), 8);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("questTime"), 1766459696.25);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("totalwarTime"), 1766470000.5);
    EXPECT_EQ(store.getIntegerForKey("locationsave1"), -12345);
    EXPECT_EQ(store.getIntegerForKey("ismymon96"), 1);
    // 97 is no multiple of 4, and the kinds handed out by the builder go no higher than 19 * 5 =
    // 95, so it is neither marked nor owned.
    EXPECT_EQ(store.getIntegerForKey("ismymon97"), 0);
    // Kind 98 is the last of 99. Its key has to exist even though its value is 0.
    EXPECT_TRUE(store.hasKey("ismymon98"));
    EXPECT_FALSE(store.hasKey("ismymon99"));
    EXPECT_TRUE(store.getBoolForKey("isready15"));
    EXPECT_TRUE(store.getBoolForKey("isfirstready7"));
    // Slot 5 is MISSION_BRONZE, which the builder set to a cool-down of 7.
    EXPECT_EQ(store.getIntegerForKey("cooltime5"), 7);
    EXPECT_TRUE(store.hasKey("cooltime19"));
    EXPECT_EQ(store.getIntegerForKey("queststate0"), 1);
    EXPECT_EQ(store.getIntegerForKey("questcount2"), 2);
    EXPECT_TRUE(store.hasKey("questcount3"));
    EXPECT_EQ(store.getIntegerForKey("unittotalnum"), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.getStringForKey("unittotalvalue" + std::to_string(i)),
                  roster.GetMyUnitList()[static_cast<size_t>(i)]->GetUnitTotalValue());
    }
    // The slots beyond the three units, up to the fixed limit of 40, are written too, so the set
    // of keys does not depend on the roster size.
    for (int i = 3; i < 40; ++i) {
        const std::string key = "unittotalvalue" + std::to_string(i);
        EXPECT_TRUE(store.hasKey(key)) << key;
        // The default differs from the expected value, so a missing key cannot pass for a cleared
        // slot.
        EXPECT_EQ(store.getStringForKey(key, "absent"), "") << key;
    }
    EXPECT_FALSE(store.hasKey("unittotalvalue40"));
}

// A save is one transaction of the store, so a crash or a failed write in the
// middle can never leave half a profile; a load writes nothing.
TEST_F(SaveLoadTest, SaveIsOneTransactionAndLoadWritesNothing) {
    PlayerData::getInstance().LoadData();  // fresh install: the initial profile, in one go
    const unsigned afterFresh = FileChangeCounter(storePath);
    // Rules out the 0 that FileChangeCounter returns on failure, which would make the later
    // comparisons meaningless.
    ASSERT_GT(afterFresh, 0u);

    BuildRichProfile();
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    const unsigned afterSave = FileChangeCounter(storePath);
    // A difference of exactly one also shows that building the profile wrote nothing to the store
    // by itself.
    EXPECT_EQ(afterSave, afterFresh + 1) << "the 240 keys must be committed together";

    qh::test::releaseProfile();
    PlayerData::getInstance().LoadData();
    // Covers the release as well as the load, since both lie between the two readings.
    EXPECT_EQ(FileChangeCounter(storePath), afterSave);
    EXPECT_FALSE(Store().inBatch());
}

// The host backs up the store file as it is, so the key names and value types
// in the file are the contract: read them straight from the file.
TEST_F(SaveLoadTest, SaveFileHoldsExactlyTheFixedKeysWithTheirTypes) {
    BuildRichProfile();
    ASSERT_TRUE(PlayerData::getInstance().SaveData());

    // Maps each key to the name SQLite's typeof gives for its value. The whole map is compared at
    // the end, so a missing key, an extra key and a wrong type each fail.
    std::map<std::string, std::string> expected;
    for (const char* key : {"version",
                            "accountlevel",
                            "accountnowexp",
                            "accountmaxexp",
                            "usergold",
                            "usercash",
                            "eventusernumber",
                            "nowstage",
                            "towerstage",
                            "towermaxstage",
                            "totalwarstage",
                            "myunitlocation",
                            "isbgm",
                            "issoundfx",
                            "mainmissiontype",
                            "myunittotalindex",
                            "mainmissionvaluecount",
                            "continuewin",
                            "unitsellcount",
                            "ingamejustatkcount",
                            "ingameguardcount",
                            "ingamedamagecount",
                            "ingamemisscount",
                            "ingamemityatkcount",
                            "unitsummoncount",
                            "locationsavecount",
                            "unittotalnum"}) {
        expected[key] = "integer";
    }
    expected["username"] = "text";
    expected["questTime"] = "real";
    expected["totalwarTime"] = "real";
    for (int i = 0; i < 3; ++i) expected["locationsave" + std::to_string(i)] = "integer";
    for (int i = 0; i < 99; ++i) expected["ismymon" + std::to_string(i)] = "integer";
    for (int i = 0; i < 20; ++i) {
        // Bools are kept by the store as the integers 0 and 1.
        expected["isready" + std::to_string(i)] = "integer";
        expected["isfirstready" + std::to_string(i)] = "integer";
        expected["cooltime" + std::to_string(i)] = "integer";
    }
    for (int i = 0; i < 4; ++i) {
        expected["queststate" + std::to_string(i)] = "integer";
        expected["questcount" + std::to_string(i)] = "integer";
    }
    for (int i = 0; i < 40; ++i) expected["unittotalvalue" + std::to_string(i)] = "text";
    // Guards the list itself against a slip: 27 + 3 single keys, 3 locations, 99 kinds, 20 * 3 for
    // missions, 4 * 2 for quests and 40 records make 240.
    ASSERT_EQ(expected.size(), 240u);

    sqlite3* db = nullptr;
    // A second, read-only connection sees only what has been committed and cannot change the file
    // under test.
    ASSERT_EQ(sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM settings", -1, &stmt, nullptr),
              SQLITE_OK);
    std::map<std::string, std::string> stored;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // SQLite owns the column texts and may reuse them at the next step, so they are copied
        // into strings here.
        stored[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // an unfinalized one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(stored, expected);
}

// Saves five units and then one. Slots 1 to 4 must be overwritten, as records left there would be
// stale units behind a count of 1. Slots 1 and 4 are the two ends of that range.
TEST_F(SaveLoadTest, SaveOfASmallerRosterClearsTheOldRecords) {
    for (int i = 0; i < 5; ++i) AddPlainUnit(i);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    MyUnitMgr::getInstance().DeleteAllUnits();
    AddPlainUnit(7);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    EXPECT_EQ(Store().getIntegerForKey("unittotalnum"), 1);
    EXPECT_EQ(Store().getStringForKey("unittotalvalue1"), "");
    EXPECT_EQ(Store().getStringForKey("unittotalvalue4"), "");
}

// A load of an empty store both fills the memory and writes the initial profile, so the store and
// the singletons are checked.
TEST_F(SaveLoadTest, FreshStoreGetsTheInitialProfile) {
    PlayerData::getInstance().LoadData();
    EXPECT_EQ(Store().getIntegerForKey("version"), 100);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1500);
    EXPECT_EQ(Store().getIntegerForKey("accountmaxexp"), 24);
    EXPECT_EQ(Store().getIntegerForKey("eventusernumber"), 1);
    EXPECT_EQ(Store().getIntegerForKey("unittotalnum"), 0);
    EXPECT_TRUE(Store().hasKey("unittotalvalue39"));
    EXPECT_EQ(PlayerData::getInstance().gold, 1500);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 0);
}

// 99 is the highest version that is rejected. The other values are plausible and the unit record
// is well formed, so only the version can be the reason they are dropped.
TEST_F(SaveLoadTest, StoreOfVersionNinetyNineIsTreatedAsEmpty) {
    Store().setIntegerForKey("version", 99);
    Store().setIntegerForKey("usergold", 5);
    Store().setIntegerForKey("nowstage", 9);
    Store().setIntegerForKey("unittotalnum", 1);
    Store().setStringForKey("unittotalvalue0", "0,1,0,3,-1,0,0,0,2,1,1,1,1,1");
    PlayerData::getInstance().LoadData();
    EXPECT_EQ(PlayerData::getInstance().gold, 1500);
    EXPECT_EQ(SingletonClass::getInstance().nowStage, 0);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 0);
    EXPECT_EQ(Store().getIntegerForKey("version"), 100);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), 1500);
    EXPECT_EQ(Store().getIntegerForKey("unittotalnum"), 0);
    // The old record has to be wiped as well, not just hidden by the count of 0.
    EXPECT_EQ(Store().getStringForKey("unittotalvalue0"), "");
}

// The stored number only decides whether the save is accepted. Memory holds this build's 100, and
// the next save writes that over the 150.
TEST_F(SaveLoadTest, StoredVersionIsNotCopied) {
    Store().setIntegerForKey("version", 150);
    Store().setIntegerForKey("usergold", 77);
    PlayerData::getInstance().LoadData();
    EXPECT_EQ(PlayerData::getInstance().gold, 77) << "a version above 99 is a save";
    EXPECT_EQ(PlayerData::getInstance().version, 100);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    EXPECT_EQ(Store().getIntegerForKey("version"), 100);
}

// LoadData has to replace the roster, not append to it; appending would give eight units here.
TEST_F(SaveLoadTest, LoadingOverAFilledRosterDoesNotDoubleIt) {
    for (int i = 0; i < 4; ++i) AddPlainUnit(i);
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    PlayerData::getInstance().LoadData();  // without the intro's DeleteAllUnits
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 4);
}

// Fills the store with values that would break loops, indexes or arithmetic, loads it, checks what
// each was repaired to, and then plays on with the result, since a bad value may do harm only when
// it is used.
TEST_F(SaveLoadTest, HostileStoreLoadsWithoutCrashingAndIsRepaired) {
    eng::SettingsStore& store = Store();
    store.setIntegerForKey("version", 100);
    store.setIntegerForKey("accountlevel", -5);
    store.setIntegerForKey("accountnowexp", INT_MIN);
    store.setIntegerForKey("accountmaxexp", 0);  // would make every gain loop forever
    store.setIntegerForKey("usergold", -100);
    store.setIntegerForKey("usercash", INT_MAX);
    store.setIntegerForKey("eventusernumber", 40);
    store.setIntegerForKey("nowstage", 999);
    store.setIntegerForKey("towerstage", INT_MAX);
    store.setIntegerForKey("totalwarstage", -3);
    store.setIntegerForKey("mainmissiontype", -2);
    store.setIntegerForKey("myunittotalindex", -1);
    // One more summon would overflow this, so the load has to leave room below INT_MAX.
    store.setIntegerForKey("unitsummoncount", INT_MAX);
    store.setIntegerForKey("unitsellcount", -7);
    store.setIntegerForKey("locationsavecount", 7);  // indexes a ring of three
    store.setDoubleForKey("questTime", std::numeric_limits<double>::infinity());
    store.setIntegerForKey("cooltime5", INT_MAX);
    // Slot 5 is given both a huge cool-down and the unlocked flag, which sets up the mission check
    // near the end.
    store.setBoolForKey("isfirstready5", true);
    store.setIntegerForKey("queststate0", 9);
    store.setIntegerForKey("questcount1", -4);
    // Far above the 40 slots. A load that trusted it would loop two billion times; one that
    // rejected it outright would lose the good record in slot 39.
    store.setIntegerForKey("unittotalnum", 2000000000);
    store.setStringForKey("unittotalvalue0", "0,77,5,-1,-1,0,0,0,2,1,1,1,1,1");     // unknown kind
    store.setStringForKey("unittotalvalue1", "4,5,12,3,8,2,1,30,3,1.2,1.1,1,1,1");  // fine
    store.setStringForKey("unittotalvalue2", "garbage");                            // no kind
    // Twenty fields where a record has fourteen, and the same id 4 as the record before it, so the
    // load has to give one of the two another id.
    store.setStringForKey("unittotalvalue3", "4,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19");
    // A negative level, passives out of range and rates that are negative, zero, not a number or
    // infinite, on a kind that does exist.
    store.setStringForKey("unittotalvalue4", "9,2,-50,99,-99,-1,-1,-1,0,-2,0,nan,inf,1e38");
    store.setStringForKey("unittotalvalue39", "12,3,1,-1,-1,0,0,0,2,1,1,1,1,1");

    PlayerData::getInstance().LoadData();

    PlayerData& player = PlayerData::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    EXPECT_EQ(player.accountLevel, 0);
    EXPECT_EQ(player.accountExp, 0);
    EXPECT_EQ(player.accountMaxExp, 24);
    EXPECT_EQ(player.gold, 0);
    // The largest int is a legal amount of cash, so it is kept, unlike the negative gold.
    EXPECT_EQ(player.cash, INT_MAX);
    EXPECT_EQ(player.eventUserNumber, 6);
    EXPECT_EQ(game.nowStage, 15);
    EXPECT_EQ(game.mainMissionType, 0);
    EXPECT_EQ(game.totalWarStage, 0);
    // 7 is brought down to 2, the last index of the three locations.
    EXPECT_EQ(game.locationSaveCount, 2);
    EXPECT_EQ(game.questTime, 0.0);
    EXPECT_EQ(game.quests[0].questState, 2);
    EXPECT_EQ(game.quests[1].questCount, 0);
    EXPECT_LT(game.unitSummonCount, INT_MAX);
    EXPECT_EQ(game.unitSellCount, 0);

    // Kind 77 and the record without a kind are not loaded (the save keeps
    // them); the rest load, repaired, with unique ids.
    ASSERT_EQ(roster.GetMyUnitCount(), 4);
    // The intact record from slot 1 comes first and is unchanged apart from the six decimals, so
    // repairing its neighbours did not touch it.
    EXPECT_EQ(roster.GetMyUnitList()[0]->GetUnitTotalValue(),
              "4,5,12,3,8,2,1,30,3,1.200000,1.100000,1.000000,1.000000,1.000000");
    std::set<int> ids;
    for (const UnitClass* unit : roster.GetMyUnitList()) {
        EXPECT_TRUE(ids.insert(unit->GetMyUnitIndex()).second) << "duplicate id " << unit->GetMyUnitIndex();
        EXPECT_NE(unit->GetUnitStruct(), nullptr);
        EXPECT_GE(unit->level, 0);
        EXPECT_GT(unit->maxHp, 0);
        EXPECT_TRUE(std::isfinite(unit->turnTime));
    }
    // The set is ordered, so rbegin is the largest id in use. The stored counter of -1 must have
    // been raised above it, or the next unit would share an id.
    EXPECT_GT(game.myUnitTotalIndex, *ids.rbegin());

    // The repaired profile plays on: every operation that indexes or counts works.
    const int before = game.myUnitTotalIndex;
    // A new unit takes the counter's current value as its id, which is why the counter was read
    // just before.
    UnitClass* gained = roster.CreateMyUnit(0, 0, false, 0, 0, 0, 0, 0, 0, -1, -1);
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->GetMyUnitIndex(), before);
    // With the limit repaired to 24, a gain of 100 raises the account from level 0 to 2 and then
    // stops.
    player.AddAccountExp(100);
    EXPECT_EQ(player.accountLevel, 2);
    game.GetGPS(37.5, 127.0, "somewhere");
    // The count stood at 2, so this step wraps it round to 0. The unrepaired 7 would have pointed
    // outside the three entries.
    game.AddLocation();
    EXPECT_EQ(game.locationSaveCount, 0);
    game.SetCheckAllMission();
    EXPECT_TRUE(game.missions[MISSION_BRONZE].isReady) << "a huge cool-down comes back at the next step";
    EXPECT_TRUE(player.SaveData());
    // The five are the four that loaded and the one gained above; with the two kept records the
    // count is 7.
    EXPECT_EQ(Store().getIntegerForKey("unittotalnum"), 7) << "five units, and the two unread records kept";
}
