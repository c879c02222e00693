// save_torture: long runs of the save's crash and power-cut trials (the test
// suite runs a few hundred of each). Prints, per kind of trial, the trials
// run and how many were consistent, rolled back, mixed and lost, and exits 1
// when any was not consistent.
//
// Usage: save_torture [--power-cuts N] [--kills N] [--seed S] [--full] [--folder DIR]
//   --full   power-cut trials with synchronous=FULL, the setting before EXTRA
// Run from the repository root (tools/save_torture.sh builds and runs it).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/faults/support/SaveTrials.h"

int main(int argc, char** argv) {
    long powerCuts = 10000;
    long kills = 10000;
    unsigned long long seed = 1;
    bool full = false;
    std::string folder =
        (std::filesystem::temp_directory_path() / ("qh_save_torture_" + std::to_string(::getpid()))).string();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--power-cuts" && hasValue) {
            powerCuts = std::atol(argv[++i]);
        } else if (arg == "--kills" && hasValue) {
            kills = std::atol(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--folder" && hasValue) {
            folder = argv[++i];
        } else if (arg == "--full") {
            full = true;
        } else {
            std::fprintf(
                stderr,
                "usage: save_torture [--power-cuts N] [--kills N] [--seed S] [--full] [--folder DIR]\n");
            return 2;
        }
    }
    std::freopen("/dev/null", "w",
                 stderr);  // the store reports every injected failure; the counts are the result
    bool sound = true;
    auto print = [&sound](const char* kind, const qhtest::TrialCounts& counts) {
        std::printf("%-11s %s\n", kind, counts.summary().c_str());
        if (!counts.firstProblem.empty())
            std::printf("            first problem: %s\n", counts.firstProblem.c_str());
        sound = sound && counts.of(qhtest::Verdict::CONSISTENT) == counts.run();
        std::fflush(stdout);
    };
    if (powerCuts > 0) {
        qhtest::PowerCutOptions options;
        options.trials = powerCuts;
        options.seed = seed;
        options.folder = folder + "/power";
        if (full) options.syncMode = eng::SettingsStore::SyncMode::FULL;
        print(full ? "power (FULL)" : "power cuts", qhtest::RunPowerCutTrials(options));
    }
    if (kills > 0) {
        qhtest::KillOptions options;
        options.trials = kills;
        options.seed = seed;
        options.folder = folder + "/kill";
        print("kills", qhtest::RunKillTrials(options));
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return sound ? 0 : 1;
}
