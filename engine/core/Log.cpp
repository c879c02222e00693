// Log: stderr or the installed sink. Depends on: nothing.
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace eng {

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> instance;
    return instance;
}
}  // namespace

void logMessage(std::string_view message) {
    if (sink()) {
        sink()(message);
        return;
    }
    std::fprintf(stderr, "[eng] %.*s\n", static_cast<int>(message.size()), message.data());
}

void setLogSink(std::function<void(std::string_view)> newSink) { sink() = std::move(newSink); }

}  // namespace eng
