// The automation protocol's round trip inside the game process: a request
// text in, the reply text out, through AutomationServer::handle, over a scene
// of 200 nodes (10 panels of 19 buttons and labels, like a dialog-heavy
// screen). Two requests, 1,000 of each per repetition:
// - "dump" of the whole tree (every node record with its world box);
// - "tap" by name: find the node in the tree, touch it down and up through
//   the real touch routing (its listener runs).
// Reports the mean (Google Benchmark's time) and p50 / p95 of the 1,000
// requests in microseconds as counters, plus the reply size and the heap
// allocations per request. Targets: p95 under 5 ms for the dump, under 1 ms
// for the tap. The TCP/stdio framing adds a line split and a socket write on
// top; tools/automation_timing.py measures that from a Python client.
// Depends on: engine/automation, engine/ui, engine/core, Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchDispatcher.h"

namespace {

constexpr int kPanels = 10;
constexpr int kButtonsPerPanel = 9;  // each with a label: 10 x (1 + 9 x 2) = 190, + root and 9 more = 200
constexpr int kRequests = 1000;

int g_taps = 0;

// Builds the 200-node scene and runs it.
void BuildScene() {
    eng::TouchDispatcher::getInstance().reset();
    eng::Director::getInstance()->reset();
    auto scene = eng::Scene::create();
    auto root = eng::Layout::create();
    root->setName("BenchScene");
    root->setContentSize({640.0f, 1136.0f});
    int nodes = 2;  // the scene and the root
    for (int p = 0; p < kPanels; ++p) {
        auto panel = eng::Layout::create();
        panel->setName("Panel_" + std::to_string(p));
        panel->setContentSize({640.0f, 100.0f});
        panel->setPosition({0.0f, 100.0f * static_cast<float>(p)});
        ++nodes;
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            auto button = eng::Button::create();
            button->setName("Button_" + std::to_string(p) + "_" + std::to_string(b));
            button->setContentSize({60.0f, 60.0f});
            button->setPosition({35.0f + 70.0f * static_cast<float>(b), 50.0f});
            button->addTouchEventListener([](eng::Node*, eng::TouchEventType type) {
                if (type == eng::TouchEventType::ENDED) ++g_taps;
            });
            auto label = eng::Text::create("Button " + std::to_string(b), "", 20.0f);
            label->setName("Text_name");
            button->addChild(std::move(label));
            panel->addChild(std::move(button));
            nodes += 2;
        }
        root->addChild(std::move(panel));
    }
    while (nodes < 200) {
        auto extra = eng::Node::create();
        extra->setName("Node_" + std::to_string(nodes));
        root->addChild(std::move(extra));
        ++nodes;
    }
    scene->addChild(std::move(root));
    eng::Director::getInstance()->runWithScene(std::move(scene));
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

void RoundTrips(benchmark::State& state, const std::vector<std::string>& requests) {
    BuildScene();
    eng::AutomationServer server("bench", "headless");
    std::vector<double> micros;
    micros.reserve(kRequests);
    std::size_t replyBytes = 0;
    std::size_t allocations = 0;
    std::uint64_t requestsDone = 0;
    for (auto _ : state) {
        micros.clear();
        const std::uint64_t before = BenchAllocations();
        for (int i = 0; i < kRequests; ++i) {
            const std::string& request = requests[static_cast<std::size_t>(i) % requests.size()];
            const auto start = std::chrono::steady_clock::now();
            std::string reply = server.handle(request);
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            replyBytes = reply.size();
            benchmark::DoNotOptimize(reply);
        }
        allocations += BenchAllocations() - before;
        requestsDone += kRequests;
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p95_us"] = micros[micros.size() * 95 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["reply_bytes"] = static_cast<double>(replyBytes);
    state.counters["allocs_per_request"] =
        requestsDone ? static_cast<double>(allocations) / static_cast<double>(requestsDone) : 0.0;
    state.SetItemsProcessed(static_cast<int64_t>(requestsDone));
    eng::Director::getInstance()->reset();
}

void BM_DumpWholeTree(benchmark::State& state) {
    RoundTrips(state, {R"({"id":1,"cmd":"dump"})"});
}

void BM_FindAndTap(benchmark::State& state) {
    std::vector<std::string> requests;
    for (int p = 0; p < kPanels; ++p) {
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            requests.push_back(R"({"id":2,"cmd":"tap","name":"Button_)" + std::to_string(p) + "_" +
                               std::to_string(b) + R"("})");
        }
    }
    RoundTrips(state, requests);
}

}  // namespace

BENCHMARK(BM_DumpWholeTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindAndTap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
