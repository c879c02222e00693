// AutomationRequests: the game's own automation requests (the list is in
// the header).
// Depends on: engine/automation, engine/services (Clock), Director,
// PlayerData, MyUnitMgr, UnitClass, SingletonClass, UnitMgr, BattleUnit,
// GameScene, BattleRecord, LoadingScene, SceneRegistry.
#include "app/AutomationRequests.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "battle/BattleRecord.h"
#include "battle/BattleUnit.h"
#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/services/Clock.h"
#include "screenkit/LoadingScene.h"
#include "screenkit/SceneRegistry.h"

#include "engine/automation/AutomationServer.h"
#include "engine/automation/RequestFiles.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

namespace {

using Json = eng::AutomationServer::Json;
using T = eng::FieldType;

// A record holds a seed and one short line per touch; no battle makes one near this.
constexpr std::size_t kMaxReplayBytes = 1u << 20;

// Answers tester and bot requests from the live game: small builders turn the singletons and the
// running battle into JSON, and the handlers registered at the end check the fields, then fill
// either the result or the error. The waiting and replaying requests also drive the game, stepping
// one frame at a time through the server and looking the battle up again after each step, because
// a step can replace the scene. Recording and replaying share one slot, whose record GameScene
// sees through a plain pointer; StopRecording unhooks that pointer before the record is freed.
Json ProfileJson() {
    const PlayerData& player = PlayerData::getInstance();
    const SingletonClass& game = SingletonClass::getInstance();
    Json out;
    out["name"] = player.userName;
    out["accountLevel"] = player.accountLevel;
    out["accountExp"] = player.accountExp;
    out["accountMaxExp"] = player.accountMaxExp;
    out["gold"] = player.gold;
    out["cash"] = player.cash;
    out["portrait"] = player.eventUserNumber;
    out["nowStage"] = game.nowStage;
    out["mainMissionType"] = game.mainMissionType;
    out["towerStage"] = game.towerStage;
    out["towerMaxStage"] = game.towerMaxStage;
    out["totalWarStage"] = game.totalWarStage;
    out["continueWin"] = game.continueWin;
    out["unitSellCount"] = game.unitSellCount;
    out["unitSummonCount"] = game.unitSummonCount;
    out["isWin"] = game.isWin;
    out["nextScene"] = game.nextScene;
    // Made an array explicitly: a default Json value that never gets a push_back would go out as
    // null instead of an empty list.
    Json owned = Json::array();
    for (int kind = 0; kind < SingletonClass::kKindCount; ++kind) {
        // The flags become a list of kind numbers: with only flags 0 and 3 set, the client gets
        // [0, 3].
        if (game.isMyMon[static_cast<std::size_t>(kind)] != 0) owned.push_back(kind);
    }
    out["kindsOwned"] = std::move(owned);
    Json quests = Json::array();
    for (const QUEST_ST& quest : game.quests) {
        quests.push_back({{"index", quest.questIndex},
                          {"goal", quest.questGoal},
                          {"count", quest.questCount},
                          {"state", quest.questState},
                          {"reward", quest.questReward}});
    }
    out["quests"] = std::move(quests);
    return out;
}

Json UnitJson(const UnitClass& unit) {
    Json out;
    out["id"] = unit.myUnitIndex;
    out["kind"] = unit.unitKind;
    out["level"] = unit.level;
    out["exp"] = unit.exp;
    out["nextExp"] = unit.nextExp;
    out["tier"] = unit.tier;
    out["teamSlot"] = unit.GetSelectNum();
    // Both passives go out whatever they hold, so the position in the list tells passive1 from
    // passive2. The two elements are objects, not name and value pairs, so the outer braces make
    // an array.
    out["passives"] = {{{"skill", unit.passive1}, {"level", unit.passive1Level}},
                       {{"skill", unit.passive2}, {"level", unit.passive2Level}}};
    out["maxHp"] = unit.maxHp;
    out["attack"] = unit.baseAttack;
    out["turnTime"] = unit.turnTime;
    out["critical"] = unit.critical;
    out["record"] = unit.GetUnitTotalValue();
    return out;
}

Json MissionsJson() {
    Json slots = Json::array();
    for (const MISSION_ST& slot : SingletonClass::getInstance().missions) {
        Json enemies = Json::array();
        // At most four enemies are read, whatever monCount says: 6 still gives the entries 0 to 3,
        // and 0 gives an empty list.
        for (int i = 0; i < slot.monCount && i < 4; ++i) {
            const auto at = static_cast<std::size_t>(i);
            enemies.push_back({{"kind", slot.mon[at]},
                               {"level", slot.monLevel[at]},
                               {"passives", {slot.monSkill1[at], slot.monSkill2[at]}},
                               {"boss", slot.monBossType[at]}});
        }
        slots.push_back({{"type", slot.missionType},
                         {"ready", slot.isReady},
                         {"firstReady", slot.isFirstReady},
                         {"playing", slot.isNowPlay},
                         {"coolTime", slot.coolTime},
                         {"coolTimeMax", slot.coolTimeMax},
                         {"enemies", std::move(enemies)}});
    }
    return slots;
}

// ---- battle ---------------------------------------------------------------------

constexpr const char* kBattleTipPath = "GameScene/GameScene/Panel_tutorial2";
constexpr const char* kBattleTipClose = "GameScene/GameScene/Panel_tutorial2/Button_close";

// The battle layer of the running scene, or null outside a battle.
GameScene* RunningBattle() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    // The cast gives null both when there is no child of that name and when the child is of
    // another type, so callers need one null test, also while the loading scene is up.
    return dynamic_cast<GameScene*>(scene->getChildByName("GameScene"));
}

// Clients get a word instead of the enum number, so reordering GAME_STATE does not change the
// protocol. The switch has no default, which lets a compiler warn about a state added later; the
// last return covers a value outside the enum.
const char* GameStateName(GAME_STATE state) {
    switch (state) {
        case GAME_STATE_PLAY:
            return "play";
        case GAME_STATE_RESULT:
            return "result";
        case GAME_STATE_INIT:
            return "init";
        case GAME_STATE_ENTER:
            return "enter";
        case GAME_STATE_CURTAIN:
            return "curtain";
        case GAME_STATE_READYGO:
            return "readygo";
        case GAME_STATE_PAUSE:
            return "pause";
    }
    return "unknown";
}

// A player's unit that a touch would now make attack or guard.
bool IsTouchable(const BattleUnit& unit) {
    // This looks at the unit alone, not at the state of the battle. BattleJson and
    // WaitForBattleTurn share it, so the unit that ends a wait is also shown as touchable in the
    // reply.
    return unit.GetisMy() && unit.GetUnitState() == UNIT_STATE_READY && !unit.IsIced() && !unit.IsStunned() &&
           !unit.waitingTarget;
}

Json BattleJson(const GameScene* scene) {
    Json out;
    out["active"] = scene != nullptr;
    // Outside a battle the reply is just "active": false, and UnitMgr is not asked, so a client
    // must test "active" before it reads any other field.
    if (scene == nullptr) return out;
    // A value below 1 is what makes battle.wait stop early, so the client can tell from it that a
    // tip is waiting for a touch.
    out["timeScale"] = eng::Director::getInstance()->getScheduler()->getTimeScale();
    const UnitMgr& units = UnitMgr::getInstance();
    out["state"] = GameStateName(scene->GetGameState());
    out["frame"] = scene->GetBattleFrame();
    out["over"] = units.GetIsGameOver();
    out["win"] = units.GetIsWin();
    out["totalWar"] = units.IsTotalWar();
    Json list = Json::array();
    for (const auto& unit : units.GetUnits()) {
        if (!unit) continue;
        // The index is the unit's own number, not its place in this list, which skips null
        // entries. The state goes out as the raw enum number, so renumbering the unit states
        // changes what clients read.
        list.push_back({{"index", unit->ingameUnitIndex},
                        {"button", "Unit_" + std::to_string(unit->ingameUnitIndex)},
                        {"my", unit->GetisMy()},
                        {"kind", unit->unitKind},
                        {"level", unit->level},
                        {"state", static_cast<int>(unit->GetUnitState())},
                        {"hp", unit->hp},
                        {"maxHp", unit->battleMaxHp},
                        {"turnTimer", unit->turnTimer},
                        {"turnTime", unit->turnTime},
                        {"readyTime", unit->readyTime},
                        {"incoming", unit->incomingCount},
                        {"iced", unit->IsIced()},
                        {"stunned", unit->IsStunned()},
                        {"touchable", IsTouchable(*unit)}});
    }
    out["units"] = std::move(list);
    return out;
}

// Steps one frame at a time until a player's unit can act, the battle has
// left its running state, a tip slows the clock (it waits for a touch), or
// `budget` frames have passed.
int WaitForBattleTurn(eng::AutomationServer& server, int budget) {
    int waited = 0;
    const float delta = server.getDriver().getFrameDelta();
    const eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    while (waited < budget) {
        // Fetched anew on each turn: the step at the end of the loop can replace the scene, and a
        // pointer kept from before it could be dangling.
        const GameScene* scene = RunningBattle();
        // Only a slowed clock ends the wait; a scale of 1 or 2 goes on stepping.
        if (scene == nullptr || scheduler->getTimeScale() < 1.0f) break;
        const GAME_STATE state = scene->GetGameState();
        if (state == GAME_STATE_RESULT || state == GAME_STATE_PAUSE) break;
        // Units are looked at in the play state only. In the states before it, such as enter or
        // readygo, the loop just steps on until play begins or the budget runs out.
        if (state == GAME_STATE_PLAY) {
            const auto& units = UnitMgr::getInstance().GetUnits();
            if (std::any_of(units.begin(), units.end(), [](const auto& u) { return u && IsTouchable(*u); }))
                break;
        }
        // The step comes after the tests, so a unit that can already act gives a wait of 0 frames
        // and the battle is left as it was.
        server.stepFrames(1, delta);
        ++waited;
    }
    return waited;
}

// A record holds the touches on units only. A tip that opens meanwhile is
// closed the way the autoplay bot closes it while recording: a tap on its
// close button on every frame from the one it shows on, until one is taken.
void CloseBattleTip(eng::AutomationServer& server) {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    eng::Node* tip = running ? running->findByPath(kBattleTipPath) : nullptr;
    if (tip == nullptr || !tip->isVisible()) return;
    // Goes through the server's own "tap" request and ignores the answer, as the replay loop calls
    // again after the next frame. The path is pasted into the JSON text unescaped, so it must hold
    // no quotes or backslashes.
    server.handle(std::string(R"({"cmd":"tap","path":")") + kBattleTipClose + R"("})");
}

// ---- recorded battles -------------------------------------------------------------

struct Recording {
    // Owned here; GameScene is handed only the plain pointer, so the record must stay alive until
    // SetBattleRecord(nullptr, false) is called.
    std::unique_ptr<BattleRecord> record;
    // The file to write when recording, the file that was read when replaying.
    std::string file;
    bool replaying = false;
};

Recording& CurrentRecording() {
    static Recording recording;
    return recording;
}

void StopRecording() {
    Recording& recording = CurrentRecording();
    // Must come before the reset, or GameScene would be left with a pointer to a freed record.
    // With nothing in the slot the whole function changes nothing there, so callers use it without
    // asking first.
    GameScene::SetBattleRecord(nullptr, false);
    recording.record.reset();
    recording.file.clear();
    recording.replaying = false;
}

bool ReadText(const Json& request, const char* key, std::string& out, eng::AutomationError& error) {
    const auto it = request.find(key);
    // The order of the tests matters: the end iterator must not be dereferenced, and
    // get<std::string>() throws on a value of another type.
    if (it == request.end() || !it->is_string() || it->get<std::string>().empty()) {
        error = {"bad_request", std::string("\"") + key + "\" must be a non-empty string"};
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Reads an optional number field into `out`; false (with the error) when it
// is there but not a number in [low, high].
bool ReadNumber(const Json& request, const char* key, double low, double high, double& out,
                eng::AutomationError& error) {
    const auto it = request.find(key);
    // A missing field leaves `out` untouched, so the value the caller put there is the default.
    if (it == request.end()) return true;
    // Written as a negated "inside the range" so that a NaN, which fails both comparisons, is
    // refused too.
    if (!it->is_number() || !(it->get<double>() >= low && it->get<double>() <= high)) {
        error = {"bad_request", std::string("\"") + key + "\" must be a number from " + std::to_string(low) +
                                    " to " + std::to_string(high)};
        return false;
    }
    out = it->get<double>();
    return true;
}

// ---- wall clock ---------------------------------------------------------------------

// Once a client sets the clock, the game reads this value instead of the OS
// clock (or QUILLHAVEN_CLOCK) until the process ends.
double& HeldClock() {
    static double seconds = 0.0;
    return seconds;
}

void HoldClockAt(double seconds) {
    HeldClock() = seconds;
    // The lambda captures nothing and reads the held value at each call, so a later HoldClockAt
    // only has to change the number. The held time does not run on by itself between requests.
    eng::setWallClock([] { return HeldClock(); });
}

}  // namespace

// Each handler keeps one contract: return true with `result` filled, or false with `error` filled.
// ReadText and ReadNumber set the error themselves, so a handler can return false right after
// them.
void RegisterAutomationRequests(eng::AutomationServer& server) {
    server.setHandler("profile", {}, [](const Json&, Json& result, eng::AutomationError&) {
        result = ProfileJson();
        return true;
    });
    server.setHandler("roster", {}, [](const Json&, Json& result, eng::AutomationError&) {
        Json units = Json::array();
        for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            if (unit != nullptr) units.push_back(UnitJson(*unit));
        }
        result["limit"] = MyUnitMgr::kMaxRosterSize;
        result["units"] = std::move(units);
        return true;
    });
    server.setHandler("missions", {}, [](const Json&, Json& result, eng::AutomationError&) {
        result["slots"] = MissionsJson();
        return true;
    });
    server.setHandler("battle", {}, [](const Json&, Json& result, eng::AutomationError&) {
        result = BattleJson(RunningBattle());
        return true;
    });
    server.setHandler(
        "battle.wait", {{"frames", T::NUMBER}},
        [&server](const Json& request, Json& result, eng::AutomationError& error) {
            // The default when "frames" is absent: ten seconds at 60 frames per second.
            double budget = 600;
            if (!ReadNumber(request, "frames", 0, eng::AutomationServer::kMaxFramesPerRequest, budget, error))
                return false;
            const int waited = WaitForBattleTurn(server, static_cast<int>(budget));
            // The battle is looked up again because it may have ended during the wait. This
            // assignment replaces the whole result, so "waited" has to be added after it.
            result = BattleJson(RunningBattle());
            result["waited"] = waited;
            return true;
        });
    server.setHandler("clock", {{"set", T::NUMBER}, {"advance", T::NUMBER}},
                      [](const Json& request, Json& result, eng::AutomationError& error) {
                          constexpr double kLatest = 253402300799.0;  // the end of year 9999
                          // Marks "set" as absent; the accepted range starts at 0, so no client
                          // can send this value.
                          double seconds = -1.0;
                          double advance = 0.0;
                          if (!ReadNumber(request, "set", 0.0, kLatest, seconds, error)) return false;
                          if (!ReadNumber(request, "advance", 0.0, kLatest, advance, error)) return false;
                          // The advance counts from the new time when both fields are given: set
                          // 1000 with advance 60 holds 1060. With advance alone it counts from the
                          // clock as it reads now.
                          const double now = seconds >= 0.0 ? seconds : eng::wallClockSeconds();
                          // A request with neither field only reads the clock and leaves it
                          // running. An advance of 0 is not the same as none: it holds the clock
                          // at the present moment.
                          if (seconds >= 0.0 || request.contains("advance"))
                              HoldClockAt(std::min(now + advance, kLatest));
                          result["now"] = eng::wallClockSeconds();
                          return true;
                      });
    const eng::RequestFields recordFields = {{"file", T::STRING}, {"seed", T::NUMBER}, {"stop", T::BOOLEAN}};
    server.setHandler("record", recordFields,
                      [](const Json& request, Json& result, eng::AutomationError& error) {
                          Recording& recording = CurrentRecording();
                          const auto stop = request.find("stop");
                          // A "stop" of false is treated like a missing one, so the request goes
                          // on to start a recording.
                          if (stop != request.end() && stop->is_boolean() && stop->get<bool>()) {
                              // The slot is also filled during a replay, and a replayed record
                              // must not be written out as a new recording.
                              if (!recording.record || recording.replaying) {
                                  error = {"bad_request", "no battle is being recorded"};
                                  return false;
                              }
                              std::string why;
                              // The touches stay in memory until this point; a recording that is
                              // never stopped writes no file.
                              if (!eng::writeRequestFile(recording.file, recording.record->ToText(), why)) {
                                  error = {"io_error", "could not write the record: " + why};
                                  StopRecording();
                                  return false;
                              }
                              // File name and touch count are read before StopRecording, which
                              // clears the one and frees the other.
                              result["file"] = recording.file;
                              result["touches"] = recording.record->touches.size();
                              StopRecording();
                              return true;
                          }
                          std::string file;
                          if (!ReadText(request, "file", file, error)) return false;
                          double seed = 1.0;
                          // The upper limit is 2^53 - 1: up to there a double holds each whole
                          // number exactly, so the seed reaches the record unchanged. A fraction
                          // is cut off by the cast below, 7.9 becoming 7.
                          if (!ReadNumber(request, "seed", 0.0, 9007199254740991.0, seed, error))
                              return false;
                          std::string why;
                          // Checked at the start so that a bad path is refused before a battle is
                          // played for it, and ahead of StopRecording so that the refusal leaves a
                          // running recording alone.
                          if (!eng::checkRequestOutputPath(file, why)) {
                              error = {"bad_request", "\"file\": " + why};
                              return false;
                          }
                          // A recording still running is dropped here without being written.
                          StopRecording();
                          recording.record = std::make_unique<BattleRecord>();
                          recording.record->seed = static_cast<std::uint64_t>(seed);
                          recording.file = file;
                          GameScene::SetBattleRecord(recording.record.get(), false);
                          result["file"] = file;
                          return true;
                      });
    server.setHandler(
        "replay", {{"file", T::STRING}, {"frames", T::NUMBER}},
        [&server](const Json& request, Json& result, eng::AutomationError& error) {
            std::string file;
            if (!ReadText(request, "file", file, error)) return false;
            // This is 60 x 60 x 60 frames. The range test below applies only to a number the
            // client sends, not to this default.
            double budget = 216000;  // an hour of battle
            if (!ReadNumber(request, "frames", 1, eng::AutomationServer::kMaxFramesPerRequest, budget, error))
                return false;
            std::string text, why;
            if (!eng::readRequestFile(file, kMaxReplayBytes, text, why)) {
                error = {"bad_request", why};
                return false;
            }
            std::optional<BattleRecord> loaded = BattleRecord::FromText(text, file, &why);
            if (!loaded) {
                error = {"bad_request", why};
                return false;
            }
            SingletonClass& game = SingletonClass::getInstance();
            // The last of the checks. They all come before StopRecording and the scene change, so
            // a refused replay leaves the game and any recording as they were.
            if (game.GetNowPlayMission() == nullptr) {
                error = {"bad_request", "no mission is marked as played: open a briefing first"};
                return false;
            }
            StopRecording();
            Recording& recording = CurrentRecording();
            recording.record = std::make_unique<BattleRecord>(std::move(*loaded));
            recording.file = file;
            recording.replaying = true;
            // The record is hooked up before the scene change, so it is in place when the new
            // battle starts.
            GameScene::SetBattleRecord(recording.record.get(), true);
            // The loading scene opens whatever nextScene names, so this has to be set for it to
            // lead to the battle.
            game.nextScene = SceneRegistry::SCENE_BATTLE;
            eng::Director::getInstance()->replaceScene(LoadingScene::createScene());

            const float delta = server.getDriver().getFrameDelta();
            int frames = 0;
            const GameScene* scene = nullptr;
            // A record that holds its tip closes closes them itself, where the player did.
            const bool closesOwnTips = recording.record->HasTipCloses();
            // The budget counts loading frames as well as battle frames, while the "frames" field
            // of the reply is the battle's own count.
            while (frames < static_cast<int>(budget)) {
                server.stepFrames(1, delta);
                ++frames;
                scene = RunningBattle();
                if (scene != nullptr && scene->GetGameState() == GAME_STATE_RESULT) break;
                if (!closesOwnTips) CloseBattleTip(server);
            }
            // Tested again because the loop also ends when the budget is used up. No frame has
            // been stepped since `scene` was fetched, so the pointer still holds.
            const bool decided = scene != nullptr && scene->GetGameState() == GAME_STATE_RESULT;
            const int battleFrames = scene != nullptr ? scene->GetBattleFrame() : 0;
            // Done before the outcome is examined, so a timeout also leaves GameScene without a
            // record.
            StopRecording();
            if (!decided) {
                error = {"timeout",
                         "the replayed battle was not decided within " + std::to_string(frames) + " frames"};
                return false;
            }
            result["result"] = UnitMgr::getInstance().GetIsWin() ? "won" : "lost";
            result["frames"] = battleFrames;
            result["touches"] = recording.record ? recording.record->touches.size() : 0;
            return true;
        });
}
