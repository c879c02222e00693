// The log: one channel with levels, a sink that hears text and level, a
// threshold that drops what is below it, and stderr when no sink is set.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Captures what the log lets through and compares it with what the level threshold should keep.
// The sink and the threshold belong to the log and not to a test, so the fixture installs its own
// sink before each test and puts both back afterwards. Messages go in through the logging calls,
// pass the threshold, and land in a list of level and text pairs, or in captured stderr once no
// sink is set.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogLevelSink(
            [this](eng::LogLevel level, std::string_view text) { heard.emplace_back(level, text); });
    }
    void TearDown() override {
        // The installed sink holds a pointer to this fixture, which is destroyed after the test,
        // so it must be taken out here.
        eng::setLogSink({});
        eng::setLogLevel(eng::LogLevel::Info);
    }

    // Stores strings and not views, so the text outlives the call that delivered it.
    std::vector<std::pair<eng::LogLevel, std::string>> heard;
};

using Heard = std::vector<std::pair<eng::LogLevel, std::string>>;

}  // namespace

// Info is the starting threshold, so "d" leaves no entry. logMessage takes no level and is heard
// as Warn.
TEST_F(LogTest, EachMessageKeepsItsLevelAndTextAndDebugIsDroppedByDefault) {
    eng::logDebug("d");
    eng::logInfo("i");
    eng::logWarn("w");
    eng::logError("e");
    eng::logMessage("guard");
    eng::logFormat(eng::LogLevel::Error, "%s %d is out of range %d..%d, using %d", "stage", 99, 0, 15, 15);
    EXPECT_EQ(heard, (Heard{{eng::LogLevel::Info, "i"},
                            {eng::LogLevel::Warn, "w"},
                            {eng::LogLevel::Error, "e"},
                            {eng::LogLevel::Warn, "guard"},
                            {eng::LogLevel::Error, "stage 99 is out of range 0..15, using 15"}}));
}

TEST_F(LogTest, TheThresholdDropsOnlyWhatIsBelowIt) {
    struct Case {
        eng::LogLevel lowest;
        std::vector<eng::LogLevel> kept;
    };
    using L = eng::LogLevel;
    const Case cases[] = {
        {L::Debug, {L::Debug, L::Info, L::Warn, L::Error}},
        {L::Info, {L::Info, L::Warn, L::Error}},
        {L::Warn, {L::Warn, L::Error}},
        {L::Error, {L::Error}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::logLevelName(c.lowest));
        heard.clear();
        eng::setLogLevel(c.lowest);
        EXPECT_EQ(eng::getLogLevel(), c.lowest);
        for (L level : {L::Debug, L::Info, L::Warn, L::Error}) {
            eng::logAt(level, eng::logLevelName(level));
            // Both the plain and the formatting call go through the same threshold, so each kept
            // level is heard twice in a row.
            eng::logFormat(level, "%s", eng::logLevelName(level));
        }
        std::vector<L> levels;
        for (const auto& [level, text] : heard) {
            EXPECT_EQ(text, eng::logLevelName(level));
            levels.push_back(level);
        }
        std::vector<L> twice;
        // Doubles the expected levels to match the two calls: for Warn the list becomes Warn,
        // Warn, Error, Error.
        for (L level : c.kept) twice.insert(twice.end(), {level, level});
        EXPECT_EQ(levels, twice);
    }
}

// Only one sink is active at a time, whichever kind was set last: the text sink silences the
// fixture's level sink.
TEST_F(LogTest, ATextSinkHearsTheTextAndNoSinkMeansStderrWithTheLevel) {
    std::vector<std::string> texts;
    eng::setLogSink([&](std::string_view text) { texts.emplace_back(text); });
    eng::logError("PlayerData: the save could not be written; the previous save is kept");
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{"PlayerData: the save could not be written; the previous save is kept"}));
    EXPECT_TRUE(heard.empty()) << "the new sink replaced the old one";

    // An empty function removes the sink. It has to go before the capture starts, since only then
    // does the log write to stderr, with the level in brackets and a line end added.
    eng::setLogSink({});
    ::testing::internal::CaptureStderr();
    eng::logWarn("Random: ignoring QUILLHAVEN_SEED");
    eng::logFormat(eng::LogLevel::Error, "%zu records", std::size_t{3});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "[warn] Random: ignoring QUILLHAVEN_SEED\n[error] 3 records\n");
}
