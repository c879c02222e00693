// GameResultPopUp: the dialog that closes every battle. Opening it settles
// the battle in one go (missions, quests, streaks, achievements, rewards,
// payment and the save, through ResultSettlement) and starts a timed show:
// the end of the fight in slow motion, the win or lose animation, panels
// that slide in for each team unit, the account and the money, then bars
// that fill level by level. "Button_close" goes back to the world map.
//
// The battle scene builds it once, on the scene's layout root, and gives it
// two functions: its way out (the closing curtain) and the number of enemy
// units still alive (a total war counts those still to come). Then:
//   resultPopUp->ResourceInit(root, [this] { SetNextSpine(); },
//                             [] { return UnitMgr::getInstance().GetTotalwarEnemyUnitCount(); });
//   entering GAME_STATE_RESULT:        resultPopUp->SetOpenPopUp();
//   every frame in GAME_STATE_RESULT:  resultPopUp->ResultUpdate(dt);
// The outcome is read from SingletonClass::isWin, which GameEnd has set.
//
// Depends on: PopUpBase (the dialog frame), ResultSettlement, SingletonClass,
// PlayerData, MyUnitMgr, UnitClass, LanguageData, the engine's nodes,
// actions, skeletal animation, scheduler time scale and audio.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/PopUpBase.h"

namespace eng {
class Button;
class LoadingBar;
class Node;
class SkeletonAnimation;
class Sprite;
class Text;
}  // namespace eng
class ResultSettlement;

// The widgets and display state of one team-slot panel ("mon_bg1".."mon_bg4").
struct RESULT_UNIT {
    eng::Sprite* slotBg = nullptr;       // "mon_bg%d"; shows the level-up picture on a level-up
    eng::Sprite* levelUpMark = nullptr;  // "mon_w", popped once per level-up
    eng::Sprite* unitPic = nullptr;      // "unit_pic"
    eng::Sprite* typePic = nullptr;      // "type_pic"
    eng::Text* nameText = nullptr;       // "Text_name"
    eng::Text* levelText = nullptr;      // "Text_lv"
    eng::Text* addExpText = nullptr;     // "Text_addexp"
    eng::LoadingBar* expBar = nullptr;   // "LoadingBar_exp"
    int shownLevel = 0;                  // 0-based, like the unit's level
    float shownPercent = 0.0f;
    int picNumber = 0;  // unit kind + 1
};

class GameResultPopUp : public PopUpBase {
public:
    using LeaveFunction = std::function<void()>;
    using CountFunction = std::function<int()>;

    GameResultPopUp();
    ~GameResultPopUp();
    GameResultPopUp(const GameResultPopUp&) = delete;
    GameResultPopUp& operator=(const GameResultPopUp&) = delete;

    // Binds "Panel_result" under the scene's layout root. `leave` starts the
    // scene's closing curtain (nextScene is set to the world map first);
    // `enemiesAlive` counts the enemy units left. False (and logged) when the
    // panel is missing; the dialog then settles nothing and shows nothing.
    bool ResourceInit(eng::Node* root, LeaveFunction leave, CountFunction enemiesAlive);

    using PopUpBase::ResourceInit;

    // Settles and pays the outcome, saves, and starts the show. Once per battle.
    void SetOpenPopUp();
    // Fills the bars once "Button_close" has appeared.
    void ResultUpdate(float dt);
    // The dialog is never hidden: the scene is left instead.
    void SetHidePopUp() override {}
    // "Button_close": to the world map, once.
    void SetPopUpBtn(const std::string& name) override;

    // The settlement, in this order, from SetOpenPopUp (ResultSettlement does
    // the reckoning; SetResultUnit fills the panels before anything is paid).
    void CheckResultMission();
    void SetCalcuResult();
    void SetResultUnit();

    // The five steps of the show, run by one action sequence.
    void SetResultState1();
    void SetResultState2();
    void SetResultState3();
    void SetResultState4();
    void SetResultState5();
    // Entrance animations: a panel sliding in, a unit picture popping up.
    void SetBGEffect(eng::Node* node, int i);
    void SetUnitEffect(eng::Node* node, int i);

protected:
    void BindWidgets() override;

private:
    // A level-up mark pops up once and hides again.
    void PopMark(eng::Node* mark);

    struct Widgets;
    std::unique_ptr<Widgets> _ui;
    std::unique_ptr<ResultSettlement> _settlement;
    LeaveFunction _leave;
    CountFunction _enemiesAlive;
};
