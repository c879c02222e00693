// HostActivity: the platform's host activity as the game sees it. It has two
// tables, both keyed by method name and signature in the native-interface
// notation:
//   - static methods, which the host provides and the game calls (on the main
//     thread) after looking them up with findStaticMethod();
//   - native methods, which the game registers and the host calls back, from
//     any thread. Those calls are never run on the caller's thread: they are
//     handed to the main thread through the dispatcher (the engine's
//     main-thread queue once installed; until then this activity's own queue,
//     run by runPendingNativeCalls()).
// A missing method is not an error: the lookup gives null and a call through
// callStaticMethod() does nothing.
//
// Depends on: HostMethod, HostCallbackQueue. The static table is filled at
// start-up and then only read; the native table and the dispatcher are guarded
// by a mutex because host threads read them.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/host/HostCallbackQueue.h"
#include "engine/host/HostMethod.h"
#include "engine/host/HostValue.h"

namespace eng {

class HostActivity {
public:
    using NativeFunction = std::function<void(const HostArgs&)>;
    using Dispatcher = std::function<void(std::function<void()>)>;

    explicit HostActivity(std::string className);
    virtual ~HostActivity();
    HostActivity(const HostActivity&) = delete;
    HostActivity& operator=(const HostActivity&) = delete;

    const std::string& getClassName() const { return _className; }

    // ---- static methods (host -> provided, game -> calls) --------------------
    // False, with a message naming the method, for a malformed signature.
    // Registering the same name and signature again replaces the method.
    bool registerStaticMethod(const std::string& name, std::string_view signature,
                              HostMethod::Function function);
    // The same for a method that returns nothing (signature ending in V).
    bool registerStaticVoidMethod(const std::string& name, std::string_view signature,
                                  std::function<void(const HostArgs&)> function);
    // A host that lacks what a shared host table offers takes it away again;
    // pointers found for that method dangle after this.
    void unregisterStaticMethod(std::string_view name, std::string_view signature);
    // Null on a miss. The pointer stays valid until the method is replaced,
    // unregistered or the activity is destroyed.
    const HostMethod* findStaticMethod(std::string_view name, std::string_view signature) const;
    // Lookup and call; a missing method gives the signature's default result.
    HostValue callStaticMethod(std::string_view name, std::string_view signature,
                               const HostArgs& args = {}) const;

    // ---- native methods (game -> registers, host -> calls back) --------------
    // Natives return nothing: the signature must end in V.
    bool registerNativeMethod(const std::string& name, std::string_view signature, NativeFunction function);
    void unregisterNativeMethods();
    // Any thread. Queues the call for the main thread; false, with a message,
    // when no native of that name and signature is registered or the
    // arguments do not fit it.
    bool callNativeMethod(std::string_view name, std::string_view signature, HostArgs args);

    // Installs how queued native calls reach the main thread; an empty
    // function returns to this activity's own queue.
    void setMainThreadDispatcher(Dispatcher dispatcher);
    // Main thread: runs the calls waiting in the activity's own queue.
    std::size_t runPendingNativeCalls() { return _ownQueue.runPending(); }

    // ---- the process's host ---------------------------------------------------
    // The activity the game talks to; null when there is none (headless runs).
    static HostActivity* getCurrent();
    static void setCurrent(HostActivity* activity);

private:
    using Key = std::pair<std::string, std::string>;  // name, signature text
    struct Native {
        HostSignature signature;
        NativeFunction function;
    };

    std::string _className;
    std::map<Key, HostMethod, std::less<>> _staticMethods;
    mutable std::mutex _nativeMutex;
    std::map<Key, Native, std::less<>> _nativeMethods;
    Dispatcher _dispatcher;
    HostCallbackQueue _ownQueue;

    static std::atomic<HostActivity*> s_current;
};

}  // namespace eng
