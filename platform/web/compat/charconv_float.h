// Emscripten 3.1.6's libc++ has std::from_chars and std::to_chars only for
// integers; the engine reads floats and doubles and writes doubles with them (locale-free, and
// the shortest text that reads back the same). This fills in those two for
// double and float with the same results, on the C library (whose locale in
// the browser is always "C"). Included ahead of every file of the web build;
// natively (tests) only qh::compat is declared, to be checked against the
// standard library's own. (No float to_chars: nothing writes floats that way.)
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qh::compat {

using std::errc;
using std::from_chars_result;
using std::to_chars_result;

inline from_chars_result fromChars(const char* first, const char* last, double& value) {
    // No leading space or '+', no hexadecimal: what from_chars accepts, strtod accepts too.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' ||
        *first == '\f' || *first == '\v' || *first == '+') {
        return {first, errc::invalid_argument};
    }
    std::string text(first, last);
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' &&
        (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        text.resize(digits + 1);  // "0x1p3" reads as the 0 before the x
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Beyond the range, or so small it reads as zero: out of range, the value left alone.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

inline from_chars_result fromChars(const char* first, const char* last, float& value) {
    double wide = 0;
    const from_chars_result result = fromChars(first, last, wide);
    if (result.ec == errc{}) value = static_cast<float>(wide);
    return result;
}

// The shortest digits that read back as `value` (scientific, 1 to 17 of them),
// then laid out the way std::to_chars does: plain or scientific, whichever is
// shorter, plain on a tie.
inline to_chars_result toChars(char* first, char* last, double value) {
    std::string out;
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        out = std::signbit(value) ? "-0" : "0";
    } else {
        char buffer[48];
        for (int precision = 0; precision <= 16; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
            if (std::strtod(buffer, nullptr) == value) break;
        }
        // buffer: [-]D[.DDD]e(+|-)XX
        std::string text = buffer;
        const bool negative = text[0] == '-';
        if (negative) text.erase(0, 1);
        const std::size_t e = text.find('e');
        const int exponent = std::atoi(text.c_str() + e + 1);
        std::string digits = text.substr(0, e);
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        const int count = static_cast<int>(digits.size());
        std::string scientific = digits.substr(0, 1);
        if (count > 1) scientific += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                      exponent < 0 ? -exponent : exponent);
        scientific += tail;
        std::string plain;
        if (exponent >= count - 1) {
            // A whole number is written with all its digits, exactly, as printf's %f does.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", negative ? -value : value);
            plain = whole;
        } else if (exponent >= 0) {
            plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                    digits.substr(static_cast<std::size_t>(exponent + 1));
        } else {
            plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        out = (negative ? "-" : "") + (plain.size() <= scientific.size() ? plain : scientific);
    }
    if (static_cast<std::ptrdiff_t>(out.size()) > last - first) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc{}};
}

}  // namespace qh::compat

#ifdef __EMSCRIPTEN__
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return qh::compat::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return qh::compat::fromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return qh::compat::toChars(first, last, value);
}
}  // namespace std
#endif
#endif
