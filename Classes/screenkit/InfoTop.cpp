// InfoTop: the top bar's widgets, values, tip ticker and shop buttons.
// Depends on: PlayerData, MyUnitMgr, SingletonClass, GuidedStart,
// LanguageData, ScreenLanguage, ScreenLayout, engine core and ui.
#include "screenkit/InfoTop.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "data/LanguageData.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/GuidedStart.h"
#include "progress/SingletonClass.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ScreenLayout.h"

namespace {

// Binds one shared bar object to the widgets of the layout attached last. ResourceInit looks the
// widgets up once and keeps raw pointers; ResetUI and ResetTip write through those pointers and
// skip the ones not found. A hidden PanelLink node in the panel's tree turns the panel's
// destruction into a call to Detach. Link and bar point at each other, so whichever goes first
// must clear the other's pointer. A press on a currency button runs through ButtonPopUpTouch and
// SetPopUpBtn to the owning scene.
std::unique_ptr<InfoTop>& Instance() {
    static std::unique_ptr<InfoTop> instance;
    return instance;
}

// A null parent, a missing group and a missing widget all end in the same log line and a null
// result, so callers must check what they get.
template <class T>
T* Child(eng::Node* parent, const char* group, const char* name) {
    eng::Node* holder = parent ? parent->getChildByName(group) : nullptr;
    T* found = holder ? holder->getChildByName<T>(name) : nullptr;
    if (!found) eng::logMessage(std::string("InfoTop: \"Panel_top/") + group + "/" + name + "\" missing");
    return found;
}

constexpr int kTipActionTag = 0x71b;  // the ticker's move, replaced by each tip

}  // namespace

// A hidden child of the top panel that dies with it and detaches the bar.
class InfoTop::PanelLink : public eng::Node {
public:
    explicit PanelLink(InfoTop* bar) : owner(bar) {
        setName("InfoTopLink");
        setVisible(false);
    }
    // _link is cleared first so that Detach skips its link branch and does not write back into
    // this half-destroyed node. A null owner means the bar has already let go.
    ~PanelLink() override {
        if (owner) {
            owner->_link = nullptr;
            owner->Detach();
        }
    }
    InfoTop* owner;
};

InfoTop& InfoTop::getInstance() {
    std::unique_ptr<InfoTop>& instance = Instance();
    if (!instance) instance.reset(new InfoTop());
    return *instance;
}

// The link node belongs to the panel and can outlive the bar. Its owner is cleared before the bar
// is deleted, or its destructor would later call into freed memory.
void InfoTop::releaseInstance() {
    std::unique_ptr<InfoTop>& instance = Instance();
    if (instance && instance->_link) instance->_link->owner = nullptr;
    instance.reset();
}

void InfoTop::ResourceInit(eng::Node* root, ShopTabOwner* town, ShopTabOwner* worldMap) {
    // Cuts the tie to the previous panel first. If the old scene dies after the new one has
    // attached, its link has no owner any more and cannot wipe the new pointers.
    Detach();
    _town = town;
    _worldMap = worldMap;
    _panel = ScreenLayout::CentrePanel(root, "Panel_top");
    if (!_panel) return;
    // The panel owns the link; _link only observes it and is reset when either side lets go.
    _link = static_cast<PanelLink*>(_panel->addChild(std::make_unique<PanelLink>(this)));

    _levelText = Child<eng::Text>(_panel, "top_account", "Text_lv");
    _expBar = Child<eng::LoadingBar>(_panel, "top_account", "LoadingBar_exp");
    _goldText = Child<eng::Text>(_panel, "top_gold", "Text_gold");
    _cashText = Child<eng::Text>(_panel, "top_cash", "Text_cash");
    _rosterText = Child<eng::Text>(_panel, "top_space", "Text_space");
    _tipText = Child<eng::Text>(_panel, "Panel_black", "Text_content");
    for (const auto& [group, name] :
         {std::pair{"top_gold", "Button_gold"}, std::pair{"top_cash", "Button_cash"}}) {
        if (auto* button = Child<eng::Button>(_panel, group, name)) {
            button->addTouchEventListener(
                [this](eng::Node* sender, eng::TouchEventType type) { ButtonPopUpTouch(sender, type); });
        }
    }
    if (_tipText) {
        ScreenLanguage::LocaliseFont(_tipText);
        // Taken from the freshly loaded label, before any move has shifted it; every later tip
        // starts again from this point.
        _tipStartPos = _tipText->getPosition() + eng::Vec2{kTipStartShift, 0.0f};
        // The label keeps its text buffer: sized once for the longest tip, changing tips
        // later never allocates. ResetTip sets the tip shown.
        const std::string* longest = &LanguageData::getInstance().GetUiTip(0);
        // Holds the address of a returned string across further GetUiTip calls, so those
        // references must stay valid while the other tips are read. The comparison is by size(),
        // which counts bytes, not characters.
        for (int tip = 1; tip < kTipCount; ++tip) {
            const std::string& text = LanguageData::getInstance().GetUiTip(tip);
            if (text.size() > longest->size()) longest = &text;
        }
        _tipText->setString(*longest);
    }

    ResetUI();
    ResetTip();
    // The sequence waits before it calls, so the direct ResetTip above supplies the tip for the
    // first 15 s. The action runs on the panel, apart from the label's own tagged move.
    _panel->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kTipPeriod), eng::CallFunc::create([this] { ResetTip(); }))));
}

// Only forgets the widgets, without touching them, so it also works while the panel is being
// destroyed. Calling it twice does no harm. The link node stays in its panel with no owner.
void InfoTop::Detach() {
    if (_link) {
        _link->owner = nullptr;
        _link = nullptr;
    }
    _town = _worldMap = nullptr;
    _panel = nullptr;
    _levelText = _goldText = _cashText = _rosterText = _tipText = nullptr;
    _expBar = nullptr;
}

void InfoTop::ResetUI() {
    if (!_panel) return;
    const PlayerData& player = PlayerData::getInstance();
    char text[32];
    if (_levelText) {
        // The stored level counts from zero: accountLevel 0 shows as "Lv.1".
        std::snprintf(text, sizeof text, "Lv.%d", player.accountLevel + 1);
        _levelText->setString(text);
    }
    if (_expBar) {
        // A maximum of zero or less is replaced by 1 to avoid dividing by zero. With 30 of 120
        // experience the bar is set to 25 percent.
        const float max = player.accountMaxExp > 0 ? static_cast<float>(player.accountMaxExp) : 1.0f;
        _expBar->setPercent(static_cast<float>(player.accountExp) / max * 100.0f);
    }
    if (_goldText) _goldText->setString(SingletonClass::thousand_seperator(player.gold));
    if (_cashText) _cashText->setString(SingletonClass::thousand_seperator(player.cash));
    if (_rosterText) {
        std::snprintf(text, sizeof text, "%d/%d", MyUnitMgr::getInstance().GetMyUnitCount(),
                      MyUnitMgr::kMaxRosterSize);
        _rosterText->setString(text);
    }
}

void InfoTop::ResetTip() {
    if (!_tipText) return;
    _tipText->setString(LanguageData::getInstance().GetUiTip(eng::randomInt(0, kTipCount - 1)));
    // A move still under way would keep pulling the label, so it is stopped before the label goes
    // back to its start and gets a new move.
    _tipText->stopActionByTag(kTipActionTag);
    _tipText->setPosition(_tipStartPos);
    // With a layout x of 400 the tip starts at 1200 and ends at -1100. The move lasts exactly one
    // tip period, so it arrives as the next tip is due.
    auto move = eng::MoveTo::create(kTipPeriod, {_tipStartPos.x - kTipTravel, _tipStartPos.y});
    move->setTag(kTipActionTag);
    _tipText->runAction(std::move(move));
}

bool InfoTop::GetIsVisible() const {
    return _panel && _panel->isVisible();
}

void InfoTop::Unvisible(eng::Node* node) {
    if (node) node->setVisible(false);
}

void InfoTop::SetPopUpBtn(const std::string& name) {
    // The town wins if both owners are set; with neither, as after Detach, the press does nothing.
    ShopTabOwner* owner = _town ? _town : _worldMap;
    if (!owner) return;
    if (name == "Button_gold") {
        owner->SetOpenGoldTab();
    } else if (name == "Button_cash") {
        owner->SetOpenCashTab();
    }
}

void InfoTop::ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType type) {
    // The guided start keeps the player on its one button.
    if (GuidedStart::IsRunning() || !sender) return;
    // The node's name chooses the tab, so the names in the layout, in ResourceInit and in
    // SetPopUpBtn must stay the same.
    if (ButtonReleased(sender, type, 1.1f)) SetPopUpBtn(sender->getName());
}
