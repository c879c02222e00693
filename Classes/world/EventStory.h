// EventStory: the rules around a story event that do not depend on its
// dialog: when a story is due, the page text with the player's name, what
// the end of a story does to the main-mission chain (next stage, first unit,
// return to the town) and the loan team of the scripted first battle. The
// event dialog plays the pages; a story missing from the catalog is skipped
// through the same end, so the chain advances as if it had been told.
//
// Depends on: SingletonClass (story phase, main line), MyUnitMgr (first unit,
// loan team), PlayerData (save). No widgets.
#pragma once

#include <string>

// What the end of a story asks of the world map.
struct STORY_END_ST {
    bool toTown = false;         // leave for the town once the dialog is hidden
    bool pointAtCentre = false;  // the first-battle pointer shows the map centre again
};

class EventStory {
public:
    // The loan team of the first battle: kinds 2, 11, 20, 29 and 44 at level 29.
    static constexpr int kLoanLevel = 29;

    // Whether a story opens: after a battle for phases 1 and 2 (won, lost),
    // before one for phases 0 and 3.
    static bool IsDue(bool afterBattle, int mainMissionType);

    // The page text with every "%s" replaced by the name, as typed: the name
    // is never read as a format, so "%s%n%d" shows as those six characters.
    static std::string FillName(const std::string& text, const std::string& name);

    // The end of the open stage's story, by phase: a won story moves to the
    // next stage (stage 1 brings the first unit of kind 0 and a return to the
    // town, stage 14 a return to the town; after stage 14 the chain ends); a
    // lost story allows the retry. Saves the profile. Phases 0 and 3 change
    // nothing.
    static STORY_END_ST SetStoryEnd();

    // Before the scripted first battle (stage 0) with an empty roster, the
    // player borrows five strong units; the result screen takes them back.
    // Returns true when the team was given.
    static bool CreateLoanTeamIfNeeded();
};
