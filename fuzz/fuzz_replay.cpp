// Fuzz target: a replay file, as the "replay" request reads it. Parsing must
// give a record or an error naming the file and line, never both; a record
// must be playable (touches in frame order, frames not negative) and, written
// back, must read as the same record.
#include <string>

#include "battle/BattleRecord.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<BattleRecord> record = BattleRecord::FromText(text, "fuzz.replay", &error);
    if (!record) {
        if (error.rfind("fuzz.replay:", 0) != 0)
            fuzz::Finding("a refused replay does not name its file and line");
        return 0;
    }
    for (std::size_t i = 0; i < record->touches.size(); ++i) {
        if (record->touches[i].frame < 0) fuzz::Finding("a touch before the first frame");
        if (i > 0 && record->touches[i].frame < record->touches[i - 1].frame)
            fuzz::Finding("touches out of order");
    }
    const std::optional<BattleRecord> again = BattleRecord::FromText(record->ToText(), "again", &error);
    if (!again || again->seed != record->seed || again->touches != record->touches) {
        fuzz::Finding("a written record does not read back as itself");
    }
    return 0;
}
