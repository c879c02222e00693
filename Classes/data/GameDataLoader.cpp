// GameDataLoader: the once-per-process load of text tables and catalogs, and
// the start-up check that the content holds every line and record the game
// addresses. Depends on: LanguageData, XmlLoader, the four catalogs,
// ContentReport, eng::getCurrentLanguage, eng::logWarn (the start-up report).
#include "data/GameDataLoader.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "data/ContentReport.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"

namespace {

// Set at the start of LoadAll and cleared only by ResetForTests.
bool g_loaded = false;

// Story phases that open an event: before the battle, won, lost, before a retry.
constexpr int kStoryPhases[] = {0, 1, 2, 3};

// `paths`: each table's file, as it was read.
void checkTables(const std::array<std::string, kTextTableCount>& paths) {
    ContentReport& report = ContentReport::getInstance();
    const LanguageData& texts = LanguageData::getInstance();
    for (int slot = 0; slot < kTextTableCount; ++slot) {
        const auto table = static_cast<TextTable>(slot);
        const std::string& path = paths[static_cast<std::size_t>(slot)];
        if (report.HasProblemFor(path)) continue;  // already reported as missing
        const int have = texts.GetLineCount(table);
        const int need = LanguageData::GetRequiredLineCount(table);
        if (have < need) {
            report.AddProblem(path, "has " + std::to_string(have) + " lines, lines 0 to " +
                                        std::to_string(need - 1) + " are needed (" +
                                        std::to_string(need - have) + " missing)");
        }
    }
}

void checkCount(const std::string& path, const char* record, int have, int need) {
    ContentReport& report = ContentReport::getInstance();
    // Both conditions matter. A reported file that still gave some records has its count checked,
    // and an empty catalog nobody reported falls through to the shortfall below.
    if (report.HasProblemFor(path) && have == 0) return;  // file already reported as unusable
    if (have < need) {
        report.AddProblem(path, "holds " + std::to_string(have) + " " + record + " records, " +
                                    std::to_string(need) + " are needed");
    }
}

void checkCatalogs() {
    const std::string directory = XmlLoader::getInstance().GetXmlDirectory();
    checkCount(directory + "Units.xml", "UnitData", UnitDef::getInstance().GetUnitCount(),
               UnitDef::kKindCount);
    checkCount(directory + "Passive.xml", "PassiveData", PassiveSkill::getInstance().GetPassiveSkillCount(),
               PassiveSkill::kPassiveCount);
    checkCount(directory + "Stage.xml", "StageData", StageMgr::getInstance().GetStageCount(),
               StageMgr::kMainStageCount);

    const std::string eventPath = directory + "Event.xml";
    const EventClass& events = EventClass::getInstance();
    // An empty catalog whose file has no reported problem goes on, and every stage/phase pair is
    // then listed as missing.
    if (events.GetEventCount() == 0 && ContentReport::getInstance().HasProblemFor(eventPath)) return;
    // One pass over the events marks every pair that has one.
    bool held[StageMgr::kMainStageCount][std::size(kStoryPhases)] = {};
    for (const auto& event : events.GetEventList()) {
        const auto phase = std::find(std::begin(kStoryPhases), std::end(kStoryPhases), event->EventType);
        // Keeps both indexes inside `held`: an unknown EventType leaves `phase` at the end, one
        // past the last column. Such events simply count for no pair.
        if (event->Stage < 0 || event->Stage >= StageMgr::kMainStageCount || phase == std::end(kStoryPhases))
            continue;
        held[event->Stage][phase - std::begin(kStoryPhases)] = true;
    }
    std::string missing;
    int missingCount = 0;
    for (int stage = 0; stage < StageMgr::kMainStageCount; ++stage) {
        for (std::size_t phase = 0; phase < std::size(kStoryPhases); ++phase) {
            if (held[stage][phase]) continue;
            // The count is tested before it grows, so the separator precedes every pair but the
            // first. Stage 3 lacking phases 1 and 3 gives "3/1, 3/3" and a count of 2.
            if (missingCount++ > 0) missing += ", ";
            missing += std::to_string(stage) + "/" + std::to_string(kStoryPhases[phase]);
        }
    }
    // All missing pairs go into one problem, so the report gains a single line for the event file
    // however many there are.
    if (missingCount > 0) {
        ContentReport::getInstance().AddProblem(
            eventPath, "no event for " + std::to_string(missingCount) + " stage/phase pairs: " + missing);
    }
}

}  // namespace

bool GameDataLoader::LoadAll(const std::string& contentRoot) {
    if (g_loaded) return false;
    // Set before any reading, so a load that meets problems is not repeated by a later call. The
    // true returned at the end means the load ran, not that the content is complete.
    g_loaded = true;

    const eng::LanguageType language = eng::getCurrentLanguage();
    LanguageData& texts = LanguageData::getInstance();
    // Tables first: the unit and passive catalogs copy their names from them.
    std::array<std::string, kTextTableCount> paths;
    for (int slot = 0; slot < kTextTableCount; ++slot) {
        const auto table = static_cast<TextTable>(slot);
        // The path is kept because checkTables looks up earlier problems by this exact string.
        paths[static_cast<std::size_t>(slot)] = LanguageData::GetTablePath(table, language, contentRoot);
        texts.ReadTable(table, paths[static_cast<std::size_t>(slot)]);
    }
    XmlLoader& xml = XmlLoader::getInstance();
    // Plain concatenation: contentRoot must be empty or end with a separator. The directory has to
    // be set before LoadXmlFile, and checkCatalogs reads it back to build its paths.
    xml.SetXmlDirectory(contentRoot + "xml/");
    xml.LoadXmlFile();

    // The checks run after both loads because they compare the filled tables and catalogs, and
    // skip files the loading has already reported.
    checkTables(paths);
    checkCatalogs();

    std::string message = ContentReport::getInstance().GetMessage();
    if (!message.empty()) {
        if (message.back() == '\n') message.pop_back();  // the channel ends the line
        eng::logWarn(message);
    }
    return true;
}

bool GameDataLoader::IsLoaded() {
    return g_loaded;
}

// Resets the singletons in place through DataInit instead of releasing them, then clears the flag
// so that the next LoadAll reads everything again.
void GameDataLoader::ResetForTests() {
    LanguageData::getInstance().DataInit();
    UnitDef::getInstance().DataInit();
    PassiveSkill::getInstance().DataInit();
    StageMgr::getInstance().DataInit();
    EventClass::getInstance().DataInit();
    ContentReport::getInstance().DataInit();
    g_loaded = false;
}

// Built anew from the current list on each call. Unlike the logged text it keeps the final
// newline, and it is empty when no problem is recorded.
std::string GameDataLoader::GetProblemMessage() {
    return ContentReport::getInstance().GetMessage();
}
