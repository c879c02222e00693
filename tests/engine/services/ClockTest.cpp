// Tests of the injectable wall clock and the device-language lookup.
#include "engine/services/Clock.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Checks where the wall clock and the device language get their values: an override set in code
// comes first, then environment variables, then the system time or English. osNow() gives the
// system time to compare with. Overrides and environment belong to the whole process, so SetUp
// clears the variables and TearDown removes the overrides. Both lookups read the environment again
// on later calls, which lets one test change a variable and see the effect at once.
double osNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this the locale or clock setting of the machine running the tests would decide
        // the results.
        env.set("QUILLHAVEN_CLOCK", nullptr);
        for (const char* name : {"QUILLHAVEN_LANG", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            env.set(name, nullptr);
        }
    }
    void TearDown() override {
        eng::setWallClock({});
        eng::resetLanguage();
    }
    ScopedEnv env;
};

TEST_F(ClockTest, WallClockPrefersInjectedThenEnvironmentThenOs) {
    // The two clocks are read at slightly different moments, hence the tolerance of 5 seconds.
    EXPECT_NEAR(eng::wallClockSeconds(), osNow(), 5.0);

    env.set("QUILLHAVEN_CLOCK", "1797992100.5");
    EXPECT_EQ(eng::wallClockSeconds(), 1797992100.5);
    EXPECT_EQ(eng::wallClockSeconds(), 1797992100.5);  // fixed, not running

    double now = 100.0;
    // The lambda holds a reference to a local variable, so changing now moves the clock; the clock
    // is removed again below, before now goes out of scope.
    eng::setWallClock([&now] { return now; });
    EXPECT_EQ(eng::wallClockSeconds(), 100.0);
    now = 10900.0;
    EXPECT_EQ(eng::wallClockSeconds(), 10900.0);

    eng::setWallClock({});
    EXPECT_EQ(eng::wallClockSeconds(), 1797992100.5);

    env.set("QUILLHAVEN_CLOCK", "soon");
    ::testing::internal::CaptureStderr();
    EXPECT_NEAR(eng::wallClockSeconds(), osNow(), 5.0);
    EXPECT_NEAR(eng::wallClockSeconds(), osNow(), 5.0);
    const std::string message = ::testing::internal::GetCapturedStderr();
    // This has to be checked too: if the text were missing, find and rfind would both return npos
    // and the next check would pass.
    EXPECT_NE(message.find("soon"), std::string::npos);
    EXPECT_EQ(message.find("soon"), message.rfind("soon")) << "reported once, not on every read";
}

TEST_F(ClockTest, DeviceLanguageComesFromTheLocaleVariables) {
    struct Case {
        const char* quillhaven;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        eng::LanguageType expected;
    };
    using L = eng::LanguageType;
    // The first variable that is set and not empty decides, from left to right. No locale, "C" and
    // "POSIX" mean English, while a real language without an entry of its own, such as pt, gives
    // OTHER.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, L::ENGLISH},
        {nullptr, nullptr, nullptr, "ko_KR.UTF-8", L::KOREAN},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", L::JAPANESE},
        {nullptr, nullptr, nullptr, "C", L::ENGLISH},
        {nullptr, nullptr, nullptr, "C.UTF-8", L::ENGLISH},
        {nullptr, nullptr, nullptr, "POSIX", L::ENGLISH},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", L::FRENCH},
        {nullptr, nullptr, nullptr, "zh_CN.GB18030", L::CHINESE},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", L::OTHER},
        {nullptr, "ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", L::JAPANESE},
        {nullptr, nullptr, "ko_KR.UTF-8", "en_US.UTF-8", L::KOREAN},
        {nullptr, "", "", "ko_KR.UTF-8", L::KOREAN},  // empty means unset
        {"ja", "ko_KR.UTF-8", nullptr, "ko_KR.UTF-8", L::JAPANESE},
        {"ko_KR.UTF-8", nullptr, nullptr, nullptr, L::KOREAN},
    };
    for (const Case& c : cases) {
        ScopedEnv caseEnv;
        // Every row sets all four variables, so no value from the row before can take part.
        caseEnv.set("QUILLHAVEN_LANG", c.quillhaven);
        caseEnv.set("LC_ALL", c.lcAll);
        caseEnv.set("LC_MESSAGES", c.lcMessages);
        caseEnv.set("LANG", c.lang);
        EXPECT_EQ(eng::getCurrentLanguage(), c.expected)
            << (c.quillhaven ? c.quillhaven : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(ClockTest, ForcedLanguageWinsUntilReset) {
    env.set("LANG", "ko_KR.UTF-8");
    eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
    EXPECT_EQ(eng::getCurrentLanguage(), eng::LanguageType::JAPANESE);
    eng::resetLanguage();
    EXPECT_EQ(eng::getCurrentLanguage(), eng::LanguageType::KOREAN);
}

TEST_F(ClockTest, LanguageCodes) {
    struct Case {
        const char* code;
        eng::LanguageType expected;
    };
    using L = eng::LanguageType;
    // Case is ignored and anything from "_", "-" or "@" on is dropped, so "de_DE@euro" counts as
    // de. The rest must match whole: "kor" is not cut to ko, and "jp" is a country code, not a
    // language. An empty code gives OTHER, not English.
    const Case cases[] = {
        {"en", L::ENGLISH},        {"EN", L::ENGLISH},    {"ko", L::KOREAN},
        {"ja", L::JAPANESE},       {"zh", L::CHINESE},    {"fr", L::FRENCH},
        {"de_DE@euro", L::GERMAN}, {"es-MX", L::SPANISH}, {"jp", L::OTHER},
        {"kor", L::OTHER},         {"", L::OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::languageFromCode(c.code), c.expected) << '"' << c.code << '"';
    }
}

}  // namespace
