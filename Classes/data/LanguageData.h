// LanguageData: the ten localised line tables, one line per entry, addressed
// by table and 0-based line number. Also the language rule that picks the
// file suffix and the XML tag. Depends on: eng::FileUtils, eng::LanguageType.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Clock.h"

// The ten tables, in load order; the value is the table's slot.
enum class TextTable {
    Unit = 0,        // "unit": unit names, line n = unit kind n
    PassiveName,     // "passivename": passive skill names
    PassiveContent,  // "passivecontent": passive skill descriptions
    MissionName,     // "missionname": mission titles by MISSION_TYPE
    MissionContent,  // "missioncontent": mission descriptions by MISSION_TYPE
    MissionTip,      // "maintip": main-mission goals 0..14, heading 15
    DaliyQuest,      // "d_quest": daily quest titles 0..3, descriptions 4..7, heading 8
    Message,         // "message": dialog messages
    Ui,              // "ui": button labels, titles, captions
    UiTip,           // "uitip": top-bar tips
};

constexpr int kTextTableCount = 10;

class LanguageData {
public:
    static LanguageData& getInstance();
    static void releaseInstance();

    // Empties all ten tables.
    void DataInit();

    // Each reads one file and appends its lines to its own table. A missing
    // file leaves the table as it was, records the problem in ContentReport
    // and returns false.
    bool ReadUnitData(const std::string& path);
    bool ReadPassiveNameData(const std::string& path);
    bool ReadPassiveData(const std::string& path);
    bool ReadMissionNameData(const std::string& path);
    bool ReadMissionContentData(const std::string& path);
    bool ReadMissionTipData(const std::string& path);
    bool ReadDaliyQuestData(const std::string& path);
    bool ReadMessageData(const std::string& path);
    bool ReadUiData(const std::string& path);
    bool ReadUiTipData(const std::string& path);
    // Same as the matching Read...Data above.
    bool ReadTable(TextTable table, const std::string& path);

    // Line `line` of a table, or an empty text when the table has no such
    // line (the miss is a content fault that start-up has already reported).
    // The reference stays valid until the table is changed.
    const std::string& GetLine(TextTable table, int line) const;
    int GetLineCount(TextTable table) const;
    const std::vector<std::string>& GetTable(TextTable table) const;

    // Shortcuts for GetLine on each table.
    const std::string& GetUnitName(int line) const { return GetLine(TextTable::Unit, line); }
    const std::string& GetPassiveName(int line) const { return GetLine(TextTable::PassiveName, line); }
    const std::string& GetPassiveContent(int line) const { return GetLine(TextTable::PassiveContent, line); }
    const std::string& GetMissionName(int line) const { return GetLine(TextTable::MissionName, line); }
    const std::string& GetMissionContent(int line) const { return GetLine(TextTable::MissionContent, line); }
    const std::string& GetMissionTip(int line) const { return GetLine(TextTable::MissionTip, line); }
    const std::string& GetDaliyQuest(int line) const { return GetLine(TextTable::DaliyQuest, line); }
    const std::string& GetMessage(int line) const { return GetLine(TextTable::Message, line); }
    const std::string& GetUi(int line) const { return GetLine(TextTable::Ui, line); }
    const std::string& GetUiTip(int line) const { return GetLine(TextTable::UiTip, line); }

    // File base name of a table: "unit", "passivename", ... "uitip".
    static const char* GetTableBaseName(TextTable table);
    // Lines the game addresses in each table (unit 99, ... uitip 33); a
    // shorter table is reported at start-up.
    static int GetRequiredLineCount(TextTable table);

    // Korean "_ko", Japanese "_jp", every other language "_en".
    static const char* GetFileSuffix(eng::LanguageType language);
    // Korean "Kr", Japanese "Jp", every other language "En" (XML element tags).
    static const char* GetXmlTag(eng::LanguageType language);
    // contentRoot + "txt/" + base name + suffix + ".txt"; the game's root is
    // "res/GameRes/" (tests load fixtures from elsewhere).
    static std::string GetTablePath(TextTable table, eng::LanguageType language,
                                    const std::string& contentRoot = "res/GameRes/");

    // Splits file text at line feeds: the feed is dropped, every other byte
    // kept (a CR stays at the line's end), empty lines kept, no entry after a
    // final feed. Then turns backslash-n pairs into line breaks: only the
    // first pair of each line when firstPairOnly, else every pair.
    static std::vector<std::string> SplitLines(std::string_view text, bool firstPairOnly);
    // Turns backslash-n pairs of one line into line breaks (pairs never
    // overlap: they are taken left to right).
    static std::string BreakLines(std::string_view line, bool firstPairOnly);
    // A table line with its named slots ("{floor}") filled, left to right in
    // one pass: a value (a player's name, an address) is never read for slots.
    // A slot with no value stays as it is.
    struct Slot {
        std::string_view name;  // "{floor}"
        std::string_view value;
    };
    static std::string FillSlots(std::string_view line, std::initializer_list<Slot> slots);
    // A layout label's text "@ui:52" names UI entry 52: its line is the text
    // shown. -1 for any other text.
    static int UiReference(std::string_view text);

private:
    LanguageData() = default;

    std::array<std::vector<std::string>, kTextTableCount> _tables;
};
