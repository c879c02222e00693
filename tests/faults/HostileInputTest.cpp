// The hostile-input table: what a player, an edited save, the host or a
// damaged content file can hand the game. Names are shown and saved
// literally (never used as a format); saves with unknown kinds, values out of
// range, text in number keys and a thousand records load what can be kept;
// positions out of range summon nothing; content files cut off in the middle
// of an element are reported with their path and never end the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "data/ContentReport.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/services/SettingsStore.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "shop/LocationSummon.h"
#include "tests/faults/support/SaveTrials.h"
#include "units/UnitClass.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the byte count exact, which the cut positions depend on. A file that can't be
// read gives "".
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test runs with the trial roster and a settings store of its own in a temporary folder. The
// game state lives in singletons shared by the whole process, so tests have to reset what they
// change.
class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep parallel runs and neighbouring tests apart.
        folder =
            fs::temp_directory_path() / ("qh_hostile_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        qhtest::PrepareTrialProfile();  // the fixture catalog
        FillRoster();
        ASSERT_TRUE(eng::SettingsStore::getInstance().open((folder / "settings.db").string()));
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        log = ::testing::internal::GetCapturedStderr();
        // The store is closed before its folder is deleted, since the database file lies inside.
        eng::SettingsStore::getInstance().close();
        fs::remove_all(folder);
    }
    // The eight trial units, whatever an earlier case left.
    static void FillRoster() {
        MyUnitMgr& roster = MyUnitMgr::getInstance();
        // Emptying first makes the count exactly eight, which the unit numbers expected in the
        // save table build on.
        roster.DeleteAllUnits();
        for (int i = 0; i < 8; ++i) roster.AddMyUnit(i, i, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Stands in for quitting and starting the game: the singletons are released and the roster
    // emptied, so what a following LoadData shows must come from the store and not from memory.
    // The store itself stays open.
    static void Restart() {
        SingletonClass::releaseInstance();
        AchivmentSingleton::releaseInstance();
        PlayerData::releaseInstance();
        MyUnitMgr::getInstance().DeleteAllUnits();
    }
    eng::SettingsStore& Store() { return eng::SettingsStore::getInstance(); }
    fs::path folder;
    std::string log;
};

}  // namespace

TEST_F(HostileInputTest, NamesAreShownAndSavedLiterally) {
    // Each name is aimed at a different layer: format specifiers, markup, quoting, size, invalid
    // UTF-8, an embedded zero byte and SQL. The zero-byte name needs its explicit length of 10, or
    // it would end after "nul".
    const std::string names[] = {
        "%s%n%x%p%%",
        "<b>bold</b> <color=#ff0000>red</color> &amp; &lt;",
        "it's \"quoted\" `back` \\slash",
        std::string(1 << 20, 'Q'),
        "\xff\xfe\xc0\x80 \xed\xa0\x80 half \xea\xb9",  // invalid UTF-8: stray bytes, overlong, surrogate,
                                                        // cut
        std::string("nul\0inside", 10),
        "'); DROP TABLE settings; --",
    };
    for (const std::string& name : names) {
        // Cut to 40 bytes, as one of the names is a megabyte long.
        SCOPED_TRACE(name.substr(0, 40));
        PlayerData::getInstance().userName = name;
        ASSERT_TRUE(PlayerData::getInstance().SaveData());
        Restart();
        PlayerData::getInstance().LoadData();
        // The comparison covers length and bytes, so a name cut at the zero byte or with its
        // invalid UTF-8 replaced would fail.
        EXPECT_EQ(PlayerData::getInstance().userName, name);
        auto label = eng::Text::create(name, "res/GameRes/font/font_en_kr.ttf", 24);
        EXPECT_EQ(label->getString(), name);
        // Restart emptied the roster, and the next round saves again.
        FillRoster();
    }
}

TEST_F(HostileInputTest, HostileSavesLoadWhatCanBeKept) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything; they work
        // only on the store they are given.
        void (*damage)(eng::SettingsStore&);
        int units;  // units the load keeps
    };
    // The unit counts follow from the eight saved units. Two records of unknown kind are dropped,
    // which leaves 6. Absurd numbers or text in other keys cost no unit, so 8 remain. Of a
    // thousand records only as many as PlayerData::kUnitRecordSlots are loaded.
    const Case cases[] = {
        {"unknown kinds",
         [](eng::SettingsStore& s) {
             s.setStringForKey("unittotalvalue0", "0,500,1,-1,-1,0,0,0,2,1,1,1,1,1");
             s.setStringForKey("unittotalvalue1", "1,-3,1,-1,-1,0,0,0,2,1,1,1,1,1");
         },
         6},
        {"negative and huge values",
         [](eng::SettingsStore& s) {
             s.setIntegerForKey("usergold", -5);
             s.setIntegerForKey("accountlevel", INT_MAX);
             s.setDoubleForKey("questTime", -1e300);
             s.setIntegerForKey("cooltime3", INT_MIN);
             s.setStringForKey("unittotalvalue2", "2,3,2147483647,999,-999,-7,99,-1,99,1e30,-1,0,nan,inf");
         },
         8},
        {"text in number keys",
         [](eng::SettingsStore& s) {
             s.setStringForKey("usercash", "lots");
             s.setStringForKey("isready0", "maybe");
             s.setStringForKey("questTime", "tomorrow");
             s.setStringForKey("nowstage", "%s%n");
         },
         8},
        {"a thousand records",
         [](eng::SettingsStore& s) {
             s.setIntegerForKey("unittotalnum", 1000);
             for (int i = 0; i < 1000; ++i)
                 s.setStringForKey("unittotalvalue" + std::to_string(i),
                                   std::to_string(i) + ",1,0,-1,-1,0,0,0,2,1,1,1,1,1");
         },
         PlayerData::kUnitRecordSlots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a good save first, so each case damages a sound profile and not the leftovers of
        // the case before.
        ASSERT_TRUE(qhtest::SaveGeneration(5));
        // The damage goes in as one batch, which also spares the thousand-record case a separate
        // commit for each record.
        Store().beginBatch();
        c.damage(Store());
        ASSERT_TRUE(Store().commitBatch());
        Restart();
        PlayerData::getInstance().LoadData();
        const PlayerData& player = PlayerData::getInstance();
        EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), c.units);
        // These hold for every case, whatever was damaged: a stored gold of -5, for example, must
        // not come back as a negative amount.
        EXPECT_GE(player.gold, 0);
        EXPECT_GE(player.cash, 0);
        EXPECT_GT(player.accountMaxExp, 0);
        // Keeping a record is not enough; it must be usable. The second case stores 1e30, -1, nan
        // and inf in a unit, and none of that may end in a unit without a definition, without
        // health or with an endless turn time.
        for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            EXPECT_NE(unit->GetUnitStruct(), nullptr);
            EXPECT_GT(unit->maxHp, 0);
            EXPECT_TRUE(std::isfinite(unit->turnTime));
        }
        EXPECT_TRUE(std::isfinite(SingletonClass::getInstance().questTime));
        // The repaired profile plays on and saves.
        PlayerData::getInstance().AddAccountExp(5000);
        SingletonClass::getInstance().SetCheckAllMission();
        // Loading must leave a state that can be saved again, not just one that survives the load.
        EXPECT_TRUE(PlayerData::getInstance().SaveData());
        Restart();
        // The next case saves before it loads, so the roster has to be full again.
        FillRoster();
    }
}

TEST_F(HostileInputTest, PositionsOutOfRangeSummonNothing) {
    // Chosen around what C number parsing accepts: nan, inf and the hexadecimal 0x1p3 are valid to
    // strtod, a leading space is skipped, and "91.5x" parses up to the x. 1e39 fits a double but
    // not a float, and 1e400 fits neither.
    const char* const texts[] = {"",     "abc",   "nan",   "-nan", "inf",    "-inf",  "1e400",
                                 "1e39", "91.5x", " 37.5", "%s%n", "37.5\n", "0x1p3", "\xff\xfe"};
    SingletonClass& game = SingletonClass::getInstance();
    for (const char* latitude : texts) {
        SCOPED_TRACE(latitude);
        LOCATION_UNIT_ST unit;
        // A value outside the valid range 0 to 98, so any write to the unit by a refused call
        // shows.
        unit.kind = -77;
        const bool read = LocationSummon::GetUnitFromText(latitude, "127.0", unit);
        // The test doesn't fix which texts are readable. It asks for one of two clean outcomes: a
        // valid kind, or false with the unit untouched.
        if (read) {
            EXPECT_GE(unit.kind, 0);
            EXPECT_LE(unit.kind, 98);
        } else {
            EXPECT_EQ(unit.kind, -77) << "a refused position leaves the unit alone";
        }
    }
    // Extreme but readable positions still give a valid unit.
    for (const float value : {-1e30f, 1e30f, std::numeric_limits<float>::max(), -0.0f, 1e-30f, 999.999f}) {
        // The same value serves as both coordinates. Whatever its size or sign, the kind must stay
        // within 0 to 98 and the tier within 1 to 5.
        const LOCATION_UNIT_ST unit = LocationSummon::GetUnit(value, value);
        EXPECT_GE(unit.kind, 0);
        EXPECT_LE(unit.kind, 98);
        EXPECT_GE(unit.tier, 1);
        EXPECT_LE(unit.tier, 5);
    }
    // The host's position callback with values no phone sends.
    for (const double value :
         {std::nan(""), std::numeric_limits<double>::infinity(), -1e308, 1e308, -91.0, 181.0}) {
        // The third argument mixes format specifiers, markup and an invalid UTF-8 byte, so the
        // text is as hostile as the numbers.
        game.GetGPS(value, value, "%s%n<b>\xff");
        (void)game.GetLocationKey();
        (void)game.CheckSameLocation();
        game.AddLocation();
        // The count must stay strictly below kLocationCount after each added location, including
        // the ones with nan or infinite coordinates.
        EXPECT_GE(game.locationSaveCount, 0);
        EXPECT_LT(game.locationSaveCount, SingletonClass::kLocationCount);
    }
}

// Every shipped content file, cut off at several points inside it: the
// loaders report the file and go on; nothing throws, nothing crashes.
TEST_F(HostileInputTest, ContentFilesCutMidElementAreReportedNotFatal) {
    const fs::path source = QH_SOURCE_DIR;
    // Returns five beginnings of the text, with the lengths rounded down: 1001 bytes give pieces
    // of 100, 370, 500, 830 and 990. The full text is never among them.
    auto cuts = [](const std::string& text) {
        std::vector<std::string> pieces;
        for (const double share : {0.1, 0.37, 0.5, 0.83, 0.99}) {
            pieces.push_back(
                text.substr(0, static_cast<std::size_t>(static_cast<double>(text.size()) * share)));
        }
        return pieces;
    };

    // The four catalogs.
    const char* const catalogs[] = {"Units.xml", "Passive.xml", "Stage.xml", "Event.xml"};
    // The index also selects the loader further down, so the order of `catalogs` and of that
    // choice must stay the same.
    for (int file = 0; file < 4; ++file) {
        const std::string whole = ReadFile(source / "res/GameRes/xml" / catalogs[file]);
        // An empty or missing source would turn every cut into an empty file and test nothing
        // about elements.
        ASSERT_FALSE(whole.empty()) << catalogs[file];
        for (const std::string& cut : cuts(whole)) {
            SCOPED_TRACE(std::string(catalogs[file]) + " cut at " + std::to_string(cut.size()));
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the loader opens it.
            std::ofstream(folder / catalogs[file], std::ios::binary | std::ios::trunc) << cut;
            // Everything is released for each cut, so that no entry of an earlier one remains. The
            // fresh ContentReport makes the first problem below belong to this file, and XmlLoader
            // must be released before its directory is set, or the setting would be lost.
            UnitDef::releaseInstance();
            PassiveSkill::releaseInstance();
            StageMgr::releaseInstance();
            EventClass::releaseInstance();
            ContentReport::releaseInstance();
            XmlLoader::releaseInstance();
            XmlLoader::getInstance().SetXmlDirectory(folder.string() + "/");
            const bool loaded = file == 0   ? XmlLoader::getInstance().LoadUnitXmlFile()
                                : file == 1 ? XmlLoader::getInstance().LoadPassiveXmlFile()
                                : file == 2 ? XmlLoader::getInstance().LoadStageXmlFile()
                                            : XmlLoader::getInstance().LoadEventXmlFile();
            EXPECT_FALSE(loaded) << "a file cut in the middle is malformed";
            // This has to stop the test when it fails, because front() on an empty list is
            // undefined.
            ASSERT_FALSE(ContentReport::getInstance().GetProblems().empty());
            EXPECT_NE(ContentReport::getInstance().GetProblems().front().file.find(catalogs[file]),
                      std::string::npos);
        }
    }
    // Text tables: a cut file is a shorter table, never a crash.
    for (const auto& entry : fs::directory_iterator(source / "res/GameRes/txt")) {
        for (const std::string& cut : cuts(ReadFile(entry.path()))) {
            // Every table is loaded as Message, whatever it really holds; only the reading of cut
            // text matters here.
            std::ofstream(folder / "table.txt", std::ios::binary | std::ios::trunc) << cut;
            LanguageData::releaseInstance();
            EXPECT_TRUE(
                LanguageData::getInstance().ReadTable(TextTable::Message, (folder / "table.txt").string()));
            (void)LanguageData::getInstance().GetLine(TextTable::Message, 1000);
        }
    }
    // Layouts and skeletons.
    for (const auto& entry : fs::directory_iterator(source / "res")) {
        // Only layouts directly in res are tried, as this iterator doesn't enter subfolders; the
        // skeleton loop below does.
        if (entry.path().extension() != ".csb") continue;
        for (const std::string& cut : cuts(ReadFile(entry.path()))) {
            const eng::LayoutResult layout =
                eng::LayoutLoader::loadFromString(cut, entry.path().filename().string());
            EXPECT_FALSE(layout);
            // rfind with start 0 can match only at the beginning, so this checks that the message
            // starts with the file's name.
            EXPECT_EQ(layout.error.rfind(entry.path().filename().string(), 0), 0u) << layout.error;
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(source / "res/GameRes/spine")) {
        if (entry.path().extension() != ".json") continue;
        for (const std::string& cut : cuts(ReadFile(entry.path()))) {
            // A cut skeleton must give null and not a half-filled object.
            EXPECT_EQ(eng::SkeletonData::parse(cut, entry.path().string()), nullptr);
        }
    }
    // Drops the shortened table and the collected problems, so that later tests in this process
    // don't meet them.
    LanguageData::releaseInstance();
    ContentReport::releaseInstance();
}
