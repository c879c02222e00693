// InfoTop: the strip at the top of the town and of the world map: account
// level and experience, gold, cash, roster fill and a line of tips that
// crosses the bar every 15 s. Its gold and cash buttons open the owner's
// shop on that tab. A process-wide singleton: each scene that shows it
// attaches it to its own layout (ResourceInit); it then refers to that
// scene's widgets only. Every screen that changes a currency or the roster
// calls ResetUI.
// Depends on: PlayerData, MyUnitMgr, SingletonClass (number format),
// GuidedStart (the tutorial lock), LanguageData (tips), ScreenLanguage,
// engine/core actions, engine/ui widgets, eng::randomInt.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace eng {
class Node;
class Text;
class LoadingBar;
class Button;
enum class TouchEventType;
}  // namespace eng

// A scene whose shop the top bar's gold and cash buttons open (the town, the world map).
class ShopTabOwner {
public:
    virtual ~ShopTabOwner() = default;
    virtual void SetOpenGoldTab() = 0;
    virtual void SetOpenCashTab() = 0;
};

class InfoTop {
public:
    static constexpr float kTipPeriod = 15.0f;    // a new tip this often
    static constexpr float kTipTravel = 2300.0f;  // how far a tip moves left
    static constexpr float kTipStartShift = 800.0f;
    static constexpr int kTipCount = 33;  // tip lines 0..32

    static InfoTop& getInstance();
    static void releaseInstance();

    // Attaches the bar to a scene's layout; exactly one owner is given.
    // A layout without "Panel_top" is logged and leaves the bar detached.
    // When that scene's tree is destroyed the bar detaches itself, so it
    // never touches a dead widget; until the next ResourceInit it does nothing.
    void ResourceInit(eng::Node* root, ShopTabOwner* town, ShopTabOwner* worldMap);
    void Detach();

    void ResetUI();
    void ResetTip();
    bool GetIsVisible() const;
    void Unvisible(eng::Node* node);
    void SetPopUpBtn(const std::string& name);
    void ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType type);

    eng::Node* GetPanel() const { return _panel; }

private:
    class PanelLink;
    InfoTop() = default;

    ShopTabOwner* _town = nullptr;
    ShopTabOwner* _worldMap = nullptr;
    eng::Node* _panel = nullptr;
    eng::Text* _levelText = nullptr;
    eng::LoadingBar* _expBar = nullptr;
    eng::Text* _goldText = nullptr;
    eng::Text* _cashText = nullptr;
    eng::Text* _rosterText = nullptr;
    eng::Text* _tipText = nullptr;
    eng::Vec2 _tipStartPos;
    PanelLink* _link = nullptr;  // child of the panel; tells the bar when the panel dies
};
