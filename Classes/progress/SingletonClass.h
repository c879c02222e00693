// SingletonClass: the game-wide progress state. It holds the twenty mission
// slots (MissionLineUps builds their enemy line-ups; the main-line chain and
// the mission clock are defined in MainLine.cpp), the four daily quests, the
// location memory, the option switches and the counters behind the
// achievements. PlayerData saves and loads the saved fields as a whole.
// Depends on: MissionLineUps, OwnedUnits (the roster's id counter and owned
// kinds, kept here under their old names), StageMgr (the main line's count),
// UnitDef (the kind count), the engine's wall clock.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "progress/MissionLineUps.h"
#include "units/OwnedUnits.h"

// One daily quest. questCount never exceeds questGoal.
struct QUEST_ST {
    int questIndex = 0;
    int questGoal = 0;
    int questReward = 0;  // gold for quests 0..2, cash for the bonus quest 3
    int questState = 0;   // 0 running, 1 reward waiting, 2 reward taken (saved)
    int questCount = 0;   // progress (saved)
};

// The roster's id counter and owned kinds under the names the progress state
// has always given them; the values live in OwnedUnits, below the roster. A
// copy of the state (DataInit) leaves the names bound where they are.
struct OwnedUnitNames {
    int& myUnitTotalIndex = OwnedUnits::NextId();          // next owned-unit id; only ever grows (saved)
    OwnedUnits::KindMarks& isMyMon = OwnedUnits::Kinds();  // non-zero once the kind was owned (saved)

    OwnedUnitNames() = default;
    OwnedUnitNames(const OwnedUnitNames&) = default;
    OwnedUnitNames& operator=(const OwnedUnitNames&) { return *this; }
};

class SingletonClass : public OwnedUnitNames {
public:
    static constexpr int kMissionCount = 20;
    static constexpr int kQuestCount = 4;
    static constexpr int kKindCount = UnitDef::kKindCount;
    static constexpr int kLocationCount = 3;
    static constexpr int kLastMainStage =
        StageMgr::kMainStageCount - 1;               // nowStage 15 = the line is complete
    static constexpr double kQuestPeriod = 10800.0;  // three hours
    static constexpr double kTotalWarPeriod = 10800.0;

    static SingletonClass& getInstance();
    // Destroys the instance; the next getInstance() builds a fresh one.
    static void releaseInstance();

    // Every field back to its initial value; the slots and quests are rebuilt.
    // isFirstRun is left alone (it is cleared once per process).
    void DataInit();

    // Records that a unit of this kind was owned; a kind outside 0..98 is ignored.
    static void MarkOwnedKind(int kind) { OwnedUnits::MarkKind(kind); }

    // ---- Mission slots -------------------------------------------------
    // Null for an index outside 0..19.
    MISSION_ST* GetMission(int k);

    // Sets isReady of slot k and builds its line-up. Kinds 12..19 only set
    // isReady. When no line-up can be built (the main line after its last
    // stage) the slot is left not ready. Out-of-range k does nothing.
    void SetReadyMission(int k);
    // Unlocking a kind: isFirstReady, then SetReadyMission. Callers that must
    // unlock only once test isFirstReady first.
    void SetFirstReadyMission(int k);

    // Line-up creators; the int is the slot index. Each writes monCount and
    // the four enemy arrays. CreateMainMission returns false when the stage
    // catalog has no record for nowStage (the slot then gets no enemies).
    bool CreateMainMission(int slot);
    void CreateSimulator(int slot);
    void CreateTotalWar();
    void CreateEasyMission(int slot);
    void CreateHardMission(int slot);
    void CreateBronzeMission(int slot);
    void CreateSilverMission(int slot);
    void CreateGoldMission(int slot);
    void CreateNvsNMission(int slot, int n);
    void CreateNormalMission(int slot);

    // Writes the next total-war enemy into slot 2 and returns that slot.
    // Once the run is spent (totalWarRemain 0) it keeps answering with a
    // stage-0 enemy of level 0 and the counter stays at 0.
    MISSION_ST* GetTotalWarMon();

    // Marks slot k as the one being played and clears every other mark; an
    // out-of-range k only clears.
    void SetNowPlayMission(int k);
    // The world map's re-arming of the total war: once unlocked, it comes
    // back when totalWarTime lies in the past, and totalWarTime moves three
    // hours ahead. Returns true when it was armed.
    bool CheckTotalWarTime();
    // The first slot marked as played, or null.
    MISSION_ST* GetNowPlayMission();

    // One finished battle: advances the cool-downs of slots 5..19.
    void SetCheckAllMission();

    // The level sample: `places` places start at 0; each level, in order,
    // overwrites the first place holding less than it. Returns the integer
    // average of the places (0 for places <= 0).
    static int GetLevelSample(const std::vector<int>& levels, int places);

    // ---- Daily quests ----------------------------------------------------
    void SetQuestCreate();
    void SetQuestInit();
    // Counts one step of quest k (0..3); out-of-range k does nothing.
    void SetCheckQuest(int k);
    // How many quests wait for their reward.
    int GetRewordQuest() const;
    // True when the bonus quest 3 is claimable; moves it from 0 to 1 once the
    // other three are all taken.
    bool GetTotalQuestClear();
    // Claims quest k: only from state 1; sets state 2 and pays questReward
    // (gold for 0..2, cash for 3). Returns the amount paid, 0 when refused.
    // The same as TownActions::TakeQuestReward, where it is defined.
    int SetRewardQuest(int k);
    // The three-hour refresh, run when the town is entered. Returns true when
    // the quests were refreshed; the caller then saves the profile.
    bool CheckQuestRefresh();

    // ---- Main-mission chain ------------------------------------------------
    // The progress the world map's main-mission box shows for nowStage
    // (0 whenever the goal is 1).
    int GetMainMissionProgress() const;
    // The goal of the open stage (mainMissionGoal[nowStage]); 1 past the end.
    int GetMainMissionGoal() const;
    // A battle won in a mission other than the main line (stages 3, 10, 12).
    void SetCheckMainMissionWin();
    // A summon of the given type bought from the town or the world map
    // (stage 4 counts types 4 and 5).
    void SetCheckMainMissionSummon(int summonType);
    // Account level after experience was added (stage 5); nothing once the
    // stage has been won and its story is pending (mainMissionType 1).
    void SetCheckMainMissionAccount(int accountLevel);
    // An evolution bought (stage 6).
    void SetCheckMainMissionEvolution();
    // A unit sold (stage 8).
    void SetCheckMainMissionSell();
    // The last page of the open stage's story was closed: phase 1 moves to
    // the next stage (or completes the line), phase 2 becomes 3. Does not
    // save and does not touch the world map. Returns true when the new stage
    // is 1, so the caller gives the player a unit of kind 0 (the main slot is
    // already readied here for stages 1 and 14).
    bool SetMainMissionStoryEnd();

    // ---- Location memory ---------------------------------------------------
    void GetGPS(double latitude, double longitude, const std::string& address);
    // int((float(latitude) + float(longitude)) x 1000) from the stored texts,
    // in single precision; 0 when the texts give no finite key in int range.
    int GetLocationKey() const;
    // False when the current position's key is one of the three saved keys.
    bool CheckSameLocation() const;
    // Stores the current key in the ring of the last three places.
    void AddLocation();

    // ---- Number format -------------------------------------------------------
    // "1,234,567", "-4,500", "0"; every int, INT_MIN included.
    static std::string thousand_seperator(int value);

    // ---- State (public: screens and the save read and write it directly) ----
    // Saved (PlayerData::SaveData / LoadData).
    int nowStage = 0;    // 0..14, 15 once the main line is complete
    int towerStage = 0;  // tower floor to be fought, from 0
    int towerMaxStage = 0;
    int totalWarStage = 0;
    int myUnitLocation = 0;     // 1 = player's units on the left, 0 = right
    int isBgm = 0;              // non-zero = music off
    int isSoundFx = 0;          // non-zero = sound effects off
    double questTime = 0.0;     // seconds since 1970 of the next quest refresh
    double totalWarTime = 0.0;  // seconds since 1970 when total war may re-arm
    int mainMissionType = 0;    // story phase 0..4 of the open stage
    int mainMissionValueCount = 0;
    int continueWin = 0;
    int unitSellCount = 0;
    int ingameJustAtkCount = 0;
    int ingameGuardCount = 0;
    int ingameDamageCount = 0;
    int ingameMissCount = 0;
    int ingameMightyAtkCount = 0;
    int unitSummonCount = 0;
    int locationSaveCount = 0;  // next ring slot 0..2
    std::array<int, kLocationCount> locationSave{0, 0, 0};
    std::array<MISSION_ST, kMissionCount> missions{};  // isReady, isFirstReady, coolTime saved
    std::array<QUEST_ST, kQuestCount> quests{};        // questState, questCount saved

    // Not saved.
    bool isFirstRun = true;      // catalogs and text tables still to load
    int nextScene = 0;           // 0 town, 1 world map, 2 battle
    bool isWin = false;          // outcome of the last battle
    bool isCameraShake = false;  // the battle scene shakes its camera while set
    int turnCounter = 0;         // first-battle pointing hands shown this run (kept by DataInit)
    int openTownPopUp = 0;       // 100: the town opens its first-event dialog
    int questRefreshFlag = 0;
    int selectSlot = 0;         // team slot the unit picker fills
    int battleMapNumber = 1;    // battle background; 100 = the tower
    int totalWarRemain = 0;     // enemies still to come in the running total war
    int totalWarTotal = 0;      // enemies in the running total war
    int totalWarUnitIndex = 0;  // roster position of the player's unit now fighting
    std::array<int, kMissionCount> mainMissionGoal{};
    std::string gpsLatitude;  // "%f" of the last reported position
    std::string gpsLongitude;
    std::string gpsAddress;
    std::string shareMessage;  // set by the summon result, read by sharing

private:
    SingletonClass();
};
