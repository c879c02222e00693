// StoredValue: the shared text rules of the settings store; see the header.
// Depends on: the standard library only.
#include "engine/services/StoredValue.h"

#include <cmath>
#include <ctime>

namespace eng::stored {

std::string trimmed(std::string_view text) {
    const char* spaces = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(spaces) - first + 1));
}

std::optional<bool> textToBool(const std::string& raw) {
    const std::string text = trimmed(raw);
    if (text == "true" || text == "TRUE" || text == "True") return true;
    if (text == "false" || text == "FALSE" || text == "False") return false;
    if (const std::optional<double> number = parseNumber<double>(text)) return *number != 0.0;
    return std::nullopt;
}

std::string doubleToText(double value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string utcStamp(double seconds) {
    const std::time_t whole = std::isfinite(seconds) ? static_cast<std::time_t>(seconds) : 0;
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &parts);
    return buffer;
}

std::string quotedForMessage(const std::string& text) {
    // Shown as stored, but short: a message is one line, not a megabyte.
    constexpr std::size_t kShown = 60;
    std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    for (char& c : shown) {
        if (c == '\n' || c == '\r' || c == '\0') c = ' ';
    }
    return "\"" + shown + "\"";
}

}  // namespace eng::stored
