// The engine frame benchmark's scene, and its exact limit: a flat loop over
// plain arrays that does the game's own arithmetic for the same scene, step
// for step, so its node values after any number of frames equal the game's
// bit for bit (tests/engine/core/EngineFrameExactTest.cpp checks that, and the
// benchmark checks it again before it times the loop).
//
// Exact means: elapsed time summed in double at the RepeatForever and divided
// in double at every level (the forever loop, then the Sequence or Spawn), the
// same exact-inverse shortcuts, additive moves that re-read and re-write the
// node's position, a check for a stopped tree after every child call, bytes
// clamped and rounded, timers kept in double, and the child list re-sorted
// when a z order changed. What it leaves out is only the engine's form: no
// objects, no virtual calls, no per-target lists; each action's mutable state
// sits in one record and the constants of its tree in one table shared by all
// actions of that kind. The steps are plain functions specialised per kind
// (no closures handed down the levels: copying their captures through the
// stack cost more than the arithmetic), so the limit times the work only.
// Depends on: engine/core.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/ActionMath.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace qhbench::frame {

// The scene for a node count n (a multiple of 50): n / 50 groups of 49 leaves,
// n / 4 actions on every third leaf, n / 40 updaters.
inline constexpr int kChildrenPerGroup = 49;
inline constexpr float kFrame = 1.0f / 60.0f;

struct Shape {
    int groups, actions, updaters;
    explicit Shape(std::int64_t nodes)
        : groups(static_cast<int>(nodes / 50)),
          actions(static_cast<int>(nodes / 4)),
          updaters(static_cast<int>(nodes / 40)) {}
    int nodes() const { return 1 + groups * (1 + kChildrenPerGroup); }
};

// Call-backs run by the actions and timers of either side.
inline int g_callbacks = 0;

class Updater : public eng::Node {
public:
    float total = 0.0f;
    void update(float dt) override { total += dt; }
};

inline std::unique_ptr<eng::Action> makeAction(int i) {
    using namespace eng;
    switch (i % 5) {
        case 0:  // a roaming unit: walk there and back
            return RepeatForever::create(
                Sequence::create(EaseSineInOut::create(MoveBy::create(1.0f, {40, 0})),
                                 EaseSineInOut::create(MoveBy::create(1.0f, {-40, 0}))));
        case 1:  // a dialog pop with a call-back at the end of each round
            return RepeatForever::create(Sequence::create(
                ScaleTo::create(0.0f, 0.0f), EaseElasticOut::create(ScaleTo::create(1.0f, 1.0f)),
                DelayTime::create(0.2f), EaseBackIn::create(ScaleTo::create(0.3f, 0.0f)),
                CallFunc::create([] { ++g_callbacks; })));
        case 2:  // a blinking button
            return RepeatForever::create(
                Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f), DelayTime::create(0.5f)));
        case 3:  // a hopping unit that turns and tints at the same time
            return RepeatForever::create(Spawn::create(JumpBy::create(0.8f, {0, 0}, 30.0f, 2),
                                                       RotateBy::create(0.8f, 45.0f),
                                                       TintTo::create(0.8f, 255, 128, 64)));
        default:  // a floating number: rise, show, hide, snap back
            return RepeatForever::create(
                Sequence::create(Show::create(), EaseExponentialOut::create(MoveBy::create(0.6f, {0, 60})),
                                 Hide::create(), EaseOut::create(MoveBy::create(0.1f, {0, -60}), 2.0f),
                                 Repeat::create(DelayTime::create(0.05f), 3)));
    }
}

struct World {
    std::vector<eng::Node*> leaves;
    std::vector<eng::Node*> groups;
    std::vector<Updater*> updaters;
};

inline World buildWorld(const Shape& shape) {
    using namespace eng;
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(1080, 1920);
    director->setDesignResolutionSize(640, 1136, ResolutionPolicy::FIXED_HEIGHT);
    auto scene = Scene::create();
    World world;
    for (int g = 0; g < shape.groups; ++g) {
        Node* group = scene->addChild(Node::create(), g % 3);
        group->setPosition(static_cast<float>(g * 10), static_cast<float>(g * 20));
        world.groups.push_back(group);
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            std::unique_ptr<Node> leaf;
            if (static_cast<int>(world.leaves.size()) < shape.updaters) {
                auto updater = std::make_unique<Updater>();
                world.updaters.push_back(updater.get());
                leaf = std::move(updater);
            } else {
                leaf = Node::create();
            }
            leaf->setContentSize({32, 32});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(static_cast<float>(c * 7), static_cast<float>(c * 3));
            world.leaves.push_back(group->addChild(std::move(leaf), c % 4));
        }
    }
    for (int i = 0; i < shape.actions; ++i)
        world.leaves[static_cast<std::size_t>(i) * 3]->runAction(makeAction(i));
    for (int i = 0; i < shape.updaters; ++i) world.leaves[static_cast<std::size_t>(i)]->scheduleUpdate();

    Scene* raw = scene.get();
    director->runWithScene(std::move(scene));
    // A per-frame scene callback that moves one child up the draw order, and two slower timers.
    int bump = 0;
    raw->schedule(
        [groups = world.groups, bump](float) mutable {
            Node* group = groups[static_cast<std::size_t>(bump) % groups.size()];
            group->getChildren().front()->setLocalZOrder(4 + bump % 3);
            ++bump;
        },
        "reorder");
    raw->schedule([](float) { ++g_callbacks; }, "quarter", 0.25f);
    raw->schedule([](float) { ++g_callbacks; }, "delayed", 0.5f, eng::Scheduler::REPEAT_FOREVER, 1.0f);
    return world;
}

// ---- the exact limit ---------------------------------------------------------------------

namespace exact {

using namespace eng::actionmath;

// A Sequence's constants, summed and inverted as Sequence::create does.
struct Spans {
    std::array<double, 8> end{};
    std::array<double, 8> inverse{};
    std::uint8_t count = 0;
    float duration = 0.0f;
    Spans(std::initializer_list<float> durations) {
        double total = 0.0;
        for (const float part : durations) {
            const double begin = total;
            total += part;
            end[count] = total;
            inverse[count] = exactInverse(total - begin);
            ++count;
        }
        duration = static_cast<float>(total);
    }
};

// A RepeatForever's constants.
struct Forever {
    double length, inverse;
    explicit Forever(float duration) : length(duration), inverse(exactInverse(duration)) {}
};

inline const Spans kRoamSpans{1.0f, 1.0f};
inline const Spans kPopSpans{0.0f, 1.0f, 0.2f, 0.3f, 0.0f};
inline const Spans kBlinkSpans{0.5f, 0.5f, 0.5f};
inline const Spans kFloatSpans{0.0f, 0.6f, 0.0f, 0.1f, 0.05f * 3.0f};
inline const Forever kRoamForever{kRoamSpans.duration};
inline const Forever kPopForever{kPopSpans.duration};
inline const Forever kBlinkForever{kBlinkSpans.duration};
inline const Forever kHopForever{0.8f};
inline const Forever kFloatForever{kFloatSpans.duration};
inline constexpr float kHopLength = 0.8f;
inline constexpr unsigned kFloatDelayRounds = 3;

struct Nodes {
    std::vector<float> x, y, scaleX, scaleY, rotation, updated;
    std::vector<std::uint8_t> opacity, r, g, b, visible;
    std::vector<int> z;
};

// Where a move or a jump started and where it last put the node.
struct Travel {
    float startX = 0, startY = 0, previousX = 0, previousY = 0;
};

// One running action: its forever loop, its Sequence (or Spawn) and the start
// values of the part that runs.
struct Running {
    std::uint32_t node;
    std::uint8_t kind;               // makeAction's i % 5
    std::uint8_t current = 0;        // the Sequence's first unfinished part
    bool started = false;            // ... and whether it has been started
    bool stopped = false;            // a call-back stopped the tree (never, here; still checked)
    std::uint8_t rounds = 0;         // the Repeat's rounds done
    std::array<bool, 3> finished{};  // the Spawn's parts
    double elapsed = 0.0;
    Travel travel;
    float fromA = 0, fromB = 0;  // a scale's x and y, an angle, an opacity
    std::uint8_t fromRed = 0, fromGreen = 0, fromBlue = 0;
};

struct Timer {
    float interval, delay;
    double elapsed = 0.0;
    bool useDelay;
};

struct Group {
    std::vector<std::uint32_t> children;  // insertion order
    std::vector<std::uint32_t> sorted;    // draw order
    bool dirty = true;
};

struct Scene {
    Nodes nodes;
    std::vector<std::uint32_t> leaves;
    std::vector<std::uint32_t> parentGroup;  // per node: its group's index
    std::vector<Running> actions;
    std::vector<std::uint32_t> updaters;
    std::vector<Group> groups;
    std::array<Timer, 2> timers{Timer{0.25f, 0.0f, 0.0, false}, Timer{0.5f, 1.0f, 0.0, true}};
    int bump = 0;
};

inline void startTravel(const Nodes& d, std::uint32_t n, Travel& travel) {
    travel.startX = travel.previousX = d.x[n];
    travel.startY = travel.previousY = d.y[n];
}

// Keeps whatever moved the node since the last frame, then adds the offset.
inline void moveTo(Nodes& d, std::uint32_t n, Travel& travel, float offsetX, float offsetY) {
    travel.startX += d.x[n] - travel.previousX;
    travel.startY += d.y[n] - travel.previousY;
    const float x = travel.startX + offsetX;
    const float y = travel.startY + offsetY;
    d.x[n] = x;
    d.y[n] = y;
    travel.previousX = x;
    travel.previousY = y;
}

// The five trees of makeAction, in its order (i % 5).
enum Kind : std::uint8_t { kRoam, kPop, kBlink, kHop, kFloat };

// Each part's startWithTarget: the start values it reads from the node.
// (The Spawn's parts all start at once, in startHop.)
template <Kind K>
void startPart(const Nodes& d, Running& a, std::uint8_t part) {
    const std::uint32_t n = a.node;
    if constexpr (K == kRoam) {
        startTravel(d, n, a.travel);
    } else if constexpr (K == kPop) {
        if (part == 0 || part == 1 || part == 3) {
            a.fromA = d.scaleX[n];
            a.fromB = d.scaleY[n];
        }
    } else if constexpr (K == kBlink) {
        if (part < 2) a.fromA = d.opacity[n];
    } else if constexpr (K == kFloat) {
        if (part == 1 || part == 3) startTravel(d, n, a.travel);
        if (part == 4) a.rounds = 0;
    }
}

inline void scaleTo(Nodes& d, const Running& a, float end, float t) {
    d.scaleX[a.node] = lerp(a.fromA, end, t);
    d.scaleY[a.node] = lerp(a.fromB, end, t);
}

// Each part's update(u), easing included.
template <Kind K>
void updatePart(Nodes& d, Running& a, std::uint8_t part, float u) {
    const std::uint32_t n = a.node;
    if constexpr (K == kRoam) {
        const float e = eng::easing::sineInOut(u);
        moveTo(d, n, a.travel, (part == 0 ? 40.0f : -40.0f) * e, 0.0f * e);
    } else if constexpr (K == kPop) {
        switch (part) {
            case 0:
                scaleTo(d, a, 0.0f, u);
                break;
            case 1:
                scaleTo(d, a, 1.0f, eng::easing::elasticOut(u, eng::easing::kDefaultElasticPeriod));
                break;
            case 3:
                scaleTo(d, a, 0.0f, eng::easing::backIn(u));
                break;
            case 4:
                ++g_callbacks;
                break;
            default:
                break;
        }
    } else if constexpr (K == kBlink) {
        if (part < 2) d.opacity[n] = lerpByte(static_cast<std::uint8_t>(a.fromA), part == 0 ? 0 : 255, u);
    } else if constexpr (K == kHop) {
        switch (part) {
            case 0: {
                const float phase = fractionOf(u * 2.0f);
                const float hop = 30.0f * 4.0f * phase * (1.0f - phase);
                moveTo(d, n, a.travel, 0.0f * u, 0.0f * u + hop);
                break;
            }
            case 1:
                d.rotation[n] = a.fromA + 45.0f * u;
                break;
            default:
                d.r[n] = lerpByte(a.fromRed, 255, u);
                d.g[n] = lerpByte(a.fromGreen, 128, u);
                d.b[n] = lerpByte(a.fromBlue, 64, u);
                break;
        }
    } else {
        switch (part) {
            case 0:
                d.visible[n] = 1;
                break;
            case 1: {
                const float e = eng::easing::exponentialOut(u);
                moveTo(d, n, a.travel, 0.0f * e, 60.0f * e);
                break;
            }
            case 2:
                d.visible[n] = 0;
                break;
            case 3: {
                const float e = eng::easing::rateOut(u, 2.0f);
                moveTo(d, n, a.travel, 0.0f * e, -60.0f * e);
                break;
            }
            default: {  // Repeat of a delay: only its rounds change
                if (a.rounds >= kFloatDelayRounds) break;
                const double progress = u >= 1.0f ? static_cast<double>(kFloatDelayRounds)
                                                  : static_cast<double>(u) * kFloatDelayRounds;
                while (a.rounds < kFloatDelayRounds && progress + kTimeEpsilon >= a.rounds + 1.0) {
                    if (a.stopped) return;
                    ++a.rounds;
                }
                break;
            }
        }
    }
}

template <Kind K>
const Spans& spansOf() {
    if constexpr (K == kRoam) return kRoamSpans;
    if constexpr (K == kPop) return kPopSpans;
    if constexpr (K == kBlink) return kBlinkSpans;
    return kFloatSpans;
}

template <Kind K>
const Forever& foreverOf() {
    if constexpr (K == kRoam) return kRoamForever;
    if constexpr (K == kPop) return kPopForever;
    if constexpr (K == kBlink) return kBlinkForever;
    if constexpr (K == kHop) return kHopForever;
    return kFloatForever;
}

// Sequence::update.
template <Kind K>
void sequence(Nodes& d, Running& a, float t) {
    const Spans& spans = spansOf<K>();
    const bool atEnd = t >= 1.0f;
    const double now = static_cast<double>(t) * spans.duration;
    while (a.current < spans.count && (atEnd || now + kTimeEpsilon >= spans.end[a.current])) {
        if (!a.started) {
            startPart<K>(d, a, a.current);
            a.started = true;
        }
        updatePart<K>(d, a, a.current, 1.0f);
        if (a.stopped) return;
        ++a.current;
        a.started = false;
    }
    if (a.current >= spans.count) return;
    if (!a.started) {
        startPart<K>(d, a, a.current);
        a.started = true;
    }
    const double begin = a.current == 0 ? 0.0 : spans.end[a.current - 1];
    const double length = spans.end[a.current] - begin;
    updatePart<K>(
        d, a, a.current,
        length > 0.0 ? static_cast<float>(divide(now - begin, length, spans.inverse[a.current])) : 1.0f);
}

inline void startHop(const Nodes& d, Running& a) {
    const std::uint32_t n = a.node;
    a.finished = {};
    startTravel(d, n, a.travel);
    a.fromA = d.rotation[n];
    a.fromRed = d.r[n];
    a.fromGreen = d.g[n];
    a.fromBlue = d.b[n];
}

// Spawn::update: parts of one length share one division.
inline void spawnHop(Nodes& d, Running& a, float t) {
    const double now = static_cast<double>(t) * kHopLength;
    float lastLength = 0.0f;
    float lastProgress = 0.0f;
    for (std::uint8_t which = 0; which < 3; ++which) {
        if (a.finished[which]) continue;
        if (t >= 1.0f || reachesEnd(now, kHopLength)) {
            updatePart<kHop>(d, a, which, 1.0f);
            if (a.stopped) return;
            a.finished[which] = true;
        } else {
            if (kHopLength != lastLength) {
                lastLength = kHopLength;
                lastProgress = static_cast<float>(now / kHopLength);
            }
            updatePart<kHop>(d, a, which, lastProgress);
            if (a.stopped) return;
        }
    }
}

// The forever loop's inner action: update(t), and startWithTarget for the next round.
template <Kind K>
void updateInner(Nodes& d, Running& a, float t) {
    if constexpr (K == kHop) {
        spawnHop(d, a, t);
    } else {
        sequence<K>(d, a, t);
    }
}

template <Kind K>
void restartInner(const Nodes& d, Running& a) {
    if constexpr (K == kHop) {
        startHop(d, a);
    } else {
        a.current = 0;
        a.started = false;
    }
}

// RepeatForever::step.
template <Kind K>
void forever(Nodes& d, Running& a, float dt) {
    const Forever& f = foreverOf<K>();
    if (dt > 0.0f) a.elapsed += dt;
    for (unsigned rounds = 0; a.elapsed + kTimeEpsilon >= f.length; ++rounds) {
        if (rounds == kMaxRoundsPerStep) {
            a.elapsed = std::fmod(a.elapsed, f.length);
            break;
        }
        updateInner<K>(d, a, 1.0f);
        if (a.stopped) return;
        restartInner<K>(d, a);
        a.elapsed = std::max(0.0, a.elapsed - f.length);
    }
    updateInner<K>(d, a, static_cast<float>(divide(a.elapsed, f.length, f.inverse)));
}

// Scheduler::runTimer for a repeating timer, call-backs counted.
inline void runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.useDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay) return;
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.useDelay = false;
        ++g_callbacks;
    }
    for (unsigned firings = 0; timer.elapsed + kTimeEpsilon >= timer.interval; ++firings) {
        if (firings == 1000) {
            timer.elapsed = std::fmod(timer.elapsed, static_cast<double>(timer.interval));
            break;
        }
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        ++g_callbacks;
    }
}

// Node::sortChildrenIfNeeded: draw order by z, then order of arrival.
inline const std::vector<std::uint32_t>& sortedChildren(Scene& s, Group& group) {
    if (group.dirty) {
        group.sorted = group.children;
        std::sort(group.sorted.begin(), group.sorted.end(), [&](std::uint32_t l, std::uint32_t r) {
            if (s.nodes.z[l] != s.nodes.z[r]) return s.nodes.z[l] < s.nodes.z[r];
            return l < r;  // node numbers follow the order of arrival
        });
        group.dirty = false;
    }
    return group.sorted;
}

inline Scene build(const Shape& shape) {
    Scene s;
    const auto count = static_cast<std::size_t>(shape.nodes());
    Nodes& d = s.nodes;
    for (auto* v : {&d.x, &d.y, &d.rotation, &d.updated}) v->assign(count, 0.0f);
    for (auto* v : {&d.scaleX, &d.scaleY}) v->assign(count, 1.0f);
    for (auto* v : {&d.opacity, &d.r, &d.g, &d.b}) v->assign(count, 255);
    d.visible.assign(count, 1);
    d.z.assign(count, 0);
    s.parentGroup.assign(count, 0);
    std::uint32_t next = 1;
    for (int g = 0; g < shape.groups; ++g) {
        const std::uint32_t group = next++;
        d.x[group] = static_cast<float>(g * 10);
        d.y[group] = static_cast<float>(g * 20);
        d.z[group] = g % 3;
        s.groups.emplace_back();
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            const std::uint32_t leaf = next++;
            d.z[leaf] = c % 4;
            d.x[leaf] = static_cast<float>(c * 7);
            d.y[leaf] = static_cast<float>(c * 3);
            s.groups.back().children.push_back(leaf);
            s.parentGroup[leaf] = static_cast<std::uint32_t>(g);
            s.leaves.push_back(leaf);
        }
    }
    for (int i = 0; i < shape.actions; ++i) {
        Running a{};
        a.node = s.leaves[static_cast<std::size_t>(i) * 3];
        a.kind = static_cast<std::uint8_t>(i % 5);
        // RepeatForever::startWithTarget starts its inner action; only a Spawn reads the node then.
        if (a.kind == kHop) startHop(d, a);
        s.actions.push_back(a);
    }
    for (int i = 0; i < shape.updaters; ++i) s.updaters.push_back(s.leaves[static_cast<std::size_t>(i)]);
    return s;
}

// One frame, compiled as one loop: every step above is inlined into it (left
// to itself the compiler calls the per-kind steps, which costs about 15 % of the
// frame), so the limit pays for the arithmetic and nothing else.
[[gnu::flatten]] inline void frame(Scene& s, float dt) {
    Nodes& d = s.nodes;
    if (!(dt > 0.0f)) dt = 0.0f;
    for (Running& a : s.actions) {
        switch (a.kind) {
            case kRoam:
                forever<kRoam>(d, a, dt);
                break;
            case kPop:
                forever<kPop>(d, a, dt);
                break;
            case kBlink:
                forever<kBlink>(d, a, dt);
                break;
            case kHop:
                forever<kHop>(d, a, dt);
                break;
            default:
                forever<kFloat>(d, a, dt);
                break;
        }
    }
    for (const std::uint32_t n : s.updaters) d.updated[n] += dt;
    // The scene's per-frame call-back: the first child in draw order of one group moves up.
    Group& group = s.groups[static_cast<std::size_t>(s.bump) % s.groups.size()];
    const std::uint32_t front = sortedChildren(s, group).front();
    const int z = 4 + s.bump % 3;
    if (d.z[front] != z) {
        d.z[front] = z;
        s.groups[s.parentGroup[front]].dirty = true;
    }
    ++s.bump;
    for (Timer& timer : s.timers) runTimer(timer, dt);
}

// "" when every leaf of the game's world holds the exact limit's values bit
// for bit, else the first difference.
inline std::string firstDifference(const World& world, const Scene& s) {
    const Nodes& d = s.nodes;
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (std::size_t i = 0; i < world.leaves.size(); ++i) {
        const eng::Node& node = *world.leaves[i];
        const std::uint32_t n = s.leaves[i];
        const char* field = nullptr;
        if (!same(node.getPositionX(), d.x[n]))
            field = "x";
        else if (!same(node.getPositionY(), d.y[n]))
            field = "y";
        else if (!same(node.getScaleX(), d.scaleX[n]))
            field = "scale x";
        else if (!same(node.getScaleY(), d.scaleY[n]))
            field = "scale y";
        else if (!same(node.getRotation(), d.rotation[n]))
            field = "rotation";
        else if (node.getOpacity() != d.opacity[n])
            field = "opacity";
        else if (node.getColor() != eng::Color3B{d.r[n], d.g[n], d.b[n]})
            field = "colour";
        else if (node.isVisible() != (d.visible[n] != 0))
            field = "visibility";
        else if (node.getLocalZOrder() != d.z[n])
            field = "z order";
        else if (i < world.updaters.size() && !same(world.updaters[i]->total, d.updated[n]))
            field = "update total";
        if (field) return "leaf " + std::to_string(i) + ": " + field;
    }
    return {};
}

}  // namespace exact
}  // namespace qhbench::frame
