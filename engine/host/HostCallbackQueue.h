// HostCallbackQueue: a thread-safe queue of callbacks that any thread may post
// and one thread (the game's main thread) runs. It is what native calls from
// the host fall back on when no engine dispatcher is installed. Depends on the
// standard library only.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class HostCallbackQueue {
public:
    // Any thread.
    void post(std::function<void()> callback);
    // Main thread: runs the callbacks posted so far, in posting order, without
    // holding the lock, so a callback may post again (it runs on the next call).
    // Returns how many ran.
    std::size_t runPending();
    std::size_t pendingCount() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace eng
