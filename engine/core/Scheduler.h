// Scheduler: the per-frame work of the engine. Keeps the time scale, timers
// keyed by (target, key), the nodes that asked for update(dt), the queue of
// functions handed over from other threads, and calls the ActionManager first.
// Depends on: Node, ActionManager.
//
// One frame (update(dt)), with dt multiplied by the time scale first:
//   1. actions (ActionManager::update), so the code below sees this frame's
//      positions: a health bar placed under a jumping unit in update() stays
//      under it instead of one frame behind;
//   2. Node::update(dt) of every node that called scheduleUpdate, in order;
//   3. timers, in the order they were scheduled.
// Timers and updates of a Node target run only while the node is running.
// Scheduling or unscheduling from inside a call-back is safe: new entries are
// first called in the next frame; a removed entry is never called again and
// its std::function is destroyed only after the call that removed it returns.
// Nothing here allocates per frame in steady state.
//
// Thread safety: only performFunctionInMainThread may be called from another
// thread; everything else belongs to the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class ActionManager;
class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr int REPEAT_FOREVER = -1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Multiplies dt for timers, updates and actions (1 normal, 0.05 slow
    // motion, 0 frozen). Negative values count as 0.
    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }

    // Calls `callback` every `interval` seconds (0 = every frame, with the
    // frame's dt; otherwise with the interval, as many times as whole intervals
    // fit in the frame), `repeat` more times after the first (REPEAT_FOREVER =
    // -1), the first time after `delay` seconds (then with the delay as dt).
    // Scheduling a key the target already has replaces the old entry.
    // A Node target's timers run only while it is running; any other target
    // (an object of the caller's, used only as a key) always runs.
    void schedule(Callback callback, Node* target, std::string key, float interval = 0.0f,
                  int repeat = REPEAT_FOREVER, float delay = 0.0f);
    void schedule(Callback callback, const void* target, std::string key, float interval = 0.0f,
                  int repeat = REPEAT_FOREVER, float delay = 0.0f);
    void unschedule(std::string_view key, const void* target);
    bool isScheduled(std::string_view key, const void* target) const;

    // node->update(dt) every frame while the node is running; scheduling twice is harmless.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Timers and the update of one target.
    void unscheduleAllForTarget(const void* target);
    // Every timer and update (the main-thread queue is kept).
    void unscheduleAll();

    // Thread-safe. Runs `function` on the main thread at the start of the next
    // frame; functions run in the order they were handed in. A function handed
    // in while the queue is being drained runs in the frame after.
    void performFunctionInMainThread(std::function<void()> function);
    // Runs and empties the queue (the Director calls it first in every frame).
    void runFunctionsOfMainThread();
    std::size_t getPendingMainThreadFunctionCount() const;
    // Drops queued functions without running them (Director::reset).
    void discardMainThreadFunctions();

    // Called by the Director; actions are stepped before updates and timers.
    void setActionManager(ActionManager* actionManager) { _actionManager = actionManager; }

    // One frame; dt is unscaled (the time scale is applied here).
    void update(float dt);

private:
    struct Timer {
        Callback callback;
        std::string key;
        const void* target = nullptr;
        const Node* node = nullptr;  // set when the target is a Node: gates on isRunning()
        float interval = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;
        int repeat = REPEAT_FOREVER;
        unsigned timesExecuted = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct UpdateEntry {
        Node* node = nullptr;
        bool removed = false;
    };

    void addTimer(Callback callback, const void* target, const Node* node, std::string key, float interval,
                  int repeat, float delay);
    static constexpr std::size_t kNoTimer = static_cast<std::size_t>(-1);
    // Index of the live timer `key` on `target`, or kNoTimer.
    std::size_t findTimer(std::string_view key, const void* target) const;
    void removeTimerAt(std::size_t index);
    bool runTimer(Timer& timer, float dt);  // false when the timer has finished
    void compact();
    void addTargetRef(const void* target);
    void releaseTargetRef(const void* target);

    float _timeScale = 1.0f;
    ActionManager* _actionManager = nullptr;

    std::vector<std::unique_ptr<Timer>> _timers;         // null slots: removed
    std::vector<std::unique_ptr<Timer>> _retiredTimers;  // removed while a call-back may still run
    std::vector<UpdateEntry> _updates;
    std::unordered_map<const void*, unsigned> _targetRefs;  // live timers + update per target
    bool _updating = false;
    bool _hasHoles = false;

    mutable std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;     // guarded by _queueMutex
    std::vector<std::function<void()>> _draining;  // main thread only
};

}  // namespace eng
