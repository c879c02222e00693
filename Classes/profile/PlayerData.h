// PlayerData: the player's account (name, account level and experience, gold,
// cash, portrait) and the whole save. SaveData writes the account, the saved
// fields of SingletonClass and the owned-unit roster into the settings store
// as one all-or-nothing batch; LoadData reads all of it back and rebuilds the
// roster and the line-ups of the ready missions. Those two, and what account
// experience sets off, reach the progress state above the profile, so they
// are defined with it (progress/SaveGame.cpp, progress/AccountGain.cpp).
// Depends on: eng::SettingsStore; its definitions above: SingletonClass,
// AchivmentSingleton, MyUnitMgr, UnitClass.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class PlayerData {
public:
    static constexpr int kSaveVersion = 100;
    static constexpr int kUnitRecordSlots = 40;  // "unittotalvalue0".."unittotalvalue39"
    static constexpr int kInitialGold = 1500;
    static constexpr const char* kAccountLevelKey = "accountlevel";

    static PlayerData& getInstance();
    // Destroys the instance; the next getInstance() builds a fresh one (tests).
    static void releaseInstance();

    // The initial values of a new account.
    void DataInit();

    // Experience needed to leave `level`: int(float((level + 1) x 2 x (level + 15)) x 0.8).
    static int GetAccountMaxExp(int level);

    // Adds account experience; several levels can be gained at once. Then
    // the stage-5 main-mission check, the level achievements and the
    // leaderboard submission (on every call); defined with those, in
    // progress/AccountGain.cpp.
    void AddAccountExp(int exp);
    // The experience and the levels alone.
    void GainAccountLevels(int exp);
    // No upper bound, but the balance saturates at the int range.
    void AddGold(int n);
    void AddCash(int n);
    // A result below 0 becomes 0.
    void DelGold(int n);
    void DelCash(int n);

    // Writes every key in one batch of the store. Returns false (and the
    // store keeps the previous save whole) when the batch could not be
    // committed, when the store has no usable file (nothing would be kept),
    // or when the last load could not read the save (saves then stay stopped
    // until a load succeeds, so the unread save is never overwritten).
    bool SaveData();
    // Reads the save, or writes a fresh one when the store holds none.
    // Empties the roster first if it is not empty. Values that would break
    // the game (a unit kind the catalog lacks, counts and indexes out of
    // range, text where a number belongs) are repaired or skipped, each named
    // by key and value on stderr; every unit record stored is loaded,
    // whatever "unittotalnum" says. A record that names no kind, or a kind
    // the catalog lacks (one from a newer build), is kept as it is and
    // written back unchanged by every save, after the roster's own records. A store of an older version
    // (below 100) starts a new profile, and one whose "version" cannot be read is read as a save; either way
    // the store is first copied aside and the copy named. A read that fails loads nothing and stops the
    // saves.
    void LoadData();

    // What keeps this run's progress from the disk, for the warning the
    // scenes show: the data folder and a one-line reason.
    struct SaveProblem {
        // NOT_SAVED: progress is not reaching the disk. RECORDS_KEPT: the save
        // holds unit records this build cannot read; they are kept as they are.
        enum class Kind { NOT_SAVED, RECORDS_KEPT };
        std::string folder;
        std::string reason;
        Kind kind = Kind::NOT_SAVED;
    };
    // The dialogs install what tells the player; it returns true when the
    // player was told (false, e.g. while no scene can show it, keeps the
    // problem waiting). It is offered the problem when saves stop reaching
    // the disk, at once if that already happened, and at every failed save
    // until it returns true; then not again until a save has succeeded.
    // Unit records the load could not read are offered the same way
    // (RECORDS_KEPT), while no save problem waits, until told once per run.
    void SetSaveProblemHandler(std::function<bool(const SaveProblem&)> handler);
    // False while progress is not being kept: the last save failed, or the
    // load failed and saves are stopped.
    bool IsProgressKept() const { return !_problem.has_value(); }
    // The load-time repair every reader of the save uses: a value outside
    // [low, high] is clamped and named on stderr as
    // "<what> <value> is out of range <low>..<high>, using <repaired>".
    static void RepairRange(const std::string& what, int& value, int low, int high);

    // Saved fields.
    int version = kSaveVersion;
    std::string userName;
    int accountLevel = 0;
    int accountExp = 0;
    int accountMaxExp = 24;
    int gold = kInitialGold;
    int cash = 0;
    int eventUserNumber = 1;  // portrait 1..6

private:
    PlayerData();

    // Where this run's profile came from, which decides what a save may write over.
    enum class Origin {
        NOT_LOADED,          // no load yet (tests that save straight away)
        STORE,               // loaded from the store, or a new profile over an empty one
        FRESH_WITHOUT_FILE,  // a new profile because the store had no usable file
        LOAD_FAILED,         // the save could not be read: saves stay stopped
    };
    void FailLoad(const std::string& reason);
    void ReportSaveProblem(const std::string& reason);
    void ClearSaveProblem();
    void OfferRecordsNotice();

    Origin _origin = Origin::NOT_LOADED;
    std::optional<SaveProblem> _problem;
    bool _problemTold = false;
    std::function<bool(const SaveProblem&)> _problemHandler;
    std::vector<std::string> _unreadRecords;  // as stored, for the next saves to keep
    std::optional<SaveProblem> _recordsNotice;
    bool _recordsNoticeTold = false;
};
