// Log: the one error channel of the engine and the game. Guards in public
// operations report a bad value or a missing node here, once, by name, and
// carry on; the game reports repaired saves and unreadable records the same
// way. Each message has a level. Messages go to stderr, one line each with
// the level in front ("[warn] ..."), unless a sink is installed (tests).
// Depends on: nothing.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel {
    Debug,  // tracing for a developer; dropped unless asked for
    Info,   // a step worth knowing (a copy kept, a setting taken)
    Warn,   // a bad value repaired or skipped; the game goes on as before
    Error,  // something the player loses (a save not written, a record not kept)
};

// "debug", "info", "warn" or "error".
const char* logLevelName(LogLevel level);

void logAt(LogLevel level, std::string_view message);
inline void logDebug(std::string_view message) {
    logAt(LogLevel::Debug, message);
}
inline void logInfo(std::string_view message) {
    logAt(LogLevel::Info, message);
}
inline void logWarn(std::string_view message) {
    logAt(LogLevel::Warn, message);
}
inline void logError(std::string_view message) {
    logAt(LogLevel::Error, message);
}
// printf-style text, formatted as std::snprintf would (no line break needed).
void logFormat(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A guard's report: a warning.
inline void logMessage(std::string_view message) {
    logAt(LogLevel::Warn, message);
}

// Messages below this level reach no sink (Info unless changed).
void setLogLevel(LogLevel lowest);
LogLevel getLogLevel();

// Replaces the output; an empty function restores stderr. Main thread only.
// The first form hears only the text, the second the level too.
void setLogSink(std::function<void(std::string_view)> sink);
void setLogLevelSink(std::function<void(LogLevel, std::string_view)> sink);

}  // namespace eng
