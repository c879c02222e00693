// Scheduler: timers, per-node updates, the main-thread queue, the time scale.
// Depends on: Node, ActionManager, Log.
//
// Like the ActionManager, nothing is erased while a frame runs: removed
// timers are flagged, moved to _retiredTimers (so a call-back that
// unschedules itself keeps its std::function alive until it returns) and the
// holes are closed after the frame.
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

namespace {
// Float frame times summed up miss exact interval boundaries by a hair;
// this much early still counts as on time.
constexpr double kTimeEpsilon = 1e-6;
// A timer fires at most this often in one frame (a tiny interval after a long stall).
constexpr unsigned kMaxFiringsPerFrame = 1000;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::setTimeScale(float scale) {
    if (!(scale >= 0.0f)) {  // also catches NaN
        logMessage("Scheduler::setTimeScale: negative or invalid scale, using 0");
        scale = 0.0f;
    }
    _timeScale = scale;
}

// ---- timers ---------------------------------------------------------------------

void Scheduler::schedule(Callback callback, Node* target, std::string key, float interval, int repeat,
                         float delay) {
    addTimer(std::move(callback), target, target, std::move(key), interval, repeat, delay);
}

void Scheduler::schedule(Callback callback, const void* target, std::string key, float interval, int repeat,
                         float delay) {
    addTimer(std::move(callback), target, nullptr, std::move(key), interval, repeat, delay);
}

void Scheduler::addTimer(Callback callback, const void* target, const Node* node, std::string key,
                         float interval, int repeat, float delay) {
    if (!callback || !target) {
        logMessage("Scheduler::schedule: \"" + key + "\" has no " + (callback ? "target" : "call-back"));
        return;
    }
    if (const std::size_t old = findTimer(key, target); old != kNoTimer) removeTimerAt(old);
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->key = std::move(key);
    timer->target = target;
    timer->node = node;
    timer->interval = interval > 0.0f ? interval : 0.0f;
    timer->delay = delay > 0.0f ? delay : 0.0f;
    timer->useDelay = timer->delay > 0.0f;
    timer->repeat = repeat < 0 ? REPEAT_FOREVER : repeat;
    _timers.push_back(std::move(timer));
    addTargetRef(target);
}

void Scheduler::removeTimerAt(std::size_t index) {
    std::unique_ptr<Timer>& slot = _timers[index];
    if (!slot || slot->removed) return;
    slot->removed = true;
    releaseTargetRef(slot->target);
    if (_updating) {
        _retiredTimers.push_back(std::move(slot));
    } else {
        slot.reset();
    }
    _hasHoles = true;
}

std::size_t Scheduler::findTimer(std::string_view key, const void* target) const {
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        const Timer* timer = _timers[i].get();
        if (timer && !timer->removed && timer->target == target && timer->key == key) return i;
    }
    return kNoTimer;
}

void Scheduler::unschedule(std::string_view key, const void* target) {
    if (const std::size_t i = findTimer(key, target); i != kNoTimer) removeTimerAt(i);
    if (!_updating) compact();
}

bool Scheduler::isScheduled(std::string_view key, const void* target) const {
    return findTimer(key, target) != kNoTimer;
}

// ---- node updates ---------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) {
        logMessage("Scheduler::scheduleUpdate: null target");
        return;
    }
    if (isUpdateScheduled(target)) return;
    _updates.push_back({target, false});
    addTargetRef(target);
}

void Scheduler::unscheduleUpdate(const Node* target) {
    if (!target || _targetRefs.find(target) == _targetRefs.end()) return;
    for (UpdateEntry& entry : _updates) {
        if (!entry.removed && entry.node == target) {
            entry.removed = true;
            _hasHoles = true;
            releaseTargetRef(target);
            break;
        }
    }
    if (!_updating) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    if (_targetRefs.find(target) == _targetRefs.end()) return false;
    return std::any_of(_updates.begin(), _updates.end(),
                       [target](const UpdateEntry& entry) { return !entry.removed && entry.node == target; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!target || _targetRefs.find(target) == _targetRefs.end()) return;
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        const Timer* timer = _timers[i].get();
        if (timer && !timer->removed && timer->target == target) removeTimerAt(i);
    }
    for (UpdateEntry& entry : _updates) {
        if (!entry.removed && entry.node == target) {
            entry.removed = true;
            _hasHoles = true;
            releaseTargetRef(target);
        }
    }
    if (!_updating) compact();
}

void Scheduler::unscheduleAll() {
    for (std::size_t i = 0; i < _timers.size(); ++i) removeTimerAt(i);
    for (UpdateEntry& entry : _updates) entry.removed = true;
    _hasHoles = true;
    _targetRefs.clear();
    if (!_updating) compact();
}

void Scheduler::addTargetRef(const void* target) {
    ++_targetRefs[target];
}

void Scheduler::releaseTargetRef(const void* target) {
    auto it = _targetRefs.find(target);
    if (it == _targetRefs.end()) return;
    if (--it->second == 0) _targetRefs.erase(it);
}

// ---- main-thread queue ----------------------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> function) {
    if (!function) return;
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(std::move(function));
}

void Scheduler::runFunctionsOfMainThread() {
    if (!_draining.empty()) {
        logMessage("Scheduler::runFunctionsOfMainThread: called from a queued function; ignored");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        if (_queue.empty()) return;
        _draining.swap(_queue);
    }
    // Run without the lock: a function may queue the next one.
    for (auto& function : _draining) function();
    _draining.clear();
}

std::size_t Scheduler::getPendingMainThreadFunctionCount() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _queue.size();
}

void Scheduler::discardMainThreadFunctions() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        dropped.swap(_queue);
    }
}

// ---- the frame --------------------------------------------------------------------------

bool Scheduler::runTimer(Timer& timer, float dt) {
    auto finished = [&timer] {
        ++timer.timesExecuted;
        return timer.repeat != REPEAT_FOREVER && timer.timesExecuted > static_cast<unsigned>(timer.repeat);
    };
    if (timer.useDelay) {
        timer.elapsed += dt;
        if (timer.elapsed + kTimeEpsilon < timer.delay) return true;
        timer.elapsed = std::max(0.0, timer.elapsed - timer.delay);
        timer.useDelay = false;
        timer.callback(timer.delay);
        if (timer.removed || finished()) return false;
        if (timer.interval <= 0.0f) {
            timer.elapsed = 0.0;
            return true;
        }
    } else if (timer.interval <= 0.0f) {
        timer.callback(dt);
        return !timer.removed && !finished();
    } else {
        timer.elapsed += dt;
    }
    for (unsigned firings = 0; timer.elapsed + kTimeEpsilon >= timer.interval; ++firings) {
        if (firings == kMaxFiringsPerFrame) {
            timer.elapsed = std::fmod(timer.elapsed, static_cast<double>(timer.interval));
            break;
        }
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        timer.callback(timer.interval);
        if (timer.removed || finished()) return false;
    }
    return true;
}

void Scheduler::update(float dt) {
    if (_updating) {
        logMessage("Scheduler::update: called from inside a call-back; ignored");
        return;
    }
    if (!(dt > 0.0f)) dt = 0.0f;  // negative or NaN frame times advance nothing
    const float scaled = dt * _timeScale;

    _updating = true;
    // Counted before anything runs: entries added by action call-backs,
    // updates or timers of this frame first run in the next one. Indices stay
    // valid because nothing is erased while _updating is set.
    const std::size_t updateCount = _updates.size();
    const std::size_t timerCount = _timers.size();

    // Actions first, so per-frame code sees where this frame's moves, jumps and
    // scales put the nodes (a bar that follows a jumping unit does not lag).
    if (_actionManager) _actionManager->update(scaled);

    // Index, not reference: an update may schedule more and grow the vector.
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (_updates[i].removed) continue;
        Node* node = _updates[i].node;
        if (node->isRunning()) node->update(scaled);
    }
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = _timers[i].get();
        if (!timer || timer->removed) continue;
        if (timer->node && !timer->node->isRunning()) continue;
        if (!runTimer(*timer, scaled) && !timer->removed) removeTimerAt(i);
    }
    _updating = false;
    compact();
    _retiredTimers.clear();
}

void Scheduler::compact() {
    if (!_hasHoles) return;
    std::erase(_timers, nullptr);
    std::erase_if(_updates, [](const UpdateEntry& entry) { return entry.removed; });
    _hasHoles = false;
}

}  // namespace eng
