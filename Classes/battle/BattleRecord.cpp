// BattleRecord: the replay file, written and read.
// Depends on: the standard library only.
#include "battle/BattleRecord.h"

#include <fstream>
#include <sstream>

// Turns a battle record into lines of text and back, and moves that text to and from disk. ToText
// writes the header, the seed and then one line for each entry in list order; FromText reads the
// same lines, stops at the first fault and returns nothing rather than half a record. Save and
// Load wrap these two with binary streams. The writer checks nothing, so entries added out of
// frame order are written as they are and refused on reading.
std::string BattleRecord::ToText() const {
    std::ostringstream out;
    out << kHeader << "\n";
    out << "seed " << seed << "\n";
    for (const BATTLE_TOUCH& touch : touches) {
        if (touch.ingameUnitIndex == kTipClosed) {
            out << "tip " << touch.frame << "\n";
        } else {
            out << "touch " << touch.frame << " " << touch.ingameUnitIndex << "\n";
        }
    }
    return out.str();
}

bool BattleRecord::HasTipCloses() const {
    for (const BATTLE_TOUCH& touch : touches) {
        if (touch.ingameUnitIndex == kTipClosed) return true;
    }
    return false;
}

std::optional<BattleRecord> BattleRecord::FromText(const std::string& text, const std::string& name,
                                                   std::string* error) {
    const auto fail = [&](int line, const std::string& what) -> std::optional<BattleRecord> {
        if (error) *error = name + ":" + std::to_string(line) + ": " + what;
        return std::nullopt;
    };
    std::istringstream in(text);
    std::string line;
    int number = 0;
    BattleRecord record;
    bool haveHeader = false;
    bool haveSeed = false;
    while (std::getline(in, line)) {
        ++number;
        // Load reads in binary, so a Windows line ending leaves its carriage return here; with it
        // the header comparison would fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Skipped lines are still counted, so an error names the line as an editor shows it.
        if (line.empty() || line[0] == '#') continue;
        if (!haveHeader) {
            if (line != kHeader) return fail(number, "expected \"" + std::string(kHeader) + "\"");
            haveHeader = true;
            continue;
        }
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "seed") {
            unsigned long long seed = 0;
            if (!(words >> seed)) return fail(number, "seed needs a number");
            // The seed may stand anywhere after the header, and a later seed line replaces an
            // earlier one.
            record.seed = seed;
            haveSeed = true;
        } else if (key == "touch") {
            BATTLE_TOUCH touch;
            // Refusing negative indices keeps -1 for tip closes: "touch 10 -1" fails instead of
            // turning into one.
            if (!(words >> touch.frame >> touch.ingameUnitIndex) || touch.frame < 0 ||
                touch.ingameUnitIndex < 0)
                return fail(number, "touch needs a frame (0 or more) and a unit index (0 or more)");
            // Equal frames pass: after frame 12, another 12 is accepted and 11 is refused. The
            // last entry may be a touch or a tip close, as both share one order.
            if (!record.touches.empty() && touch.frame < record.touches.back().frame)
                return fail(number, "touches must be in frame order");
            record.touches.push_back(touch);
        } else if (key == "tip") {
            BATTLE_TOUCH closed{0, kTipClosed};
            if (!(words >> closed.frame) || closed.frame < 0)
                return fail(number, "tip needs a frame (0 or more)");
            if (!record.touches.empty() && closed.frame < record.touches.back().frame)
                return fail(number, "touches must be in frame order");
            record.touches.push_back(closed);
        } else {
            return fail(number, "unknown entry \"" + key + "\"");
        }
        std::string rest;
        // A leftover word fails the line: "tip 30 2" reads frame 30, then stops at "2".
        if (words >> rest) return fail(number, "unexpected \"" + rest + "\"");
    }
    if (!haveHeader) return fail(number, "empty record");
    if (!haveSeed) return fail(number, "no seed");
    return record;
}

bool BattleRecord::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ToText();
    return static_cast<bool>(out);
}

std::optional<BattleRecord> BattleRecord::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str(), path, error);
}
