// qh_content_check: checks the game's content files before they ship.
//
//   qh_content_check [content-root] [--assets repository-root]
//       (default "res/GameRes", run from the repository root; with --assets
//       and no content root only the asset checks run)
//
// Reads the four XML data files and the thirty text tables (ten per language)
// the way the game does (pugixml default options, line-feed splitting) and
// reports everything the game would trip over: missing files, elements or
// lines, record counts, values out of range, story events missing for a stage
// and phase, carriage returns, byte-order marks, broken UTF-8, and lines in
// the wrong script. Each problem is printed as "file:line: what"; the exit
// status is 1 when there is any, 0 when the content is whole.
// With --assets it also checks every picture, skeleton, font and sound the
// layouts and the game's sources name (tools/asset_check.h).
// Depends on: pugixml, nlohmann-json and the standard library only, so it
// runs without the engine.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "asset_check.h"

namespace {

// What the game addresses.
constexpr int kUnitKinds = 99;
// Passive numbers run from 0 to 33. The same constant sets the record count of Passive.xml, the
// line count of two text tables and the upper bound for the passive slots of units and stage
// enemies, so a new passive touches all of them.
constexpr int kPassiveSkills = 34;
// Stages are numbered from 0, so valid values are 0 to 14. Together with kStoryPhases this gives
// the 60 stage and phase slots that checkEvents must find filled.
constexpr int kMainStages = 15;
constexpr int kStoryPhases = 4;  // 0 before the battle, 1 won, 2 lost, 3 before a retry
// Each event record must carry this many numbered page elements, in all three languages, even when
// its PageCount is lower.
constexpr int kEventPages = 30;
// checkBalance compares against the literal numbers 1, 2 and 3 and indexes kTypeNames by this
// order, so reordering the types means changing it as well.
constexpr int kAttackTypes = 4;  // melee, range, jump, missile
constexpr int kBulletTypes = 6;  // fire, ice, stone, wind, missile, rock

// What one text table must hold. Entry numbers count from 0, so requiredLines 12 means entries 0
// to 11; lines beyond that are tested only for carriage returns and valid UTF-8.
struct TableRule {
    const char* baseName;
    int requiredLines;
    std::vector<int> mayBeEmpty;  // lines inside the range that no screen shows
};

// Each row is checked once per language, so these ten rows stand for thirty files. The success
// message in main spells that number out and has to follow when a row is added.
const TableRule kTables[] = {
    {"unit", kUnitKinds, {}},
    {"passivename", kPassiveSkills, {}},
    {"passivecontent", kPassiveSkills, {}},
    {"missionname", 12, {}},
    {"missioncontent", 12, {}},
    {"maintip", 16, {}},
    {"d_quest", 9, {}},
    {"message", 22, {}},
    {"ui", 65, {14}},
    {"uitip", 33, {}},
};

// Selects the rule set in scriptProblem; a new value needs its own case there.
enum class Script { Korean, Japanese, English };

// Ties together the two ways a language is marked: the suffix in text file names and the tag
// inside element names such as Content_Kr_1.
struct Language {
    const char* suffix;  // text files
    const char* tag;     // XML elements
    Script script;
};

const Language kLanguages[] = {
    {"_ko", "Kr", Script::Korean},
    {"_jp", "Jp", Script::Japanese},
    {"_en", "En", Script::English},
};

// Prints each problem as soon as it is added and keeps just the count, which main turns into the
// exit status.
class Report {
public:
    void add(const std::string& file, int line, const std::string& what) {
        ++_count;
        if (line > 0) {
            std::printf("%s:%d: %s\n", file.c_str(), line, what.c_str());
        } else {
            std::printf("%s: %s\n", file.c_str(), what.c_str());
        }
    }
    int count() const { return _count; }

private:
    int _count = 0;
};

// Returns nullopt when the file cannot be opened. An existing but empty file gives an empty
// string, so callers must treat the two cases separately.
std::optional<std::string> readFile(const std::string& path) {
    // Binary mode keeps carriage returns in the data on Windows too; text mode would strip them
    // before checkTable could report them, and would shift the byte offsets XmlFile turns into
    // lines.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses around the first argument stop the compiler from reading this line as
    // a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// ---------------------------------------------------------------- scripts

// Decodes UTF-8; returns false at the first malformed sequence.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out) {
    // The caller's buffer is reused from line to line. After a false return it holds the
    // characters decoded before the bad sequence, so it must not be used then.
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The high bits of the lead byte tell how many continuation bytes follow, and the
        // remaining bits start the code point. A stray continuation byte such as 0x80 matches no
        // branch and is refused.
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // i + extra is the index of the last byte of the sequence, so it must lie inside the text
        // before the loop below reads it.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For E2 82 AC the lead leaves 2, then 2 << 6 |
            // 2 gives 0x82, and 0x82 << 6 | 0x2C gives 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The smallest code point that needs 0, 1, 2 or 3 continuation bytes. Anything lower is an
        // overlong form: C0 80 decodes to 0, which is below 0x80, and is refused. Surrogates (ED
        // A0 80 gives 0xD800) and values above 0x10FFFF are refused as well.
        const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Covers whole syllables, the conjoining jamo and the compatibility jamo, so text made of single
// letters also counts as Hangul.
bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}
// Covers hiragana, katakana with its small extensions, and the half-width katakana, which begin at
// 0xFF66.
bool isKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}
// Covers the basic CJK ideographs and Extension A. They are shared by several languages, so
// scriptProblem does not object to them in a Korean text that also has Hangul.
bool isKanji(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}
bool isAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Decides whether a line has words at all; digits and punctuation suit any language. The last
// range takes in accented Latin letters but leaves out the multiplication sign (0xD7) and the
// division sign (0xF7), which sit among them.
bool isLetter(char32_t c) {
    return isAsciiLetter(c) || isHangul(c) || isKana(c) || isKanji(c) ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// A short run of Latin letters ("HP", "Lv.", "Game Center") reads the same
// in every language: names and abbreviations are not translated.
bool isNameLike(const std::vector<char32_t>& text) {
    int words = 0;
    bool inWord = false;
    for (char32_t c : text) {
        // One character outside ASCII rules the whole text out, so a line of kanji alone can't
        // pass as a name in a Korean table.
        if (c >= 0x80) return false;
        const bool blank = c == ' ' || c == '\t';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    // "Game Center" has 2 words and 11 characters and passes; a third word, or more than 20
    // characters counting blanks, makes it a sentence that should have been translated.
    return words <= 2 && text.size() <= 20;
}

// Empty text when the line suits its language, else what is wrong.
std::string scriptProblem(const std::vector<char32_t>& text, Script script) {
    // The flags are gathered over the whole line first, because the rules depend on which scripts
    // occur together and not on a single character.
    bool letters = false, hangul = false, kana = false, kanji = false;
    for (char32_t c : text) {
        letters = letters || isLetter(c);
        hangul = hangul || isHangul(c);
        kana = kana || isKana(c);
        kanji = kanji || isKanji(c);
    }
    switch (script) {
        case Script::Korean:
            // Kana is tested first because it is wrong even beside Hangul. A line without letters,
            // such as "100%", passes both tests.
            if (kana) return "Japanese kana in a Korean text";
            if (letters && !hangul && !isNameLike(text)) return "Korean text without Hangul";
            return {};
        case Script::Japanese:
            if (hangul) return "Hangul in a Japanese text";
            // Either kana or kanji is enough, since a short Japanese label may be written in kanji
            // alone.
            if (letters && !kana && !kanji && !isNameLike(text)) return "Japanese text without kana or kanji";
            return {};
        case Script::English:
            // Latin letters need no test here: a line with none of the three scripts passes,
            // accented letters included.
            if (hangul || kana || kanji) return "Korean or Japanese script in an English text";
            return {};
    }
    // Each enumerator returns inside the switch; this return covers the path the compiler still
    // sees after it.
    return {};
}

// ---------------------------------------------------------------- text tables

void checkTable(Report& report, const std::string& root, const TableRule& table, const Language& language) {
    const std::string path = root + "/txt/" + table.baseName + language.suffix + ".txt";
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        report.add(path, 0, "text file is missing or unreadable");
        return;
    }
    std::string_view rest(*text);
    // The mark decodes as a valid character that is neither blank nor a letter, so the tests
    // further down would let it through. substr copes with a text shorter than three bytes.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        report.add(path, 1, "starts with a UTF-8 byte-order mark (the game keeps it in line 0)");
    }
    // Same splitting as the game: line feeds only, no entry after a final feed.
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\nb\n" gives two entries, because start reaches the end after the second feed. "a\n\n"
    // gives "a" and an empty entry, and an empty file gives none.
    while (start < rest.size()) {
        const std::size_t feed = rest.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? rest.size() : feed;
        lines.emplace_back(rest.substr(start, end - start));
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    int crLines = 0;
    std::vector<char32_t> decoded;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        // Entries count from 0 as the game addresses them, file lines from 1 as an editor shows
        // them. Messages carry both.
        const int fileLine = static_cast<int>(n) + 1;
        if (line.find('\r') != std::string::npos) {
            // Only the first such line is reported on its own; the total follows after the loop,
            // so a file saved with CRLF endings does not flood the output.
            if (crLines++ == 0)
                report.add(path, fileLine, "carriage return in the line (files must use LF endings)");
        }
        // This runs before the required test on purpose: a broken byte is reported even in lines
        // beyond those the game needs. Such a line gets no further tests, as its decoded text is
        // incomplete.
        if (!decodeUtf8(line, decoded)) {
            report.add(path, fileLine, "not valid UTF-8");
            continue;
        }
        const bool required = static_cast<int>(n) < table.requiredLines;
        if (!required) continue;
        // Starts true so that a line with no characters counts as empty. The carriage return is
        // treated as blank, so an empty line in a CRLF file is still found.
        bool allBlank = true;
        for (char32_t c : decoded) allBlank = allBlank && (c == ' ' || c == '\t' || c == '\r');
        if (allBlank) {
            bool allowed = false;
            for (int free : table.mayBeEmpty) allowed = allowed || free == static_cast<int>(n);
            if (!allowed) report.add(path, fileLine, "entry " + std::to_string(n) + " is empty");
            continue;
        }
        const std::string wrong = scriptProblem(decoded, language.script);
        if (!wrong.empty()) report.add(path, fileLine, "entry " + std::to_string(n) + ": " + wrong);
    }
    if (crLines > 1) report.add(path, 0, std::to_string(crLines) + " lines end in a carriage return");
    if (static_cast<int>(lines.size()) < table.requiredLines) {
        // The last existing line is given as the place where entries stop. For an empty file that
        // is 0, so the message prints without a line number.
        report.add(path, static_cast<int>(lines.size()),
                   "has " + std::to_string(lines.size()) + " lines; entries 0 to " +
                       std::to_string(table.requiredLines - 1) + " are needed");
    }
}

// ---------------------------------------------------------------- XML files

class XmlFile {
public:
    // Keeps a reference to the report, which must outlive this object. Call open() and see it
    // return true before using container() or the nodes below it.
    XmlFile(Report& report, std::string path) : _report(report), _path(std::move(path)) {}

    // Parses and finds Root/<container>; false (reported) when it cannot.
    bool open(const char* container) {
        const std::optional<std::string> bytes = readFile(_path);
        if (!bytes) {
            _report.add(_path, 0, "XML file is missing or unreadable");
            return false;
        }
        // Element k holds the byte offset at which line k + 1 begins. The table has to be ready
        // before parsing, because a parse error is already reported through lineAt.
        _lineStarts.assign(1, 0);
        for (std::size_t i = 0; i < bytes->size(); ++i) {
            if ((*bytes)[i] == '\n') _lineStarts.push_back(static_cast<std::ptrdiff_t>(i + 1));
        }
        // load_buffer works on its own copy of the data, so the nodes stay valid after the local
        // bytes are gone at the end of open().
        const pugi::xml_parse_result result = _document.load_buffer(bytes->data(), bytes->size());
        if (!result) {
            _report.add(_path, lineAt(result.offset), std::string("malformed XML: ") + result.description());
            return false;
        }
        const pugi::xml_node root = _document.child("Root");
        if (!root) {
            _report.add(_path, 0, "no <Root> element");
            return false;
        }
        _container = root.child(container);
        if (!_container) {
            _report.add(_path, lineOf(root), std::string("no <") + container + "> element inside <Root>");
            return false;
        }
        return true;
    }

    pugi::xml_node container() const { return _container; }
    const std::string& path() const { return _path; }
    int lineOf(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }
    void add(const pugi::xml_node& node, const std::string& what) { _report.add(_path, lineOf(node), what); }

private:
    // 1-based line of a byte offset into the file.
    int lineAt(std::ptrdiff_t offset) const {
        const auto after = std::upper_bound(_lineStarts.begin(), _lineStarts.end(), offset);
        // pugixml gives the offset -1 when it knows no position; the lower bound of 1 turns that
        // into the first line.
        return std::max(1, static_cast<int>(after - _lineStarts.begin()));
    }

    Report& _report;
    std::string _path;
    // Owns the whole tree. _container and the nodes handed to Record are mere handles into it, so
    // they must not be used after this object is gone.
    pugi::xml_document _document;
    pugi::xml_node _container;
    std::vector<std::ptrdiff_t> _lineStarts;
};

// Expects a non-null pointer, which pugixml's child_value() gives even for a missing node. Text
// made only of blanks and line breaks comes back empty, and " 12\n" becomes "12".
std::string trimmed(const char* text) {
    std::string value(text);
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = value.find_last_not_of(" \t\r\n");
    return value.substr(first, last - first + 1);
}

// Reads the fields of one record, reporting absent, doubled and
// non-numeric elements against the record's label ("UnitData 12").
class Record {
public:
    // Holds the file by reference and the node as a handle, so a Record must not outlive its
    // XmlFile. The label is put in front of its messages to name the record.
    Record(XmlFile& file, pugi::xml_node node, std::string label)
        : _file(file), _node(node), _label(std::move(label)) {}

    // Reading is also checking: the call reports an absent, doubled or malformed element itself.
    // An empty result therefore means the problem is already printed, and later tests can skip the
    // value quietly.
    std::optional<int> Int(const std::string& name) {
        const pugi::xml_node child = find(name);
        if (!child) return std::nullopt;
        const std::string text = trimmed(child.child_value());
        std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
        // False when nothing follows the optional sign, so both an empty element and a lone "-"
        // are refused. "+5" is accepted.
        bool digits = i < text.size();
        for (; i < text.size(); ++i) digits = digits && text[i] >= '0' && text[i] <= '9';
        // Eleven characters is the length of -2147483648, the longest text a 32-bit integer needs.
        if (!digits || text.size() > 11) {
            _file.add(child, _label + ": <" + name + "> \"" + text + "\" is not an integer");
            return std::nullopt;
        }
        return std::atoi(text.c_str());
    }

    std::optional<float> Float(const std::string& name) {
        const pugi::xml_node child = find(name);
        if (!child) return std::nullopt;
        const std::string text = trimmed(child.child_value());
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod must have used up the whole text, so "1.5x" is refused. Empty text needs its own
        // test, because there the end pointer already stands on the terminator. The 3.0e38 limit
        // keeps the cast to float below in range.
        if (text.empty() || *end != '\0' || !std::isfinite(value) || std::fabs(value) > 3.0e38) {
            _file.add(child, _label + ": <" + name + "> \"" + text + "\" is not a number");
            return std::nullopt;
        }
        return static_cast<float>(value);
    }

    // Returns the text untrimmed. An element that exists but is empty gives an empty string;
    // nullopt means the element is absent, which find() has reported.
    std::optional<std::string> Text(const std::string& name) {
        const pugi::xml_node child = find(name);
        if (!child) return std::nullopt;
        return std::string(child.child_value());
    }

    // Reports a value outside [low, high] (or, with allowNone, other than -1).
    void Range(const std::string& name, const std::optional<int>& value, int low, int high, bool allowNone) {
        // A missing value passes, since its reader has already reported it and a second message
        // would add nothing.
        if (!value || (*value >= low && *value <= high) || (allowNone && *value == -1)) return;
        _file.add(_node, _label + ": <" + name + "> " + std::to_string(*value) + " is outside " +
                             std::to_string(low) + ".." + std::to_string(high) + (allowNone ? " or -1" : ""));
    }
    void AtLeast(const std::string& name, const std::optional<float>& value, float low, bool strictly) {
        // With low 0, a value of 0 is reported when strictly is set and accepted when it is not.
        if (!value || *value > low || (!strictly && *value == low)) return;
        std::ostringstream what;
        what << _label << ": <" << name << "> " << *value << " must be "
             << (strictly ? "above " : "at least ") << low;
        _file.add(_node, what.str());
    }

    void Problem(const std::string& what) { _file.add(_node, _label + ": " + what); }

    // Reports an element text that is not UTF-8 or not in its language's script.
    void CheckScript(const std::string& name, const std::string& text, Script script) {
        if (!decodeUtf8(text, _decoded)) {
            Problem("<" + name + "> is not valid UTF-8");
        } else if (const std::string wrong = scriptProblem(_decoded, script); !wrong.empty()) {
            Problem("<" + name + ">: " + wrong);
        }
    }

private:
    // All three readers go through here, so each field they ask for is also tested for presence.
    // The returned node is null when the element is missing.
    pugi::xml_node find(const std::string& name) {
        const pugi::xml_node child = _node.child(name.c_str());
        if (!child) {
            _file.add(_node, _label + " lacks <" + name + ">");
            return child;
        }
        // next_sibling searches all later siblings by name, so the double need not be adjacent.
        // The message points at the second element; a third one adds no further message.
        if (child.next_sibling(name.c_str())) {
            _file.add(child.next_sibling(name.c_str()),
                      _label + " has <" + name + "> twice; the game reads the first");
        }
        return child;
    }

    XmlFile& _file;
    pugi::xml_node _node;
    std::string _label;
    std::vector<char32_t> _decoded;  // scratch for CheckScript
};

// Lets AtLeast serve the integer fields too; an empty value stays empty, so a field that failed to
// read isn't reported twice.
std::optional<float> asFloat(const std::optional<int>& value) {
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// Reports both too few and too many records, at the line of the container element, as no single
// record is to blame.
void checkCount(XmlFile& file, const char* record, int have, int need) {
    if (have != need) {
        file.add(file.container(), "holds " + std::to_string(have) + " <" + record +
                                       "> records; the game expects " + std::to_string(need));
    }
}

// Reads Units.xml record by record. A unit's kind is its position from 0, so a missing or extra
// record moves the kinds of all that follow; the label shows both the record number and the kind.
void checkUnits(Report& report, const std::string& root) {
    XmlFile file(report, root + "/xml/Units.xml");
    if (!file.open("Units")) return;
    int count = 0;
    for (pugi::xml_node node : file.container().children("UnitData")) {
        Record unit(file, node,
                    "UnitData " + std::to_string(count + 1) + " (kind " + std::to_string(count) + ")");
        ++count;
        // The result is dropped on purpose: the call still reports a missing or non-integer
        // element, while the value itself is held to no range.
        unit.Int("DefaultUnitNumber");
        unit.AtLeast("MaxTurnTime", unit.Float("MaxTurnTime"), 0.0f, true);
        // -1 means that the slot holds no passive. AttackType and BulletType below have no such
        // empty value and must name an entry.
        unit.Range("Passive1", unit.Int("Passive1"), 0, kPassiveSkills - 1, true);
        unit.Range("Passive2", unit.Int("Passive2"), 0, kPassiveSkills - 1, true);
        unit.Range("AttackType", unit.Int("AttackType"), 0, kAttackTypes - 1, false);
        unit.AtLeast("MaxHp", asFloat(unit.Int("MaxHp")), 0.0f, true);
        unit.AtLeast("DefaultAttack", asFloat(unit.Int("DefaultAttack")), 0.0f, false);
        unit.AtLeast("DefaultDelTurn", unit.Float("DefaultDelTurn"), 0.0f, false);
        unit.AtLeast("Rare", asFloat(unit.Int("Rare")), 0.0f, false);
        unit.Range("BulletType", unit.Int("BulletType"), 0, kBulletTypes - 1, false);
        unit.AtLeast("Critical", unit.Float("Critical"), 0.0f, false);
    }
    checkCount(file, "UnitData", count, kUnitKinds);
}

void checkPassives(Report& report, const std::string& root) {
    XmlFile file(report, root + "/xml/Passive.xml");
    if (!file.open("Passives")) return;
    int count = 0;
    for (pugi::xml_node node : file.container().children("PassiveData")) {
        Record skill(file, node,
                     "PassiveData " + std::to_string(count + 1) + " (passive " + std::to_string(count) + ")");
        ++count;
        skill.Int("DefaultPassiveNumber");
        // No range is set for the two values, as passives may use different scales and signs;
        // checkBalance works with their absolute size where sign should not matter.
        skill.Float("FirstValue");
        skill.Float("LevelUpAddValue");
        skill.AtLeast("FirstCost", asFloat(skill.Int("FirstCost")), 0.0f, false);
        skill.AtLeast("LevelUpAddCost", skill.Float("LevelUpAddCost"), 0.0f, false);
    }
    checkCount(file, "PassiveData", count, kPassiveSkills);
}

// Checks Stage.xml, where a stage is known both by its position and by its StageNumber, and the
// two must agree.
void checkStages(Report& report, const std::string& root) {
    XmlFile file(report, root + "/xml/Stage.xml");
    if (!file.open("Stages")) return;
    int count = 0;
    for (pugi::xml_node node : file.container().children("StageData")) {
        Record stage(file, node, "StageData " + std::to_string(count + 1));
        const std::optional<int> number = stage.Int("StageNumber");
        // Compared before count moves on, because stage numbers start at 0: the third record must
        // carry StageNumber 2.
        if (number && *number != count) {
            stage.Problem("<StageNumber> " + std::to_string(*number) + " but the record is stage " +
                          std::to_string(count) + " by position");
        }
        ++count;
        const std::optional<int> map = stage.Int("MapNumber");
        if (map && *map < 1) stage.Problem("<MapNumber> " + std::to_string(*map) + " names no battle map");
        stage.Float("MissionXpos");
        stage.Float("MissionYpos");
        stage.AtLeast("StageExp", asFloat(stage.Int("StageExp")), 0.0f, false);
        stage.AtLeast("StageCube", asFloat(stage.Int("StageCube")), 0.0f, false);
        int enemies = 0;
        bool gap = false;
        for (int slot = 1; slot <= 4; ++slot) {
            const std::string n = std::to_string(slot);
            const std::optional<int> kind = stage.Int("Mon" + n);
            // The fields of all four slots are read even when a slot is empty, so an unused slot
            // still needs its elements; -1 marks it as unused.
            stage.Range("Mon" + n, kind, 0, kUnitKinds - 1, true);
            stage.AtLeast("MonLevel" + n, asFloat(stage.Int("MonLevel" + n)), 0.0f, false);
            stage.Range("MonSkill" + n + "_1", stage.Int("MonSkill" + n + "_1"), 0, kPassiveSkills - 1, true);
            stage.Range("MonSkill" + n + "_2", stage.Int("MonSkill" + n + "_2"), 0, kPassiveSkills - 1, true);
            const std::optional<int> boss = stage.Int("MonBosstype" + n);
            if (boss && *boss < -1)
                stage.Problem("<MonBosstype" + n + "> " + std::to_string(*boss) + " is below -1");
            if (kind && *kind != -1) {
                // enemies counts the filled slots so far, and without a gap it equals slot - 1
                // here. With slots 5, -1, 7 the third one finds 1 where 2 is needed, so a gap is
                // noted.
                if (enemies < slot - 1) gap = true;
                ++enemies;
            }
        }
        // The battle places enemies 0..monCount-1: an empty slot before a filled one loses an enemy.
        if (gap) stage.Problem("an empty enemy slot (-1) comes before a filled one");
        if (enemies == 0) stage.Problem("has no enemy");
    }
    checkCount(file, "StageData", count, kMainStages);
}

// Checks each event on its own and then, across all events, that each stage and phase has one.
// PageCount decides how strictly the thirty page elements of a record are tested.
void checkEvents(Report& report, const std::string& root) {
    XmlFile file(report, root + "/xml/Event.xml");
    if (!file.open("Events")) return;
    // One slot per stage and phase, holding the 1-based number of the first event that claims it.
    // 0 means free, which is why count is raised before it is stored.
    std::vector<int> firstEvent(kMainStages * kStoryPhases, 0);
    int count = 0;
    for (pugi::xml_node node : file.container().children("EventData")) {
        ++count;
        Record event(file, node, "EventData " + std::to_string(count));
        const std::optional<int> stage = event.Int("Stage");
        const std::optional<int> phase = event.Int("EventType");
        event.Range("Stage", stage, 0, kMainStages - 1, false);
        event.Range("EventType", phase, 0, kStoryPhases - 1, false);
        // Range has only reported a bad value, so the limits are tested again here; otherwise the
        // index below could leave the vector.
        if (stage && phase && *stage >= 0 && *stage < kMainStages && *phase >= 0 && *phase < kStoryPhases) {
            // Stage 2, phase 3 lands in slot 2 * 4 + 3 = 11.
            int& first = firstEvent[static_cast<std::size_t>(*stage * kStoryPhases + *phase)];
            if (first != 0) {
                event.Problem("stage " + std::to_string(*stage) + " phase " + std::to_string(*phase) +
                              " already has EventData " + std::to_string(first) +
                              "; this one is never shown");
            } else {
                first = count;
            }
        }
        const std::optional<int> speakers = event.Int("UnitNum");
        event.Range("UnitNum", speakers, 2, 3, false);
        event.AtLeast("Unit1Number", asFloat(event.Int("Unit1Number")), 0.0f, false);
        event.AtLeast("Unit2Number", asFloat(event.Int("Unit2Number")), 0.0f, false);
        const std::optional<int> pages = event.Int("PageCount");
        event.Range("PageCount", pages, 1, kEventPages, false);
        // Without a readable PageCount no page counts as shown, so one bad element does not set
        // off messages for all thirty pages.
        const int shownPages = pages ? std::clamp(*pages, 0, kEventPages) : 0;
        // Speakers are numbered from 0: two allow 0 and 1, three allow 0 to 2. When UnitNum is
        // missing or wrong the wider limit is used, so that its own report stands alone.
        const int lastSpeaker = (speakers && (*speakers == 2 || *speakers == 3)) ? *speakers - 1 : 2;
        for (int page = 1; page <= kEventPages; ++page) {
            const std::string name = "PageUnitNumber_" + std::to_string(page);
            // Read for all thirty pages so that a missing element is reported even past the shown
            // pages; the range matters just for pages that are shown.
            const std::optional<int> speaker = event.Int(name);
            if (page <= shownPages) event.Range(name, speaker, 0, lastSpeaker, false);
        }
        for (const Language& language : kLanguages) {
            for (const char* who : {"Unit1Name_", "Unit2Name_"}) {
                const std::string name = std::string(who) + language.tag;
                if (const std::optional<std::string> text = event.Text(name)) {
                    event.CheckScript(name, *text, language.script);
                }
            }
            // Empty pages are collected into one message per language, such as "2, 5", in place of
            // one message for each page.
            std::string emptyPages;
            for (int page = 1; page <= kEventPages; ++page) {
                const std::string name = std::string("Content_") + language.tag + "_" + std::to_string(page);
                const std::optional<std::string> text = event.Text(name);
                // Text() has run by now, so an unused page must still have its element, but its
                // content may be empty or in any script.
                if (!text || page > shownPages) continue;
                if (trimmed(text->c_str()).empty()) {
                    emptyPages += (emptyPages.empty() ? "" : ", ") + std::to_string(page);
                } else {
                    event.CheckScript(name, *text, language.script);
                }
            }
            if (!emptyPages.empty()) {
                event.Problem(std::string("<Content_") + language.tag + "_n> is empty on shown pages " +
                              emptyPages);
            }
        }
    }
    // Runs after all events are read, since any later record might still fill a slot. Gaps are
    // listed as stage/phase, so "4/2" means stage 4 has no event for a lost battle.
    std::string missing;
    for (int stage = 0; stage < kMainStages; ++stage) {
        for (int phase = 0; phase < kStoryPhases; ++phase) {
            if (firstEvent[static_cast<std::size_t>(stage * kStoryPhases + phase)] != 0) continue;
            missing += (missing.empty() ? "" : ", ") + std::to_string(stage) + "/" + std::to_string(phase);
        }
    }
    if (!missing.empty()) file.add(file.container(), "no event for stage/phase " + missing);
}

}  // namespace

// Balance bounds that hold without playing a battle (the autoplay probe
// measures the rest, docs/balance/README.md):
//   - no attack type's final forms are worth more than 1.5 times another's,
//     worth = HP x attack x targets / turn time, where jump and missile
//     attacks count two targets (the one aimed at and, on average, one
//     neighbour);
//   - range monsters have the highest attack of the four types, as the
//     battle tip says ("Range monsters hit hardest");
//   - at every upgrade level, the damage-per-second gain of the turn-time
//     passives (Swiftness 0, Tailwind 25: a whole second per int(turn x v))
//     on the monsters that hold them stays within 1.5 times that of Power Up
//     (1), either way, at level 30.
void checkBalance(Report& report, const std::string& root) {
    constexpr float kBound = 1.5f;
    // At a human's touch four-of-a-kind teams stayed within 10 points of HP
    // left of each other only once the types' worth came within 1.25x of
    // each other; at 1.36x the jump teams trailed by 20.
    constexpr float kTypeBound = 1.3f;
    // The unit level at which everything is compared. The turn time shrinks by a thousandth per
    // level, so level 30 multiplies it by 0.97.
    constexpr int kLevel = 30;
    const std::string unitsPath = root + "/xml/Units.xml";
    pugi::xml_document units;
    pugi::xml_document passives;
    const std::optional<std::string> unitBytes = readFile(unitsPath);
    const std::optional<std::string> passiveBytes = readFile(root + "/xml/Passive.xml");
    // Both files are read a second time, straight through pugixml and without Record, so that
    // faults already printed by the field checks are not repeated here.
    if (!unitBytes || !passiveBytes || !units.load_buffer(unitBytes->data(), unitBytes->size()) ||
        !passives.load_buffer(passiveBytes->data(), passiveBytes->size())) {
        return;  // checkUnits and checkPassives have said why
    }
    // These numbers are positions in Passive.xml, counted from 0; moving a record there changes
    // which passive is compared.
    constexpr int kSwiftness = 0;
    constexpr int kPowerUp = 1;
    constexpr int kTailwind = 25;
    static constexpr const char* kTypeNames[kAttackTypes] = {"melee", "range", "jump", "missile"};
    // worth and attack first collect sums over the final forms and become averages once divided by
    // count, so types with different numbers of monsters can be compared.
    std::array<double, kAttackTypes> worth{};  // of the final forms
    std::array<double, kAttackTypes> attack{};
    std::array<int, kAttackTypes> count{};
    // The turn time of every monster holding a turn-time passive, once per such passive.
    std::vector<std::pair<float, int>> turnHolders;
    int kind = 0;
    for (pugi::xml_node node : units.child("Root").child("Units").children("UnitData")) {
        // The default of -1 makes a missing or unreadable type fail the test below instead of
        // passing as melee.
        const int type = node.child("AttackType").text().as_int(-1);
        const float turn =
            node.child("MaxTurnTime").text().as_float() * (1.0f - static_cast<float>(kLevel) * 0.001f);
        // One bad unit ends the whole balance check before it has reported anything, as averages
        // with a hole in them would mislead. It also keeps a zero turn time out of the division
        // below.
        if (type < 0 || type >= kAttackTypes || turn <= 0.0f) return;  // reported by checkUnits
        // kind counts each record, so kinds 2, 5, 8 and so on are the final forms. This depends on
        // the records staying in groups of three.
        if (kind++ % 3 == 2) {  // a final form: the kinds run base, first, final form
            const float hp = node.child("MaxHp").text().as_float();
            const float unitAttack = node.child("DefaultAttack").text().as_float();
            const double targets = type == 2 || type == 3 ? 2.0 : 1.0;
            // A jump monster with 100 HP, attack 20 and a turn time of 10 adds 100 * 20 * 2 / 10 =
            // 400; a melee one with the same numbers adds 200.
            worth[static_cast<std::size_t>(type)] += hp * unitAttack * targets / turn;
            attack[static_cast<std::size_t>(type)] += unitAttack;
            ++count[static_cast<std::size_t>(type)];
        }
        for (const char* slot : {"Passive1", "Passive2"}) {
            const int passive = node.child(slot).text().as_int(-1);
            if (passive == kSwiftness || passive == kTailwind) turnHolders.emplace_back(turn, passive);
        }
    }
    int strongest = -1;
    int weakest = -1;
    for (std::size_t t = 0; t < kAttackTypes; ++t) {
        // A type without final forms is left out, both to avoid dividing by zero and to keep its
        // zero worth from being taken as the weakest.
        if (count[t] == 0) continue;
        worth[t] /= count[t];
        attack[t] /= count[t];
        const int type = static_cast<int>(t);
        if (strongest < 0 || worth[t] > worth[static_cast<std::size_t>(strongest)]) strongest = type;
        if (weakest < 0 || worth[t] < worth[static_cast<std::size_t>(weakest)]) weakest = type;
    }
    // Once strongest is set weakest is set too, so one test covers both. With a single type in the
    // data the two are equal and nothing is reported.
    if (strongest >= 0 &&
        worth[static_cast<std::size_t>(strongest)] > kTypeBound * worth[static_cast<std::size_t>(weakest)]) {
        std::ostringstream what;
        what << "final forms of attack type " << kTypeNames[strongest] << " are worth "
             << worth[static_cast<std::size_t>(strongest)] / worth[static_cast<std::size_t>(weakest)]
             << " times " << kTypeNames[weakest] << "'s (HP x attack x targets / turn time); at most "
             << kTypeBound;
        report.add(unitsPath, 0, what.str());
    }
    for (std::size_t t = 0; t < kAttackTypes; ++t) {
        // Type 1 is range. The averages are compared, and a tie is reported too, because the tip
        // promises that range hits hardest.
        if (t != 1 && count[1] > 0 && count[t] > 0 && attack[t] >= attack[1]) {
            report.add(unitsPath, 0,
                       std::string("final forms of attack type ") + kTypeNames[t] +
                           " hit as hard as range ones or harder; the battle tip says range hits hardest");
        }
    }

    std::vector<std::pair<float, float>> passiveValues;  // first, step
    for (pugi::xml_node node : passives.child("Root").child("Passives").children("PassiveData")) {
        passiveValues.emplace_back(node.child("FirstValue").text().as_float(),
                                   node.child("LevelUpAddValue").text().as_float());
    }
    // A passive's last level must be worth its price: after the main line
    // passive levels are where the gold goes (up to 18,000 gold a monster).
    constexpr float kLastLevelGain = 1.5f;
    for (std::size_t number = 0; number < passiveValues.size(); ++number) {
        const auto [first, step] = passiveValues[number];
        // Level 1 gives first, so Lv.10 gives first + 9 * step. With 0.1 and 0.005 that is 0.145,
        // below 1.5 * 0.1, and is reported. Absolute values let negative passives be judged alike.
        // A first value of 0 can't satisfy the test, so the division in the message is not reached
        // with it.
        if (std::fabs(first + 9.0f * step) < kLastLevelGain * std::fabs(first)) {
            std::ostringstream what;
            what << "passive " << number << " is worth " << std::fabs(first + 9.0f * step) / std::fabs(first)
                 << " times its first level at Lv.10; at least " << kLastLevelGain;
            report.add(root + "/xml/Passive.xml", 0, what.str());
        }
    }
    if (passiveValues.size() <= static_cast<std::size_t>(kTailwind)) return;  // reported by checkPassives
    // level counts the steps added to the first value, so 0 to 9 stand for Lv.1 to Lv.10.
    for (int level = 0; level < 10; ++level) {
        double turnGain = 0.0;
        for (const auto& [turn, passive] : turnHolders) {
            const auto [first, step] = passiveValues[static_cast<std::size_t>(passive)];
            const float value = std::fabs(first + step * static_cast<float>(level));
            // Only whole seconds are saved. A turn of 9.7 with value 0.15 gives 1.455, so 1
            // second; with value 0.1 it gives 0.97 and saves nothing.
            const float saved = std::floor(turn * value);
            // Saving 1 of 9.7 gives 9.7 / 8.7 - 1, about 0.115 more attacks. If the whole turn
            // would be saved the formula would divide by zero or turn negative, so a large fixed
            // gain of 10 is used, which shows up as out of balance.
            turnGain += saved < turn ? turn / (turn - saved) - 1.0 : 10.0;
        }
        const auto [first, step] = passiveValues[static_cast<std::size_t>(kPowerUp)];
        const double attackGain = first + step * static_cast<float>(level);
        // Without holders the average below would divide by zero, and without a positive Power Up
        // gain the ratio would mean nothing.
        if (turnHolders.empty() || attackGain <= 0.0) continue;
        turnGain /= static_cast<double>(turnHolders.size());
        const double ratio = turnGain / attackGain;
        // Both directions count. A turn gain of 0.30 against 0.15 for Power Up is a ratio of 2 and
        // is reported; so is anything below 1 / 1.5, about 0.67.
        if (ratio > kBound || ratio < 1.0 / kBound) {
            std::ostringstream what;
            what << "at passive level " << level + 1 << " the turn-time passives give +"
                 << std::lround(100 * turnGain) << " % damage per second and Power Up +"
                 << std::lround(100 * attackGain) << " %: more than " << kBound << " times apart";
            report.add(root + "/xml/Passive.xml", 0, what.str());
        }
    }
}

int main(int argc, char** argv) {
    std::string root;
    std::string assetsRoot;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assetsRoot = argv[++i];
        } else {
            // When several content roots are given, the last one is used.
            root = arg;
        }
    }
    // Must be settled before the next line fills in root. No arguments, or a content root, turn
    // the data checks on; --assets alone turns them off.
    const bool checkData = !root.empty() || assetsRoot.empty();
    // With --assets alone this value is not used for reading data; it just names the place in the
    // closing problem message.
    if (root.empty()) root = assetsRoot.empty() ? "res/GameRes" : assetsRoot;
    Report report;
    if (checkData) {
        for (const Language& language : kLanguages) {
            for (const TableRule& table : kTables) checkTable(report, root, table, language);
        }
        checkUnits(report, root);
        checkPassives(report, root);
        checkStages(report, root);
        // Placed after the unit and passive checks because it gives up silently on data they have
        // already reported.
        checkBalance(report, root);
        checkEvents(report, root);
    }
    int assets = 0;
    if (!assetsRoot.empty()) {
        // The lambda adapts Report::add to ReportFn, so asset problems print in the same form and
        // enter the same count as data problems.
        assets = qh_check::checkAssets(assetsRoot,
                                       [&report](const std::string& file, int line, const std::string& what) {
                                           report.add(file, line, what);
                                       });
    }
    if (report.count() > 0) {
        std::printf("%d content problem%s under %s\n", report.count(), report.count() == 1 ? "" : "s",
                    root.c_str());
        return 1;
    }
    if (checkData) {
        // The figures in this text are written out, not computed, so they must be changed along
        // with kTables, kUnitKinds, kPassiveSkills and kMainStages.
        std::printf(
            "content under %s is complete: 30 text tables, 99 units, 34 passives, 15 stages, all story "
            "events\n",
            root.c_str());
    }
    if (!assetsRoot.empty()) std::printf("all %d named asset files exist and decode\n", assets);
    return 0;
}
