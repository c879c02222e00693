// BattleRecord: the input of one battle, so that it can be played again
// exactly: the random seed and every touch the player made on one of their
// units, with the battle frame it came before. A battle is a pure function of
// the save, this record and the frame length (1/60 s), so replaying a record
// from the same save gives the same hit points at every frame and the same
// result. Saved as a small text file (format: docs/battle.md).
// Depends on: nothing of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BATTLE_TOUCH {
    int frame = 0;            // battle frames stepped before the touch
    int ingameUnitIndex = 0;  // the touched unit, or kTipClosed
    bool operator==(const BATTLE_TOUCH&) const = default;
};

class BattleRecord {
public:
    static constexpr const char* kHeader = "quillhaven-battle 1";

    // Not a unit: the player closed the battle tip. A tip holds the battle
    // at a crawl while it is up, so when it closes is as much the battle's
    // input as a touch on a unit.
    static constexpr int kTipClosed = -1;

    std::uint64_t seed = 0;
    std::vector<BATTLE_TOUCH> touches;  // in frame order, tip closes among them

    void AddTouch(int frame, int ingameUnitIndex) { touches.push_back({frame, ingameUnitIndex}); }
    void AddTipClosed(int frame) { touches.push_back({frame, kTipClosed}); }
    // A record made before tip closes were written down: whoever replays it
    // closes each tip as soon as it can.
    bool HasTipCloses() const;

    std::string ToText() const;
    // Parses a record; on a fault `error` names the line ("replay:3: ...").
    static std::optional<BattleRecord> FromText(const std::string& text, const std::string& name,
                                                std::string* error = nullptr);
    bool Save(const std::string& path) const;
    static std::optional<BattleRecord> Load(const std::string& path, std::string* error = nullptr);
};
