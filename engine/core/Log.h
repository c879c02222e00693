// Log: the engine's one error channel. Guards in public operations report a
// bad value or a missing node here, once, by name, and carry on. Messages go
// to stderr prefixed with "[eng] " unless a sink is installed (tests).
// Depends on: nothing.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

void logMessage(std::string_view message);
// Replaces the output; an empty function restores stderr. Main thread only.
void setLogSink(std::function<void(std::string_view)> sink);

}  // namespace eng
