// The battle's result, pause and tip dialogs and the first battle's hand on
// the real battle layout, driven headless frame by frame: the timed show of
// the result and its bars, payment and the way out; the pause buttons'
// slides and both ways on; the tip under the slowed time scale.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/GamePausePopUp.h"
#include "battle/GameResultPopUp.h"
#include "battle/GameTutorialHand.h"
#include "battle/GameTutorialPopUp.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "tests/units/ModelTestFixture.h"

namespace {

// Opens the dialogs on the loaded GameScene layout, steps the engine a counted number of frames
// and reads texts, positions and visibility back from the nodes. A dialog is first bound to the
// layout's root with ResourceInit, then opened, then stepped. A frame is a sixtieth of a second of
// real time, but the dialogs change the director's shared time scale, so how much game time a
// frame count covers depends on the scale in force. Leaving and resuming are seen through counters
// that the callbacks raise; payment is read from the profile singletons.
constexpr const char* kRoot = "GameScene";

class BattleDialogsTest : public ModelTest {
protected:
    // Order matters here: the search path is added before the layout is loaded by its bare file
    // name, and the load is asserted before its root is moved into the scene.
    void SetUp() override {
        ModelTest::SetUp();
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
        // Frame and design size are equal, so layout units map one to one to the screen: x = 320
        // is the middle, below 0 or above 640 is outside.
        eng::Director::getInstance()->setFrameSize(640, 1136);
        eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_WIDTH);
        eng::FileUtils::getInstance().addSearchPath(std::string(QH_SOURCE_DIR) + "/res");
        const std::string textRoot = std::string(QH_SOURCE_DIR) + "/res/GameRes/";
        for (TextTable table : {TextTable::Ui, TextTable::Message, TextTable::Unit})
            LanguageData::getInstance().ReadTable(
                table, LanguageData::GetTablePath(table, eng::LanguageType::ENGLISH, textRoot));

        eng::LayoutResult layout = eng::LayoutLoader::load("GameScene.csb");
        ASSERT_TRUE(layout) << layout.error;
        auto scene = eng::Scene::create();
        // addChild takes over the node and returns a plain pointer to it, so root is borrowed and
        // is good only as long as the scene that owns it. The tick scheduled on it runs in the
        // pause, tip and hand tests too, where the result was never bound, so ResultUpdate has to
        // cope with that.
        root = scene->addChild(std::move(layout.root));
        // The battle scene's part: the result fills its bars every frame it is in its result state.
        root->schedule([this](float dt) { result.ResultUpdate(dt); }, "result", 0.0f);
        eng::Director::getInstance()->runWithScene(std::move(scene));
    }

    static float TimeScale() { return eng::Director::getInstance()->getScheduler()->getTimeScale(); }
    static std::string Path(const std::string& tail) { return std::string(kRoot) + "/" + tail; }
    eng::Node* Node(const std::string& tail) const { return driver.find(Path(tail)); }
    // Gives null when the node is of another type, and a null from the lookup stays null.
    template <class T>
    T* As(const std::string& tail) const {
        return dynamic_cast<T*>(Node(tail));
    }

    eng::Node* root = nullptr;
    eng::HeadlessDriver driver;
    GameResultPopUp result;
    // Raised by the leave callback of whichever dialog the test binds, result or pause. The counts
    // add up over a test, so a second opening continues from the first.
    int leaves = 0;
    int resumes = 0;
};

// A won normal mission against two enemies with two of three owned units in
// the team; the account gains two levels.
class ResultShowTest : public BattleDialogsTest {
protected:
    // Sets up the win completely before the result is bound. The mission slot is filled after both
    // mission setters, so the two enemies and their levels are what the result finds there. A test
    // that needs another outcome changes this state and binds again.
    void SetUp() override {
        BattleDialogsTest::SetUp();
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 2;
        PlayerData& player = PlayerData::getInstance();
        player.accountLevel = 0;
        player.accountExp = 20;  // of 24
        for (int kind : {0, 4, 8}) AddPlainUnit(kind, 0);
        const std::vector<UnitClass*>& units = MyUnitMgr::getInstance().GetMyUnitList();
        units[0]->SetSelectNum(0);
        units[1]->SetSelectNum(1);
        game.SetFirstReadyMission(MISSION_NORMAL);
        game.SetNowPlayMission(MISSION_NORMAL);
        MISSION_ST& slot = game.missions[MISSION_NORMAL];
        slot.monCount = 2;
        slot.mon = {4, 9, 0, 0};
        slot.monLevel = {9, 20, 0, 0};  // unit exp 41 + 54, account 28 + 50 = 78
        game.isWin = true;
        // The result asks for the last number through a callback instead of taking a value; this
        // win supplies 0, the lost total war below 3.
        ASSERT_TRUE(result.ResourceInit(
            root, [this] { ++leaves; }, [] { return 0; }));
    }
};

// Walks through one show from payment to exit. The steps build on each other: changing one frame
// count shifts the moment at which the later expectations look.
TEST_F(ResultShowTest, SettlesAtOnceAndShowsItselfStepByStep) {
    result.SetOpenPopUp();
    // Paid and saved before the first frame of the show.
    PlayerData& player = PlayerData::getInstance();
    EXPECT_EQ(player.accountLevel, 2) << "20 + 78 = 98: 24 and 51 make two levels";
    EXPECT_EQ(player.accountExp, 23);
    EXPECT_EQ(player.gold, 1500 + 160 + 140);
    EXPECT_EQ(Store().getIntegerForKey("usergold"), player.gold);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitList()[0]->level, 1)
        << "95 experience: one level of 66, 29 of 83 left";
    EXPECT_EQ(As<eng::Text>("Panel_result/mon_bg1/Text_addexp")->getString(), "+95");
    // Labels count from one while the stored level counts from zero: level 0 reads "Lv.1", and the
    // account's level 2 reads "Lv.3" at the end. The stored level is already 1 here, so the label
    // must come from the values before the payment.
    EXPECT_EQ(As<eng::Text>("Panel_result/mon_bg1/Text_lv")->getString(), "Lv.1") << "as before the payment";
    EXPECT_EQ(As<eng::Text>("Panel_result/account_bg/Text_addexp")->getString(), "+78");
    // Both gold amounts of the payment, 160 and 140, appear as one sum.
    EXPECT_EQ(As<eng::Text>("Panel_result/gold_bg/Text_gold")->getString(), "+300");
    EXPECT_TRUE(Node("Panel_result/gold_bg/gold_pic")->isVisible());
    EXPECT_FALSE(Node("Panel_result/gold_bg/cash_pic")->isVisible());

    // Step 1: the first 0.05 s run at a twentieth of the speed, about one second.
    EXPECT_FLOAT_EQ(TimeScale(), 0.05f);
    // 55 frames at scale 0.05 are 55 / 60 x 0.05 = 0.046 s of game time, still short of 0.05 s.
    // The next 6 bring it to 0.051 s, just past the switch back to full speed.
    driver.step(55);
    EXPECT_FLOAT_EQ(TimeScale(), 0.05f);
    driver.step(6);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(result.GetIsVisible());

    // Step 2, a second later: the panel and the scene animation.
    driver.step(61);
    EXPECT_TRUE(result.GetIsVisible());
    auto* sceneAnim = As<eng::SkeletonAnimation>("Panel_result/Node_1/animation");
    ASSERT_NE(sceneAnim, nullptr);
    EXPECT_EQ(sceneAnim->getSkin(), "result");
    ASSERT_NE(sceneAnim->getCurrent(0), nullptr);
    EXPECT_EQ(sceneAnim->getCurrent(0)->getAnimationName(), "open_result");
    EXPECT_FALSE(Node("Panel_result/Node_2")->isVisible());

    // Step 3: the win animation and its sound.
    driver.step(61);
    EXPECT_TRUE(Node("Panel_result/Node_2")->isVisible());
    auto* winLose = As<eng::SkeletonAnimation>("Panel_result/Node_2/animation");
    ASSERT_NE(winLose, nullptr);
    EXPECT_EQ(winLose->getSkin(), "winen") << "the English banner";
    // Held in a local so that the begin and end given to the search belong to the same vector.
    const std::vector<std::string> sounds = PlayedEffects();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "res/GameRes/sound/win.wav"), sounds.end());

    // Step 4: the two team slots, the account and the money slide in; slots 3 and 4 stay off screen.
    driver.step(31 + 70);  // the money panel starts last, 0.75 s late, and lands 0.4 s later
    for (const char* name : {"mon_bg1", "mon_bg2", "account_bg", "gold_bg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Node(std::string("Panel_result/") + name)->isVisible());
        EXPECT_FLOAT_EQ(Node(std::string("Panel_result/") + name)->getPositionX(), 320.0f);
    }
    for (const char* name : {"mon_bg3", "mon_bg4"}) {
        EXPECT_FALSE(Node(std::string("Panel_result/") + name)->isVisible()) << name;
        EXPECT_FLOAT_EQ(Node(std::string("Panel_result/") + name)->getPositionX(), -640.0f) << name;
    }
    // Until the close button is there the bars stand still.
    EXPECT_FLOAT_EQ(As<eng::LoadingBar>("Panel_result/account_bg/LoadingBar_exp")->getPercent(), 0.0f);
    EXPECT_FALSE(Node("Panel_result/Button_close")->isVisible());

    // Step 5: the close button; then the account bar fills two whole levels
    // at 200 % a second and the last stretch at 100 % a second.
    driver.step(19);
    EXPECT_TRUE(Node("Panel_result/Button_close")->isVisible());
    // A whole level takes half a second at 200 % a second, or 30 frames. The bar started at some
    // point within the 19 frames before, so it has now run 31 to 50 frames: past the first level,
    // short of the second at 60.
    driver.step(31);
    EXPECT_EQ(As<eng::Text>("Panel_result/account_bg/Text_lv")->getString(), "Lv.2");
    EXPECT_TRUE(Node("Panel_result/account_bg/account_w")->isVisible()) << "the level-up mark pops";
    EXPECT_EQ(As<eng::Sprite>("Panel_result/account_bg")->getPicture(),
              "res/GameRes/en/3ingame/account_lvup.png");
    // Leaves ample time: the second level ends 60 frames after the start, and the last 28.4 % (23
    // of 81) takes about 17 more.
    driver.step(120);
    EXPECT_EQ(As<eng::Text>("Panel_result/account_bg/Text_lv")->getString(), "Lv.3");
    EXPECT_NEAR(As<eng::LoadingBar>("Panel_result/account_bg/LoadingBar_exp")->getPercent(),
                23.0f / 81.0f * 100.0f, 0.01f);
    EXPECT_FALSE(Node("Panel_result/account_bg/account_w")->isVisible()) << "and hides again";
    // The first unit levelled up once: it dances, and its bar shows 29 of 83.
    EXPECT_EQ(As<eng::Text>("Panel_result/mon_bg1/Text_lv")->getString(), "Lv.2");
    EXPECT_EQ(As<eng::Sprite>("Panel_result/mon_bg1")->getPicture(), "res/GameRes/en/3ingame/mon_lvup.png");
    EXPECT_NEAR(As<eng::LoadingBar>("Panel_result/mon_bg1/LoadingBar_exp")->getPercent(),
                29.0f / 83.0f * 100.0f, 0.01f);

    // The way out: once.
    ASSERT_TRUE(driver.tap(Path("Panel_result/Button_close"))) << driver.getLastError();
    EXPECT_EQ(SingletonClass::getInstance().nextScene, 1);
    EXPECT_EQ(leaves, 1);
    // This tap succeeds as well, so the button is still there to be hit; the count stays at one
    // because the dialog ignores the second press.
    ASSERT_TRUE(driver.tap(Path("Panel_result/Button_close"))) << driver.getLastError();
    EXPECT_EQ(leaves, 1);
}

// Shows that a defeat pays as well, in cash and experience. The base SetUp has already bound the
// result for a won normal mission, so mission, team and outcome are changed first and the result
// is bound again.
TEST_F(ResultShowTest, ALostTotalWarShowsCashAndTheBanner) {
    SingletonClass& game = SingletonClass::getInstance();
    game.totalWarStage = 6;
    game.SetFirstReadyMission(MISSION_TOTALWAR);
    game.SetNowPlayMission(MISSION_TOTALWAR);
    // Empties the team, so the experience checked at the end can't depend on standing in a slot.
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) unit->SetSelectNum(-1);
    game.isWin = false;
    ASSERT_TRUE(result.ResourceInit(
        root, [this] { ++leaves; }, [] { return 3; }));
    result.SetOpenPopUp();
    EXPECT_EQ(As<eng::Text>("Panel_result/gold_bg/Text_cash")->getString(), "+2");
    EXPECT_TRUE(Node("Panel_result/gold_bg/cash_pic")->isVisible());
    EXPECT_FALSE(Node("Panel_result/gold_bg/gold_pic")->isVisible()) << "no gold paid, none shown";
    // The same timeline as in the won battle: 60 frames of slowed time, two steps of a second,
    // half a second, then 40 frames for the roster panel to appear.
    driver.step(60 + 61 + 61 + 31 + 40);
    EXPECT_TRUE(Node("Panel_result/monall_bg")->isVisible());
    EXPECT_EQ(As<eng::Text>("Panel_result/monall_bg/Text_totalwar")->getString(), "+77 EXP");
    auto* winLose = As<eng::SkeletonAnimation>("Panel_result/Node_2/animation");
    EXPECT_EQ(winLose->getSkin(), "loseen") << "the English banner";
    EXPECT_FALSE(Node("Panel_result/mon_bg1")->isVisible()) << "no team in a total war";
    // The whole roster learns before the account is paid, so level 0 of the
    // account still holds every unit at level 0, one point short of the next.
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        // Each unit is offered 77 experience, enough for the 66 of its first level, but it may not
        // pass the account's level 0. It stops at 65 and the rest is lost. In the won battle the
        // same first level is reached, as 95 experience leaves 29 after it.
        EXPECT_EQ(unit->level, 0);
        EXPECT_EQ(unit->exp, 65);
    }
}

// Slot n belongs to panel n + 1, so slot 2 fills mon_bg3, and the empty slot 1 leaves a gap at
// mon_bg2 instead of moving the later panel up.
TEST_F(ResultShowTest, PanelsFollowTheTeamSlotsThatHoldAUnit) {
    // The second unit stands in slot 2, slot 1 is empty.
    MyUnitMgr::getInstance().GetMyUnitList()[1]->SetSelectNum(2);
    // The result was bound in SetUp, before the unit changed slots, so the team has to be read on
    // opening or later, not while binding.
    result.SetOpenPopUp();
    driver.step(60 + 61 + 61 + 31 + 70);
    EXPECT_TRUE(Node("Panel_result/mon_bg1")->isVisible());
    EXPECT_FALSE(Node("Panel_result/mon_bg2")->isVisible());
    EXPECT_TRUE(Node("Panel_result/mon_bg3")->isVisible());
    EXPECT_FLOAT_EQ(Node("Panel_result/mon_bg3")->getPositionX(), 320.0f);
    EXPECT_EQ(As<eng::Text>("Panel_result/mon_bg3/Text_addexp")->getString(), "+95");
    driver.step(120);
    EXPECT_EQ(As<eng::Text>("Panel_result/mon_bg3/Text_lv")->getString(), "Lv.2") << "its bar is filled too";
}

// Uses one dialog object for both ways out, which also checks that it can be opened again after it
// was closed.
TEST_F(BattleDialogsTest, PauseSlidesInAndResumesOrGivesUp) {
    GamePausePopUp pause;
    ASSERT_TRUE(pause.ResourceInit(
        root, [this] { ++resumes; }, [this] { ++leaves; }));
    pause.SetOpenPopUp();
    EXPECT_TRUE(pause.GetIsVisible());
    EXPECT_FALSE(Node("Panel_pause/Panel_up")->isVisible());
    driver.step(1);
    // The two buttons enter from opposite sides, resume from the left and town from the right, and
    // meet at the middle after half a second.
    EXPECT_LT(Node("Panel_pause/Button_resume")->getPositionX(), 0.0f);
    EXPECT_GT(Node("Panel_pause/Button_town")->getPositionX(), 640.0f);
    driver.step(30);
    EXPECT_FLOAT_EQ(Node("Panel_pause/Button_resume")->getPositionX(), 320.0f);
    EXPECT_FLOAT_EQ(Node("Panel_pause/Button_town")->getPositionX(), 320.0f);
    EXPECT_EQ(As<eng::Text>("Panel_pause/Button_resume/Text_name")->getString(),
              LanguageData::getInstance().GetUi(33));

    ASSERT_TRUE(driver.tap(Path("Panel_pause/Button_resume"))) << driver.getLastError();
    EXPECT_TRUE(Node("Panel_pause/Panel_up")->isVisible()) << "covers the leaving buttons";
    // Called directly because the covering panel is there to stop a second tap; the dialog itself
    // must also keep to the first choice, or leaves would rise below.
    pause.SetHidePopUp(GamePausePopUp::kGoToTown);  // a second choice while leaving is ignored
    driver.step(31);
    EXPECT_FALSE(pause.GetIsVisible());
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(leaves, 0);

    // Any value other than 0 will do: it makes the 0 expected below proof that the town button
    // wrote it.
    SingletonClass::getInstance().nextScene = 2;
    pause.SetOpenPopUp();
    // The buttons start outside the screen, so the slide has to finish before the tap can hit one.
    driver.step(31);
    ASSERT_TRUE(driver.tap(Path("Panel_pause/Button_town"))) << driver.getLastError();
    driver.step(31);
    EXPECT_FALSE(pause.GetIsVisible());
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(SingletonClass::getInstance().nextScene, 0);
    EXPECT_EQ(resumes, 1);
}

// The tip's opening is timed in slowed game time: at scale 0.01 its 0.01 s take 60 real frames. At
// 30 frames it is halfway, at 61 it is done.
TEST_F(BattleDialogsTest, TipSlowsTheBattleUntilClosed) {
    GameTutorialPopUp tip;
    ASSERT_TRUE(tip.ResourceInit(root));
    tip.SetOpenPopUp(GAMETUTORIAL_GUARD);
    EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
    EXPECT_EQ(As<eng::Text>("Panel_tutorial2/Text_content")->getString(),
              LanguageData::getInstance().GetMessage(18));
    EXPECT_EQ(PlayedEffects().back(), "res/GameRes/sound/button2.wav");
    driver.step(30);
    EXPECT_LT(Node("Panel_tutorial2")->getScale(), 1.5f);
    driver.step(31);
    EXPECT_FLOAT_EQ(Node("Panel_tutorial2")->getScale(), 1.0f) << "the 0.01 s opening lasts a second";

    ASSERT_TRUE(driver.tap(Path("Panel_tutorial2/Button_close"))) << driver.getLastError();
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(PlayedEffects().back(), "res/GameRes/sound/button1.wav");
    // Closing runs at the restored speed, where 19 frames are 0.32 s. Had the scale stayed at 0.01
    // they would amount to only 0.003 s and the tip would still be open.
    driver.step(19);
    EXPECT_FALSE(tip.GetIsVisible());
}

// The hand bobs 30 units down and back in one real second although the battle runs at a hundredth
// of its speed. Closing it restores the scale at once, with no frame in between.
TEST_F(BattleDialogsTest, TheFirstBattleHandPointsAndSlowsTheBattle) {
    GameTutorialHand hand;
    ASSERT_TRUE(hand.ResourceInit(root));
    hand.SetFirstTutorial({200, 400});
    EXPECT_TRUE(hand.GetIsVisible());
    EXPECT_FLOAT_EQ(TimeScale(), 0.01f);
    driver.step(30);
    EXPECT_NEAR(Node("Panel_tutorial/tutorial")->getPositionY(), 370.0f, 1.0f) << "half a second: lowered";
    // A second call must not restart the bob or move the hand: x stays 200 and y returns to 400 on
    // the beat of the first call.
    hand.SetFirstTutorial({500, 500});  // already shown: stays where it points
    driver.step(30);
    EXPECT_NEAR(Node("Panel_tutorial/tutorial")->getPositionX(), 200.0f, 0.01f);
    EXPECT_NEAR(Node("Panel_tutorial/tutorial")->getPositionY(), 400.0f, 1.0f) << "and back up";
    hand.SetCloseTutorial();
    EXPECT_FALSE(hand.GetIsVisible());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

// ResourceInit reports missing panels by returning false, and the dialog then stays inert: opening
// it neither shows nor pays anything, and an update doesn't touch nodes that were never found.
TEST_F(BattleDialogsTest, ALayoutWithoutThePanelsSettlesNothing) {
    auto empty = eng::Node::create();
    EXPECT_FALSE(result.ResourceInit(
        empty.get(), [] {}, [] { return 0; }));
    SingletonClass::getInstance().SetNowPlayMission(MISSION_MAIN);
    // Taken just before opening, so that only a payment made by the dialog could change it.
    const int gold = PlayerData::getInstance().gold;
    result.SetOpenPopUp();
    result.ResultUpdate(1.0f);
    EXPECT_FALSE(result.GetIsVisible());
    EXPECT_EQ(PlayerData::getInstance().gold, gold);
    GamePausePopUp pause;
    // Empty callbacks are enough here, as a dialog that failed to bind has no way out to report.
    EXPECT_FALSE(pause.ResourceInit(empty.get(), {}, {}));
    pause.SetOpenPopUp();
    EXPECT_FALSE(pause.GetIsVisible());
}

}  // namespace

namespace {

// The font is chosen while binding, according to the language set at that moment, and it stays on
// the labels after the language changes back.
TEST_F(BattleDialogsTest, JapaneseLabelsTakeTheJapaneseFont) {
    eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
    auto* name = As<eng::Text>("Panel_result/mon_bg1/Text_name");
    auto* level = As<eng::Text>("Panel_result/mon_bg1/Text_lv");
    // Sizes are read before binding, since that is when the font is replaced; the same nodes are
    // compared afterwards.
    const float nameSize = name->getFontSize();
    const float levelSize = level->getFontSize();
    const bool bound = result.ResourceInit(
        root, [] {}, [] { return 0; });
    // Restored before the assertion, because a failed one leaves the test at once and would skip
    // the reset.
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    ASSERT_TRUE(bound);
    for (const char* path :
         {"Panel_result/mon_bg1/Text_name", "Panel_result/account_bg/Text_account",
          "Panel_result/gold_bg/Text_static_gold", "Panel_result/Button_close/Text_close"}) {
        EXPECT_EQ(As<eng::Text>(path)->getFontName(), "res/GameRes/font/font_jp.ttf") << path;
    }
    EXPECT_FLOAT_EQ(name->getFontSize(), nameSize);
    EXPECT_FLOAT_EQ(level->getFontSize(), levelSize) << "numbers keep the layout's font";
}

}  // namespace
