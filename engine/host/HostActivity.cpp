// HostActivity: the method tables of the host bridge; see the header.
#include "engine/host/HostActivity.h"

#include <iostream>

namespace eng {

// Parses each signature once, at registration, so both tables hold only entries whose text was
// well formed; lookups then compare name and signature text exactly. A call to a static method
// runs at once on the caller's thread. A call to a native method is checked and its function
// copied under _nativeMutex, then handed on as a task through the dispatcher or _ownQueue. The
// static table takes no lock, so its registrations must not overlap with lookups on another
// thread.
std::atomic<HostActivity*> HostActivity::s_current{nullptr};

HostActivity::HostActivity(std::string className) : _className(std::move(className)) {}

HostActivity::~HostActivity() {
    // A stale process-wide pointer would let the game call into freed memory.
    HostActivity* self = this;
    // Clears the pointer only if it still names this activity; if another one has become current
    // meanwhile, the exchange fails and that one stays.
    s_current.compare_exchange_strong(self, nullptr);
}

bool HostActivity::registerStaticMethod(const std::string& name, std::string_view signature,
                                        HostMethod::Function function) {
    auto parsed = HostSignature::parse(signature);
    if (!parsed) {
        std::cerr << "host: " << _className << "." << name << " has a malformed signature \"" << signature
                  << "\"; not registered\n";
        return false;
    }
    Key key{name, std::string(signature)};
    _staticMethods.insert_or_assign(key, HostMethod(name, std::move(*parsed), std::move(function)));
    return true;
}

bool HostActivity::registerStaticVoidMethod(const std::string& name, std::string_view signature,
                                            std::function<void(const HostArgs&)> function) {
    const auto parsed = HostSignature::parse(signature);
    // A malformed signature passes this test on purpose: registerStaticMethod() below rejects it
    // with its own message.
    if (parsed && parsed->returnType() != HostType::Void) {
        std::cerr << "host: " << _className << "." << name << " returns a value (\"" << signature
                  << "\"); not registered as a void method\n";
        return false;
    }
    return registerStaticMethod(name, signature, [function = std::move(function)](const HostArgs& args) {
        // The wrapper itself is never empty, so an empty function still registers a method, one
        // that does nothing.
        if (function) function(args);
        return HostValue{};
    });
}

void HostActivity::unregisterStaticMethod(std::string_view name, std::string_view signature) {
    _staticMethods.erase(Key{std::string(name), std::string(signature)});
}

const HostMethod* HostActivity::findStaticMethod(std::string_view name, std::string_view signature) const {
    const auto found = _staticMethods.find(Key{std::string(name), std::string(signature)});
    return found == _staticMethods.end() ? nullptr : &found->second;
}

HostValue HostActivity::callStaticMethod(std::string_view name, std::string_view signature,
                                         const HostArgs& args) const {
    if (const HostMethod* method = findStaticMethod(name, signature)) return method->call(args);
    // On a miss the signature text alone decides the result; text that does not parse gives an
    // empty HostValue.
    auto parsed = HostSignature::parse(signature);
    return parsed ? parsed->defaultResult() : HostValue{};
}

bool HostActivity::registerNativeMethod(const std::string& name, std::string_view signature,
                                        NativeFunction function) {
    auto parsed = HostSignature::parse(signature);
    if (!parsed || parsed->returnType() != HostType::Void) {
        std::cerr << "host: native " << _className << "." << name << " needs a signature ending in V, got \""
                  << signature << "\"; not registered\n";
        return false;
    }
    std::lock_guard<std::mutex> lock(_nativeMutex);
    _nativeMethods.insert_or_assign(Key{name, std::string(signature)},
                                    Native{std::move(*parsed), std::move(function)});
    return true;
}

// Calls already queued still run afterwards, because each task holds its own copy of the function.
void HostActivity::unregisterNativeMethods() {
    std::lock_guard<std::mutex> lock(_nativeMutex);
    _nativeMethods.clear();
}

bool HostActivity::callNativeMethod(std::string_view name, std::string_view signature, HostArgs args) {
    NativeFunction function;
    Dispatcher dispatcher;
    {
        std::lock_guard<std::mutex> lock(_nativeMutex);
        const auto found = _nativeMethods.find(Key{std::string(name), std::string(signature)});
        if (found == _nativeMethods.end()) {
            std::cerr << "host: no native method " << _className << "." << name << " " << signature
                      << " is registered; call dropped\n";
            return false;
        }
        if (!found->second.signature.acceptsArguments(args)) {
            std::cerr << "host: arguments do not match native " << _className << "." << name << " "
                      << signature << "; call dropped\n";
            return false;
        }
        // Copied out so that the lock is released before the dispatcher runs; the mutex is not
        // recursive, and a dispatcher that registers a native or runs the task at once would
        // otherwise deadlock.
        function = found->second.function;
        dispatcher = _dispatcher;
    }
    // A native registered with an empty function counts as found: the caller gets true and nothing
    // is queued.
    if (!function) return true;
    // The task owns copies of everything it needs, so it may run after this
    // activity is gone.
    auto task = [function = std::move(function), args = std::move(args)]() { function(args); };
    if (dispatcher) {
        dispatcher(std::move(task));
    } else {
        _ownQueue.post(std::move(task));
    }
    return true;
}

// Affects later calls only; those already in _ownQueue stay there until runPendingNativeCalls()
// runs them.
void HostActivity::setMainThreadDispatcher(Dispatcher dispatcher) {
    std::lock_guard<std::mutex> lock(_nativeMutex);
    _dispatcher = std::move(dispatcher);
}

HostActivity* HostActivity::getCurrent() {
    return s_current.load();
}

void HostActivity::setCurrent(HostActivity* activity) {
    s_current.store(activity);
}

}  // namespace eng
