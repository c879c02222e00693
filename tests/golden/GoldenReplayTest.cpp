// Golden replays: battles of every mission kind, and a chain of battles on
// one save, replayed through the real game headless from their recorded
// touches and compared with what they gave when they were recorded: the
// result, the hit points and states of every fighter at every battle frame
// (a hash per second of battle with a readable line of hit points), and the
// whole settings store after the result has been paid.
//
// Any change to a battle rule, a content number, the settlement or the save
// shows up here. When that change is intended, re-record with
// tools/refresh_golden_replays.sh and say so in the commit (docs/testing.md).
//
// QH_GOLDEN_RECORD=1 plays each case with the scripted player below and
// writes tests/golden/<case>.replay, .trace and .save instead of comparing.
// Files a comparison found different are written to $QH_GOLDEN_OUT (default:
// a temp folder), named as in the repository, so `diff` shows the change.
//
// Depends on: GameFlowFixture (real content, a fresh store, English, fixed
// seed and wall clock), GameScene, BattleRecord, UnitMgr, SQLite (to list
// the store).
#include <sqlite3.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleRecord.h"
#include "battle/BattleUnit.h"
#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "screenkit/Curtain.h"
#include "screenkit/SceneRegistry.h"
#include "tests/e2e/GameFlowFixture.h"
#include "tests/e2e/ResultScreen.h"

namespace {

struct GoldenUnit {
    int kind;
    int level;
    int passive1;
    int passive2;
    int passive1Level;
    int passive2Level;
    int slot;  // team slot, -1 on the bench
};

// One battle to play: the mission kind, the save it is fought from, the seed
// the battle scene is entered with, and how long the scripted player lets a
// ready unit wait before touching it (so that some attacks are just, some not).
struct GoldenBattle {
    int mission;
    std::uint64_t seed;
    float patience;
};

struct GoldenCase {
    const char* name;
    int nowStage;
    int accountLevel;
    int towerStage;
    int totalWarStage;
    int continueWin;
    int unitLocation;  // 1: the player's units on the left, 0: on the right
    std::vector<GoldenUnit> roster;
    std::vector<GoldenBattle> battles;  // several: a chain fought on the one save
};

// Rosters whose kinds, levels, passives and their levels all differ, so a rule
// that reads the wrong unit's value changes the outcome; between them they
// carry each of the 34 passives (3 with the weak team).
const std::vector<GoldenUnit> kMixedTeam = {{2, 34, 14, 10, 5, 2, 0},
                                            {14, 27, 8, 18, 4, 1, 1},
                                            {23, 41, 19, 28, 1, 3, 2},
                                            {35, 19, 25, 9, 6, 2, 3},
                                            {47, 22, 30, 16, 3, 1, -1}};
const std::vector<GoldenUnit> kBaseForms = {
    {0, 12, 11, -1, 1, 0, 0}, {9, 17, 21, 2, 3, 1, 1}, {18, 9, 4, 13, 2, 0, 2}, {30, 21, 12, 33, 2, 4, 3}};
const std::vector<GoldenUnit> kMiddleForms = {
    {1, 20, 5, 26, 2, 1, 0}, {13, 26, 15, 24, 5, 2, 1}, {22, 15, 31, 7, 1, 3, 2}, {37, 30, 0, 17, 0, 3, 3}};
const std::vector<GoldenUnit> kFinalForms = {
    {5, 44, 6, 20, 3, 6, 0}, {17, 38, 23, 32, 4, 1, 1}, {26, 51, 1, 27, 2, 2, 2}, {41, 33, 29, 22, 5, 4, 3}};
// Two units in slots 0 and 3: a team of two without a formation row for those slots.
const std::vector<GoldenUnit> kWeakTeam = {{3, 4, 3, -1, 2, 0, 0}, {6, 2, 15, 11, 0, 3, 3}};

const std::vector<GoldenCase> kCases = {
    {"main_stage4", 4, 30, 0, 0, 1, 1, kMixedTeam, {{MISSION_MAIN, 4101, 0.4f}}},
    {"main_stage9", 9, 55, 3, 2, 0, 0, kFinalForms, {{MISSION_MAIN, 4102, 0.2f}}},
    {"main_lost", 6, 12, 0, 0, 2, 1, kWeakTeam, {{MISSION_MAIN, 4103, 0.0f}}},
    {"tower", 5, 40, 7, 0, 0, 0, kMixedTeam, {{MISSION_SIMULATOR, 4201, 0.3f}}},
    {"total_war", 7, 45, 2, 3, 1, 1, kMixedTeam, {{MISSION_TOTALWAR, 4301, 0.25f}}},
    {"total_war_lost", 7, 15, 0, 0, 0, 0, kWeakTeam, {{MISSION_TOTALWAR, 4302, 0.1f}}},
    {"easy", 3, 20, 0, 0, 0, 1, kMiddleForms, {{MISSION_EASY, 4401, 0.5f}}},
    {"hard", 8, 50, 4, 1, 3, 0, kFinalForms, {{MISSION_HARD, 4402, 0.15f}}},
    {"hard_lost", 8, 10, 0, 0, 3, 1, kWeakTeam, {{MISSION_HARD, 4403, 0.3f}}},
    {"bronze", 4, 25, 0, 0, 0, 1, kBaseForms, {{MISSION_BRONZE, 4501, 0.35f}}},
    {"silver", 6, 35, 1, 0, 1, 0, kMiddleForms, {{MISSION_SILVER, 4502, 0.1f}}},
    {"gold", 10, 60, 5, 4, 2, 1, kFinalForms, {{MISSION_GOLD, 4503, 0.45f}}},
    {"three_vs_three", 5, 33, 0, 0, 0, 0, kMixedTeam, {{MISSION_3VS3, 4601, 0.3f}}},
    {"two_vs_two", 3, 18, 0, 0, 1, 1, kMiddleForms, {{MISSION_2VS2, 4602, 0.2f}}},
    {"one_vs_one", 2, 14, 0, 0, 0, 0, kFinalForms, {{MISSION_1VS1, 4603, 0.0f}}},
    {"normal", 6, 28, 2, 0, 0, 1, kBaseForms, {{MISSION_NORMAL, 4701, 0.4f}}},
    // A run on one save: each battle is fought from the save the one before left.
    {"chain",
     1,
     8,
     0,
     0,
     0,
     1,
     {{2, 16, 1, -1, 1, 0, 0},
      {10, 11, 18, 26, 2, 1, 1},
      {19, 14, 29, -1, 3, 0, 2},
      {27, 9, -1, -1, 0, 0, 3},
      {44, 13, 22, 6, 1, 2, -1}},
     {{MISSION_MAIN, 5001, 0.3f},
      {MISSION_NORMAL, 5002, 0.1f},
      {MISSION_SIMULATOR, 5003, 0.4f},
      {MISSION_HARD, 5004, 0.2f},
      {MISSION_1VS1, 5005, 0.0f},
      {MISSION_BRONZE, 5006, 0.25f},
      {MISSION_TOTALWAR, 5007, 0.3f}}},
};

// A failing case is named, not dumped as bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) {
    *out << golden.name;
}

bool Recording() {
    const char* value = std::getenv("QH_GOLDEN_RECORD");
    return value != nullptr && std::string(value) == "1";
}

std::string GoldenFolder() {
    return std::string(QH_SOURCE_DIR) + "/tests/golden/";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// FNV-1a, 64 bits: the same on every machine, unlike std::hash.
struct Fnv {
    std::uint64_t value = 14695981039346656037ull;
    void Add(std::int64_t number) {
        for (int byte = 0; byte < 8; ++byte) {
            value ^= static_cast<std::uint64_t>(number >> (8 * byte)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

// The first line where two texts differ, both sides shown.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected);
    std::istringstream b(actual);
    std::string lineA;
    std::string lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "";
        if (!moreA) lineA = "(end)";
        if (!moreB) lineB = "(end)";
        if (lineA != lineB) {
            return "line " + std::to_string(line) + "\n  golden: " + lineA + "\n  now:    " + lineB;
        }
    }
}

class GoldenReplayTest : public GameFlowFixture, public ::testing::WithParamInterface<GoldenCase> {
protected:
    static constexpr int kFramesPerBlock = 60;
    static constexpr int kFrameBudget = 60 * 300;

    void SetUp() override {
        GameFlowFixture::SetUp();
        Launch();
        ASSERT_TRUE(StepUntilScene("TitleScene"));
    }

    // The save the case starts from, written and loaded again; every tip has
    // been seen, so the battles run at full speed.
    void PrepareSave(const GoldenCase& golden) {
        PlayerData& player = PlayerData::getInstance();
        player.accountLevel = golden.accountLevel;
        player.accountMaxExp = PlayerData::GetAccountMaxExp(golden.accountLevel);
        player.accountExp = golden.accountLevel * 7 % player.accountMaxExp;
        player.gold = 2345;
        player.cash = 17;
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = golden.nowStage;
        game.mainMissionType = 0;
        game.towerStage = golden.towerStage;
        game.towerMaxStage = golden.towerStage + 4;  // the tower climbed again from below its best floor
        game.totalWarStage = golden.totalWarStage;
        game.continueWin = golden.continueWin;
        game.myUnitLocation = golden.unitLocation;
        game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = 1;
        game.ingameDamageCount = game.ingameMissCount = 1;
        MyUnitMgr& roster = MyUnitMgr::getInstance();
        roster.DeleteAllUnits();
        for (const GoldenUnit& entry : golden.roster) {
            UnitClass* unit =
                roster.AddMyUnit(entry.kind, entry.level, entry.passive1, entry.passive2, entry.passive1Level,
                                 entry.passive2Level, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
            ASSERT_NE(unit, nullptr) << "kind " << entry.kind;
            unit->SetSelectNum(entry.slot);
        }
        ASSERT_TRUE(player.SaveData());
        // The battles are fought from the save as the game loads it, on a roster
        // emptied as at a start.
        roster.DeleteAllUnits();
        player.LoadData();
        ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), static_cast<int>(golden.roster.size()));
    }

    // The case's team slots, within the mission's size: a 1-vs-1 fights with
    // slot 0 alone, and the next battle of a chain has the whole team again.
    static void FitTeam(const GoldenCase& golden, int mission) {
        int size = 4;
        if (mission == MISSION_3VS3) size = 3;
        if (mission == MISSION_2VS2) size = 2;
        if (mission == MISSION_1VS1) size = 1;
        size_t i = 0;
        for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            const int slot = i < golden.roster.size() ? golden.roster[i].slot : -1;
            unit->SetSelectNum(slot < size ? slot : -1);
            ++i;
        }
    }

    GameScene* Battle() const { return driver.findAs<GameScene>("GameScene"); }

    // Through the hub into the battle scene of the mission; false when it
    // does not open. A mission the save does not offer is unlocked first.
    bool EnterBattle(const GoldenCase& golden, int mission, bool& offered) {
        SingletonClass& game = SingletonClass::getInstance();
        offered = game.missions[static_cast<size_t>(mission)].isReady;
        if (!offered) game.SetFirstReadyMission(mission);
        game.SetNowPlayMission(mission);
        FitTeam(golden, mission);
        game.nextScene = SceneRegistry::SCENE_BATTLE;
        Curtain::GoToLoadingScene();
        return StepUntilScene("GameScene", 15.0f) && Battle() != nullptr;
    }

    // A tip closes the way a player closes it: once it has popped up.
    void CloseTip() {
        eng::Node* tip = driver.find("GameScene/GameScene/Panel_tutorial2");
        if (tip && tip->isVisible() && tip->getScale() >= 1.0f)
            Tap("GameScene/GameScene/Panel_tutorial2/Button_close");
    }

    // Steps the battle to its result, touching for the scripted player while
    // recording (the replay feeds the touches itself), and writes the trace:
    // a hash of every frame's hit points and states per second of battle.
    bool FightAndTrace(const GoldenBattle& battle, bool record, std::string& trace) {
        Fnv block;
        int blockStart = 0;
        std::string lastHp;
        int frames = 0;
        for (int step = 0; step < kFrameBudget; ++step) {
            GameScene* scene = Battle();
            if (!scene) return false;
            if (scene->GetGameState() == GAME_STATE_RESULT) break;
            CloseTip();
            if (record && scene->GetGameState() == GAME_STATE_PLAY) {
                const int frame = scene->GetBattleFrame();
                bool fumbled = false;
                for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
                    if (!unit->GetisMy()) continue;
                    const int index = unit->GetIngameUnitIndex();
                    const int state = unit->GetUnitState();
                    // A guard at once when an enemy is coming; else an attack after a
                    // wait that differs by frame and unit; and now and then a touch
                    // too early, on a unit still charging.
                    const bool guard = state == UNIT_STATE_READY && unit->incomingCount > 0;
                    const bool attack =
                        state == UNIT_STATE_READY && !unit->waitingTarget &&
                        unit->readyTime >= battle.patience * static_cast<float>((frame + index) % 3);
                    const bool fumble = !fumbled && state == UNIT_STATE_CHARGE && frame % 97 == 13;
                    if (guard || attack || fumble)
                        Tap("GameScene/GameScene/Panel_1/Unit_" + std::to_string(index));
                    fumbled = fumbled || fumble;
                }
            }
            Step();
            frames = Battle()->GetBattleFrame();
            std::string hp;
            for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
                block.Add(unit->hp);
                block.Add(unit->GetUnitState());
                if (!hp.empty()) hp += ',';
                hp += std::to_string(unit->hp);
            }
            block.Add(frames);
            lastHp = hp;
            if (frames - blockStart >= kFramesPerBlock) {
                trace += Block(blockStart, frames, block.value, hp);
                block = Fnv();
                blockStart = frames;
            }
        }
        GameScene* scene = Battle();
        if (!scene || scene->GetGameState() != GAME_STATE_RESULT) return false;
        if (frames > blockStart) trace += Block(blockStart, frames, block.value, lastHp);
        const UnitMgr& units = UnitMgr::getInstance();
        std::string header = std::string("result ") + (units.GetIsWin() ? "won" : "lost") + " after " +
                             std::to_string(frames) + " battle frames\nfighters";
        for (const auto& unit : units.GetUnits()) {
            header += std::string(" ") + (unit->GetisMy() ? "my" : "enemy") + ":" +
                      std::to_string(unit->GetUnitKind()) + "/Lv" + std::to_string(unit->level) + "/" +
                      std::to_string(unit->battleMaxHp);
        }
        trace = header + "\n" + trace;
        return true;
    }

    static std::string Block(int from, int to, std::uint64_t hash, const std::string& hp) {
        char line[64];
        std::snprintf(line, sizeof line, "frames %d-%d %016" PRIx64 " hp ", from, to, hash);
        return line + hp + "\n";
    }

    // Waits for the result's close button, lets the bars fill, presses it and
    // follows the way out to the world map: the settlement has saved by then.
    bool CloseResultToWorld() {
        if (!WaitForResultClose(driver)) return false;
        StepSeconds(2.0f);
        if (!Tap("GameScene/GameScene/Panel_result/Button_close")) return false;
        return StepUntilScene(SceneRegistry::GetSceneName(SceneRegistry::SCENE_WORLD), 15.0f);
    }

    // Every key of the settings store, sorted, with the type it is stored as.
    std::string StoreDump() const {
        sqlite3* db = nullptr;
        std::string dump;
        if (sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return "(store unreadable)\n";
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings ORDER BY key", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                std::string value;
                if (sqlite3_column_type(stmt, 2) == SQLITE_FLOAT) {
                    char number[40];
                    std::snprintf(number, sizeof number, "%.17g", sqlite3_column_double(stmt, 2));
                    value = number;
                } else if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))) {
                    value = text;
                }
                dump += std::string(key ? key : "") + " " + (type ? type : "") + " " + value + "\n";
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return dump;
    }

    // Records the file or compares it with the one recorded.
    void Check(const std::string& file, const std::string& actual) {
        if (Recording()) {
            ASSERT_TRUE(WriteFile(GoldenFolder() + file, actual)) << file;
            return;
        }
        const std::string golden = ReadFile(GoldenFolder() + file);
        ASSERT_FALSE(golden.empty()) << "no golden " << file << ": run tools/refresh_golden_replays.sh";
        if (golden == actual) return;
        const char* out = std::getenv("QH_GOLDEN_OUT");
        const std::filesystem::path folderOut =
            out ? std::filesystem::path(out) : std::filesystem::temp_directory_path() / "quillhaven-golden";
        std::error_code ignored;
        std::filesystem::create_directories(folderOut, ignored);
        WriteFile((folderOut / file).string(), actual);
        ADD_FAILURE() << file << " differs from its golden copy at " << FirstDifference(golden, actual)
                      << "\nnow written to " << (folderOut / file).string();
    }
};

TEST_P(GoldenReplayTest, ReplaysAsRecorded) {
    const GoldenCase& golden = GetParam();
    PrepareSave(golden);
    std::string trace;
    for (size_t i = 0; i < golden.battles.size(); ++i) {
        const GoldenBattle& battle = golden.battles[i];
        const std::string stem =
            std::string(golden.name) + (golden.battles.size() > 1 ? "-" + std::to_string(i + 1) : "");
        const std::string replayFile = GoldenFolder() + stem + ".replay";
        BattleRecord record;
        if (Recording()) {
            record.seed = battle.seed;
        } else {
            std::string error;
            std::optional<BattleRecord> loaded = BattleRecord::Load(replayFile, &error);
            ASSERT_TRUE(loaded) << error << " (run tools/refresh_golden_replays.sh)";
            record = *loaded;
        }
        GameScene::SetBattleRecord(&record, !Recording());
        bool offered = false;
        ASSERT_TRUE(EnterBattle(golden, battle.mission, offered))
            << stem << ": the battle did not open; running " << SceneName();
        std::string battleTrace;
        const bool decided = FightAndTrace(battle, Recording(), battleTrace);
        GameScene::SetBattleRecord(nullptr, false);
        ASSERT_TRUE(decided) << stem << ": not decided within " << kFrameBudget << " frames";
        if (Recording()) {
            ASSERT_TRUE(record.Save(replayFile)) << replayFile;
        }
        ASSERT_TRUE(CloseResultToWorld()) << stem << ": no way from the result to the world map";
        trace += "# battle " + std::to_string(i + 1) + ": mission " + std::to_string(battle.mission) +
                 (offered ? " (offered)" : " (unlocked)") + ", seed " + std::to_string(record.seed) + ", " +
                 std::to_string(record.touches.size()) + " touches\n" + battleTrace;
        Check(stem + ".save", StoreDump());
    }
    Check(std::string(golden.name) + ".trace", trace);
}

INSTANTIATE_TEST_SUITE_P(Battles, GoldenReplayTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& goldenCase) {
                             return std::string(goldenCase.param.name);
                         });

}  // namespace
