// SaveTrials: the crash and power-cut trials of the profile save. Each trial
// saves numbered generations of one profile (a generation number written into
// keys from the first to the last of the save: name, gold, counters, the
// first and last unit records), stops the saving at a random point, and
// classifies what a restart would load:
//   consistent  - one generation throughout, the last one reported saved or the one in progress;
//   rolled back - one generation throughout, but older than one already reported saved;
//   mixed       - keys of different generations;
//   lost        - no save at all, or one the store cannot read.
// Power-cut trials run on FaultVfs and write a power-cut image per trial;
// kill trials run a child process that saves in a loop on the real file
// system and SIGKILL it at a random moment.
// Used by tests/faults and by tools/save_torture (long runs).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/SettingsStore.h"

namespace qhtest {

struct Verdict {
    enum Kind { CONSISTENT, ROLLED_BACK, MIXED, LOST } kind = LOST;
    static constexpr std::size_t kKinds = 4;
    int generation = -1;
    std::string detail;
};

struct TrialCounts {
    std::array<long, Verdict::kKinds> byKind{};  // trials by the kind of their verdict
    std::string firstProblem;                    // what the first trial that was not consistent found

    long run() const;
    long of(Verdict::Kind kind) const { return byKind[kind]; }
    std::string summary() const;  // "trials 300: consistent 300, rolled back 0, mixed 0, lost 0"
};

// The fixture unit catalog and a roster of eight units; once per process.
void PrepareTrialProfile();
// Writes generation `generation` of the trial profile through PlayerData::SaveData.
bool SaveGeneration(int generation);

// Reads the store file `file` as a restart would (eng::SettingsStore::open,
// which rolls back a hot journal) and judges it against the last generation
// reported saved and the one that was in progress.
Verdict JudgeStoreFile(const std::string& file, int lastSaved, int inProgress);

struct PowerCutOptions {
    long trials = 300;
    std::uint64_t seed = 1;
    eng::SettingsStore::SyncMode syncMode = eng::SettingsStore::SyncMode::EXTRA;
    int savesPerTrial = 3;
    std::string folder;  // scratch folder; created and emptied
};
TrialCounts RunPowerCutTrials(const PowerCutOptions& options);

struct KillOptions {
    long trials = 100;
    std::uint64_t seed = 1;
    int maxDelayMicros = 30000;  // the child is killed after 0..this
    std::string folder;
};
TrialCounts RunKillTrials(const KillOptions& options);

}  // namespace qhtest
