// XmlLoader: parses the four XML data files from memory with pugixml's
// default options and hands every record to its catalog. A missing,
// unreadable or malformed file leaves its catalog as it was; records with
// missing elements are still loaded (the element reads as 0 or "") and the
// gaps are listed in ContentReport. Depends on: eng::FileUtils,
// eng::getCurrentLanguage, pugixml, the four catalogs, LanguageData.
#include "data/XmlLoader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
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

// More record problems than this in one file are summed up in one line.
constexpr int kMaxRecordProblemsPerFile = 10;

// One opened data file: the parsed document and the container element.
// The file buffer is freed as soon as parsing is done.
class DataFile {
public:
    // Each failed step returns early and leaves _container empty, which is what ok() tests. The
    // two names are kept or used as plain pointers, so recordName must outlive the object; the
    // loaders pass string literals.
    DataFile(std::string path, const char* containerName, const char* recordName)
        : _path(std::move(path)), _recordName(recordName) {
        std::optional<std::vector<std::uint8_t>> bytes = eng::FileUtils::getInstance().readBinary(_path);
        if (!bytes) {
            report("XML file is missing or unreadable");
            return;
        }
        // Entry i is the offset at which line i + 1 starts: "ab\ncd" gives {0, 3}. The table is
        // built before parsing so that a parse error can be given a line number too.
        _lineStarts.push_back(0);
        for (std::size_t i = 0; i < bytes->size(); ++i) {
            if ((*bytes)[i] == '\n') _lineStarts.push_back(static_cast<std::ptrdiff_t>(i + 1));
        }
        // load_buffer works on its own copy of the data, so the nodes stay valid after bytes is
        // destroyed at the end of the constructor.
        const pugi::xml_parse_result result = _document.load_buffer(bytes->data(), bytes->size());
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
        // A direct child of <Root> is needed; a container nested deeper is not found.
        _container = root.child(containerName);
        if (!_container) {
            report(std::string("no <") + containerName + "> element inside <Root>");
            return;
        }
    }

    bool ok() const { return static_cast<bool>(_container); }
    // Only direct children with the record name are visited. Other elements in the container are
    // skipped and take no position number.
    pugi::xml_object_range<pugi::xml_named_node_iterator> records() const {
        return _container.children(_recordName);
    }

    // Lists the elements a record lacked, with its 1-based number and line.
    void reportMissing(int recordNumber, const pugi::xml_node& record, const std::vector<std::string>& missing) {
        if (missing.empty()) return;
        // The count goes on past the limit so that finish() can tell how many were left out. With
        // 13 incomplete records, ten are listed and the last line says "and 3 more".
        ++_recordsWithGaps;
        if (_recordsWithGaps > kMaxRecordProblemsPerFile) return;
        std::string what = std::string(_recordName) + " " + std::to_string(recordNumber) + " (line " +
                           std::to_string(lineOf(record)) + ") lacks ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            if (i > 0) what += ", ";
            what += "<" + missing[i] + ">";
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

    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

    // 1-based line of a byte offset into the file.
    int lineAt(std::ptrdiff_t offset) const {
        // upper_bound gives the first line start beyond the offset, so the number of starts before
        // it is the 1-based line. With starts {0, 3}, offset 2 gives 1 and offset 3 gives 2. A
        // negative offset, which pugixml uses when it knows no position, would give 0 and is
        // raised to 1.
        const auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
        return std::max(1, static_cast<int>(after - _lineStarts.begin()));
    }

    std::string _path;
    const char* _recordName;
    pugi::xml_document _document;
    // A handle into _document, not a copy: it is usable only as long as the document lives.
    pugi::xml_node _container;
    std::vector<std::ptrdiff_t> _lineStarts;
    int _recordsWithGaps = 0;
};

// Reads fields of one record by element name (first child of that name) and
// remembers the names that were not there.
class FieldReader {
public:
    explicit FieldReader(const pugi::xml_node& record) : _record(record) {}

    int Int(const std::string& name, bool required = true) { return XmlLoader::ToInt(text(name, required)); }
    float Float(const std::string& name, bool required = true) { return XmlLoader::ToFloat(text(name, required)); }
    std::string Text(const std::string& name, bool required = true) { return text(name, required); }

    const std::vector<std::string>& missing() const { return _missing; }

private:
    // The returned pointer belongs to the parsed document. A null node also yields "", so no check
    // is needed before child_value(). An element that is present but empty counts as there: it
    // converts to 0 and is not listed as missing.
    const char* text(const std::string& name, bool required) {
        const pugi::xml_node child = _record.child(name.c_str());
        if (!child && required) _missing.push_back(name);
        return child.child_value();   // "" for a missing or empty element
    }

    pugi::xml_node _record;
    std::vector<std::string> _missing;
};

}  // namespace

XmlLoader& XmlLoader::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new XmlLoader());
    return *slot;
}

void XmlLoader::releaseInstance() { instanceSlot().reset(); }

int XmlLoader::ToInt(const char* text) {
    if (text == nullptr) return 0;
    // Parsing stops at the first character that does not fit: "12abc" gives 12, "3.7" gives 3,
    // "abc" gives 0. The wider type leaves room to compare with the int limits, and strtoll itself
    // saturates, so a number of thirty digits still ends as INT_MAX.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float XmlLoader::ToFloat(const char* text) {
    if (text == nullptr) return 0.0f;
    const double value = std::strtod(text, nullptr);
    // Narrowing must not overflow, and a "nan" in the data must not spread
    // through battle arithmetic.
    if (std::isnan(value)) return 0.0f;
    // Infinity is caught here as well, whether the text says "inf" or is too large for a double,
    // such as "1e999".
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

bool XmlLoader::LoadUnitXmlFile() {
    DataFile file(_directory + "Units.xml", "Units", "UnitData");
    if (!file.ok()) return false;
    int position = 0;
    for (const pugi::xml_node& record : file.records()) {
        ++position;
        FieldReader fields(record);
        UNIT_ST unit;
        // The value is dropped, but the call still puts the name on the missing list when the
        // element is absent.
        fields.Int("DefaultUnitNumber");   // read for completeness; the counter numbers kinds
        unit.MaxTurnTime = fields.Float("MaxTurnTime");
        unit.Passive1 = fields.Int("Passive1");
        unit.Passive2 = fields.Int("Passive2");
        unit.AttackType = fields.Int("AttackType");
        unit.MaxHp = fields.Int("MaxHp");
        unit.DefaultAttack = fields.Int("DefaultAttack");
        unit.DefaultDelTurn = fields.Float("DefaultDelTurn");
        unit.Rare = fields.Int("Rare");
        unit.BulletType = fields.Int("BulletType");
        unit.Critical = fields.Float("Critical");
        file.reportMissing(position, record, fields.missing());
        UnitDef::getInstance().AddDefaultUnit(position, unit);
    }
    file.finish();
    return true;
}

bool XmlLoader::LoadPassiveXmlFile() {
    DataFile file(_directory + "Passive.xml", "Passives", "PassiveData");
    if (!file.ok()) return false;
    // This catalog is given 0-based positions, unlike the unit catalog, so the counter is raised
    // at the end of the loop and the report adds 1.
    int position = 0;
    for (const pugi::xml_node& record : file.records()) {
        FieldReader fields(record);
        PASSIVESKILL_ST skill;
        fields.Int("DefaultPassiveNumber");
        skill.FirstValue = fields.Float("FirstValue");
        skill.LevelUpAddValue = fields.Float("LevelUpAddValue");
        skill.FirstCost = fields.Int("FirstCost");
        skill.LevelUpAddCost = fields.Float("LevelUpAddCost");
        file.reportMissing(position + 1, record, fields.missing());
        PassiveSkill::getInstance().AddDefaultPassiveSkill(position, skill);
        ++position;
    }
    file.finish();
    return true;
}

bool XmlLoader::LoadStageXmlFile() {
    DataFile file(_directory + "Stage.xml", "Stages", "StageData");
    if (!file.ok()) return false;
    int position = 0;
    for (const pugi::xml_node& record : file.records()) {
        ++position;
        FieldReader fields(record);
        STAGE_ST stage;
        stage.StageNumber = fields.Int("StageNumber");
        stage.MapNumber = fields.Int("MapNumber");
        stage.MissionXpos = fields.Float("MissionXpos");
        stage.MissionYpos = fields.Float("MissionYpos");
        stage.StageExp = fields.Int("StageExp");
        stage.StageCube = fields.Int("StageCube");
        for (std::size_t slot = 0; slot < 4; ++slot) {
            // Element names count enemies from 1 while the arrays count from 0: slot 2 reads Mon3,
            // MonLevel3, MonSkill3_1, MonSkill3_2 and MonBosstype3. An empty slot has to be
            // written as -1 in the file, since an absent Mon element reads as 0, which is a unit
            // kind.
            const std::string n = std::to_string(slot + 1);
            stage.Mon[slot] = fields.Int("Mon" + n);
            stage.MonLevel[slot] = fields.Int("MonLevel" + n);
            stage.MonSkill1[slot] = fields.Int("MonSkill" + n + "_1");
            stage.MonSkill2[slot] = fields.Int("MonSkill" + n + "_2");
            stage.MonBosstype[slot] = fields.Int("MonBosstype" + n);
        }
        file.reportMissing(position, record, fields.missing());
        // monCount is not set here; AddDefaultMon derives it from the Mon slots.
        StageMgr::getInstance().AddDefaultMon(stage);
    }
    file.finish();
    return true;
}

bool XmlLoader::LoadEventXmlFile() {
    DataFile file(_directory + "Event.xml", "Events", "EventData");
    if (!file.ok()) return false;
    // The language is looked up once per load, so all events of one pass use the same tag and keep
    // those texts afterwards.
    const std::string tag = LanguageData::GetXmlTag(eng::getCurrentLanguage());
    int position = 0;
    for (const pugi::xml_node& record : file.records()) {
        ++position;
        FieldReader fields(record);
        EVENT_ST event;
        event.Stage = fields.Int("Stage");
        event.EventType = fields.Int("EventType");
        event.UnitNum = fields.Int("UnitNum");
        event.Unit1Number = fields.Int("Unit1Number");
        event.Unit2Number = fields.Int("Unit2Number");
        event.PageCount = fields.Int("PageCount");
        if (event.PageCount < 0 || event.PageCount > kEventPageCount) {
            file.reportValue(position, record, "<PageCount> " + std::to_string(event.PageCount) + " is outside 0.." +
                                                   std::to_string(kEventPageCount) + "; it is limited to that range");
        }
        // Pages and texts beyond PageCount are never shown: they may be absent.
        for (int page = 0; page < kEventPageCount; ++page) {
            // This comparison also copes with a PageCount out of range: a negative one makes no
            // page required, one that is too large makes all of them required.
            const bool shown = page < event.PageCount;
            event.PageUnitNumber[static_cast<std::size_t>(page)] =
                fields.Int("PageUnitNumber_" + std::to_string(page + 1), shown);
        }
        // The check covers shown pages only, and the clamp keeps a bad PageCount from indexing
        // past the pages just read. An absent speaker reads as 0 and passes here; it is listed as
        // missing instead.
        for (int page = 0; page < std::clamp(event.PageCount, 0, kEventPageCount); ++page) {
            const int speaker = event.PageUnitNumber[static_cast<std::size_t>(page)];
            if (speaker < 0 || speaker > 2) {
                file.reportValue(position, record, "<PageUnitNumber_" + std::to_string(page + 1) + "> " +
                                                       std::to_string(speaker) + " names no portrait (0, 1 or 2)");
            }
        }
        // Names are optional: an absent one becomes an empty string and is not reported.
        event.unit1Name = fields.Text("Unit1Name_" + tag, false);
        event.unit2Name = fields.Text("Unit2Name_" + tag, false);
        event.contents.reserve(kEventPageCount);
        // One entry is added for every page, "" where the text is absent, so contents can be
        // indexed by page number whatever PageCount says.
        for (int page = 0; page < kEventPageCount; ++page) {
            const bool shown = page < event.PageCount;
            event.contents.push_back(fields.Text("Content_" + tag + "_" + std::to_string(page + 1), shown));
        }
        file.reportMissing(position, record, fields.missing());
        EventClass::getInstance().AddDefaultEvent(event);
    }
    file.finish();
    return true;
}
