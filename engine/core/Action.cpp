// Action base: target binding, and the free lists action memory is kept on.
// Depends on: nothing else.
#include "engine/core/Action.h"

#include <new>

// Under the sanitizers every action gets fresh memory, so a use after its end is still caught.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QH_KEEP_ACTION_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QH_KEEP_ACTION_MEMORY 0
#endif
#endif
#ifndef QH_KEEP_ACTION_MEMORY
#define QH_KEEP_ACTION_MEMORY 1
#endif

namespace eng {
namespace {

#if QH_KEEP_ACTION_MEMORY
// Blocks in steps of 8 bytes (an action's size is a multiple of its 8-byte
// alignment, so a block is exactly the size asked: as dense as the heap's own)
// up to 512; larger actions use the heap directly.
// Each block is a heap block of its own, so a list can be emptied at any time.
// A few of each size cover the actions that come and go in steady state; the
// flood a scene change frees goes back to the heap, which hands it out again
// in address order (a long list would give the next scene's actions scattered
// blocks, and its frames would run slower).
constexpr std::size_t kGrain = 8;
constexpr std::size_t kSizes = 64;
constexpr std::size_t kKeptPerSize = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head;
    std::size_t count;
};

// Plain data, so still usable while the thread's objects are being destroyed.
thread_local FreeList t_lists[kSizes];
thread_local bool t_closed = false;

// Returns the kept blocks when the thread ends; actions freed after that go straight to the heap.
struct ListsRelease {
    bool armed = false;
    ~ListsRelease() {
        t_closed = true;
        for (FreeList& list : t_lists) {
            while (list.head != nullptr) {
                FreeBlock* block = list.head;
                list.head = block->next;
                ::operator delete(block);
            }
            list.count = 0;
        }
    }
};
thread_local ListsRelease t_release;

std::size_t sizeClass(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}
#endif

}  // namespace

void* Action::operator new(std::size_t size) {
#if QH_KEEP_ACTION_MEMORY
    const std::size_t cls = sizeClass(size);
    if (cls >= 1 && cls <= kSizes && !t_closed) {
        t_release.armed = true;
        FreeList& list = t_lists[cls - 1];
        if (FreeBlock* block = list.head) {
            list.head = block->next;
            --list.count;
            return block;
        }
        return ::operator new(cls* kGrain);
    }
#endif
    return ::operator new(size);
}

void Action::operator delete(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
#if QH_KEEP_ACTION_MEMORY
    const std::size_t cls = sizeClass(size);
    if (cls >= 1 && cls <= kSizes && !t_closed) {
        FreeList& list = t_lists[cls - 1];
        if (list.count < kKeptPerSize) {
            list.head = new (block) FreeBlock{list.head};
            ++list.count;
            return;
        }
    }
#else
    (void)size;
#endif
    ::operator delete(block);
}

void Action::startWithTarget(Node* target) {
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float /*t*/) {}

}  // namespace eng
