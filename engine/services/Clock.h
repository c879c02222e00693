// Wall clock and device language, both injectable so tests and replays repeat.
// Defaults: the clock fixed by QUILLHAVEN_CLOCK=<seconds> when set, else the OS
// clock; the language from QUILLHAVEN_LANG, else LC_ALL, LC_MESSAGES, LANG
// (the first one set; "C", "POSIX" and none at all mean English).
// Not thread-safe: read and set on the main thread.
#pragma once

#include <functional>
#include <string>

namespace eng {

// Seconds since 1970.
double wallClockSeconds();
// Replaces the clock (tests, replays); an empty function restores the OS clock.
void setWallClock(std::function<double()> clock);

enum class LanguageType { ENGLISH, KOREAN, JAPANESE, CHINESE, FRENCH, GERMAN, SPANISH, OTHER };

LanguageType getCurrentLanguage();
// Forces the device language until resetLanguage().
void setCurrentLanguage(LanguageType language);
void resetLanguage();
// "en", "ko", "ja", ... -> LanguageType (unknown codes are OTHER). Locale names
// such as "ko_KR.UTF-8" are accepted; case does not matter.
LanguageType languageFromCode(const std::string& code);

}  // namespace eng
