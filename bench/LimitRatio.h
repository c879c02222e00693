// LimitRatio: prints, after the usual table, how each game benchmark compares
// with the bare program that does the same work as plainly as it can be done
// (its limit), both measured in the same run. A benchmark file lists its
// pairs as {game, limit, target}; a game benchmark with arguments is paired
// with the limit of the same arguments ("BM_Game/lang:1" with
// "BM_Limit/lang:1"). The ratio is of CPU time per iteration, or of wall
// time for a pair that waits on something else (the disk, the GPU's threads),
// so a busy machine does not sway it. Include it in
// exactly one source file of a benchmark executable and end that file with
// QH_BENCHMARK_MAIN_WITH_LIMITS(pairs).
// Depends on: Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qhbench {

struct LimitPair {
    const char* game;  // benchmark name before any "/argument"
    const char* limit;
    double target;  // the ratio aimed at; 0 for none
    bool wallTime = false;
};

class LimitRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit LimitRatioReporter(std::vector<LimitPair> pairs) : _pairs(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            _order.push_back(name);
            _wall[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
            _cpu[name] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    void Finalize() override {
        bool header = false;
        for (const std::string& name : _order) {
            const std::size_t slash = name.find('/');
            const std::string base = name.substr(0, slash);
            const std::string rest = slash == std::string::npos ? "" : name.substr(slash);
            for (const LimitPair& pair : _pairs) {
                if (base != pair.game) continue;
                std::map<std::string, double>& seconds = pair.wallTime ? _wall : _cpu;
                const auto limit = seconds.find(pair.limit + rest);
                if (limit == seconds.end() || limit->second <= 0.0) continue;
                if (!header) {
                    std::printf("\n%-64s %12s %12s %8s %8s %5s\n", "game / limit", "game", "limit", "ratio",
                                "target", "time");
                    header = true;
                }
                const double ratio = seconds[name] / limit->second;
                char target[32] = "-";
                if (pair.target > 0.0) {
                    std::snprintf(target, sizeof target, "%s%.2fx", ratio <= pair.target ? "<=" : "> ",
                                  pair.target);
                }
                std::printf("%-64s %10.3fus %10.3fus %7.2fx %8s %5s\n", (name + " / " + pair.limit).c_str(),
                            seconds[name] * 1e6, limit->second * 1e6, ratio, target,
                            pair.wallTime ? "wall" : "cpu");
            }
        }
        std::fflush(stdout);
        benchmark::ConsoleReporter::Finalize();
    }

private:
    std::vector<LimitPair> _pairs;
    std::vector<std::string> _order;
    std::map<std::string, double> _wall;
    std::map<std::string, double> _cpu;
};

inline int RunWithLimits(int argc, char** argv, std::vector<LimitPair> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    LimitRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace qhbench

#define QH_BENCHMARK_MAIN_WITH_LIMITS(...)                                                      \
    int main(int argc, char** argv) {                                                           \
        return qhbench::RunWithLimits(argc, argv, std::vector<qhbench::LimitPair> __VA_ARGS__); \
    }
