// Wall clock and device language, both injectable so tests and replays repeat.
// Defaults: the OS clock; the language from QUILLHAVEN_LANG, else LANG/LC_ALL.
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
// "en", "ko", "ja", ... -> LanguageType (unknown codes are OTHER).
LanguageType languageFromCode(const std::string& code);

}  // namespace eng
