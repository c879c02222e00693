// SaveTrials: see the header.
#include "tests/faults/support/SaveTrials.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "tests/faults/support/FaultVfs.h"
#include "units/UnitClass.h"

namespace qhtest {
namespace {

namespace fs = std::filesystem;

// GenerationsIn reads the records of slots 0 and kTrialUnits - 1, so the roster must hold this
// many units when it is saved.
constexpr int kTrialUnits = 8;

// The generation each marked key stands for, or -1 when it holds none.
// Name "gen<g>", gold 1000 + g, two counters g, and the experience of the
// first and last unit record: together they span the whole save.
std::vector<int> GenerationsIn(eng::SettingsStore& store) {
    std::vector<int> found;
    const std::string name = store.getStringForKey("username");
    // Accepts the prefix at position 0 only: "gen12" gives 12, any other name -1.
    found.push_back(name.rfind("gen", 0) == 0 ? std::atoi(name.c_str() + 3) : -1);
    // Undoes the offset of SaveGeneration: 1007 gold is generation 7. hasKey keeps a missing key
    // apart from a stored number.
    found.push_back(store.hasKey("usergold") ? store.getIntegerForKey("usergold") - 1000 : -1);
    found.push_back(store.hasKey("unitsellcount") ? store.getIntegerForKey("unitsellcount") : -1);
    found.push_back(store.hasKey("continuewin") ? store.getIntegerForKey("continuewin") : -1);
    for (const int slot : {0, kTrialUnits - 1}) {
        const std::string record = store.getStringForKey("unittotalvalue" + std::to_string(slot));
        // The eighth value of a record is the unit's experience.
        std::size_t at = 0;
        // Each round moves just past the next comma, so after seven rounds `at` is the start of
        // the eighth value. A record with fewer commas ends at npos and gives -1.
        for (int comma = 0; comma < 7 && at != std::string::npos; ++comma) {
            at = record.find(',', at);
            if (at != std::string::npos) ++at;
        }
        found.push_back(at == std::string::npos || record.empty() ? -1 : std::atoi(record.c_str() + at));
    }
    return found;
}

// Only the first problem keeps its text; later ones just raise their count.
void Count(TrialCounts& counts, const Verdict& verdict, const std::string& where) {
    ++counts.byKind[verdict.kind];
    if (verdict.kind != Verdict::CONSISTENT && counts.firstProblem.empty())
        counts.firstProblem = where + ": " + verdict.detail;
}

// Clears the whole folder, not just the store file, because SQLite would apply a leftover journal
// to a new store of the same name.
void EmptyFolder(const std::string& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
}

}  // namespace

long TrialCounts::run() const {
    return std::accumulate(byKind.begin(), byKind.end(), 0L);
}

std::string TrialCounts::summary() const {
    // Indexed by verdict kind, so the names must keep the order of the kinds in Verdict.
    static constexpr std::array<const char*, Verdict::kKinds> kNames = {"consistent", "rolled back", "mixed",
                                                                        "lost"};
    std::string text = "trials " + std::to_string(run()) + ":";
    for (std::size_t kind = 0; kind < Verdict::kKinds; ++kind)
        text += std::string(kind == 0 ? " " : ", ") + kNames[kind] + " " + std::to_string(byKind[kind]);
    return text;
}

// The static initializer runs the lambda on the first call only; later calls leave the roster as
// it is. The XML comes first because the number of unit definitions is needed to pick the units.
void PrepareTrialProfile() {
    static const bool prepared = [] {
        XmlLoader::getInstance().SetXmlDirectory(std::string(QH_SOURCE_DIR) + "/tests/units/fixtures/");
        XmlLoader::getInstance().LoadUnitXmlFile();
        XmlLoader::getInstance().LoadStageXmlFile();
        eng::seedRandom(12);
        MyUnitMgr& roster = MyUnitMgr::getInstance();
        roster.DeleteAllUnits();
        for (int i = 0; i < kTrialUnits; ++i) {
            // Wraps around when there are fewer definitions than units: with 3 definitions the
            // eight units use 0, 1, 2, 0, 1, 2, 0, 1.
            roster.AddMyUnit(i % UnitDef::getInstance().GetUnitCount(), i, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f,
                             1.0f, 1.0f, 1.0f);
        }
        return true;
    }();
    (void)prepared;
}

// Puts the same number into every mark GenerationsIn reads back, then saves them in one go. A
// change to a mark here needs the matching change there, or sound stores are judged mixed.
bool SaveGeneration(int generation) {
    PlayerData& player = PlayerData::getInstance();
    SingletonClass& game = SingletonClass::getInstance();
    player.userName = "gen" + std::to_string(generation);
    player.gold = 1000 + generation;
    game.unitSellCount = generation;
    game.continueWin = generation;
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) unit->exp = generation;
    return player.SaveData();
}

// With lastSaved = 4 and inProgress = 5, a store wholly of generation 4 or 5 is consistent, 3 is
// rolled back and 6 is mixed. Generation 5 is allowed because a save may be complete on disk
// before its success is reported. Returns that set no kind leave the verdict's default.
Verdict JudgeStoreFile(const std::string& file, int lastSaved, int inProgress) {
    Verdict verdict;
    std::error_code error;
    // Checked before opening, since opening a store creates the file when there is none.
    if (!fs::is_regular_file(file, error)) {
        verdict.detail = "no store file";
        return verdict;
    }
    eng::SettingsStore store;
    if (!store.open(file) || store.getPath() != file) {
        verdict.detail = "the store could not be opened";
        return verdict;
    }
    const std::vector<int> generations = GenerationsIn(store);
    store.close();
    for (const int generation : generations) {
        if (generation < 0) {
            verdict.detail = "a marked key is missing (a damaged store is set aside as new)";
            return verdict;
        }
        if (generation != generations.front()) {
            verdict.kind = Verdict::MIXED;
            verdict.detail = "keys of generations " + std::to_string(generations.front()) + " and " +
                             std::to_string(generation);
            return verdict;
        }
    }
    verdict.generation = generations.front();
    if (verdict.generation == lastSaved || verdict.generation == inProgress) {
        verdict.kind = Verdict::CONSISTENT;
    } else if (verdict.generation < lastSaved) {
        verdict.kind = Verdict::ROLLED_BACK;
        verdict.detail = "generation " + std::to_string(verdict.generation) + " after " +
                         std::to_string(lastSaved) + " was reported saved";
    } else {
        verdict.kind = Verdict::MIXED;
        verdict.detail = "generation " + std::to_string(verdict.generation) + " was never written";
    }
    return verdict;
}

// Runs one uncut trial to count its changes, then cuts each trial at a random change, draws an
// image of the disk and judges that image instead of the live store.
TrialCounts RunPowerCutTrials(const PowerCutOptions& options) {
    PrepareTrialProfile();
    FaultVfs& vfs = FaultVfs::instance();
    // Has to come before the store is opened, as a connection keeps the layer it was opened with.
    vfs.install();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    const std::string live = options.folder + "/live";
    const std::string image = options.folder + "/image";
    const std::string file = live + "/settings.db";
    std::mt19937_64 random(options.seed);

    // Begins a trial: the baseline generation 0 saved and counted as synced.
    auto begin = [&] {
        store.close();
        EmptyFolder(live);
        // Turns the power back on and drops the entries of the files just removed, so the new
        // store starts with a new account.
        vfs.reset();
        store.setSyncMode(options.syncMode);
        store.open(file);
        SaveGeneration(0);
        // Makes the baseline durable and sets the change count to 0, so a cut is counted from the
        // first save of the trial.
        vfs.reset();
    };
    // How many changes the saves of one trial make, to spread the cuts over them.
    begin();
    for (int g = 1; g <= options.savesPerTrial; ++g) SaveGeneration(g);
    const long changesPerTrial = std::max(1L, vfs.changesSinceReset());

    TrialCounts counts;
    for (long trial = 0; trial < options.trials; ++trial) {
        begin();
        // A cut at 0 fails the very first change; one at changesPerTrial lets as many through as
        // the measured run made, so the saves may all succeed.
        std::uniform_int_distribution<long> cutAt(0, changesPerTrial);
        vfs.cutPowerAfter(cutAt(random));
        int lastSaved = 0;
        int inProgress = 0;
        for (int g = 1; g <= options.savesPerTrial; ++g) {
            inProgress = g;
            // If save 3 fails, lastSaved is 2 and inProgress 3. If none fails, both end at
            // savesPerTrial.
            if (!SaveGeneration(g)) break;
            lastSaved = g;
        }
        store.close();

        // A quarter of the images keep only what was synced; the rest a random share of the rest, often torn.
        FaultVfs::ImageOptions cut;
        std::uniform_int_distribution<int> style(0, 3);
        // Style 0 keeps synced data only, 1 keeps or drops whole writes, 2 and 3 tear them by
        // sector.
        const int chosen = style(random);
        cut.keepWrite = chosen == 0 ? 0.0 : std::uniform_real_distribution<double>(0.0, 1.0)(random);
        cut.tearWrites = chosen >= 2;
        cut.keepFolderChanges = chosen != 0;
        EmptyFolder(image);
        vfs.writeImage(image, random, cut);
        // The image must be written before this, as reset() discards the pending changes, and
        // judged after it, as no store can be opened while the power is off.
        vfs.reset();
        Count(counts, JudgeStoreFile(image + "/settings.db", lastSaved, inProgress),
              "power-cut trial " + std::to_string(trial));
    }
    store.close();
    vfs.reset();
    vfs.uninstall();
    // The store is shared by the whole process, so the mode set for the trials must not stay
    // behind.
    store.setSyncMode(eng::SettingsStore::SyncMode::EXTRA);
    return counts;
}

// Kills a real child process in the middle of saving. What it had written stays with the operating
// system, so this tests interrupted saves, not lost syncs.
TrialCounts RunKillTrials(const KillOptions& options) {
    PrepareTrialProfile();
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    const std::string file = options.folder + "/settings.db";
    EmptyFolder(options.folder);
    store.open(file);
    SaveGeneration(0);
    // Closed before the fork, because an SQLite connection must not be carried into a child
    // process; the child opens its own.
    store.close();
    std::mt19937_64 random(options.seed);
    std::uniform_int_distribution<int> delay(0, options.maxDelayMicros);

    TrialCounts counts;
    int lastSaved = 0;
    for (long trial = 0; trial < options.trials; ++trial) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) break;
        const int first = lastSaved + 1;
        const pid_t child = fork();
        if (child == 0) {
            // The child saves generation after generation and reports each one
            // that SaveData reported saved, until it is killed.
            close(pipeEnds[0]);
            store.open(file);
            for (int g = first; g < first + 100000; ++g) {
                // _exit skips the exit handlers and stream buffers inherited from the parent.
                if (!SaveGeneration(g)) _exit(3);
                // Sent only after the save returned, so a number in the pipe is never ahead of the
                // store.
                if (write(pipeEnds[1], &g, sizeof g) != static_cast<ssize_t>(sizeof g)) _exit(4);
            }
            _exit(0);
        }
        // While the parent held a write end open, the read loop below would never reach the end of
        // the pipe.
        close(pipeEnds[1]);
        if (child < 0) {
            close(pipeEnds[0]);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing writes to the store while it is judged.
        waitpid(child, &status, 0);
        int acknowledged = 0;
        int reported = lastSaved;
        // Drains the pipe and keeps the last number; without any report, `reported` stays at the
        // generation the trial started from.
        while (read(pipeEnds[0], &acknowledged, sizeof acknowledged) ==
               static_cast<ssize_t>(sizeof acknowledged)) {
            reported = acknowledged;
        }
        close(pipeEnds[0]);
        // The child may die between saving and reporting: if 7 was the last report, the store may
        // hold 7 or 8.
        const Verdict verdict = JudgeStoreFile(file, reported, reported + 1);
        Count(counts, verdict, "kill trial " + std::to_string(trial));
        if (verdict.kind == Verdict::CONSISTENT) {
            // Goes on from what the store really holds, which may be one more than was reported.
            lastSaved = verdict.generation;
        } else {
            // Start the next trial from a sound store.
            EmptyFolder(options.folder);
            store.open(file);
            SaveGeneration(lastSaved);
            store.close();
        }
    }
    return counts;
}

}  // namespace qhtest
