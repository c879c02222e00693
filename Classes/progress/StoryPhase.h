// StoryPhase: the open stage's story phase, SingletonClass::mainMissionType
// (saved as "mainmissiontype", 0..4). Winning the main-line battle makes it
// kWon and losing it kLost; the end of that story moves kLost to kRetry, and
// kWon to the next stage's kBefore, or to kLineComplete after the last stage.
// Depends on: nothing.
#pragma once

namespace StoryPhase {

constexpr int kBefore = 0;        // the stage is not won yet
constexpr int kWon = 1;           // the after-victory story is pending
constexpr int kLost = 2;          // the after-defeat story is pending
constexpr int kRetry = 3;         // the after-defeat story has been shown
constexpr int kLineComplete = 4;  // the main line is complete

}  // namespace StoryPhase
