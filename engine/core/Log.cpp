// Log: stderr or the installed sink, at or above the level asked for.
// Depends on: nothing.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace eng {

namespace {

// Filters messages by level, then hands them to the installed sink, or to stderr without one.
// Formatted text is built first and joins the same path. Level and sink sit in one process-wide
// object, so a setter affects every later message.
struct Channel {
    std::function<void(LogLevel, std::string_view)> sink;
    LogLevel lowest = LogLevel::Info;
};

// Built on first use, so static initialisers elsewhere can already log.
Channel& channel() {
    static Channel instance;
    return instance;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void logAt(LogLevel level, std::string_view message) {
    Channel& out = channel();
    if (level < out.lowest) return;
    if (out.sink) {
        out.sink(level, message);
        return;
    }
    // A string_view need not end in a null, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

void logFormat(LogLevel level, const char* format, ...) {
    if (level < channel().lowest) return;
    va_list args;
    va_start(args, format);
    // Measuring uses up its argument list, so it gets a copy and args stays fresh for writing.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    // For "%d" with 42, length is 2 and the limit 3: the closing null lands on the string's own
    // terminator.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    logAt(level, text);
}

void setLogLevel(LogLevel lowest) {
    channel().lowest = lowest;
}

LogLevel getLogLevel() {
    return channel().lowest;
}

void setLogSink(std::function<void(std::string_view)> sink) {
    if (!sink) {
        channel().sink = nullptr;
        return;
    }
    channel().sink = [text = std::move(sink)](LogLevel, std::string_view message) { text(message); };
}

void setLogLevelSink(std::function<void(LogLevel, std::string_view)> sink) {
    channel().sink = std::move(sink);
}

}  // namespace eng
