// HelloWorld: the town, the hub scene the player returns to between
// battles. It shows the owned units roaming over the town, the top bar and
// six buttons (book, quests, leaderboards, shop, options, world map), owns
// every dialog that opens in the town and carries out what the confirmation
// dialog confirms: buying a summon, paying for an evolution, selling a unit.
// It also runs the first steps of the guided start (a hand that points at
// the battle button, then at the shop), keeps the quest and shop badges, and
// takes the screenshot that the share buttons send to the host.
//
// Life: built when the loading hub creates it (layout, dialogs, figures),
// entered (curtain, first-event dialog, badges, quest refresh, music), run
// every frame (figures, quest clock, curtain, cloud-load restart) and left
// (dialogs destroyed, the roster forgets the town).
// Depends on: the town's dialogs (InfoPopUp, BookPopUp, MissionPopUp,
// InfoTop), the shared confirmation and warning dialogs, the shell (Curtain,
// ScreenLayout, ScreenLanguage, UiSound, ShellRequests, SceneRegistry), the
// nest's purchase rules (SummonPurchase), the model (PlayerData,
// SingletonClass, MyUnitMgr), GameSharing, engine core, ui and render (screenshots).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "dialogs/PopUpOwner.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "screenkit/Curtain.h"
#include "screenkit/InfoTop.h"
#include "shop/ShopOwner.h"
#include "town/TownOwner.h"

namespace eng {
class Button;
class Text;
class Sprite;
enum class TouchEventType;
}  // namespace eng
class UnitClass;
class InfoPopUp;
class BookPopUp;
class MissionPopUp;
class GameCenterPopUp;
class OptionPopUp;
class ShopPopUp;
class FirstEventPopUp;

class HelloWorld : public eng::Scene,
                   public PopUpOwner,
                   public ShopTabOwner,
                   public ShopOwner,
                   public TownOwner {
public:
    static constexpr const char* kLayout = "MainScene.csb";
    static constexpr const char* kScreenshot = "screenshot.png";
    // kScreenshot in the game's data folder, beside the save.
    static std::string GetScreenshotPath();
    static constexpr int kOpenFirstEvent = 100;  // openTownPopUp value that opens the first-event dialog

    // The loading hub's factory for nextScene 0.
    static std::unique_ptr<eng::Scene> createScene();

    HelloWorld();
    ~HelloWorld() override;

    std::string_view getTypeName() const override { return "HelloWorld"; }
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key) override;

    // ---- badges and the guided start ----------------------------------------
    void CheckQuestNumber() override;
    void CheckShopNumber() override;
    // The number the shop badge shows: the nest offers the player can pay for.
    static int GetShopOfferCount();
    // step 0: battle button (stage 0) or shop button (stage 1, one unit);
    // step 1: the nest's first buy button. `position` is not used.
    void SetTutoriPic(int step, eng::Vec2 position);
    void SetTutorialMove(const eng::Node* target);
    // A locked button was touched during the guided start: say why, briefly.
    void ExplainGuidedStep();
    void UnTutorial();

    // ---- purchases confirmed in the confirmation dialog ------------------------
    void SetBuySummon(int popupType) override;
    void SetBuyRevoltion(int popupType) override;
    void SellUnit() override;

    // ---- calls from the dialogs and the figures ------------------------------
    void SetOpenGoldTab() override;
    void SetOpenCashTab() override;
    void ReSetMyChracters() override;
    void SetOpenInfoPopUp(UnitClass* unit) override;
    void SetDeadUnit(int unitKind, eng::Vec2 position) override;
    void SetCapture() override;
    // What the shop asks of the town.
    void ResetTopBar() override;
    void AfterSummonBought() override;
    bool IsTownOwner() const override { return true; }
    void afterCaptured(bool succeeded, const std::string& path);

    // ---- frame, buttons, curtain ------------------------------------------------
    void callEveryFrame(float dt);
    void SetBtn(const std::string& name);
    void ButtonTouch(eng::Node* sender, eng::TouchEventType type);
    void Unvisible(eng::Node* node);
    // The curtain (its covering half and the hub are the Curtain's own steps).
    void SetStartUpSpine();
    void SetNextSpine();
    int GetCurtainState() const { return _curtain.GetState(); }

    InfoPopUp* GetInfoPopUp() const { return infoPopUp.get(); }
    BookPopUp* GetBookPopUp() const { return bookPopUp.get(); }
    MissionPopUp* GetMissionPopUp() const { return missionPopUp.get(); }
    GameCenterPopUp* GetGameCenterPopUp() const { return gameCenterPopUp.get(); }
    OptionPopUp* GetOptionPopUp() const { return optionPopUp.get(); }
    ShopPopUp* GetShopPopUp() const { return shopPopUp.get(); }
    FirstEventPopUp* GetFirstEventPopUp() const { return firstEventPopUp.get(); }

private:
    // Finds every widget the town uses and gives the six buttons their captions.
    void BindWidgets();
    bool IsButtonLocked(const std::string& name) const;
    // The nest's first buy button in the hand's panel, as it stands once the shop has opened.
    eng::Node* GetFirstBuyButton() const;

    std::unique_ptr<InfoPopUp> infoPopUp;
    std::unique_ptr<ShopPopUp> shopPopUp;
    std::unique_ptr<BookPopUp> bookPopUp;
    std::unique_ptr<GameCenterPopUp> gameCenterPopUp;
    std::unique_ptr<FirstEventPopUp> firstEventPopUp;
    std::unique_ptr<OptionPopUp> optionPopUp;
    std::unique_ptr<MissionPopUp> missionPopUp;

    Curtain _curtain;
    eng::Node* _root = nullptr;
    eng::Node* mainPanel = nullptr;
    eng::Node* curtainPanel = nullptr;
    eng::Node* tutorialPanel = nullptr;
    eng::Node* tutorialHand = nullptr;
    eng::Text* guideText = nullptr;  // why a button waits during the guided start
    eng::Sprite* deadUnitSprite = nullptr;
    eng::Node* dimPanel = nullptr;
    eng::Button* battleButton = nullptr;
    eng::Button* shopButton = nullptr;
    eng::Node* questBadge = nullptr;
    eng::Text* questBadgeText = nullptr;
    eng::Node* shopBadge = nullptr;
    eng::Text* shopBadgeText = nullptr;
};
