// XmlLoader: parses the four XML data files from memory with pugixml's
// default options and hands every record to its catalog. A missing,
// unreadable or malformed file leaves its catalog as it was; records with
// missing elements are still loaded (the element reads as 0 or "") and the
// gaps are listed in ContentReport. Depends on: eng::FileUtils,
// eng::getCurrentLanguage, pugixml, the four catalogs, LanguageData.
#include "data/XmlLoader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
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

// Turns the XML data files into catalog records. Each loader opens its file through DataFile,
// which reads the bytes, parses them and finds the container element; a failure at any of these
// steps is reported and leaves ok() false, so the loader returns before it touches its catalog.
// Otherwise the loader walks the records in file order, reads each through a fresh FieldReader
// that notes absent names, reports the gaps and hands the filled struct to the catalog. finish()
// comes after the last record, because it sums up the gaps that were counted but not listed.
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
        std::optional<eng::FileBuffer> bytes = eng::FileUtils::getInstance().readBuffer(_path);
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
    const eng::FileBuffer& text() const { return _bytes; }
    pugi::xml_object_range<pugi::xml_named_node_iterator> records() const {
        return _container.children(_recordName);
    }

    // Lists the elements a record lacked, with its 1-based number and line.
    void reportMissing(int recordNumber, const pugi::xml_node& record,
                       const std::vector<std::string_view>& missing) {
        if (missing.empty()) return;
        ++_recordsWithGaps;
        if (_recordsWithGaps > kMaxRecordProblemsPerFile) return;
        std::string what = std::string(_recordName) + " " + std::to_string(recordNumber) + " (line " +
                           std::to_string(lineOf(record)) + ") lacks ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0) what += ", ";
            what += '<';
            what += missing[i];
            what += '>';
        }
        report(what);
    }

    // A value the game cannot use as it stands.
    void reportValue(int recordNumber, const pugi::xml_node& record, const std::string& what) {
        // Value problems do not count towards kMaxRecordProblemsPerFile, so each of them gets its
        // own line.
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
            if (std::optional<std::vector<std::uint8_t>> bytes =
                    eng::FileUtils::getInstance().readBinary(_path)) {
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
    eng::FileBuffer _bytes;  // the document's text lives here
    pugi::xml_document _document;
    pugi::xml_node _container;
    bool _lineStartsBuilt = false;
    std::vector<std::ptrdiff_t> _lineStarts;
    int _recordsWithGaps = 0;
};

// An element name made at compile time, such as "Content_Jp_12": the per-page and per-slot
// fields are numbered, and building their names at every load would cost an allocation each.
struct FieldName {
    std::array<char, 32> text{};
    std::size_t length = 0;

    constexpr std::string_view view() const { return {text.data(), length}; }
    constexpr FieldName& operator+=(std::string_view part) {
        for (char c : part) text[length++] = c;
        return *this;
    }
    constexpr FieldName& operator+=(int number) {
        char digits[12] = {};
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (count > 0) text[length++] = digits[--count];
        return *this;
    }
};

constexpr FieldName MakeName(std::string_view stem, int number = -1, std::string_view suffix = {}) {
    FieldName name;
    name += stem;
    if (number >= 0) name += number;
    name += suffix;
    return name;
}

// The elements a catalog reads from each record, by name, found in one pass
// over the record's children. The first child of a name counts, as a lookup
// by name would find it; elements of no interest are passed over. Records
// of a file mostly share one layout, so each child is first compared with
// the element at its position in the record before, then with the field
// after the one last found, and only then looked up.
class FieldTable {
    // An element name seen at one position of the record before. Its bytes are kept here, so
    // that comparing a child's name with it reads only the child's name from the document.
    struct Seen {
        static constexpr std::size_t kWords = 4;
        static constexpr std::size_t kBytes = 8 * kWords;
        std::array<std::uint64_t, kWords> words{};  // the name and its NUL, zero after
        std::array<std::uint64_t, kWords> masks{};  // which bytes of each word are the name's or its NUL
        const char* name = nullptr;                 // in the document's buffer, alive as long as the file
        int field = -1;                             // -1: no field of the table

        Seen(const char* seenName, std::size_t length, int seenField) : name(seenName), field(seenField) {
            if (length >= kBytes) return;  // compared by strcmp
            std::array<unsigned char, kBytes> bytes{};
            std::memcpy(bytes.data(), name, length + 1);
            std::memcpy(words.data(), bytes.data(), kBytes);
            std::fill(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length) + 1, 0xff);
            std::memcpy(masks.data(), bytes.data(), kBytes);
        }
    };

public:
    explicit FieldTable(std::size_t expected) {
        _names.reserve(expected);
        _values.reserve(expected);
        _layout.reserve(expected + 8);
    }

    // Adds a field; `name` must outlive the table (a literal or a FieldName of static storage).
    // Returns its index for the reads.
    int add(std::string_view name) {
        _names.push_back(name);
        _values.push_back(nullptr);
        _slots.clear();
        return static_cast<int>(_names.size()) - 1;
    }

    // `text`: the file's buffer the document was parsed in.
    void read(const pugi::xml_node& record, const eng::FileBuffer& text) {
        // Locals, not members: every node access is a call into the XML library, after which
        // the members would be loaded again.
        const char** const values = _values.data();
        const std::size_t fieldCount = _values.size();
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        std::fill(values, values + fieldCount, nullptr);
        std::size_t next = 0;
        std::size_t position = 0;
        std::size_t found = 0;
        for (pugi::xml_node child = record.first_child();; child = child.next_sibling()) {
            // "" for text, which no field is named, and for the null node past the last child:
            // only then is the node itself asked, as every question is a call into the library.
            const char* name = child.name();
            if (*name == '\0' && !child) break;
            // Most records have the layout of the one before: the element at this position
            // usually has the name it had there.
            int field;
            if (position < _layout.size() && sameName(_layout[position], name, begin, end)) {
                field = _layout[position].field;
            } else {
                const std::string_view seen(name);
                field = find(seen, next);
                if (position < _layout.size()) {
                    _layout[position] = Seen(name, seen.size(), field);
                } else {
                    _layout.emplace_back(name, seen.size(), field);
                }
            }
            ++position;
            if (field < 0) continue;
            const auto slot = static_cast<std::size_t>(field);
            if (values[slot] == nullptr) {
                values[slot] = child.child_value();
                // Only the first element of a name counts: once every field has its
                // element, the rest of the record cannot change what was read.
                if (++found == fieldCount) break;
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
    std::string_view name(int field) const { return _names[static_cast<std::size_t>(field)]; }
    int size() const { return static_cast<int>(_names.size()); }

    // The names of the fields in [first, last) the record lacked, in table order.
    void addMissing(int first, int last, std::vector<std::string_view>& missing) const {
        for (int field = first; field < last; ++field) {
            if (!has(field)) missing.push_back(name(field));
        }
    }

private:
    // Whether `name` is the name `seen` holds: its bytes and its terminating NUL compared with
    // the kept ones as four words, the bytes past the NUL masked away, with no branch on the
    // name's length (which changes from child to child), when the name lies in the buffer
    // [begin, end) with the words to spare, so no read leaves it; by strcmp otherwise.
    // (A text child's name "" is the library's own, outside the buffer on either side of it.)
    static bool sameName(const Seen& seen, const char* name, const char* begin, const char* end) {
        const auto at = reinterpret_cast<std::uintptr_t>(name);
        const auto first = reinterpret_cast<std::uintptr_t>(begin);
        const auto last = reinterpret_cast<std::uintptr_t>(end);
        if (std::endian::native != std::endian::little || seen.masks[0] == 0 || at < first || at > last ||
            last - at < Seen::kBytes) {
            return std::strcmp(seen.name, name) == 0;
        }
        // Word by word straight from the name into registers (one copy of all four would go
        // through the stack, and the loads after it wait on the store).
        std::uint64_t difference = 0;
        for (std::size_t i = 0; i < Seen::kWords; ++i) {
            std::uint64_t word;
            std::memcpy(&word, name + 8 * i, sizeof word);
            difference |= (word ^ seen.words[i]) & seen.masks[i];
        }
        return difference == 0;
    }

    static std::size_t hashOf(std::string_view name) {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    int find(std::string_view name, std::size_t next) {
        if (next < _names.size() && _names[next] == name) return static_cast<int>(next);
        // Only a record that strays from the table's order gets here, the first one mostly.
        if (_slots.empty()) buildIndex();
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t i = hashOf(name) & mask;; i = (i + 1) & mask) {
            const int field = _slots[i];
            if (field < 0) return -1;
            if (_names[static_cast<std::size_t>(field)] == name) return field;
        }
    }

    // Open addressing, at most half full, so a look-up for a name of no field ends soon. Of
    // two fields of one name the first is kept, as a lookup by name would find it.
    void buildIndex() {
        std::size_t size = 16;
        while (size < 2 * _names.size()) size *= 2;
        _slots.assign(size, -1);
        const std::size_t mask = size - 1;
        for (std::size_t field = 0; field < _names.size(); ++field) {
            for (std::size_t i = hashOf(_names[field]) & mask;; i = (i + 1) & mask) {
                if (_slots[i] < 0) {
                    _slots[i] = static_cast<int>(field);
                    break;
                }
                if (_names[static_cast<std::size_t>(_slots[i])] == _names[field]) break;
            }
        }
    }

    std::vector<std::string_view> _names;
    std::vector<const char*> _values;
    std::vector<int> _slots;    // the index by name: field numbers, -1 for a free slot
    std::vector<Seen> _layout;  // the last record's elements, by position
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
constexpr Column<Record> IntColumn(const char* name, int Record::*member) {
    return {name, member, nullptr};
}
template <class Record>
constexpr Column<Record> FloatColumn(const char* name, float Record::*member) {
    return {name, nullptr, member};
}

// A number field repeated once per slot: element stem + slot number (from 1) + suffix, into
// the slot's entry of an array member ("MonSkill2_1" into MonSkill1[1]).
template <class Record, std::size_t N>
struct SlotColumn {
    std::string_view stem;
    std::string_view suffix;
    std::array<int, N> Record::*member;
};

// The element names of slot columns, slot after slot: all of slot 1, then all of slot 2...
template <class Record, std::size_t N, std::size_t K>
constexpr std::array<FieldName, N * K> SlotNames(const SlotColumn<Record, N> (&columns)[K]) {
    std::array<FieldName, N * K> names{};
    for (std::size_t slot = 0; slot < N; ++slot) {
        for (std::size_t k = 0; k < K; ++k) {
            names[slot * K + k] = MakeName(columns[k].stem, static_cast<int>(slot) + 1, columns[k].suffix);
        }
    }
    return names;
}

// Adds the columns to the table; returns the index of the first.
template <class Record, std::size_t N>
int AddColumns(FieldTable& fields, const Column<Record> (&columns)[N]) {
    const int first = fields.size();
    for (const Column<Record>& column : columns) fields.add(column.name);
    return first;
}

template <std::size_t N>
int AddNames(FieldTable& fields, const std::array<FieldName, N>& names) {
    const int first = fields.size();
    for (const FieldName& name : names) fields.add(name.view());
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

template <class Record, std::size_t N, std::size_t K>
void ReadSlotColumns(const FieldTable& fields, int first, const SlotColumn<Record, N> (&columns)[K],
                     Record& record) {
    for (std::size_t slot = 0; slot < N; ++slot) {
        for (std::size_t k = 0; k < K; ++k) {
            (record.*columns[k].member)[slot] = fields.Int(first + static_cast<int>(slot * K + k));
        }
    }
}

// Reads every record of `file` through `fields` and calls `use(record, position, missing)`
// with its 1-based position and the fields it lacks, which `use` may narrow before they are
// reported; `use` returns the record's number in problem reports.
template <class Use>
void ForEachRecord(DataFile& file, FieldTable& fields, Use use) {
    std::vector<std::string_view> missing;
    missing.reserve(static_cast<std::size_t>(fields.size()));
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

void XmlLoader::releaseInstance() {
    instanceSlot().reset();
}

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

namespace {

// The data's usual number, "4.1" or "-12": at most 15 digits in all, so the digits as one
// integer and the power of ten for those after the point are both doubles held exactly. One
// division of two exact doubles is correctly rounded, as strtod is: the same double. False for
// anything else (an exponent, more digits, no digit at all).
bool ShortDecimal(const char* digits, bool negative, double& value) {
    // Static: a local table would be written to the stack at every call.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t mantissa = 0;
    int count = 0;
    int fraction = 0;
    const char* at = digits;
    for (; *at >= '0' && *at <= '9'; ++at, ++count)
        mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
    if (*at == '.') {
        for (++at; *at >= '0' && *at <= '9'; ++at, ++count, ++fraction) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*at - '0');
        }
    }
    if (count == 0 || count > 15 || *at == 'e' || *at == 'E') return false;
    value = static_cast<double>(mantissa);
    if (fraction > 0) value /= kPowers[fraction];  // a whole number needs no division
    if (negative) value = -value;
    return true;
}

}  // namespace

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
    if (!plain || !ShortDecimal(digits, *start == '-', value)) {
        if (!plain || std::from_chars(start, start + std::strlen(start), value).ec != std::errc{}) {
            value = std::strtod(text, nullptr);
        }
    }
    // Narrowing must not overflow, and a "nan" in the data must not spread
    // through battle arithmetic.
    if (std::isnan(value)) return 0.0f;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

// The results are not looked at: a file that fails does not keep the following ones from loading.
void XmlLoader::LoadXmlFile() {
    LoadUnitXmlFile();
    LoadPassiveXmlFile();
    LoadStageXmlFile();
    LoadEventXmlFile();
}

constexpr Column<UNIT_ST> kUnitColumns[] = {
    {"DefaultUnitNumber"},  // required, though the counter numbers kinds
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
    IntColumn("StageNumber", &STAGE_ST::StageNumber),   IntColumn("MapNumber", &STAGE_ST::MapNumber),
    FloatColumn("MissionXpos", &STAGE_ST::MissionXpos), FloatColumn("MissionYpos", &STAGE_ST::MissionYpos),
    IntColumn("StageExp", &STAGE_ST::StageExp),         IntColumn("StageCube", &STAGE_ST::StageCube),
};

constexpr Column<EVENT_ST> kEventColumns[] = {
    IntColumn("Stage", &EVENT_ST::Stage),
    IntColumn("EventType", &EVENT_ST::EventType),
    IntColumn("UnitNum", &EVENT_ST::UnitNum),
    IntColumn("Unit1Number", &EVENT_ST::Unit1Number),
    IntColumn("Unit2Number", &EVENT_ST::Unit2Number),
    IntColumn("PageCount", &EVENT_ST::PageCount),
};

// Five fields for each of the four monster slots.
constexpr SlotColumn<STAGE_ST, 4> kStageSlotColumns[] = {
    {"Mon", "", &STAGE_ST::Mon},
    {"MonLevel", "", &STAGE_ST::MonLevel},
    {"MonSkill", "_1", &STAGE_ST::MonSkill1},
    {"MonSkill", "_2", &STAGE_ST::MonSkill2},
    {"MonBosstype", "", &STAGE_ST::MonBosstype},
};
constexpr auto kStageSlotNames = SlotNames(kStageSlotColumns);

constexpr SlotColumn<EVENT_ST, kEventPageCount> kEventSpeakerColumns[] = {
    {"PageUnitNumber_", "", &EVENT_ST::PageUnitNumber},
};
constexpr auto kEventSpeakerNames = SlotNames(kEventSpeakerColumns);

// The texts of an event in one language: "Unit1Name_Kr", "Unit2Name_Kr", then
// "Content_Kr_1" to "Content_Kr_30".
constexpr std::array<FieldName, 2 + kEventPageCount> EventTextNames(std::string_view tag) {
    std::array<FieldName, 2 + kEventPageCount> names{};
    names[0] = MakeName("Unit1Name_", -1, tag);
    names[1] = MakeName("Unit2Name_", -1, tag);
    for (int page = 0; page < kEventPageCount; ++page) {
        FieldName name = MakeName("Content_", -1, tag);
        name += "_";
        name += page + 1;
        names[static_cast<std::size_t>(page) + 2] = name;
    }
    return names;
}
constexpr std::array<std::string_view, 3> kEventTextTags = {"Kr", "Jp", "En"};
constexpr std::array<std::array<FieldName, 2 + kEventPageCount>, 3> kEventTextNames = {
    EventTextNames(kEventTextTags[0]), EventTextNames(kEventTextTags[1]), EventTextNames(kEventTextTags[2])};

bool XmlLoader::LoadUnitXmlFile() {
    DataFile file(_directory + "Units.xml", "Units", "UnitData");
    if (!file.ok()) return false;
    FieldTable fields(std::size(kUnitColumns));
    AddColumns(fields, kUnitColumns);
    ForEachRecord(file, fields,
                  [&](const pugi::xml_node&, int position, std::vector<std::string_view>& missing) {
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
    FieldTable fields(std::size(kPassiveColumns));
    AddColumns(fields, kPassiveColumns);
    ForEachRecord(
        file, fields, [&](const pugi::xml_node&, int position, std::vector<std::string_view>& missing) {
            PASSIVESKILL_ST skill;
            ReadColumns(fields, 0, kPassiveColumns, skill);
            fields.addMissing(0, fields.size(), missing);
            PassiveSkill::getInstance().AddDefaultPassiveSkill(position - 1, skill);  // numbered from 0
            return position;
        });
    return true;
}

bool XmlLoader::LoadStageXmlFile() {
    DataFile file(_directory + "Stage.xml", "Stages", "StageData");
    if (!file.ok()) return false;
    FieldTable fields(std::size(kStageColumns) + kStageSlotNames.size());
    AddColumns(fields, kStageColumns);
    const int firstMonster = AddNames(fields, kStageSlotNames);
    ForEachRecord(file, fields,
                  [&](const pugi::xml_node&, int position, std::vector<std::string_view>& missing) {
                      STAGE_ST stage;
                      ReadColumns(fields, 0, kStageColumns, stage);
                      ReadSlotColumns(fields, firstMonster, kStageSlotColumns, stage);
                      fields.addMissing(0, fields.size(), missing);
                      StageMgr::getInstance().AddDefaultMon(stage);
                      return position;
                  });
    return true;
}

bool XmlLoader::LoadEventXmlFile() {
    DataFile file(_directory + "Event.xml", "Events", "EventData");
    if (!file.ok()) return false;
    const std::string_view tag = LanguageData::GetXmlTag(eng::getCurrentLanguage());
    const auto language = static_cast<std::size_t>(
        std::find(kEventTextTags.begin(), kEventTextTags.end(), tag) - kEventTextTags.begin());
    const auto& textNames = kEventTextNames[std::min(language, kEventTextNames.size() - 1)];
    FieldTable fields(std::size(kEventColumns) + kEventSpeakerNames.size() + textNames.size());
    AddColumns(fields, kEventColumns);
    const int firstSpeaker = AddNames(fields, kEventSpeakerNames);
    const int unit1Name = AddNames(fields, textNames), unit2Name = unit1Name + 1;
    const int firstContent = unit1Name + 2;
    ForEachRecord(
        file, fields,
        [&](const pugi::xml_node& record, int position, std::vector<std::string_view>& missing) {
            EVENT_ST event;
            ReadColumns(fields, 0, kEventColumns, event);
            if (event.PageCount < 0 || event.PageCount > kEventPageCount) {
                file.reportValue(position, record,
                                 "<PageCount> " + std::to_string(event.PageCount) + " is outside 0.." +
                                     std::to_string(kEventPageCount) + "; it is limited to that range");
            }
            // Pages and texts beyond PageCount are never shown: they may be absent.
            const int shownPages = std::clamp(event.PageCount, 0, kEventPageCount);
            ReadSlotColumns(fields, firstSpeaker, kEventSpeakerColumns, event);
            for (int page = 0; page < shownPages; ++page) {
                const int speaker = event.PageUnitNumber[static_cast<std::size_t>(page)];
                if (speaker < 0 || speaker > 2) {
                    file.reportValue(position, record,
                                     "<PageUnitNumber_" + std::to_string(page + 1) + "> " +
                                         std::to_string(speaker) + " names no portrait (0, 1 or 2)");
                }
            }
            event.unit1Name = fields.text(unit1Name);
            event.unit2Name = fields.text(unit2Name);
            // Broken into lines here, at the one copy the text gets. Most pages are empty.
            event.contents.resize(kEventPageCount);
            for (int page = 0; page < kEventPageCount; ++page) {
                const char* text = fields.text(firstContent + page);
                if (*text != '\0')
                    event.contents[static_cast<std::size_t>(page)] = LanguageData::BreakLines(text, false);
            }
            fields.addMissing(0, firstSpeaker + shownPages, missing);
            fields.addMissing(firstContent, firstContent + shownPages, missing);
            EventClass::getInstance().AddDefaultEvent(std::move(event));
            return position;
        });
    return true;
}
