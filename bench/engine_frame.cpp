// One engine frame (Director::mainLoop at 1/60 s) over a scene of 500, 2,000,
// 8,000 or 32,000 nodes with a quarter as many running actions (sequences, spawns, easings, call-backs, all
// kept alive by RepeatForever), a fortieth as many per-node updates and a few timers, one of which re-sorts a
// child list every frame. Reports the time per frame and, through a counting global operator new, the heap
// allocations per frame in steady state ("allocs_per_frame"; the target is 0). Time is in ns per frame. A
// second benchmark adds a draw-like walk of the tree (children in draw order, world transforms, displayed
// opacity) to show that reading the child lists does not allocate either. Beside each runs its limit: a flat
// loop over plain arrays doing the same property tweens, easings, call-backs, updates, timers and re-sort
// (and, for the walk, the same transforms), in float and with one division per action. The frame also runs
// against its exact limit (bench/EngineFrameScene.h): the same loop doing the game's own arithmetic, whose
// node values equal the game's bit for bit, so that ratio shows only what the engine's form costs. Both
// ratios are printed at the end. Depends on: engine/core, Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

#include "bench/CountingAllocator.h"
#include "bench/EngineFrameScene.h"
#include "bench/LimitRatio.h"

namespace {

using namespace eng;
using namespace qhbench::frame;

// What a renderer reads each frame.
float visit(const Node& node, const AffineTransform& parentWorld) {
    const AffineTransform world = parentWorld * node.getNodeToParentTransform();
    float sum = world.tx + node.getDisplayedOpacity();
    for (const Node* child : node.getChildren()) sum += visit(*child, world);
    return sum;
}

void runFrames(benchmark::State& state, bool withVisit) {
    const std::size_t allocationsAtStart = g_allocations.load();
    const Shape shape(state.range(0));
    World world = buildWorld(shape);
    // Proof that the counter sees the engine's allocations at all.
    const std::size_t setupAllocations = g_allocations.load() - allocationsAtStart;
    Director* director = Director::getInstance();
    // Steady state: every vector has reached its size, every child list has been sorted once
    // (the re-sort visits one group a frame).
    const int warmUp = std::max(600, 2 * shape.groups + 60);
    for (int i = 0; i < warmUp; ++i) {
        director->mainLoop(kFrame);
        if (withVisit) benchmark::DoNotOptimize(visit(*director->getRunningScene(), AffineTransform{}));
    }
    const std::size_t allocationsBefore = g_allocations.load();
    std::int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        if (withVisit) benchmark::DoNotOptimize(visit(*director->getRunningScene(), AffineTransform{}));
        ++frames;
    }
    const std::size_t allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0);
    state.counters["setup_allocs"] = benchmark::Counter(static_cast<double>(setupAllocations));
    state.counters["nodes"] = benchmark::Counter(shape.nodes());
    state.counters["actions"] =
        benchmark::Counter(static_cast<double>(director->getActionManager()->getNumberOfRunningActions()));
    benchmark::DoNotOptimize(g_callbacks);
    director->reset();
}

void BM_EngineFrame(benchmark::State& state) {
    runFrames(state, false);
}
void BM_EngineFrameWithVisit(benchmark::State& state) {
    runFrames(state, true);
}

// ---- the limit: the same work as a flat loop over plain arrays ---------------------------

namespace flat {

constexpr float kPi = std::numbers::pi_v<float>;

float sineInOut(float t) {
    return t == 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1.0f);
}
float exponentialOut(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float backIn(float t) {
    return t == 1.0f ? 1.0f : t * t * (2.70158f * t - 1.70158f);
}
float elasticOut(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * 2.0f * kPi / 0.3f) + 1.0f;
}

enum Op : std::uint8_t { MoveBy, ScaleTo, FadeTo, Delay, Show, Hide, Call, Jump };
enum Ease : std::uint8_t { Linear, SineInOut, ElasticOut, BackIn, ExpOut, Out2 };

struct Segment {
    Op op;
    Ease ease;
    float duration;
    float a, b;  // delta x/y, end scale, end opacity
};

// The five programs of makeAction, segment by segment.
const std::vector<std::vector<Segment>> kPrograms = {
    {{MoveBy, SineInOut, 1.0f, 40, 0}, {MoveBy, SineInOut, 1.0f, -40, 0}},
    {{ScaleTo, Linear, 0.0f, 0, 0},
     {ScaleTo, ElasticOut, 1.0f, 1, 0},
     {Delay, Linear, 0.2f, 0, 0},
     {ScaleTo, BackIn, 0.3f, 0, 0},
     {Call, Linear, 0.0f, 0, 0}},
    {{FadeTo, Linear, 0.5f, 0, 0}, {FadeTo, Linear, 0.5f, 255, 0}, {Delay, Linear, 0.5f, 0, 0}},
    {{Jump, Linear, 0.8f, 0, 0}},
    {{Show, Linear, 0.0f, 0, 0},
     {MoveBy, ExpOut, 0.6f, 0, 60},
     {Hide, Linear, 0.0f, 0, 0},
     {MoveBy, Out2, 0.1f, 0, -60},
     {Delay, Linear, 0.05f, 0, 0},
     {Delay, Linear, 0.05f, 0, 0},
     {Delay, Linear, 0.05f, 0, 0}},
};

struct Nodes {
    std::vector<float> x, y, sx, sy, rotation, opacity;
    std::vector<std::uint8_t> r, g, b, visible, dirty;
    std::vector<int> parent, z;
    std::vector<AffineTransform> local;
    void resize(std::size_t n) {
        for (auto* v : {&x, &y, &rotation}) v->assign(n, 0.0f);
        for (auto* v : {&sx, &sy}) v->assign(n, 1.0f);
        opacity.assign(n, 255.0f);
        for (auto* v : {&r, &g, &b, &visible, &dirty}) v->assign(n, 1);
        parent.assign(n, 0);
        z.assign(n, 0);
        local.assign(n, AffineTransform{});
    }
};

struct Running {
    int node, program, segment = 0;
    float elapsed = 0.0f;
    float fromX = 0, fromY = 0, prevX = 0, prevY = 0, fromScale = 1, fromOpacity = 255, fromRotation = 0;
    std::uint8_t fromR = 255, fromG = 255, fromB = 255;
};

struct Scene {
    Nodes nodes;
    std::vector<Running> actions;
    std::vector<int> updaters;
    std::vector<float> totals;
    std::vector<std::vector<int>> children;  // per group, in draw order
    std::vector<int> groups;
    float quarter = 0, delayed = -1.0f;
    int bump = 0, callbacks = 0;
};

void begin(Scene& s, Running& a) {
    const Segment& seg = kPrograms[static_cast<std::size_t>(a.program)][static_cast<std::size_t>(a.segment)];
    const auto n = static_cast<std::size_t>(a.node);
    a.fromX = a.prevX = s.nodes.x[n];
    a.fromY = a.prevY = s.nodes.y[n];
    a.fromScale = s.nodes.sx[n];
    a.fromOpacity = s.nodes.opacity[n];
    a.fromRotation = s.nodes.rotation[n];
    a.fromR = s.nodes.r[n], a.fromG = s.nodes.g[n], a.fromB = s.nodes.b[n];
    if (seg.op == Show) s.nodes.visible[n] = 1;
    if (seg.op == Hide) s.nodes.visible[n] = 0;
    if (seg.op == Call) ++s.callbacks;
}

void apply(Scene& s, Running& a, const Segment& seg, float t) {
    const auto n = static_cast<std::size_t>(a.node);
    float e = t;
    switch (seg.ease) {
        case SineInOut:
            e = sineInOut(t);
            break;
        case ElasticOut:
            e = elasticOut(t);
            break;
        case BackIn:
            e = backIn(t);
            break;
        case ExpOut:
            e = exponentialOut(t);
            break;
        case Out2:
            e = std::pow(t, 0.5f);
            break;
        default:
            break;
    }
    Nodes& d = s.nodes;
    switch (seg.op) {
        case MoveBy: {
            a.fromX += d.x[n] - a.prevX;
            a.fromY += d.y[n] - a.prevY;
            d.x[n] = a.prevX = a.fromX + seg.a * e;
            d.y[n] = a.prevY = a.fromY + seg.b * e;
            break;
        }
        case ScaleTo:
            d.sx[n] = d.sy[n] = a.fromScale + (seg.a - a.fromScale) * e;
            break;
        case FadeTo:
            d.opacity[n] = a.fromOpacity + (seg.a - a.fromOpacity) * e;
            break;
        case Jump: {
            const float phase = std::fmod(e * 2.0f, 1.0f);
            a.fromY += d.y[n] - a.prevY;
            d.y[n] = a.prevY = a.fromY + 30.0f * 4.0f * phase * (1.0f - phase);
            d.rotation[n] = a.fromRotation + 45.0f * e;
            d.r[n] = static_cast<std::uint8_t>(a.fromR + (255 - a.fromR) * e);
            d.g[n] = static_cast<std::uint8_t>(a.fromG + (128 - a.fromG) * e);
            d.b[n] = static_cast<std::uint8_t>(a.fromB + (64 - a.fromB) * e);
            break;
        }
        default:
            return;
    }
    d.dirty[n] = 1;
}

void step(Scene& s, Running& a, float dt) {
    const std::vector<Segment>& program = kPrograms[static_cast<std::size_t>(a.program)];
    a.elapsed += dt;
    for (;;) {
        const Segment& seg = program[static_cast<std::size_t>(a.segment)];
        if (a.elapsed < seg.duration) {
            apply(s, a, seg, a.elapsed / seg.duration);
            return;
        }
        apply(s, a, seg, 1.0f);
        a.elapsed -= seg.duration;
        a.segment = (a.segment + 1) % static_cast<int>(program.size());
        begin(s, a);
        if (a.elapsed <= 0.0f && program[static_cast<std::size_t>(a.segment)].duration > 0.0f) return;
    }
}

Scene build(const Shape& shape) {
    Scene s;
    const std::size_t count = static_cast<std::size_t>(shape.nodes());
    s.nodes.resize(count);
    std::vector<int> leaves;
    int next = 1;
    for (int g = 0; g < shape.groups; ++g) {
        const int group = next++;
        s.groups.push_back(group);
        s.nodes.x[static_cast<std::size_t>(group)] = static_cast<float>(g * 10);
        s.nodes.y[static_cast<std::size_t>(group)] = static_cast<float>(g * 20);
        s.children.emplace_back();
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            const int leaf = next++;
            s.nodes.parent[static_cast<std::size_t>(leaf)] = group;
            s.nodes.z[static_cast<std::size_t>(leaf)] = c % 4;
            s.nodes.x[static_cast<std::size_t>(leaf)] = static_cast<float>(c * 7);
            s.nodes.y[static_cast<std::size_t>(leaf)] = static_cast<float>(c * 3);
            s.children.back().push_back(leaf);
            leaves.push_back(leaf);
        }
    }
    for (int i = 0; i < shape.actions; ++i) {
        Running a;
        a.node = leaves[static_cast<std::size_t>(i) * 3];
        a.program = i % 5;
        s.actions.push_back(a);
        begin(s, s.actions.back());
    }
    for (int i = 0; i < shape.updaters; ++i) s.updaters.push_back(leaves[static_cast<std::size_t>(i)]);
    s.totals.assign(s.updaters.size(), 0.0f);
    return s;
}

void frame(Scene& s, float dt) {
    for (std::size_t i = 0; i < s.updaters.size(); ++i) s.totals[i] += dt;
    for (Running& a : s.actions) step(s, a, dt);
    // The scene's per-frame call-back and its re-sort of one child list.
    std::vector<int>& list = s.children[static_cast<std::size_t>(s.bump) % s.children.size()];
    s.nodes.z[static_cast<std::size_t>(list.front())] = 4 + s.bump % 3;
    ++s.bump;
    std::stable_sort(list.begin(), list.end(), [&](int l, int r) {
        return s.nodes.z[static_cast<std::size_t>(l)] < s.nodes.z[static_cast<std::size_t>(r)];
    });
    if ((s.quarter += dt) >= 0.25f) s.quarter -= 0.25f, ++s.callbacks;
    if ((s.delayed += dt) >= 0.5f) s.delayed -= 0.5f, ++s.callbacks;
}

// Local transforms of what moved since they were last read, as a node keeps them.
void refreshTransforms(Scene& s) {
    Nodes& d = s.nodes;
    for (std::size_t n = 0; n < d.x.size(); ++n) {
        if (!d.dirty[n]) continue;
        const float radians = -d.rotation[n] * kPi / 180.0f;
        const float c = std::cos(radians), sn = std::sin(radians);
        d.local[n] = AffineTransform{c * d.sx[n],
                                     sn * d.sx[n],
                                     -sn * d.sy[n],
                                     c * d.sy[n],
                                     d.x[n] - 16.0f * c * d.sx[n] + 16.0f * sn * d.sy[n],
                                     d.y[n] - 16.0f * sn * d.sx[n] - 16.0f * c * d.sy[n]};
        d.dirty[n] = 0;
    }
}

// What a renderer reads: world transforms in draw order and displayed opacity.
float walk(Scene& s) {
    refreshTransforms(s);
    float sum = 0.0f;
    const AffineTransform root{};
    for (std::size_t g = 0; g < s.groups.size(); ++g) {
        const auto group = static_cast<std::size_t>(s.groups[g]);
        const AffineTransform world = root * s.nodes.local[group];
        sum += world.tx + s.nodes.opacity[group];
        const float opacity = s.nodes.opacity[group] / 255.0f;
        for (int leaf : s.children[g]) {
            const AffineTransform w = world * s.nodes.local[static_cast<std::size_t>(leaf)];
            sum += w.tx + s.nodes.opacity[static_cast<std::size_t>(leaf)] * opacity;
        }
    }
    return sum;
}

void run(benchmark::State& state, bool withVisit) {
    Scene s = build(Shape(state.range(0)));
    for (int i = 0; i < 600; ++i) frame(s, kFrame);
    for (auto _ : state) {
        frame(s, kFrame);
        if (withVisit) benchmark::DoNotOptimize(walk(s));
    }
    benchmark::DoNotOptimize(s.callbacks);
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(s.nodes.x.size()));
    state.counters["actions"] = benchmark::Counter(static_cast<double>(s.actions.size()));
}

}  // namespace flat

void BM_EngineFrame_Limit(benchmark::State& state) {
    flat::run(state, false);
}

// The exact limit, checked against the game over the same warm-up before it is timed.
void BM_EngineFrame_ExactLimit(benchmark::State& state) {
    const Shape shape(state.range(0));
    std::string difference;
    {
        g_callbacks = 0;
        const World world = buildWorld(shape);
        for (int i = 0; i < 600; ++i) Director::getInstance()->mainLoop(kFrame);
        const int gameCallbacks = g_callbacks;
        g_callbacks = 0;
        exact::Scene check = exact::build(shape);
        for (int i = 0; i < 600; ++i) exact::frame(check, kFrame);
        difference = exact::firstDifference(world, check);
        if (difference.empty() && g_callbacks != gameCallbacks) difference = "call-back count";
        Director::getInstance()->reset();
    }
    if (!difference.empty()) {
        state.SkipWithError(("the exact limit differs from the game at " + difference).c_str());
        return;
    }
    exact::Scene s = exact::build(shape);
    for (int i = 0; i < 600; ++i) exact::frame(s, kFrame);
    for (auto _ : state) exact::frame(s, kFrame);
    benchmark::DoNotOptimize(g_callbacks);
    state.counters["nodes"] = benchmark::Counter(shape.nodes());
    state.counters["actions"] = benchmark::Counter(static_cast<double>(s.actions.size()));
}
void BM_EngineFrameWithVisit_Limit(benchmark::State& state) {
    flat::run(state, true);
}

}  // namespace

BENCHMARK(BM_EngineFrame)
    ->ArgName("nodes")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EngineFrameWithVisit)
    ->ArgName("nodes")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EngineFrame_Limit)
    ->ArgName("nodes")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EngineFrame_ExactLimit)
    ->ArgName("nodes")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_EngineFrameWithVisit_Limit)
    ->ArgName("nodes")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Unit(benchmark::kNanosecond);

QH_BENCHMARK_MAIN_WITH_LIMITS({{"BM_EngineFrame", "BM_EngineFrame_Limit", 1.5},
                               {"BM_EngineFrame", "BM_EngineFrame_ExactLimit", 1.5},
                               {"BM_EngineFrameWithVisit", "BM_EngineFrameWithVisit_Limit", 1.5}})
