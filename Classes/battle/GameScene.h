// GameScene: the battle. A layer (the loading hub wraps it in a scene) that
// loads "GameScene.csb", builds the pools of projectiles, effects and numbers
// and the result, pause and tip dialogs when it is created, builds both sides
// when it is entered, runs the curtain and ready-go, then steps the battle
// every frame until one side is gone and hands over to the result dialog.
// It also shakes the camera on deaths and missile hits, zooms onto the last
// fallen unit, keeps the two side bars, and handles the pause button and the
// back key. The battle itself is model code (UnitMgr and the pools); this
// scene only drives it and listens to it through UnitMgr's hooks.
//
// Replays: with a BattleRecord installed (SetBattleRecord), entering seeds
// the random source from it and either records every player touch with its
// battle frame, or feeds the recorded touches back at their frames.
// Depends on: UnitMgr, BulletMgr, InGameEffectMgr, InGameNumberMgr,
// BattleRecord, the three battle dialogs, Curtain, ScreenLayout,
// ScreenLanguage, SingletonClass, PlayerData, LanguageData, the engine.
#pragma once

#include <memory>
#include <string_view>

#include "battle/BattleTypes.h"
#include "battle/GameTutorialPopUp.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"

namespace eng {
class SkeletonAnimation;
class LoadingBar;
class Text;
class Node;
}  // namespace eng
class BattleRecord;
class Curtain;
class GameResultPopUp;
class GamePausePopUp;
class GameTutorialHand;

class GameScene : public eng::Layer {
public:
    static constexpr float kShakeTime = 0.3f;
    static constexpr float kShakeRange = 10.0f;
    static constexpr float kReadyGoDelay = 0.5f;
    static constexpr float kReadyGoTime = 3.0f;

    // The scene the loading hub opens for nextScene 2.
    static std::unique_ptr<eng::Scene> createScene();

    GameScene();
    ~GameScene() override;
    std::string_view getTypeName() const override { return "GameScene"; }

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key) override;
    void update(float dt) override;

    void SetGameState(GAME_STATE state);
    GAME_STATE GetGameState() const { return gameState; }
    void GameEnd(bool isWin, eng::Vec2 position);

    void InitTopUI();
    void ResetTopUI();
    void ShakeCamera(float dt);
    void IngamemoveScale(eng::Vec2 position);

    void StartReadyGoSpine();
    void HideReadyGoSpine();
    void SetStartUpSpine();
    void HideUpSpine();
    void SetNextSpine();

    void InGameTutorial(GAMETUTORIAL_TYPE type);
    void SetFirstTutorial(eng::Vec2 position);
    void SetCloseTutorial();

    void SetPopUpBtn(std::string_view name);

    // Battle frames stepped since the scene was entered.
    int GetBattleFrame() const { return battleFrame; }
    int GetTopBarRefreshCount() const { return topBarRefreshCount; }

    // A record for the next battle scenes entered (not owned; null to stop):
    // replay false records into it, replay true plays it back.
    static void SetBattleRecord(BattleRecord* record, bool replay);

private:
    void BindWidgets();
    void BuildPools();
    void StartSides();
    void ApplyRecordedTouches();
    void ButtonTouch(eng::Node* sender, int phase);
    void RefreshTopUI(bool setMax);
    void ApplyBattleSpeed();

    eng::Node* root = nullptr;  // the layout's root; every pointer below is a node of it (not owned)
    eng::Node* fieldLayer = nullptr;
    eng::Vec2 fieldHome;
    eng::Node* topPanel = nullptr;
    eng::Node* curtainPanel = nullptr;
    eng::Node* readyGoPanel = nullptr;
    eng::SkeletonAnimation* readyGoAnim = nullptr;
    eng::Node* pauseButton = nullptr;

    eng::LoadingBar* myTeamBar = nullptr;
    eng::LoadingBar* enemyTeamBar = nullptr;
    eng::Text* myNameText = nullptr;
    eng::Text* enemyNameText = nullptr;
    eng::Text* myCountText = nullptr;
    eng::Text* enemyCountText = nullptr;
    int myTeamMax = 0;
    int enemyTeamMax = 0;
    int myTeamNow = 0;
    int enemyTeamNow = 0;
    int topBarRefreshCount = 0;

    eng::Vec3 cameraHome;
    float shakeTimer = 0.0f;
    GAME_STATE gameState = GAME_STATE_INIT;
    bool battleDecided = false;
    bool pendingHand = false;  // the hand waits for the tip over it to go
    eng::Vec2 pendingHandAt;
    int battleFrame = 0;
    const unsigned serial;  // tells this scene from a later one at the same address
    std::size_t nextRecordedTouch = 0;

    std::unique_ptr<Curtain> curtain;
    std::unique_ptr<GameResultPopUp> resultPopUp;
    std::unique_ptr<GamePausePopUp> pausePopUp;
    std::unique_ptr<GameTutorialPopUp> tutorialPopUp;
    std::unique_ptr<GameTutorialHand> tutorialHand;
};
