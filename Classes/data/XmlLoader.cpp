// XmlLoader: parses the four XML data files from memory with pugixml's
// default options and hands every record to its catalog. A missing,
// unreadable or malformed file leaves its catalog as it was; records with
// missing elements are still loaded (the element reads as 0 or "") and the
// gaps are listed in ContentReport. Depends on: eng::FileUtils,
// eng::getCurrentLanguage, pugixml, the four catalogs, LanguageData.
#include "data/XmlLoader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "data/ContentReport.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"

namespace {

std::unique_ptr<XmlLoader>& instanceSlot() {
    static std::unique_ptr<XmlLoader> instance;
    return instance;
}

// pugixml's defaults, with an element's text kept in the element itself rather than in a
// child node of its own: what an element's text reads as is the same, the tree is half
// the size and reading a field touches one node instead of two.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

// More record problems than this in one file are summed up in one line.
constexpr int kMaxRecordProblemsPerFile = 10;

// One opened data file: the parsed document and the container element.
// The document is parsed in the file's own buffer, which it keeps.
class DataFile {
public:
    DataFile(std::string path, const char* containerName, const char* recordName)
        : _path(std::move(path)), _recordName(recordName) {
        std::optional<std::vector<std::uint8_t>> bytes = eng::FileUtils::getInstance().readBinary(_path);
        if (!bytes) {
            report("XML file is missing or unreadable");
            return;
        }
        _bytes = std::move(*bytes);
        const pugi::xml_parse_result result =
            _document.load_buffer_inplace(_bytes.data(), _bytes.size(), kParseOptions);
        if (!result) {
            report(std::string("malformed XML (") + result.description() + ") at line " +
                   std::to_string(lineAt(result.offset)));
            return;
        }
        const pugi::xml_node root = _document.child("Root");
        if (!root) {
            report("no <Root> element");
            return;
        }
        _container = root.child(containerName);
        if (!_container) {
            report(std::string("no <") + containerName + "> element inside <Root>");
            return;
        }
    }

    bool ok() const { return static_cast<bool>(_container); }
    const std::vector<std::uint8_t>& text() const { return _bytes; }
    pugi::xml_object_range<pugi::xml_named_node_iterator> records() const {
        return _container.children(_recordName);
    }

    // Lists the elements a record lacked, with its 1-based number and line.
    void reportMissing(int recordNumber, const pugi::xml_node& record, const std::vector<const std::string*>& missing) {
        if (missing.empty()) return;
        ++_recordsWithGaps;
        if (_recordsWithGaps > kMaxRecordProblemsPerFile) return;
        std::string what = std::string(_recordName) + " " + std::to_string(recordNumber) + " (line " +
                           std::to_string(lineOf(record)) + ") lacks ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0) what += ", ";
            what += "<" + *missing[i] + ">";
        }
        report(what);
    }

    // A value the game cannot use as it stands.
    void reportValue(int recordNumber, const pugi::xml_node& record, const std::string& what) {
        report(std::string(_recordName) + " " + std::to_string(recordNumber) + " (line " +
               std::to_string(lineOf(record)) + "): " + what);
    }

    void finish() {
        if (_recordsWithGaps > kMaxRecordProblemsPerFile) {
            report("and " + std::to_string(_recordsWithGaps - kMaxRecordProblemsPerFile) + " more " +
                   _recordName + " records with missing elements");
        }
    }

private:
    void report(const std::string& what) { ContentReport::getInstance().AddProblem(_path, what); }

    int lineOf(const pugi::xml_node& node) { return lineAt(node.offset_debug()); }

    // 1-based line of a byte offset into the file. The parse rewrites its buffer in place, so the
    // line index reads the file again, once, and only when there is a problem to report.
    int lineAt(std::ptrdiff_t offset) {
        if (!_lineStartsBuilt) {
            _lineStartsBuilt = true;
            _lineStarts.push_back(0);
            if (std::optional<std::vector<std::uint8_t>> bytes = eng::FileUtils::getInstance().readBinary(_path)) {
                for (std::size_t i = 0; i < bytes->size(); ++i) {
                    if ((*bytes)[i] == '\n') _lineStarts.push_back(static_cast<std::ptrdiff_t>(i + 1));
                }
            }
        }
        const auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
        return std::max(1, static_cast<int>(after - _lineStarts.begin()));
    }

    std::string _path;
    const char* _recordName;
    std::vector<std::uint8_t> _bytes;   // the document's text lives here
    pugi::xml_document _document;
    pugi::xml_node _container;
    bool _lineStartsBuilt = false;
    std::vector<std::ptrdiff_t> _lineStarts;
    int _recordsWithGaps = 0;
};

// The elements a catalog reads from each record, by name, found in one pass
// over the record's children. The first child of a name counts, as a lookup
// by name would find it; elements of no interest are passed over. Records
// of a file mostly share one layout, so each child is first compared with
// the element at its position in the record before, then with the field
// after the one last found, and only then looked up.
class FieldTable {
    struct Seen {
        const char* name;     // in the document's buffer, alive as long as the file
        std::size_t length;   // of the name, without its NUL
        int field;            // -1: no field of the table
    };

public:
    // Adds a field; returns its index for the reads.
    int add(std::string name) {
        _names.push_back(std::move(name));
        _values.push_back(nullptr);
        return static_cast<int>(_names.size()) - 1;
    }

    // `text`: the file's buffer the document was parsed in.
    void read(const pugi::xml_node& record, const std::vector<std::uint8_t>& text) {
        if (_index.size() != _names.size()) buildIndex();
        std::fill(_values.begin(), _values.end(), nullptr);
        std::size_t next = 0;
        std::size_t position = 0;
        std::size_t found = 0;
        for (pugi::xml_node child = record.first_child(); child; child = child.next_sibling()) {
            const char* name = child.name();   // "" for text, which no field is named
            // Most records have the layout of the one before: the element at this position
            // usually has the name it had there.
            int field;
            if (position < _layout.size() && sameName(_layout[position], name, text)) {
                field = _layout[position].field;
            } else {
                const std::string_view seen(name);
                field = find(seen, next);
                if (position < _layout.size()) {
                    _layout[position] = {name, seen.size(), field};
                } else {
                    _layout.push_back({name, seen.size(), field});
                }
            }
            ++position;
            if (field < 0) continue;
            const auto slot = static_cast<std::size_t>(field);
            if (_values[slot] == nullptr) {
                _values[slot] = child.child_value();
                // Only the first element of a name counts: once every field has its
                // element, the rest of the record cannot change what was read.
                if (++found == _values.size()) break;
            }
            next = slot + 1;
        }
    }

    bool has(int field) const { return _values[static_cast<std::size_t>(field)] != nullptr; }
    // "" for a missing or empty element.
    const char* text(int field) const {
        const char* value = _values[static_cast<std::size_t>(field)];
        return value ? value : "";
    }
    int Int(int field) const { return XmlLoader::ToInt(text(field)); }
    float Float(int field) const { return XmlLoader::ToFloat(text(field)); }
    const std::string& name(int field) const { return _names[static_cast<std::size_t>(field)]; }
    int size() const { return static_cast<int>(_names.size()); }

    // The names of the fields in [first, last) the record lacked, in table order.
    void addMissing(int first, int last, std::vector<const std::string*>& missing) const {
        for (int field = first; field < last; ++field) {
            if (!has(field)) missing.push_back(&name(field));
        }
    }

private:
    // Whether `name` is the name `seen` holds: its bytes and its terminating NUL compared eight
    // at a time (a zero-length word mask for the bytes past the NUL) when both lie in `text`
    // with the words to spare, so no read leaves the buffer; byte by byte otherwise.
    static bool sameName(const Seen& seen, const char* name, const std::vector<std::uint8_t>& text) {
        const std::size_t bytes = seen.length + 1;
        const std::size_t words = (bytes + 7) / 8;
        const auto* begin = reinterpret_cast<const char*>(text.data());
        const char* end = begin + text.size();
        const char* a = seen.name;
        if (std::endian::native == std::endian::little && name >= begin && a >= begin &&
            static_cast<std::size_t>(end - name) >= 8 * words && static_cast<std::size_t>(end - a) >= 8 * words) {
            std::uint64_t difference = 0;
            for (std::size_t i = 0; i + 1 < words; ++i) {
                std::uint64_t wa, wb;
                std::memcpy(&wa, a + 8 * i, 8);
                std::memcpy(&wb, name + 8 * i, 8);
                difference |= wa ^ wb;
            }
            std::uint64_t wa, wb;
            std::memcpy(&wa, a + 8 * (words - 1), 8);
            std::memcpy(&wb, name + 8 * (words - 1), 8);
            const std::size_t tail = bytes - 8 * (words - 1);   // 1..8
            const std::uint64_t mask = tail == 8 ? ~0ull : (1ull << (8 * tail)) - 1;
            return (difference | ((wa ^ wb) & mask)) == 0;
        }
        return std::strcmp(a, name) == 0;
    }


    int find(std::string_view name, std::size_t next) const {
        if (next < _names.size() && _names[next] == name) return static_cast<int>(next);
        const auto found = _index.find(name);
        return found == _index.end() ? -1 : static_cast<int>(found->second);
    }

    void buildIndex() {
        _index.clear();
        for (std::size_t field = _names.size(); field-- > 0;) _index[_names[field]] = field;
    }

    std::vector<std::string> _names;
    std::vector<const char*> _values;
    std::unordered_map<std::string_view, std::size_t> _index;
    std::vector<Seen> _layout;   // the last record's elements, by position
};

// A number field of a catalog record: its element and the member it fills
// (neither member for one read only to be reported when missing).
template <class Record>
struct Column {
    const char* name;
    int Record::*integer = nullptr;
    float Record::*real = nullptr;
};

template <class Record>
constexpr Column<Record> IntColumn(const char* name, int Record::*member) { return {name, member, nullptr}; }
template <class Record>
constexpr Column<Record> FloatColumn(const char* name, float Record::*member) { return {name, nullptr, member}; }

// Adds the columns to the table; returns the index of the first.
template <class Record, std::size_t N>
int AddColumns(FieldTable& fields, const Column<Record> (&columns)[N]) {
    const int first = fields.size();
    for (const Column<Record>& column : columns) fields.add(column.name);
    return first;
}

template <class Record, std::size_t N>
void ReadColumns(const FieldTable& fields, int first, const Column<Record> (&columns)[N], Record& record) {
    for (std::size_t i = 0; i < N; ++i) {
        const int field = first + static_cast<int>(i);
        if (columns[i].integer != nullptr) record.*columns[i].integer = fields.Int(field);
        if (columns[i].real != nullptr) record.*columns[i].real = fields.Float(field);
    }
}

// Reads every record of `file` through `fields` and calls `use(record, position, missing)`
// with its 1-based position and the fields it lacks, which `use` may narrow before they are
// reported; `use` returns the record's number in problem reports.
template <class Use>
void ForEachRecord(DataFile& file, FieldTable& fields, Use use) {
    std::vector<const std::string*> missing;
    int position = 0;
    for (const pugi::xml_node& record : file.records()) {
        ++position;
        fields.read(record, file.text());
        missing.clear();
        const int number = use(record, position, missing);
        file.reportMissing(number, record, missing);
    }
    file.finish();
}

}  // namespace

XmlLoader& XmlLoader::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new XmlLoader());
    return *slot;
}

void XmlLoader::releaseInstance() { instanceSlot().reset(); }

int XmlLoader::ToInt(const char* text) {
    if (text == nullptr) return 0;
    // strtoll's rule, saturated at the int range as the digits come.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long value = 0;
    constexpr long long kBeyond = static_cast<long long>(INT_MAX) + 2;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value < kBeyond) value = value * 10 + (*text - '0');
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float XmlLoader::ToFloat(const char* text) {
    if (text == nullptr) return 0.0f;
    // A plain decimal number is converted by from_chars, which rounds exactly as strtod does
    // (both correctly) at a fraction of its cost; hexadecimal, "inf", a leading '+' and
    // anything from_chars refuses or finds out of range are left to strtod itself.
    const char* start = text;
    while (*start == ' ' || (*start >= '\t' && *start <= '\r')) ++start;
    const char* digits = start + (*start == '-' ? 1 : 0);
    double value = 0.0;
    const bool plain = ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
                       !(digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
    if (!plain || std::from_chars(start, start + std::strlen(start), value).ec != std::errc{}) {
        value = std::strtod(text, nullptr);
    }
    // Narrowing must not overflow, and a "nan" in the data must not spread
    // through battle arithmetic.
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

void XmlLoader::LoadXmlFile() {
    LoadUnitXmlFile();
    LoadPassiveXmlFile();
    LoadStageXmlFile();
    LoadEventXmlFile();
}

constexpr Column<UNIT_ST> kUnitColumns[] = {
    {"DefaultUnitNumber"},   // required, though the counter numbers kinds
    FloatColumn("MaxTurnTime", &UNIT_ST::MaxTurnTime),
    IntColumn("Passive1", &UNIT_ST::Passive1),
    IntColumn("Passive2", &UNIT_ST::Passive2),
    IntColumn("AttackType", &UNIT_ST::AttackType),
    IntColumn("MaxHp", &UNIT_ST::MaxHp),
    IntColumn("DefaultAttack", &UNIT_ST::DefaultAttack),
    FloatColumn("DefaultDelTurn", &UNIT_ST::DefaultDelTurn),
    IntColumn("Rare", &UNIT_ST::Rare),
    IntColumn("BulletType", &UNIT_ST::BulletType),
    FloatColumn("Critical", &UNIT_ST::Critical),
};

constexpr Column<PASSIVESKILL_ST> kPassiveColumns[] = {
    {"DefaultPassiveNumber"},
    FloatColumn("FirstValue", &PASSIVESKILL_ST::FirstValue),
    FloatColumn("LevelUpAddValue", &PASSIVESKILL_ST::LevelUpAddValue),
    IntColumn("FirstCost", &PASSIVESKILL_ST::FirstCost),
    FloatColumn("LevelUpAddCost", &PASSIVESKILL_ST::LevelUpAddCost),
};

constexpr Column<STAGE_ST> kStageColumns[] = {
    IntColumn("StageNumber", &STAGE_ST::StageNumber),
    IntColumn("MapNumber", &STAGE_ST::MapNumber),
    FloatColumn("MissionXpos", &STAGE_ST::MissionXpos),
    FloatColumn("MissionYpos", &STAGE_ST::MissionYpos),
    IntColumn("StageExp", &STAGE_ST::StageExp),
    IntColumn("StageCube", &STAGE_ST::StageCube),
};

constexpr Column<EVENT_ST> kEventColumns[] = {
    IntColumn("Stage", &EVENT_ST::Stage),
    IntColumn("EventType", &EVENT_ST::EventType),
    IntColumn("UnitNum", &EVENT_ST::UnitNum),
    IntColumn("Unit1Number", &EVENT_ST::Unit1Number),
    IntColumn("Unit2Number", &EVENT_ST::Unit2Number),
    IntColumn("PageCount", &EVENT_ST::PageCount),
};

bool XmlLoader::LoadUnitXmlFile() {
    DataFile file(_directory + "Units.xml", "Units", "UnitData");
    if (!file.ok()) return false;
    FieldTable fields;
    AddColumns(fields, kUnitColumns);
    ForEachRecord(file, fields, [&](const pugi::xml_node&, int position, std::vector<const std::string*>& missing) {
        UNIT_ST unit;
        ReadColumns(fields, 0, kUnitColumns, unit);
        fields.addMissing(0, fields.size(), missing);
        UnitDef::getInstance().AddDefaultUnit(position, unit);
        return position;
    });
    return true;
}

bool XmlLoader::LoadPassiveXmlFile() {
    DataFile file(_directory + "Passive.xml", "Passives", "PassiveData");
    if (!file.ok()) return false;
    FieldTable fields;
    AddColumns(fields, kPassiveColumns);
    ForEachRecord(file, fields, [&](const pugi::xml_node&, int position, std::vector<const std::string*>& missing) {
        PASSIVESKILL_ST skill;
        ReadColumns(fields, 0, kPassiveColumns, skill);
        fields.addMissing(0, fields.size(), missing);
        PassiveSkill::getInstance().AddDefaultPassiveSkill(position - 1, skill);   // numbered from 0
        return position;
    });
    return true;
}

bool XmlLoader::LoadStageXmlFile() {
    DataFile file(_directory + "Stage.xml", "Stages", "StageData");
    if (!file.ok()) return false;
    FieldTable fields;
    AddColumns(fields, kStageColumns);
    // Five fields for each of the four monster slots, slot after slot.
    const int firstMonster = fields.size();
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string n = std::to_string(slot);
        for (const std::string& name :
             {"Mon" + n, "MonLevel" + n, "MonSkill" + n + "_1", "MonSkill" + n + "_2", "MonBosstype" + n}) {
            fields.add(name);
        }
    }
    ForEachRecord(file, fields, [&](const pugi::xml_node&, int position, std::vector<const std::string*>& missing) {
        STAGE_ST stage;
        ReadColumns(fields, 0, kStageColumns, stage);
        for (std::size_t slot = 0; slot < 4; ++slot) {
            const int base = firstMonster + 5 * static_cast<int>(slot);
            stage.Mon[slot] = fields.Int(base);
            stage.MonLevel[slot] = fields.Int(base + 1);
            stage.MonSkill1[slot] = fields.Int(base + 2);
            stage.MonSkill2[slot] = fields.Int(base + 3);
            stage.MonBosstype[slot] = fields.Int(base + 4);
        }
        fields.addMissing(0, fields.size(), missing);
        StageMgr::getInstance().AddDefaultMon(stage);
        return position;
    });
    return true;
}

bool XmlLoader::LoadEventXmlFile() {
    DataFile file(_directory + "Event.xml", "Events", "EventData");
    if (!file.ok()) return false;
    const std::string tag = LanguageData::GetXmlTag(eng::getCurrentLanguage());
    FieldTable fields;
    AddColumns(fields, kEventColumns);
    const int firstSpeaker = fields.size();
    for (int page = 0; page < kEventPageCount; ++page) fields.add("PageUnitNumber_" + std::to_string(page + 1));
    const int unit1Name = fields.add("Unit1Name_" + tag), unit2Name = fields.add("Unit2Name_" + tag);
    const int firstContent = fields.size();
    for (int page = 0; page < kEventPageCount; ++page) {
        fields.add("Content_" + tag + "_" + std::to_string(page + 1));
    }
    ForEachRecord(file, fields, [&](const pugi::xml_node& record, int position,
                                    std::vector<const std::string*>& missing) {
        EVENT_ST event;
        ReadColumns(fields, 0, kEventColumns, event);
        if (event.PageCount < 0 || event.PageCount > kEventPageCount) {
            file.reportValue(position, record, "<PageCount> " + std::to_string(event.PageCount) + " is outside 0.." +
                                                   std::to_string(kEventPageCount) + "; it is limited to that range");
        }
        // Pages and texts beyond PageCount are never shown: they may be absent.
        const int shownPages = std::clamp(event.PageCount, 0, kEventPageCount);
        for (int page = 0; page < kEventPageCount; ++page) {
            event.PageUnitNumber[static_cast<std::size_t>(page)] = fields.Int(firstSpeaker + page);
        }
        for (int page = 0; page < shownPages; ++page) {
            const int speaker = event.PageUnitNumber[static_cast<std::size_t>(page)];
            if (speaker < 0 || speaker > 2) {
                file.reportValue(position, record, "<PageUnitNumber_" + std::to_string(page + 1) + "> " +
                                                       std::to_string(speaker) + " names no portrait (0, 1 or 2)");
            }
        }
        event.unit1Name = fields.text(unit1Name);
        event.unit2Name = fields.text(unit2Name);
        event.contents.reserve(kEventPageCount);
        for (int page = 0; page < kEventPageCount; ++page) event.contents.emplace_back(fields.text(firstContent + page));
        fields.addMissing(0, firstSpeaker + shownPages, missing);
        fields.addMissing(firstContent, firstContent + shownPages, missing);
        EventClass::getInstance().AddDefaultEvent(std::move(event));
        return position;
    });
    return true;
}
