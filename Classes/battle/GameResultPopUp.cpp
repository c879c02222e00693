// GameResultPopUp: settlement on opening, the timed show and the bars.
// Depends on: ResultSettlement, SingletonClass, PlayerData, MyUnitMgr,
// UnitClass, UnitDef, LanguageData, eng nodes, actions, SkeletonAnimation,
// Scheduler, audio.
#include "battle/GameResultPopUp.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/LanguageData.h"
#include "data/UnitDef.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Animate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/ResultSettlement.h"
#include "progress/SingletonClass.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/ScreenLanguage.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"

namespace {

// Settles a finished battle and plays its result. SetOpenPopUp builds the settlement, works out
// the rewards, fills the panels from the team as it stands, queues the five SetResultState steps
// and then pays. The panels keep their own shown levels and percentages, and ResultUpdate moves
// these toward the real ones in the player and unit data once the close button is up. Widgets
// holds the nodes found by BindWidgets together with this progress, and without it the dialog
// neither opens nor settles.
constexpr const char* kPanelName = "Panel_result";
constexpr float kHiddenPanelX = -640.0f;
constexpr float kShowTimeScale = 0.05f;
constexpr int kSlotCount = 4;
constexpr int kDanceTag = 7101;  // the level-up frame animation of a unit picture

// UI text entries.
constexpr int kAccountLine = 34;
constexpr int kAllMonsterLine = 37;
constexpr int kStaticGoldLine = 38;

constexpr float kFastFill = 200.0f;  // percent per second while levels remain to be shown
constexpr float kSlowFill = 100.0f;  // percent per second for the last stretch

const char* const kLevelUpSound = "res/GameRes/sound/lvup.wav";

// Levels are stored from zero and shown from one: level 0 reads "Lv.1".
std::string LevelText(int level0) {
    return "Lv." + std::to_string(level0 + 1);
}

std::string PlusAmount(int amount) {
    return "+" + SingletonClass::thousand_seperator(amount);
}

// For picture 12 and frame 2 the name ends in "char12_2.png". A path longer than the buffer would
// be cut short, not written past its end.
std::string CharPicture(int picNumber, int frame) {
    char path[96];
    std::snprintf(path, sizeof path, "res/GameRes/en/common/char/char%d_%d.png", picNumber, frame);
    return path;
}

// 30 of 120 gives 25. A whole of zero or less gives an empty bar instead of a division by zero,
// and the clamp keeps a part beyond the whole at 100. The casts come before the division, because
// integer division would drop the fraction.
float Percent(int part, int whole) {
    if (whole <= 0) return 0.0f;
    return std::clamp(static_cast<float>(part) / static_cast<float>(whole) * 100.0f, 0.0f, 100.0f);
}

// One experience bar shown level by level: while levels remain to be shown
// it fills fast and, when full, starts again one level up (true: show the
// level-up); then it fills slowly up to `targetPercent` and stops there.
bool FillBar(int& shownLevel, float& shownPercent, int level, float targetPercent, float dt) {
    // With level 3 shown at 90 percent, a real level of 4 and dt 0.1, the bar reaches 110, so it
    // restarts at 0 on level 4 and returns true. The extra 10 is dropped and a call raises at most
    // one level, which gives each level-up its own sound and mark.
    if (shownLevel < level) {
        shownPercent += dt * kFastFill;
        if (shownPercent < 100.0f) return false;
        shownPercent = 0.0f;
        ++shownLevel;
        return true;
    }
    // The slow stretch adds 10 percent for a dt of 0.1 and stops exactly on the target. A bar
    // already at or past the target stays where it is; it never runs backwards.
    if (shownPercent < targetPercent) shownPercent = std::min(targetPercent, shownPercent + dt * kSlowFill);
    return false;
}

// The skeletal animation `base` + ".json" / ".atlas" inside `holder`, made
// once: binding the dialog again finds the one made before.
eng::SkeletonAnimation* HoldAnimation(eng::Node* holder, const std::string& base) {
    if (!holder) return nullptr;
    constexpr const char* kName = "animation";
    if (auto* existing = holder->getChildByName<eng::SkeletonAnimation>(kName)) return existing;
    auto anim = eng::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    anim->setName(kName);
    // The plain pointer is taken before the move, because afterwards the holder owns the animation
    // and `anim` is empty.
    eng::SkeletonAnimation* held = anim.get();
    holder->addChild(std::move(anim));
    return held;
}

}  // namespace

// The found nodes and the state of the show, kept together so that one reset drops both. Binding
// makes a new one, so `opened`, `leaving` and the bar progress start afresh with it. Node pointers
// may be null when the layout lacks a widget, and users check for that.
struct GameResultPopUp::Widgets {
    eng::Node* panel = nullptr;
    eng::Node* winLoseNode = nullptr;  // "Node_2"
    eng::SkeletonAnimation* sceneAnim = nullptr;
    eng::SkeletonAnimation* winLoseAnim = nullptr;

    std::array<RESULT_UNIT, kSlotCount> slots{};
    // A null entry marks an empty slot: its panel stays hidden and its bar is not stepped.
    std::array<UnitClass*, kSlotCount> slotUnits{};  // the owned unit shown in each slot; not owned

    eng::Sprite* accountBg = nullptr;
    eng::Sprite* accountMark = nullptr;
    eng::Text* accountLevelText = nullptr;
    eng::Text* accountAddExpText = nullptr;
    eng::LoadingBar* accountBar = nullptr;

    eng::Sprite* goldBg = nullptr;
    eng::Text* goldText = nullptr;
    eng::Text* cashText = nullptr;
    eng::Text* staticGoldText = nullptr;
    eng::Sprite* goldPic = nullptr;
    eng::Sprite* cashPic = nullptr;

    eng::Sprite* totalWarBg = nullptr;  // "monall_bg"
    eng::Text* allMonsterText = nullptr;
    eng::Text* totalWarText = nullptr;

    eng::Button* closeButton = nullptr;

    // The index also sets the order of arrival, since SetBGEffect delays each panel by 0.15 s
    // times its index.
    std::array<eng::Node*, 6> panels{};  // the four slots, the account, the money
    float panelTargetX = 0.0f;

    int shownAccountLevel = 0;
    float shownAccountPercent = 0.0f;
    // Set by the first opening and not cleared, so one binding settles and pays at most once.
    bool opened = false;
    bool leaving = false;
};

GameResultPopUp::GameResultPopUp() : PopUpBase(kPanelName, Style{kLargePressScale, true, 100, nullptr}) {}
GameResultPopUp::~GameResultPopUp() = default;

bool GameResultPopUp::ResourceInit(eng::Node* root, LeaveFunction leave, CountFunction enemiesAlive) {
    _leave = std::move(leave);
    _enemiesAlive = std::move(enemiesAlive);
    // Dropped before the base class binds again. If the panel is missing, _ui stays null, and
    // SetOpenPopUp then returns before it creates a settlement.
    _ui.reset();
    if (!PopUpBase::ResourceInit(root)) {
        eng::logMessage("GameResultPopUp: without \"Panel_result\" the battle settles nothing");
        return false;
    }
    return true;
}

// Collects the widgets in a local object and stores it in _ui as the last step, so the other
// methods see either nothing or a finished set. Everything that is to make an entrance is hidden
// here and is shown again by the SetResultState steps or by PopMark.
void GameResultPopUp::BindWidgets() {
    auto ui = std::make_unique<Widgets>();
    eng::Node* panel = GetPanel();
    ui->panel = panel;
    panel->setVisible(false);

    ui->sceneAnim = HoldAnimation(Find("Node_1"), "res/GameRes/spine/ui/scene");
    ui->winLoseNode = Find("Node_2");
    ui->winLoseAnim = HoldAnimation(ui->winLoseNode, "res/GameRes/spine/ui/winlose");
    if (ui->winLoseNode) ui->winLoseNode->setVisible(false);

    for (int i = 0; i < kSlotCount; ++i) {
        RESULT_UNIT& slot = ui->slots[static_cast<size_t>(i)];
        const std::string bg = "mon_bg" + std::to_string(i + 1);
        slot.slotBg = FindAs<eng::Sprite>(bg);
        slot.levelUpMark = FindAs<eng::Sprite>(bg + "/mon_w");
        slot.unitPic = FindAs<eng::Sprite>(bg + "/unit_pic");
        slot.typePic = FindAs<eng::Sprite>(bg + "/type_pic");
        slot.nameText = BindLabel(bg + "/Text_name");
        slot.levelText = FindAs<eng::Text>(bg + "/Text_lv");
        slot.addExpText = FindAs<eng::Text>(bg + "/Text_addexp");
        slot.expBar = FindAs<eng::LoadingBar>(bg + "/LoadingBar_exp");
        if (slot.levelUpMark) slot.levelUpMark->setVisible(false);
        ui->panels[static_cast<size_t>(i)] = slot.slotBg;
    }

    ui->accountBg = FindAs<eng::Sprite>("account_bg");
    ui->accountMark = FindAs<eng::Sprite>("account_bg/account_w");
    ui->accountLevelText = FindAs<eng::Text>("account_bg/Text_lv");
    ui->accountAddExpText = FindAs<eng::Text>("account_bg/Text_addexp");
    ui->accountBar = FindAs<eng::LoadingBar>("account_bg/LoadingBar_exp");
    BindText("account_bg/Text_account", TextTable::Ui, kAccountLine);
    if (ui->accountMark) ui->accountMark->setVisible(false);
    ui->panels[4] = ui->accountBg;

    ui->goldBg = FindAs<eng::Sprite>("gold_bg");
    ui->goldText = FindAs<eng::Text>("gold_bg/Text_gold");
    ui->cashText = FindAs<eng::Text>("gold_bg/Text_cash");
    ui->staticGoldText = BindLabel("gold_bg/Text_static_gold");
    ui->goldPic = FindAs<eng::Sprite>("gold_bg/gold_pic");
    ui->cashPic = FindAs<eng::Sprite>("gold_bg/cash_pic");
    ui->panels[5] = ui->goldBg;

    ui->totalWarBg = FindAs<eng::Sprite>("monall_bg");
    ui->allMonsterText = FindAs<eng::Text>("monall_bg/Text_allmonster");
    ui->totalWarText = FindAs<eng::Text>("monall_bg/Text_totalwar");
    if (ui->totalWarBg) ui->totalWarBg->setVisible(false);

    ui->closeButton = BindButton("Button_close");
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    if (ui->closeButton) {
        // The close button's x serves as the resting x of all six panels. Without the button it
        // stays 0, and ResultUpdate does not run the bars either.
        ui->panelTargetX = ui->closeButton->getPositionX();
        ui->closeButton->setVisible(false);
    }
    for (eng::Node* node : ui->panels) {
        if (!node) continue;
        node->setVisible(false);
        // Only x is moved; the slide later reads y from the node, so the layout still decides the
        // rows.
        node->setPositionX(kHiddenPanelX);
    }
    _ui = std::move(ui);
}

void GameResultPopUp::SetPopUpBtn(const std::string& name) {
    // The flag lets one press through, so `leave` is not called twice while the scene is changing.
    if (name != "Button_close" || !_ui || _ui->leaving) return;
    _ui->leaving = true;
    SingletonClass::getInstance().nextScene = SceneRegistry::SCENE_WORLD;
    if (_leave) _leave();
}

// Does the whole settlement in this one call and leaves only the show to timed actions. Closing
// the dialog early therefore cannot lose a reward. A second call returns at once.
void GameResultPopUp::SetOpenPopUp() {
    if (!_ui || _ui->opened) return;
    _ui->opened = true;
    Widgets& ui = *_ui;
    SingletonClass& game = SingletonClass::getInstance();

    // The count is taken now and handed to the settlement; without a count function it is taken as
    // 0.
    const int alive = _enemiesAlive ? _enemiesAlive() : 0;
    _settlement = std::make_unique<ResultSettlement>(game.isWin, alive);
    if (ui.staticGoldText) ui.staticGoldText->setString(LanguageData::getInstance().GetUi(kStaticGoldLine));
    eng::audio().stopBackgroundMusic(true);

    // The order matters: SetResultUnit prints the reward that SetCalcuResult has worked out, and
    // it must also read the units before PayRewards changes them.
    CheckResultMission();
    SetCalcuResult();
    SetResultUnit();

    // Time runs at a twentieth of its speed, so the first delay of 0.05 s lasts about one second
    // on the clock. SetResultState1 ends the slow motion, so it has to stay in the chain, or the
    // game would remain slow.
    eng::Director::getInstance()->getScheduler()->setTimeScale(kShowTimeScale);
    // Counted from the return to normal speed, the panel opens after 1 s, the win or lose sign
    // comes at 2 s, the panels slide in at 2.5 s and the close button appears at 4 s.
    ui.panel->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.05f), eng::CallFunc::create([this] { SetResultState1(); }),
        eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { SetResultState2(); }),
        eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { SetResultState3(); }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { SetResultState4(); }),
        eng::DelayTime::create(1.5f), eng::CallFunc::create([this] { SetResultState5(); })));

    // Paid after SetResultUnit has copied the old levels. Paid before it, the unit bars would
    // start at their final values and no level-up would be shown.
    _settlement->PayRewards();
}

void GameResultPopUp::CheckResultMission() {
    if (_settlement) _settlement->CheckResultMission();
}

void GameResultPopUp::SetCalcuResult() {
    if (_settlement) _settlement->SetCalcuResult();
}

// Fills the panels and sets the starting point of the bars. It needs the computed reward and the
// team in its state before payment, so it belongs between SetCalcuResult and PayRewards.
void GameResultPopUp::SetResultUnit() {
    if (!_ui || !_settlement) return;
    Widgets& ui = *_ui;
    const RESULT_REWARD& reward = _settlement->GetReward();
    const bool paysCash =
        _settlement->GetMissionType() == MISSION_MAIN || _settlement->GetMissionType() == MISSION_TOTALWAR;

    // The panels show the team as it was before the payment.
    ui.slotUnits.fill(nullptr);
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        const int at = unit->GetSelectNum();
        // Units with a number outside 0 to 3 have no slot here. If two units carry the same
        // number, the first in the list keeps the slot.
        if (at < 0 || at >= kSlotCount || ui.slotUnits[static_cast<size_t>(at)]) continue;
        ui.slotUnits[static_cast<size_t>(at)] = unit;
        RESULT_UNIT& slot = ui.slots[static_cast<size_t>(at)];
        const UNIT_ST* def = unit->GetUnitStruct();
        // Kinds count from zero and picture files from one, so kind 0 uses "char1_1.png".
        slot.picNumber = unit->GetUnitKind() + 1;
        // A copy, not a link: ResultUpdate raises it step by step until it meets the unit's real
        // level.
        slot.shownLevel = unit->level;
        slot.shownPercent = Percent(unit->exp, unit->nextExp);
        if (slot.unitPic) slot.unitPic->setTexture(CharPicture(slot.picNumber, 1));
        if (slot.nameText && def) slot.nameText->setString(def->name);
        if (slot.expBar) slot.expBar->setPercent(slot.shownPercent);
        if (slot.levelText) slot.levelText->setString(LevelText(unit->level));
        // A unit without a definition gets the melee picture and keeps the name text of the
        // layout.
        if (slot.typePic)
            slot.typePic->setTexture(UnitPictures::AttackType(def ? def->AttackType : ATTACK_MELEE));
        if (slot.addExpText) slot.addExpText->setString(PlusAmount(reward.unitExpReward));
    }
    PlayerData& player = PlayerData::getInstance();
    if (ui.accountAddExpText) ui.accountAddExpText->setString(PlusAmount(reward.accountExpReward));
    ui.shownAccountPercent = 0.0f;
    ui.shownAccountLevel = player.accountLevel;
    if (ui.accountLevelText) ui.accountLevelText->setString(LevelText(player.accountLevel));
    // Each currency the battle pays, side by side: a main-line win pays gold
    // besides its cash, and the gold must not go unseen. A battle that pays
    // nothing still shows its +0 gold.
    const bool showCash = paysCash && reward.cashReward > 0;
    // With 5 cash and no gold only the cash is shown; with 100 gold as well, both are.
    const bool showGold = reward.goldReward > 0 || !showCash;
    for (eng::Node* node : {static_cast<eng::Node*>(ui.goldPic), static_cast<eng::Node*>(ui.goldText)}) {
        if (node) node->setVisible(showGold);
    }
    for (eng::Node* node : {static_cast<eng::Node*>(ui.cashPic), static_cast<eng::Node*>(ui.cashText)}) {
        if (node) node->setVisible(showCash);
    }
    if (ui.goldText) ui.goldText->setString(PlusAmount(reward.goldReward));
    if (ui.cashText) ui.cashText->setString(PlusAmount(reward.cashReward));
}

void GameResultPopUp::SetResultState1() {
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

void GameResultPopUp::SetResultState2() {
    _ui->panel->setVisible(true);
    if (_ui->sceneAnim) {
        _ui->sceneAnim->setSkin("result");
        _ui->sceneAnim->setAnimation(0, "open_result", false);
    }
}

// The animation is named by the outcome, while its skin comes from ScreenLanguage for the same
// name. A missing settlement counts as a loss here.
void GameResultPopUp::SetResultState3() {
    if (_ui->winLoseNode) _ui->winLoseNode->setVisible(true);
    const bool won = _settlement && _settlement->IsWin();
    const char* name = won ? "win" : "lose";
    if (_ui->winLoseAnim) {
        _ui->winLoseAnim->setSkin(ScreenLanguage::SkinFor(name));
        _ui->winLoseAnim->setAnimation(0, name, false);
    }
    eng::audio().playEffect(won ? "res/GameRes/sound/win.wav" : "res/GameRes/sound/lose.wav");
}

// Sends in the panels and pops the unit pictures, using the same index for both so that their
// delays match. A total war also gets its own sign, which grows from nothing.
void GameResultPopUp::SetResultState4() {
    Widgets& ui = *_ui;
    for (int j = 0; j < static_cast<int>(ui.panels.size()); ++j) {
        // The slots that hold a team unit, the account and the money.
        const bool shown = j >= kSlotCount || ui.slotUnits[static_cast<size_t>(j)] != nullptr;
        // An empty slot is skipped but keeps its place in the timing, so the panels after it do
        // not start earlier.
        if (shown && ui.panels[static_cast<size_t>(j)]) SetBGEffect(ui.panels[static_cast<size_t>(j)], j);
    }
    for (int k = 0; k < kSlotCount; ++k) {
        // Runs for empty slots too; their pictures sit inside a hidden panel and stay unseen.
        if (eng::Node* pic = ui.slots[static_cast<size_t>(k)].unitPic) SetUnitEffect(pic, k);
    }
    if (_settlement && _settlement->GetMissionType() == MISSION_TOTALWAR && ui.totalWarBg) {
        if (ui.totalWarText)
            ui.totalWarText->setString("+" + std::to_string(_settlement->GetReward().unitExpReward) + " EXP");
        if (ui.allMonsterText)
            ui.allMonsterText->setString(LanguageData::getInstance().GetUi(kAllMonsterLine));
        ui.totalWarBg->setVisible(true);
        ui.totalWarBg->setScale(0.0f);
        ui.totalWarBg->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1.0f)));
    }
}

// Showing the close button also starts the bars, because ResultUpdate waits for it to be visible.
// By then the last panel has arrived: it needs 1.15 s of the 1.5 s delay.
void GameResultPopUp::SetResultState5() {
    if (!_ui->closeButton) return;
    _ui->closeButton->setVisible(true);
    _ui->closeButton->setScale(0.0f);
    _ui->closeButton->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1.0f)));
}

// Slides one panel in from the left after a delay that grows with its index: panel 3 starts after
// 0.45 s and rests at 0.85 s. The node is made visible at once but waits at its hidden x.
void GameResultPopUp::SetBGEffect(eng::Node* node, int i) {
    node->setVisible(true);
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(static_cast<float>(i) * 0.15f),
        eng::EaseBackOut::create(eng::MoveTo::create(0.4f, {_ui->panelTargetX, node->getPositionY()}))));
}

// The extra 0.4 s equals the slide time of the panel, so a picture starts to grow when its own
// panel has come to rest: slot 2 at 0.7 s.
void GameResultPopUp::SetUnitEffect(eng::Node* node, int i) {
    node->setScale(0.0f);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(i) * 0.15f + 0.4f),
                                          eng::EaseElasticOut::create(eng::ScaleTo::create(2.0f, 1.0f))));
}

// Shows a level-up mark growing to full size and then hides it again. Older actions are stopped
// first, so that a hide left over from the previous level-up cannot cut the new mark short.
void GameResultPopUp::PopMark(eng::Node* mark) {
    if (!mark) return;
    mark->stopAllActions();
    mark->setVisible(true);
    mark->setScale(0.0f);
    mark->runAction(
        eng::Sequence::create(eng::EaseBackOut::create(eng::ScaleTo::create(0.5f, 1.0f)),
                              eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); })));
}

// Moves the shown values toward the real ones by the time passed. The payment is already made, so
// stopping this at any point costs only the rest of the animation.
void GameResultPopUp::ResultUpdate(float dt) {
    if (!_ui || !_ui->closeButton || !_ui->closeButton->isVisible()) return;
    Widgets& ui = *_ui;
    const PlayerData& player = PlayerData::getInstance();

    // FillBar changes the shown level and percent through references; the true result is needed
    // just for the effects of a new level.
    if (FillBar(ui.shownAccountLevel, ui.shownAccountPercent, player.accountLevel,
                Percent(player.accountExp, player.accountMaxExp), dt)) {
        eng::audio().playEffect(kLevelUpSound);
        if (ui.accountBg) ui.accountBg->setTexture("res/GameRes/en/3ingame/account_lvup.png");
        if (ui.accountLevelText) ui.accountLevelText->setString(LevelText(ui.shownAccountLevel));
        PopMark(ui.accountMark);
    }
    if (ui.accountBar) ui.accountBar->setPercent(ui.shownAccountPercent);

    for (int p = 0; p < kSlotCount; ++p) {
        const UnitClass* unit = ui.slotUnits[static_cast<size_t>(p)];
        if (!unit) continue;
        RESULT_UNIT& slot = ui.slots[static_cast<size_t>(p)];
        // The unit's level and experience are read live and already include the payment, while the
        // slot still holds what was shown last.
        if (FillBar(slot.shownLevel, slot.shownPercent, unit->level, Percent(unit->exp, unit->nextExp), dt)) {
            eng::audio().playEffect(kLevelUpSound);
            if (slot.unitPic) {
                // Tagged, so a second level-up replaces the dance and the pop-in runs on.
                slot.unitPic->stopActionByTag(kDanceTag);
                eng::Action* dance = slot.unitPic->runAction(eng::RepeatForever::create(eng::Animate::create(
                    {CharPicture(slot.picNumber, 2), CharPicture(slot.picNumber, 3)}, 0.3f)));
                dance->setTag(kDanceTag);
            }
            if (slot.slotBg) slot.slotBg->setTexture("res/GameRes/en/3ingame/mon_lvup.png");
            if (slot.levelText) slot.levelText->setString(LevelText(slot.shownLevel));
            PopMark(slot.levelUpMark);
        }
        // Set after FillBar on every pass, so the bar also falls back to zero in the frame of a
        // level-up.
        if (slot.expBar) slot.expBar->setPercent(slot.shownPercent);
    }
}
