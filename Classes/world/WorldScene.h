// WorldScene: the world map. It shows every ready mission as a portal (at
// most five) cut into the city map, through which a waving fantasy map shows;
// touching a portal marks its mission as the one being played, lets the hole
// swallow the map and hands over to the story (main line), the total-war
// entry or the stage briefing. It also owns the main-mission tip, the
// first-battle pointer, the re-arming of the total war every three hours, its
// own shop (summons bought here are paid by the world map's rules) and the
// name entry of the first story.
//
// Once the main line is complete (nowStage 15) the map offers the remaining
// missions as usual: no main portal, no tip button, and the tip box says the
// story is complete.
//
// Lifecycle: built (curtain state 1) -> entered (2) -> curtain opening (3)
// -> running (0); left through the closing curtain and the loading hub.
// Depends on: the six world-map dialogs, ShopPopUp, YesNoPopUp, WarningPopUp,
// InfoTop, Curtain, ScreenLayout, SingletonClass, MyUnitMgr, PlayerData,
// StageMgr, LanguageData, SummonPurchase, engine/ui (ClippingNode, NodeGrid,
// Waves3D), engine/skeleton.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dialogs/PopUpOwner.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "screenkit/Curtain.h"
#include "screenkit/InfoTop.h"
#include "shop/ShopOwner.h"
#include "world/WorldOwner.h"

class EventPopUp;
class NamePopUp;
class ShopPopUp;
class StageMyUnitPopUp;
class StagePopUp;
class TotalwarPopUp;

namespace eng {
class Button;
class ClippingNode;
class Layout;
class Node;
class NodeGrid;
class SkeletonAnimation;
class Sprite;
class Text;
}  // namespace eng

// One portal on the map. The nodes belong to the map panel (or the stencil);
// null where the portal has none (the tower has only its button).
struct PORTAL_ST {
    int missionType = 0;
    std::string name;
    eng::Sprite* holeSprite = nullptr;
    eng::SkeletonAnimation* portalAnim = nullptr;
    eng::Button* portalButton = nullptr;
    eng::Sprite* tagSprite = nullptr;
    eng::Text* tagText = nullptr;
    eng::Vec2 pos;
};

class WorldScene : public eng::Scene,
                   public PopUpOwner,
                   public ShopOwner,
                   public ShopTabOwner,
                   public WorldOwner {
public:
    static constexpr int kPortalCount = 5;
    static constexpr float kTotalWarPeriod = 10800.0f;

    // Builds the scene from "WorldScene.csb". A missing layout is logged and
    // gives a scene with nothing in it (the game goes on).
    static std::unique_ptr<WorldScene> create();
    WorldScene();
    ~WorldScene() override;

    std::string_view getTypeName() const override { return "WorldScene"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onKeyReleased(eng::KeyCode key) override;

    // ---- called by the dialogs (WorldOwner) ---------------------------------
    void SetOpenStagePopUp() override;
    void SetPortalEffect(int index, bool opening) override;
    void SetPortalBtn(int index);
    void SetStageMyUnitOpen() override;
    void ResetUI() override;
    void SetOpenNamePopUp() override;
    // Back during a story or its name entry: asks, then skips to the story's end.
    void AskSkipStory();
    void SetMainMissionContent() override;
    // The first start's pointer: 0 and 2 point at the main-line portal, 1 at `target`.
    void SetTutoriPic(int kind, const eng::Node* target) override;
    void UnTutorial() override;
    void SetMainScene() override;
    void SetNextSpine() override;

    // ---- confirmation, top bar and shop owner -------------------------------
    void SetBuySummon(int summonType) override;
    void SetOpenGoldTab() override;
    void SetOpenCashTab() override;
    void ResetTopBar() override;
    // No town to capture here: the summon's message is shared as text.
    void SetCapture() override;

    // ---- read by tests -------------------------------------------------------
    int GetPortalCount() const { return portalCount; }
    const PORTAL_ST& GetPortal(int index) const { return portals[static_cast<std::size_t>(index)]; }
    int GetSelectedPortal() const override { return selectedPortal; }
    int GetCurtainState() const { return curtainState; }
    ShopPopUp* GetShop() const { return shopPopUp.get(); }
    StagePopUp* GetStagePopUp() const { return stagePopUp.get(); }
    StageMyUnitPopUp* GetStageMyUnitPopUp() const { return myUnitPopUp.get(); }
    TotalwarPopUp* GetTotalwarPopUp() const { return totalwarPopUp.get(); }
    EventPopUp* GetEventPopUp() const { return eventPopUp.get(); }
    eng::NodeGrid* GetFantasyGrid() const { return fantasyGrid; }
    eng::ClippingNode* GetCityClip() const { return cityClip; }

private:
    bool Build();
    void CreatePortal(eng::Node* mapPanel, eng::Node* stencil);
    void SetMovePotal();
    void ButtonPortalTouch(eng::Node* sender, eng::TouchEventType phase);
    void ButtonTouch(eng::Node* sender, eng::TouchEventType phase);
    void ShowMainMissionTip();
    void SetTutorialMove(const eng::Node* target);
    // The part of the map panel a portal may use: the screen's width, under the top bar.
    eng::Rect PortalRoom(const eng::Node& map) const;
    static eng::Vec2 KeepOnScreen(eng::Vec2 pos, const eng::Rect& room, bool tower, bool main);
    void RunStartEffect();

    eng::Node* root = nullptr;
    std::unique_ptr<ShopPopUp> shopPopUp;
    std::unique_ptr<StagePopUp> stagePopUp;
    std::unique_ptr<TotalwarPopUp> totalwarPopUp;
    std::unique_ptr<StageMyUnitPopUp> myUnitPopUp;
    std::unique_ptr<EventPopUp> eventPopUp;
    std::unique_ptr<NamePopUp> namePopUp;
    Curtain curtain;
    int curtainState = 1;
    int portalCount = 0;
    std::array<PORTAL_ST, kPortalCount> portals{};
    int selectedPortal = 0;
    eng::Node* mapPanel = nullptr;
    eng::NodeGrid* fantasyGrid = nullptr;
    eng::ClippingNode* cityClip = nullptr;
    eng::Node* tutorialPanel = nullptr;
    eng::Node* tutorialHand = nullptr;
    eng::Node* tipPanel = nullptr;
    eng::Text* tipTitle = nullptr;
    eng::Text* tipContent = nullptr;
    eng::Button* tipButton = nullptr;
    eng::Button* backButton = nullptr;
    eng::Node* cityPicture = nullptr;
    eng::Node* cityBlack = nullptr;
};
