// Emscripten 3.1.6's libc++ has std::from_chars and std::to_chars only for
// integers; the engine reads and writes doubles with them (locale-free, and
// the shortest text that reads back the same). This fills in those two for
// double and float with the same results, on the C library (whose locale in
// the browser is always "C"). Included ahead of every file of the web build.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    // No leading space or '+', no hexadecimal: what from_chars accepts, strtod accepts too.
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' || *first == '\f' ||
        *first == '\v' || *first == '+') {
        return {first, errc::invalid_argument};
    }
    std::string text(first, last);
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        text.resize(digits + 1);  // "0x1p3" reads as the 0 before the x
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && std::isinf(parsed)) return {stop, errc::result_out_of_range};
    value = parsed;
    return {stop, errc{}};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    double wide = 0;
    const from_chars_result result = from_chars(first, last, wide, format);
    if (result.ec == errc{}) value = static_cast<float>(wide);
    return result;
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    char buffer[40];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(buffer, sizeof buffer, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(buffer, sizeof buffer, "%s", value < 0 ? "-inf" : "inf");
    } else {
        for (int precision = 1; precision <= 17; ++precision) {
            length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
            if (std::strtod(buffer, nullptr) == value) break;
        }
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char buffer[40];
    int length = 0;
    if (!std::isfinite(value)) return to_chars(first, last, static_cast<double>(value));
    for (int precision = 1; precision <= 9; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, errc{}};
}

}  // namespace std
#endif
