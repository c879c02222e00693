// Checked reads at the ends of the int range: a stored integer or double
// that is exactly INT_MAX or INT_MIN is a value; one step beyond is damage.
// Decimals truncate toward zero, never round.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/services/SettingsStore.h"

namespace {

using ReadStatus = eng::SettingsStore::ReadStatus;

// All cases share the key "k" in one store, so a case has to write before it reads, or it would be
// judged on the value the case before it left behind.
TEST(SettingsStoreLimitsTest, ChecksReadsAtTheEndsOfTheIntRange) {
    eng::SettingsStore store;
    ASSERT_TRUE(store.open(""));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. It lets a
        // case pick its setter: INT_MAX + 1 goes in as text because no int argument can carry it.
        void (*write)(eng::SettingsStore&);
        ReadStatus status;
        int value;
    };
    // The range check has to apply to the truncated value: 2147483647.75 becomes 2147483647 and is
    // FOUND, while 2147483648.0 is still one too high. Comparing the raw double with INT_MAX would
    // turn the first one away.
    const Case cases[] = {
        {"integer INT_MAX", [](eng::SettingsStore& s) { s.setStringForKey("k", "2147483647"); },
         ReadStatus::FOUND, INT_MAX},
        {"integer INT_MAX + 1", [](eng::SettingsStore& s) { s.setStringForKey("k", "2147483648"); },
         ReadStatus::BAD_VALUE, 0},
        {"integer INT_MIN", [](eng::SettingsStore& s) { s.setIntegerForKey("k", INT_MIN); },
         ReadStatus::FOUND, INT_MIN},
        {"integer INT_MIN - 1", [](eng::SettingsStore& s) { s.setStringForKey("k", "-2147483649"); },
         ReadStatus::BAD_VALUE, 0},
        {"double INT_MAX", [](eng::SettingsStore& s) { s.setDoubleForKey("k", 2147483647.0); },
         ReadStatus::FOUND, INT_MAX},
        {"double just below INT_MAX + 1",
         [](eng::SettingsStore& s) { s.setDoubleForKey("k", 2147483647.75); }, ReadStatus::FOUND, INT_MAX},
        {"double INT_MAX + 1", [](eng::SettingsStore& s) { s.setDoubleForKey("k", 2147483648.0); },
         ReadStatus::BAD_VALUE, 0},
        {"double INT_MIN", [](eng::SettingsStore& s) { s.setDoubleForKey("k", -2147483648.0); },
         ReadStatus::FOUND, INT_MIN},
        {"double just above INT_MIN - 1",
         [](eng::SettingsStore& s) { s.setDoubleForKey("k", -2147483648.75); }, ReadStatus::FOUND, INT_MIN},
        {"double INT_MIN - 1", [](eng::SettingsStore& s) { s.setDoubleForKey("k", -2147483649.0); },
         ReadStatus::BAD_VALUE, 0},
        {"double 3.9", [](eng::SettingsStore& s) { s.setDoubleForKey("k", 3.9); }, ReadStatus::FOUND, 3},
        {"double -3.9", [](eng::SettingsStore& s) { s.setDoubleForKey("k", -3.9); }, ReadStatus::FOUND, -3},
        {"text 7.6", [](eng::SettingsStore& s) { s.setStringForKey("k", "7.6"); }, ReadStatus::FOUND, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write(store);
        // Zero is both the starting value and the one expected with BAD_VALUE, so a rejected read
        // that left a clamped INT_MAX or INT_MIN behind would fail the case.
        int value = 0;
        EXPECT_EQ(store.readInteger("k", value), c.status);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
