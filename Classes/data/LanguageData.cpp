// LanguageData: reads the ten line tables and serves their lines. A table is
// split at line feeds only; the unit-name table turns only the first
// backslash-n pair of a line into a line break, the others every pair.
// Depends on: eng::FileUtils, ContentReport.
#include "data/LanguageData.h"

#include <algorithm>
#include <memory>

#include "data/ContentReport.h"
#include "engine/services/FileUtils.h"

namespace {

// The function-local static is built on first use, so it works even when called during static
// initialisation. getInstance() fills the pointer and releaseInstance() empties it, so a reference
// taken before a release dangles afterwards, even once a new instance exists.
std::unique_ptr<LanguageData>& instanceSlot() {
    static std::unique_ptr<LanguageData> instance;
    return instance;
}

struct TableInfo {
    const char* baseName;
    int requiredLines;  // lines 0..requiredLines-1 are addressed by the game
};

// In load order; indexed by TextTable.
constexpr TableInfo kTables[kTextTableCount] = {
    {"unit", 99},    {"passivename", 34}, {"passivecontent", 34}, {"missionname", 12}, {"missioncontent", 12},
    {"maintip", 16}, {"d_quest", 9},      {"message", 22},        {"ui", 65},          {"uitip", 33},
};

// Guards the array indexing in this file: a value cast from outside the enum becomes -1, which
// callers test before they touch _tables or kTables.
int slotOf(TextTable table) {
    const int slot = static_cast<int>(table);
    return (slot >= 0 && slot < kTextTableCount) ? slot : -1;
}

}  // namespace

// At most four digits are accepted, so the result cannot exceed 9999 and the int cannot overflow.
// For "@ui:52" the line goes 0, 5, 52; "@ui:" alone and "@ui:5a" give -1.
int LanguageData::UiReference(std::string_view text) {
    constexpr std::string_view kPrefix = "@ui:";
    if (!text.starts_with(kPrefix) || text.size() == kPrefix.size() || text.size() > kPrefix.size() + 4)
        return -1;
    int line = 0;
    for (char c : text.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return -1;
        line = line * 10 + (c - '0');
    }
    return line;
}

std::string LanguageData::FillSlots(std::string_view line, std::initializer_list<Slot> slots) {
    std::string out;
    out.reserve(line.size());
    std::size_t pos = 0;
    while (pos < line.size()) {
        const Slot* match = nullptr;
        if (line[pos] == '{') {
            for (const Slot& slot : slots) {
                // An empty name would match at a brace and advance pos by nothing, looping
                // forever. The search does not stop at a hit, so of several matching slots the
                // last in the list wins. Near the line's end substr gives a shorter piece, which
                // cannot equal the full name.
                if (!slot.name.empty() && line.substr(pos, slot.name.size()) == slot.name) match = &slot;
            }
        }
        if (match != nullptr) {
            out.append(match->value);
            // Steps over the name in the input while the value goes only to out: in "Floor
            // {floor}" pos jumps from 6 to 13.
            pos += match->name.size();
        } else {
            out.push_back(line[pos++]);
        }
    }
    return out;
}

std::string LanguageData::BreakLines(std::string_view line, bool firstPairOnly) {
    if (line.find('\\') == std::string_view::npos) return std::string(line);
    std::string out;
    out.reserve(line.size());
    bool replaced = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // With firstPairOnly, a\nb\nc gets a break after a and keeps its second pair as two
        // characters. A backslash at the very end is copied, and a doubled backslash is no escape:
        // its second half still pairs with a following n.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n' && !(firstPairOnly && replaced)) {
            out.push_back('\n');
            ++i;
            replaced = true;
        } else {
            out.push_back(line[i]);
        }
    }
    return out;
}

LanguageData& LanguageData::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new LanguageData());
        slot->DataInit();
    }
    return *slot;
}

void LanguageData::releaseInstance() {
    instanceSlot().reset();
}

void LanguageData::DataInit() {
    // ReadTable() appends to a filled table, so without this step a second load would put its
    // lines after the old ones and GetLine() would go on serving the old text.
    for (auto& table : _tables) table.clear();
}

std::vector<std::string> LanguageData::SplitLines(std::string_view text, bool firstPairOnly) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // Most tables hold no backslash at all: their lines are copied as they stand.
    const bool pairs = text.find('\\') != std::string_view::npos;
    std::size_t start = 0;
    // With \n as real feeds, "a\n\nb\n" gives "a", "" and "b": after the last feed start equals
    // the size and the loop ends. Empty text gives no lines.
    while (start < text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = (feed == std::string_view::npos) ? text.size() : feed;
        const std::string_view line = text.substr(start, end - start);
        if (pairs) {
            lines.push_back(BreakLines(line, firstPairOnly));
        } else {
            lines.emplace_back(line);
        }
        // Without this exit, npos + 1 would wrap to 0 and the loop would start the text again.
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    return lines;
}

// An unknown table returns false without a problem report. An empty file counts as read: it
// returns true and adds no line.
bool LanguageData::ReadTable(TextTable table, const std::string& path) {
    const int slot = slotOf(table);
    if (slot < 0) return false;
    const std::optional<std::string> text = eng::FileUtils::getInstance().readText(path);
    if (!text) {
        ContentReport::getInstance().AddProblem(path, "text file is missing or unreadable");
        return false;
    }
    auto& target = _tables[static_cast<std::size_t>(slot)];
    if (target.empty()) {
        target = SplitLines(*text, table == TextTable::Unit);
    } else {
        for (auto& line : SplitLines(*text, table == TextTable::Unit)) target.push_back(std::move(line));
    }
    return true;
}

bool LanguageData::ReadUnitData(const std::string& path) {
    return ReadTable(TextTable::Unit, path);
}
bool LanguageData::ReadPassiveNameData(const std::string& path) {
    return ReadTable(TextTable::PassiveName, path);
}
bool LanguageData::ReadPassiveData(const std::string& path) {
    return ReadTable(TextTable::PassiveContent, path);
}
bool LanguageData::ReadMissionNameData(const std::string& path) {
    return ReadTable(TextTable::MissionName, path);
}
bool LanguageData::ReadMissionContentData(const std::string& path) {
    return ReadTable(TextTable::MissionContent, path);
}
bool LanguageData::ReadMissionTipData(const std::string& path) {
    return ReadTable(TextTable::MissionTip, path);
}
bool LanguageData::ReadDaliyQuestData(const std::string& path) {
    return ReadTable(TextTable::DaliyQuest, path);
}
bool LanguageData::ReadMessageData(const std::string& path) {
    return ReadTable(TextTable::Message, path);
}
bool LanguageData::ReadUiData(const std::string& path) {
    return ReadTable(TextTable::Ui, path);
}
bool LanguageData::ReadUiTipData(const std::string& path) {
    return ReadTable(TextTable::UiTip, path);
}

const std::string& LanguageData::GetLine(TextTable table, int line) const {
    // Static because the result is a reference: a local string would be gone before the caller
    // could read it.
    static const std::string empty;
    const int slot = slotOf(table);
    if (slot < 0 || line < 0) return empty;
    const auto& lines = _tables[static_cast<std::size_t>(slot)];
    if (static_cast<std::size_t>(line) >= lines.size()) return empty;
    return lines[static_cast<std::size_t>(line)];
}

int LanguageData::GetLineCount(TextTable table) const {
    const int slot = slotOf(table);
    return slot < 0 ? 0 : static_cast<int>(_tables[static_cast<std::size_t>(slot)].size());
}

const std::vector<std::string>& LanguageData::GetTable(TextTable table) const {
    static const std::vector<std::string> none;
    const int slot = slotOf(table);
    return slot < 0 ? none : _tables[static_cast<std::size_t>(slot)];
}

const char* LanguageData::GetTableBaseName(TextTable table) {
    const int slot = slotOf(table);
    return slot < 0 ? "" : kTables[slot].baseName;
}

int LanguageData::GetRequiredLineCount(TextTable table) {
    const int slot = slotOf(table);
    return slot < 0 ? 0 : kTables[slot].requiredLines;
}

const char* LanguageData::GetFileSuffix(eng::LanguageType language) {
    switch (language) {
        case eng::LanguageType::KOREAN:
            return "_ko";
        case eng::LanguageType::JAPANESE:
            return "_jp";
        default:
            return "_en";
    }
}

const char* LanguageData::GetXmlTag(eng::LanguageType language) {
    switch (language) {
        case eng::LanguageType::KOREAN:
            return "Kr";
        case eng::LanguageType::JAPANESE:
            return "Jp";
        default:
            return "En";
    }
}

std::string LanguageData::GetTablePath(TextTable table, eng::LanguageType language,
                                       const std::string& contentRoot) {
    // No separator is added after contentRoot, so it must end in a slash. The unit table in Korean
    // under the default root gives "res/GameRes/txt/unit_ko.txt".
    return contentRoot + "txt/" + GetTableBaseName(table) + GetFileSuffix(language) + ".txt";
}
