// Benchmark: one full profile save into the settings store, written as one
// batch (one transaction, one sync) against one commit per key (a sync per
// key), each into a fresh temporary store file. Prints both times per save and
// their ratio after the usual benchmark table.
// The key list is the profile save's own: account and counters, the location
// ring, 99 collection flags, 20 mission slots, 4 daily quests and 40 unit
// record slots (20 owned units, the rest ""), 240 keys in saving order.
// Depends on: engine/services/SettingsStore, Google Benchmark.
#include "engine/services/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SaveKey {
    std::string key;
    enum class Type { INT, DOUBLE, BOOL, TEXT } type;
};

std::vector<SaveKey> profileSaveKeys() {
    using Type = SaveKey::Type;
    std::vector<SaveKey> keys = {{"username", Type::TEXT}};
    for (const char* name : {"version", "accountlevel", "accountnowexp", "accountmaxexp", "usergold",
                             "usercash", "eventusernumber", "nowstage", "towerstage", "towermaxstage",
                             "totalwarstage", "myunitlocation", "isbgm", "issoundfx"}) {
        keys.push_back({name, Type::INT});
    }
    keys.push_back({"questTime", Type::DOUBLE});
    keys.push_back({"totalwarTime", Type::DOUBLE});
    for (const char* name :
         {"mainmissiontype", "myunittotalindex", "mainmissionvaluecount", "continuewin", "unitsellcount",
          "ingamejustatkcount", "ingameguardcount", "ingamedamagecount", "ingamemisscount",
          "ingamemityatkcount", "unitsummoncount", "locationsavecount"}) {
        keys.push_back({name, Type::INT});
    }
    for (int i = 0; i < 3; ++i) {
        keys.push_back({"locationsave" + std::to_string(i), Type::INT});
    }
    for (int i = 0; i < 99; ++i) {
        keys.push_back({"ismymon" + std::to_string(i), Type::INT});
    }
    for (int slot = 0; slot < 20; ++slot) {
        keys.push_back({"isready" + std::to_string(slot), Type::BOOL});
        keys.push_back({"isfirstready" + std::to_string(slot), Type::BOOL});
        keys.push_back({"cooltime" + std::to_string(slot), Type::INT});
    }
    for (int quest = 0; quest < 4; ++quest) {
        keys.push_back({"queststate" + std::to_string(quest), Type::INT});
        keys.push_back({"questcount" + std::to_string(quest), Type::INT});
    }
    keys.push_back({"unittotalnum", Type::INT});
    for (int i = 0; i < 40; ++i) {
        keys.push_back({"unittotalvalue" + std::to_string(i), Type::TEXT});
    }
    return keys;
}

// Writes every key once; `round` varies the values so each save really changes rows.
void writeSave(eng::SettingsStore& store, const std::vector<SaveKey>& keys, int round) {
    constexpr int kOwnedUnits = 20;
    char record[160];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SaveKey& entry = keys[i];
        const int value = round * 7 + static_cast<int>(i);
        switch (entry.type) {
            case SaveKey::Type::INT:
                store.setIntegerForKey(entry.key, value);
                break;
            case SaveKey::Type::DOUBLE:
                store.setDoubleForKey(entry.key, 1797992100.0 + value);
                break;
            case SaveKey::Type::BOOL:
                store.setBoolForKey(entry.key, (value & 1) != 0);
                break;
            case SaveKey::Type::TEXT: {
                if (entry.key == "username") {
                    store.setStringForKey(entry.key, "Quill");
                    break;
                }
                // The other text keys are "unittotalvalue%d".
                const int unit = std::atoi(entry.key.c_str() + std::string("unittotalvalue").size());
                if (unit < kOwnedUnits) {
                    std::snprintf(record, sizeof record, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%f,%f,%f,%f,%f", unit,
                                  (unit * 5) % 99, 1 + round % 30, unit % 34, -1, 2, 0, value % 500, unit % 3,
                                  1.1, 1.0, 1.05, 1.0, 1.2);
                    store.setStringForKey(entry.key, record);
                } else {
                    store.setStringForKey(entry.key, "");
                }
                break;
            }
        }
    }
}

class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "qh-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _dir = pattern;
        }
        store.open(_dir + "/settings.db");
    }
    ~TempStore() {
        store.close();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    eng::SettingsStore store;

private:
    std::string _dir;
};

void BM_SaveOneBatch(benchmark::State& state) {
    const std::vector<SaveKey> keys = profileSaveKeys();
    TempStore temp;
    int round = 0;
    for (auto _ : state) {
        temp.store.beginBatch();
        writeSave(temp.store, keys, ++round);
        if (!temp.store.commitBatch()) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}

void BM_SaveCommitPerKey(benchmark::State& state) {
    const std::vector<SaveKey> keys = profileSaveKeys();
    TempStore temp;
    int round = 0;
    for (auto _ : state) {
        writeSave(temp.store, keys, ++round);
    }
    state.counters["keys"] = static_cast<double>(keys.size());
}

// The store waits on the disk, so wall time is the measure, not CPU time.
BENCHMARK(BM_SaveOneBatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveCommitPerKey)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the per-save wall time of each run so main() can compare them.
class CapturingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                // GetAdjustedRealTime() is in the run's unit; the multiplier is that unit per second.
                millisecondsPerSave[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> millisecondsPerSave;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto batch = reporter.millisecondsPerSave.find("BM_SaveOneBatch/real_time");
    const auto perKey = reporter.millisecondsPerSave.find("BM_SaveCommitPerKey/real_time");
    if (batch != reporter.millisecondsPerSave.end() && perKey != reporter.millisecondsPerSave.end()) {
        std::printf("\nfull save of %zu keys: one batch %.3f ms, one commit per key %.3f ms, ratio %.1fx\n",
                    profileSaveKeys().size(), batch->second, perKey->second, perKey->second / batch->second);
    }
    return 0;
}
