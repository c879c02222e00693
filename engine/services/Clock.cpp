// Wall clock and device language. Each is read from an override first (set by
// tests and replays), then from the environment, then from the OS, so a run can
// be repeated exactly by fixing QUILLHAVEN_CLOCK and QUILLHAVEN_LANG.
// Depends on: the environment and std::chrono.
#include "engine/services/Clock.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace eng {
namespace {

struct ClockState {
    std::function<double()> clock;
    std::optional<LanguageType> forcedLanguage;
    std::string reportedBadClock;  // warn once per bad value, not once per frame
};

ClockState& state() {
    static ClockState* instance = new ClockState();  // never destroyed: usable from static destructors
    return *instance;
}

double osClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::optional<double> clockFromEnvironment() {
    const char* text = std::getenv("QUILLHAVEN_CLOCK");
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    const std::string_view view(text);
    double seconds = 0.0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), seconds);
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(seconds)) {
        if (state().reportedBadClock != view) {
            state().reportedBadClock = view;
            std::fprintf(
                stderr,
                "Clock: ignoring QUILLHAVEN_CLOCK=\"%s\" (not a number of seconds); using the OS clock\n",
                text);
        }
        return std::nullopt;
    }
    return seconds;
}

const char* firstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return nullptr;
}

}  // namespace

double wallClockSeconds() {
    if (state().clock) {
        return state().clock();
    }
    if (const std::optional<double> fixed = clockFromEnvironment()) {
        return *fixed;
    }
    return osClockSeconds();
}

void setWallClock(std::function<double()> clock) {
    state().clock = std::move(clock);
}

LanguageType languageFromCode(const std::string& code) {
    // Accepts a bare code ("ko") or a locale name ("ko_KR.UTF-8", "de_DE@euro").
    std::string language;
    for (const char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Entry {
        const char* code;
        LanguageType language;
    };
    static constexpr Entry kTable[] = {
        {"en", LanguageType::ENGLISH}, {"c", LanguageType::ENGLISH},   {"posix", LanguageType::ENGLISH},
        {"ko", LanguageType::KOREAN},  {"ja", LanguageType::JAPANESE}, {"zh", LanguageType::CHINESE},
        {"fr", LanguageType::FRENCH},  {"de", LanguageType::GERMAN},   {"es", LanguageType::SPANISH},
    };
    for (const Entry& entry : kTable) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return LanguageType::OTHER;
}

LanguageType getCurrentLanguage() {
    if (state().forcedLanguage) {
        return *state().forcedLanguage;
    }
    // POSIX precedence for message catalogs: LC_ALL, then LC_MESSAGES, then LANG.
    const char* locale = firstSetVariable({"QUILLHAVEN_LANG", "LC_ALL", "LC_MESSAGES", "LANG"});
    if (locale == nullptr) {
        return LanguageType::ENGLISH;
    }
    return languageFromCode(locale);
}

void setCurrentLanguage(LanguageType language) {
    state().forcedLanguage = language;
}

void resetLanguage() {
    state().forcedLanguage.reset();
}

}  // namespace eng
