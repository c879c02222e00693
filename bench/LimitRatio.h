// LimitRatio: prints, after the usual table, how each game benchmark compares
// with the bare program that does the same work as plainly as it can be done
// (its limit), both measured in the same run. A benchmark file lists its
// pairs as {game, limit, target}; a game benchmark with arguments is paired
// with the limit of the same arguments ("BM_Game/lang:1" with
// "BM_Limit/lang:1"). The ratio is of CPU time per iteration, or of wall
// time for a pair that waits on something else (the disk, the GPU's threads),
// so a busy machine does not sway it. With --benchmark_repetitions each side
// is the median of its repetitions, so one noisy repetition does not decide
// the ratio. Include it in
// exactly one source file of a benchmark executable and end that file with
// QH_BENCHMARK_MAIN_WITH_LIMITS(pairs).
// Depends on: Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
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
            if (!_cpu.count(name)) _order.push_back(name);
            _wall[name].push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            _cpu[name].push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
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
                std::map<std::string, std::vector<double>>& times = pair.wallTime ? _wall : _cpu;
                const auto limitTimes = times.find(pair.limit + rest);
                if (limitTimes == times.end()) continue;
                const double game = median(times[name]);
                const double limit = median(limitTimes->second);
                if (limit <= 0.0) continue;
                if (!header) {
                    std::printf("\n%-64s %12s %12s %8s %8s %5s%s\n", "game / limit", "game", "limit", "ratio",
                                "target", "time",
                                times[name].size() > 1 ? "  (medians of the repetitions)" : "");
                    header = true;
                }
                const double ratio = game / limit;
                char target[32] = "-";
                if (pair.target > 0.0) {
                    std::snprintf(target, sizeof target, "%s%.2fx", ratio <= pair.target ? "<=" : "> ",
                                  pair.target);
                }
                std::printf("%-64s %10.3fus %10.3fus %7.2fx %8s %5s\n", (name + " / " + pair.limit).c_str(),
                            game * 1e6, limit * 1e6, ratio, target, pair.wallTime ? "wall" : "cpu");
            }
        }
        std::fflush(stdout);
        benchmark::ConsoleReporter::Finalize();
    }

private:
    static double median(std::vector<double> values) {
        if (values.empty()) return 0.0;
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        if (values.size() % 2 == 1) return *middle;
        return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
    }

    std::vector<LimitPair> _pairs;
    std::vector<std::string> _order;  // each benchmark once, in the order first run
    std::map<std::string, std::vector<double>> _wall;
    std::map<std::string, std::vector<double>> _cpu;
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
