// HostCallbackQueue: see the header.
#include "engine/host/HostCallbackQueue.h"

namespace eng {

// Posting and draining share one mutex; runPending() swaps the whole batch out before running it,
// so pendingCount() and clear() act only on callbacks posted since then, and a batch already
// started runs on after clear().
void HostCallbackQueue::post(std::function<void()> callback) {
    if (!callback) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(callback));
}

std::size_t HostCallbackQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_pending);
    }
    for (auto& callback : batch) callback();
    return batch.size();
}

std::size_t HostCallbackQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void HostCallbackQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.clear();
}

}  // namespace eng
