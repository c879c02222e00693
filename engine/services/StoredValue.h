// StoredValue: what a settings store keeps under a key, and the text rules
// both backends read values by (SQLite on the desktop, one IndexedDB record
// in the browser), so the two cannot drift apart.
// Depends on: the standard library only.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace eng::stored {

// A stored NULL: a key that exists but holds no value of any type.
struct NullValue {};

// A stored value; monostate when the key is absent.
using Stored = std::variant<std::monostate, NullValue, long long, double, std::string>;

// Without leading and trailing white space.
std::string trimmed(std::string_view text);

// The whole text must be the number; a leading '+' is accepted. from_chars is
// locale-independent: "1.5" parses the same whatever the process locale says.
template <class Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// true/false in three spellings, or any number (non-zero is true).
std::optional<bool> textToBool(const std::string& raw);

// The shortest text that reads back as the same double.
std::string doubleToText(double value);

// "YYYYMMDD-HHMMSS" in UTC, for the names of copies set aside.
std::string utcStamp(double seconds);

// A text value as a message shows it: quoted, on one line, cut at 60 characters.
std::string quotedForMessage(const std::string& text);

}  // namespace eng::stored
