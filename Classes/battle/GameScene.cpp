// GameScene: the battle scene's creation, entry, frame, states, side bars,
// camera, curtain, ready-go, pause button, back key and replay hooks.
// Depends on: UnitMgr, BulletMgr, InGameEffectMgr, InGameNumberMgr,
// BattleRecord, GameResultPopUp, GamePausePopUp, GameTutorialPopUp,
// GameTutorialHand, Curtain, ScreenLayout, ScreenLanguage, UiSound,
// SceneRegistry, SingletonClass, PlayerData, LanguageData, the engine.
#include "battle/GameScene.h"

#include <cstdio>

#include "battle/BattleRecord.h"
#include "battle/BattleStage.h"
#include "battle/BattleUnit.h"
#include "battle/BulletMgr.h"
#include "battle/GamePausePopUp.h"
#include "battle/GameResultPopUp.h"
#include "battle/GameTutorialHand.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "battle/UnitMgr.h"
#include "data/LanguageData.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "profile/PlayerData.h"
#include "progress/ResultSettlement.h"
#include "progress/SingletonClass.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/Curtain.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ScreenLayout.h"
#include "screenkit/UiSound.h"

namespace {

// Null means the battle is neither recorded nor replayed. The pointer is read when the scene is
// entered and in the frames after it, so the record has to outlive the battle.
BattleRecord* g_record = nullptr;  // not owned
bool g_replay = false;
unsigned g_lastBattle = 0;  // serial of the last battle scene made
unsigned g_liveBattle = 0;  // serial of the battle scene entered and not yet left; 0 for none

constexpr int kEnemyNameLine = 39;
constexpr int kDefaultNameLine = 46;  // the player before the naming page: "Summoner"

// Starts at the node itself and climbs through the parents. The result is null while the layer is
// not attached to a scene, as in the constructor, so callers test it before they use the camera.
eng::Scene* SceneOf(eng::Node* node) {
    for (eng::Node* n = node; n; n = n->getParent()) {
        if (auto* scene = dynamic_cast<eng::Scene*>(n)) return scene;
    }
    return nullptr;
}

// The scene the hub opens, named for tools and tests that wait for it.
class BattleSceneRoot : public eng::Scene {
public:
    std::string_view getTypeName() const override { return "GameScene"; }
};

// Null for a missing parent, an unknown name or a widget of another type. BindWidgets can
// therefore look things up under an absent panel, and each widget is tested before it is used.
template <typename T>
T* Child(eng::Node* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

}  // namespace

// The scene owns the layer. The constructor has already loaded the layout and built the pools by
// the time this returns, but the units, the random seed and the music wait for onEnter.
std::unique_ptr<eng::Scene> GameScene::createScene() {
    auto scene = std::make_unique<BattleSceneRoot>();
    auto layer = std::make_unique<GameScene>();
    layer->setName("GameScene");
    scene->addChild(std::move(layer));
    return scene;
}

void GameScene::SetBattleRecord(BattleRecord* record, bool replay) {
    g_record = record;
    g_replay = replay;
}

// Order matters here: BindWidgets finds the panels that the curtain and the pools are given
// afterwards. The dialogs are created even when the layout is missing, because update and
// ApplyBattleSpeed call them without a null test; only their binding depends on root.
GameScene::GameScene() : serial(++g_lastBattle) {
    root = ScreenLayout::Load(this, "GameScene.csb");
    BindWidgets();

    curtain = std::make_unique<Curtain>();
    curtain->Init(curtainPanel);

    resultPopUp = std::make_unique<GameResultPopUp>();
    pausePopUp = std::make_unique<GamePausePopUp>();
    tutorialPopUp = std::make_unique<GameTutorialPopUp>();
    tutorialHand = std::make_unique<GameTutorialHand>();
    if (root) {
        resultPopUp->ResourceInit(
            root, [this] { SetNextSpine(); },
            [] { return UnitMgr::getInstance().GetTotalwarEnemyUnitCount(); });
        pausePopUp->ResourceInit(
            root, [this] { SetGameState(GAME_STATE_PLAY); },
            [this] {
                ResultSettlement::SettleSurrender();  // a surrender is a loss: the win streak ends
                SetNextSpine();
            });
        tutorialPopUp->ResourceInit(root, [this] {
            // Closing a tip is recorded among the touches, under the index kTipClosed, since it
            // changes the battle's speed. A replay adds nothing, because it is reading that same
            // list.
            if (g_record && !g_replay) g_record->AddTipClosed(battleFrame);
            ApplyBattleSpeed();
        });
        tutorialHand->ResourceInit(root);
    }

    BuildPools();
    SetGameState(GAME_STATE_INIT);
    shakeTimer = 0.0f;
    // A shake still running when the last battle was left must not carry
    // over: the new battle starts with a still camera (and the same draws).
    SingletonClass::getInstance().isCameraShake = false;
    // The scheduler belongs to the director and outlives the scene, so a slowed time scale from
    // the previous battle would otherwise still apply here.
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

GameScene::~GameScene() = default;

void GameScene::BindWidgets() {
    fieldLayer = ScreenLayout::CentrePanel(root, "Panel_1");
    topPanel = ScreenLayout::CentrePanel(root, "Panel_2");
    curtainPanel = ScreenLayout::CentrePanel(root, "Panel_4");
    readyGoPanel = ScreenLayout::CentrePanel(root, "Panel_5");
    ScreenLayout::CentrePanel(root, "Panel_tutorial");
    // Taken after the panel has been centred. IngamemoveScale measures the closing zoom from this
    // resting place.
    if (fieldLayer) fieldHome = fieldLayer->getPosition();

    const SingletonClass& game = SingletonClass::getInstance();
    if (auto* map = Child<eng::Sprite>(fieldLayer, "map")) {
        // The low order draws the map before its siblings with a higher order, so units and
        // effects added to the field at the default order appear in front of it.
        map->setLocalZOrder(-1100);
        if (game.battleMapNumber == 100) {
            map->setTexture("res/GameRes/en/1main/map_main1.jpg");
        } else {
            char path[64];
            // The number goes straight into the file name: 7 gives map7.jpg. Only 100 is taken out
            // beforehand and uses the main map picture.
            std::snprintf(path, sizeof path, "res/GameRes/en/3ingame/map/map%d.jpg", game.battleMapNumber);
            map->setTexture(path);
        }
    }

    if (readyGoPanel) {
        auto anim = eng::SkeletonAnimation::createWithJsonFile("res/GameRes/spine/ui/readygo.json",
                                                               "res/GameRes/spine/ui/readygo.atlas", 1.0f);
        const eng::Size size = readyGoPanel->getContentSize();
        anim->setPosition({size.width / 2.0f, size.height / 2.0f});
        // The skin and animation "none" hold the place until StartReadyGoSpine switches both to
        // the real ones.
        anim->setSkin("none");
        anim->setAnimation(0, "none", false);
        // The plain pointer is taken before the move, because the panel owns the animation from
        // the next line on.
        readyGoAnim = anim.get();
        readyGoPanel->addChild(std::move(anim));
    }

    pauseButton = topPanel ? topPanel->getChildByName("Button_1") : nullptr;
    if (auto* button = dynamic_cast<eng::Button*>(pauseButton)) {
        button->addTouchEventListener([this](eng::Node* sender, eng::TouchEventType type) {
            ButtonTouch(sender, static_cast<int>(type));
        });
    }

    // The widgets are picked by side, not by the name they carry. With myUnitLocation 1 the
    // player's name goes into "Text_enemy" and the player's count into "Text_enemynum", so a
    // lookup changed to match the names would show the teams the wrong way round.
    const bool myOnLeft = game.myUnitLocation == 1;
    myTeamBar = Child<eng::LoadingBar>(topPanel, myOnLeft ? "LoadingBar_1" : "LoadingBar_2");
    enemyTeamBar = Child<eng::LoadingBar>(topPanel, myOnLeft ? "LoadingBar_2" : "LoadingBar_1");
    myNameText = Child<eng::Text>(topPanel, myOnLeft ? "Text_enemy" : "Text_my");
    enemyNameText = Child<eng::Text>(topPanel, myOnLeft ? "Text_my" : "Text_enemy");
    myCountText = Child<eng::Text>(topPanel, myOnLeft ? "Text_enemynum" : "Text_mynum");
    enemyCountText = Child<eng::Text>(topPanel, myOnLeft ? "Text_mynum" : "Text_enemynum");
    // The layout's own look suits the other arrangement. When the player is on the left, the bar
    // pictures and the count colours change sides too, so that they still belong to the same team.
    if (myOnLeft) {
        if (myTeamBar) myTeamBar->loadTexture("res/GameRes/en/3ingame/teamhp.png");
        if (enemyTeamBar) enemyTeamBar->loadTexture("res/GameRes/en/3ingame/teamhp_enemy.png");
        auto* left = Child<eng::Text>(topPanel, "Text_enemynum");
        auto* right = Child<eng::Text>(topPanel, "Text_mynum");
        if (left && right) {
            // Kept aside because the next line overwrites the left colour before the right text
            // has received it.
            const eng::Color4B leftColour = left->getTextColor();
            left->setTextColor(right->getTextColor());
            right->setTextColor(leftColour);
        }
    }
    const std::string& userName = PlayerData::getInstance().userName;
    if (myNameText)
        myNameText->setString(userName.empty() ? LanguageData::getInstance().GetUi(kDefaultNameLine)
                                               : userName);
    if (enemyNameText) enemyNameText->setString(LanguageData::getInstance().GetUi(kEnemyNameLine));
    if (myNameText) ScreenLanguage::LocaliseFont(myNameText);
    if (enemyNameText) ScreenLanguage::LocaliseFont(enemyNameText);
}

// Each manager is initialised before it creates its objects, and all three are given the field
// panel, so BindWidgets must have run. onExit calls the same initialisers again to let go of this
// scene.
void GameScene::BuildPools() {
    InGameEffectMgr& effects = InGameEffectMgr::getInstance();
    effects.CreateInGameEffectInit(this);
    effects.CreateInGameEffect(fieldLayer);
    BulletMgr& bullets = BulletMgr::getInstance();
    bullets.CreateBulletInit();
    bullets.CreateBullet(fieldLayer, &BattleStage::Get());
    InGameNumberMgr& numbers = InGameNumberMgr::getInstance();
    numbers.InGameInitInGameNumberMgr();
    numbers.CreateInGameNumber(fieldLayer);
}

// StartSides comes before InitTopUI because the bars take their full values from the units just
// created. The state becomes ENTER last, and the next update then starts the curtain.
void GameScene::onEnter() {
    eng::Layer::onEnter();
    g_liveBattle = serial;
    setKeypadEnabled(true);
    scheduleUpdate();
    StartSides();
    InitTopUI();
    SetGameState(GAME_STATE_ENTER);
    eng::audio().stopBackgroundMusic(true);
    eng::audio().playBackgroundMusic("res/GameRes/sound/bgm2.mp3", true);
}

void GameScene::StartSides() {
    if (g_record) {
        // A recording starts with an empty list, while a replay keeps the list as its input. Both
        // seed the generator from the record before the units are created, so that random draws
        // made from here on come out the same in both.
        if (!g_replay) g_record->touches.clear();
        eng::seedRandom(g_record->seed);
    }
    battleFrame = 0;
    nextRecordedTouch = 0;

    UnitMgr& units = UnitMgr::getInstance();
    BattleHooks hooks;
    hooks.gameEnd = [this](bool isWin, eng::Vec2 position) { GameEnd(isWin, position); };
    hooks.resetTopUI = [this] { ResetTopUI(); };
    hooks.tutorial = [this](GAMETUTORIAL_TYPE type) { InGameTutorial(type); };
    hooks.firstTutorial = [this](eng::Vec2 position) { SetFirstTutorial(position); };
    hooks.closeTutorial = [this] { SetCloseTutorial(); };
    hooks.playerTouch = [this](int index) {
        if (g_record && !g_replay) g_record->AddTouch(battleFrame, index);
    };
    units.SetHooks(std::move(hooks));
    units.SetShow(&BattleStage::Get());

    units.InitGame();
    const MISSION_ST* mission = SingletonClass::getInstance().GetNowPlayMission();
    // Without a current mission the ordinary roster is created, as for every type other than a
    // total war.
    if (mission && mission->missionType == MISSION_TOTALWAR) {
        units.CreateTotalWarUnit(fieldLayer, this);
    } else {
        units.CreateUnit(fieldLayer, this);
    }
    units.InitIngameFirstPassiveSkill();
    // Until ready-go has finished the units take no touches.
    units.SetTouchesOpen(false);
}

void GameScene::onExit() {
    // Cleared only while it still holds this scene's number. If a newer battle has entered before
    // this one leaves, its number must stay, or its queued replay touches would be dropped.
    if (g_liveBattle == serial) g_liveBattle = 0;
    // The pools and the roster outlive the scene until the next battle
    // rebuilds them; their node links die with the layer, and the hooks
    // must not reach this scene any more.
    UnitMgr::getInstance().SetHooks({});
    InGameEffectMgr::getInstance().CreateInGameEffectInit(nullptr);
    BulletMgr::getInstance().CreateBulletInit();
    InGameNumberMgr::getInstance().InGameInitInGameNumberMgr();
    UnitMgr::getInstance().InitGame();
    eng::Layer::onExit();
    ScreenLayout::Purge(this);
}

// Plays the touches due up to battleFrame and relies on the list being in frame order. With
// touches at frames 10, 10 and 14, a call at frame 10 plays the first two and stops at the third.
// The index never goes back, so the second call made for the same frame, from update, repeats
// nothing.
void GameScene::ApplyRecordedTouches() {
    if (!g_record || !g_replay) return;
    UnitMgr& units = UnitMgr::getInstance();
    while (nextRecordedTouch < g_record->touches.size() &&
           g_record->touches[nextRecordedTouch].frame <= battleFrame) {
        const BATTLE_TOUCH& touch = g_record->touches[nextRecordedTouch++];
        // An entry is used up even when it has no effect, as when the tip is no longer showing or
        // the unit is not found. The replay then goes on with the next one instead of waiting.
        if (touch.ingameUnitIndex == BattleRecord::kTipClosed) {
            if (tutorialPopUp->GetIsVisible()) tutorialPopUp->SetPopUpBtn("Button_close");
        } else if (BattleUnit* unit = units.GetUnitFind(touch.ingameUnitIndex)) {
            unit->ButtonUnitTouch();
        }
    }
}

void GameScene::update(float dt) {
    ApplyRecordedTouches();
    ShakeCamera(dt);

    // Called in every state, with a flag that tells whether play is on. The gameEnd hook can
    // change the state during this call, and since the switch below reads gameState afterwards,
    // the result dialog can get its first update in the same frame.
    UnitMgr::getInstance().StepBattle(dt, gameState == GAME_STATE_PLAY);
    switch (gameState) {
        case GAME_STATE_PLAY:
            if (pendingHand && !tutorialPopUp->GetIsVisible()) {
                // Cleared before the call, because SetFirstTutorial sets it again if it has to
                // wait once more.
                pendingHand = false;
                SetFirstTutorial(pendingHandAt);
            }
            break;
        case GAME_STATE_RESULT:
            resultPopUp->ResultUpdate(dt);
            break;
        case GAME_STATE_ENTER:
            // ENTER lasts for a single update: the curtain starts here, and later frames wait in
            // CURTAIN until its animation has ended.
            SetGameState(GAME_STATE_CURTAIN);
            SetStartUpSpine();
            if (auto* panel = dynamic_cast<eng::Layout*>(curtainPanel))
                panel->setBackGroundColorType(eng::Layout::BackGroundColorType::NONE);
            break;
        case GAME_STATE_CURTAIN:
            if (curtain->IsAnimationEnded()) HideUpSpine();
            break;
        default:
            break;
    }
    // Counts every update in every state, not just those in play. Recorded touches carry this
    // number, so a recording and its replay must count in the same way.
    ++battleFrame;
    // A recorded touch came between two frames, where it could change the
    // speed the next frame runs at (the hand hides): it is played back there
    // too, at the start of the next frame before its step is scaled, not
    // inside a frame whose step is already taken.
    if (g_record && g_replay) {
        // The serial is copied into the queued function so that it can be compared with
        // g_liveBattle without touching this object. If the scene has been left by then, the test
        // fails and the member call is skipped.
        const unsigned battle = serial;
        eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, battle] {
            if (g_liveBattle == battle) ApplyRecordedTouches();
        });
    }
}

void GameScene::SetGameState(GAME_STATE state) {
    // Stored before the switch because the steps below read it: ApplyBattleSpeed must already see
    // PAUSE to restore normal speed. Some cases also call SetGameState again, directly or through
    // GameEnd, and the innermost state must be the one that remains.
    gameState = state;
    switch (state) {
        case GAME_STATE_ENTER:
            // The camera can be reached only now that the layer hangs in a scene. ShakeCamera
            // scatters around this position and returns to it.
            if (eng::Scene* scene = SceneOf(this)) cameraHome = scene->getDefaultCamera()->getPosition3D();
            break;
        case GAME_STATE_READYGO:
            if (readyGoPanel) {
                readyGoPanel->runAction(
                    eng::Sequence::create(eng::DelayTime::create(kReadyGoDelay),
                                          eng::CallFunc::create([this] { StartReadyGoSpine(); }),
                                          eng::DelayTime::create(kReadyGoTime),
                                          eng::CallFunc::create([this] { HideReadyGoSpine(); })));
            } else {
                // Without the panel there is nothing to carry the timed sequence, so play starts
                // at once instead of waiting for a HideReadyGoSpine that would never be called.
                SetGameState(GAME_STATE_PLAY);
            }
            break;
        case GAME_STATE_PLAY:
            // Runs when ready-go has finished and again on every return from the pause, so the
            // steps in this case must bear repeating.
            UnitMgr::getInstance().SetTouchesOpen(true);
            ApplyBattleSpeed();  // back from the pause over a tip: slowed again
            // A side with nobody on it decides the battle at once.
            UnitMgr::getInstance().CheckEmptySide();
            break;
        case GAME_STATE_RESULT:
            resultPopUp->SetOpenPopUp();
            break;
        case GAME_STATE_PAUSE:
            pausePopUp->SetOpenPopUp();
            ApplyBattleSpeed();  // the pause itself never runs slowed
            break;
        default:
            break;
    }
}

// The first decision stands. If both sides lose their last unit in one frame, a second call cannot
// change the outcome or settle the battle twice. isWin has to be set before the state changes,
// because entering RESULT opens the dialog that reads it.
void GameScene::GameEnd(bool isWin, eng::Vec2 position) {
    if (battleDecided) return;
    battleDecided = true;
    InGameNumberMgr::getInstance().SetAllHideNumber();
    SingletonClass::getInstance().isWin = isWin;
    IngamemoveScale(position);
    SetGameState(GAME_STATE_RESULT);
}

void GameScene::InitTopUI() {
    RefreshTopUI(true);
}

void GameScene::ResetTopUI() {
    ++topBarRefreshCount;
    RefreshTopUI(false);
}

// A total war shows units left, other battles show summed health. The maxima are taken only with
// setMax, on entry, and later refreshes are measured against them: 100 left of 400 gives 100 / 400
// * 100 = 25 percent.
void GameScene::RefreshTopUI(bool setMax) {
    const UnitMgr& units = UnitMgr::getInstance();
    if (units.IsTotalWar()) {
        myTeamNow = units.GetTotalwarMyUnitCount();
        enemyTeamNow = units.GetTotalwarEnemyUnitCount();
    } else {
        myTeamNow = units.GetMyUnitsHeath();
        enemyTeamNow = units.GetEnemyUnitsHeath();
    }
    if (setMax) {
        myTeamMax = myTeamNow;
        enemyTeamMax = enemyTeamNow;
    }
    char text[16];
    if (myCountText) {
        std::snprintf(text, sizeof text, "%d", myTeamNow);
        myCountText->setString(text);
    }
    if (enemyCountText) {
        std::snprintf(text, sizeof text, "%d", enemyTeamNow);
        enemyCountText->setString(text);
    }
    // The casts come before the division, since whole numbers would give 0 for anything below the
    // maximum. A side that started with 0 shows an empty bar instead of dividing by zero.
    const auto percent = [](int now, int max) {
        return max > 0 ? static_cast<float>(now) / static_cast<float>(max) * 100.0f : 0.0f;
    };
    if (myTeamBar) myTeamBar->setPercent(percent(myTeamNow, myTeamMax));
    if (enemyTeamBar) enemyTeamBar->setPercent(percent(enemyTeamNow, enemyTeamMax));
}

void GameScene::ShakeCamera(float dt) {
    SingletonClass& game = SingletonClass::getInstance();
    if (!game.isCameraShake) return;
    eng::Scene* scene = SceneOf(this);
    shakeTimer += dt;
    // Both offsets are drawn even when no scene is found. The draws come from the generator seeded
    // in StartSides, so one more or one fewer here would shift the later draws of a replay. They
    // are added to cameraHome, not to the current position, so the camera cannot drift.
    const float dx = eng::randomFloat(-kShakeRange, kShakeRange);
    const float dy = eng::randomFloat(-kShakeRange, kShakeRange);
    if (scene) scene->getDefaultCamera()->setPosition3D({cameraHome.x + dx, cameraHome.y + dy, cameraHome.z});
    if (shakeTimer >= kShakeTime) {
        shakeTimer = 0.0f;
        if (scene) scene->getDefaultCamera()->setPosition3D(cameraHome);
        game.isCameraShake = false;
    }
}

// Doubles the field's size and moves it against the offset of the given point from fieldHome. With
// home (640, 360) and the point (900, 300) the target is (380, 420): the point lies 260 to the
// right and 60 below, so the field goes 260 left and 60 up. The scaling ends after 0.04 seconds,
// while the move takes 0.08 and overshoots slightly before it settles.
void GameScene::IngamemoveScale(eng::Vec2 position) {
    if (!fieldLayer) return;
    const eng::Vec2 to = {2.0f * fieldHome.x - position.x, 2.0f * fieldHome.y - position.y};
    fieldLayer->runAction(eng::Spawn::create(eng::ScaleTo::create(0.04f, 2.0f),
                                             eng::EaseBackOut::create(eng::MoveTo::create(0.08f, to))));
}

void GameScene::StartReadyGoSpine() {
    if (readyGoAnim) {
        readyGoAnim->setSkin(ScreenLanguage::SkinFor("readygo"));
        readyGoAnim->setAnimation(0, "readygo", false);
    }
    eng::audio().playEffect("res/GameRes/sound/ready.wav");
}

// This is the step that starts the fight: the change to PLAY opens the units to touches, and it
// happens whether or not there is a panel to hide.
void GameScene::HideReadyGoSpine() {
    if (readyGoPanel) readyGoPanel->setVisible(false);
    SetGameState(GAME_STATE_PLAY);
}

void GameScene::SetStartUpSpine() {
    curtain->SetStartUpSpine();
}

void GameScene::HideUpSpine() {
    curtain->HideUpSpine();
    SetGameState(GAME_STATE_READYGO);
}

void GameScene::SetNextSpine() {
    curtain->SetNextSpine();
}

// The speed is worked out after the tip has opened, because ApplyBattleSpeed asks the dialog
// whether it is open.
void GameScene::InGameTutorial(GAMETUTORIAL_TYPE type) {
    tutorialPopUp->SetOpenPopUp(type);
    ApplyBattleSpeed();
}

void GameScene::SetFirstTutorial(eng::Vec2 position) {
    // Under a tip the hand would point at what cannot be touched, and keep
    // the battle slowed after the tip: it comes up once the tip has gone.
    if (tutorialPopUp->GetIsVisible()) {
        // There is room for one waiting hand: a further call under the same tip replaces the
        // position. update shows it in the first PLAY frame that finds the tip gone.
        pendingHand = true;
        pendingHandAt = position;
        return;
    }
    tutorialHand->SetFirstTutorial(position);
    ApplyBattleSpeed();
}

void GameScene::SetCloseTutorial() {
    tutorialHand->SetCloseTutorial();
    ApplyBattleSpeed();
}

void GameScene::ApplyBattleSpeed() {
    // The hand and the tip each slow the battle and may overlap (the touch
    // that hides the hand is often the one that opens a tip): the battle runs
    // slowed while either is up, and never under the pause. The result sets
    // its own speed.
    if (gameState == GAME_STATE_RESULT) return;
    // Worked out afresh from what is showing, with no count to keep in step. If the hand hides
    // while a tip is open, the tip alone keeps the battle slowed, and closing it then gives 1.0.
    const bool slowed =
        gameState != GAME_STATE_PAUSE && (tutorialPopUp->IsOpen() || tutorialHand->GetIsVisible());
    eng::Director::getInstance()->getScheduler()->setTimeScale(slowed ? GameTutorialPopUp::kSlowTimeScale
                                                                      : 1.0f);
}

// While nowStage is 0 the pause button does nothing, and the back key follows the same rule.
// Otherwise the click sounds and the button's name is passed on once ButtonReleased accepts the
// touch.
void GameScene::ButtonTouch(eng::Node* sender, int phase) {
    if (SingletonClass::getInstance().nowStage == 0 || !sender) return;
    if (!ButtonReleased(sender, static_cast<eng::TouchEventType>(phase), 1.5f)) return;
    UiSound::PlayClick();
    SetPopUpBtn(sender->getName());
}

void GameScene::SetPopUpBtn(std::string_view name) {
    if (name == "Button_1") {
        // The pause opens only from PLAY, so a press during the curtain, ready-go or the result
        // does not disturb their sequence.
        if (gameState == GAME_STATE_PLAY) SetGameState(GAME_STATE_PAUSE);
    }
    // "Button_q" and "Button_g" are known names that do nothing.
}

void GameScene::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::BACK) return;
    if (SingletonClass::getInstance().nowStage == 0) return;
    // One press takes one step: it pauses a running battle, or resumes through the pause dialog if
    // that is showing. The second test is an else, since the first branch has just made the state
    // PAUSE and would otherwise be undone at once. In other states only the click is heard.
    if (gameState == GAME_STATE_PLAY) {
        SetGameState(GAME_STATE_PAUSE);
    } else if (gameState == GAME_STATE_PAUSE && pausePopUp->GetIsVisible()) {
        pausePopUp->SetHidePopUp(GamePausePopUp::kResume);
    }
    UiSound::PlayClick();
}
