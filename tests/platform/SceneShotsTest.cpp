// Screenshots of the real scenes, reached through the real game flow with
// touches on named nodes (as the end-to-end tests do) but drawn in the
// window: the title, the town, the world map, the stage briefing, the battle
// and its result, each in Korean, Japanese and English. Checks that can fail:
// the frame is not blank; the visible labels' regions are not blank; labels
// found in two languages differ between them somewhere.
// With QH_SHOTS_DIR set, the screenshots are kept there as <scene>_<lang>.png.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "dialogs/OptionPopUp.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Text.h"
#include "shop/ShopPopUp.h"
#include "tests/e2e/BattleFlowFixture.h"
#include "town/BookPopUp.h"
#include "town/HelloWorld.h"
#include "town/MissionPopUp.h"
#include "world/WorldScene.h"

namespace qh::test {
namespace {

struct Capture {
    Shot shot;
    std::map<std::string, eng::Rect> labels;  // tree path -> world box, clipped to the screen
};

class SceneShotsTest : public BattleFlowFixture {
public:
    void SetUp() override {
        const char* xvfb = std::getenv("QH_XVFB");
        if (xvfb != nullptr && std::string(xvfb) == "absent")
            GTEST_SKIP() << "Xvfb is not installed: window tests skipped";
        BattleFlowFixture::SetUp();
        eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
        auto window = SdlWindow::open("Quillhaven", {640, 1136}, 1.0f, {});
        if (!window) GTEST_SKIP() << "no window or OpenGL ES 3.0 context on this display";
        _window = window.get();
        eng::setView(std::move(window));
    }
    void TearDown() override {
        BattleFlowFixture::TearDown();
        eng::releaseView();
        eng::setRenderer(nullptr);
    }

    // A fresh store and a launch in `language`.
    void Relaunch(eng::LanguageType language) {
        app.reset();
        ResetEverything();
        eng::SettingsStore::getInstance().close();
        std::filesystem::remove(StorePath());
        ASSERT_TRUE(eng::SettingsStore::getInstance().open(StorePath()));
        eng::setCurrentLanguage(language);
        eng::seedRandom(12345);
        Launch();
        ASSERT_TRUE(StepUntilScene("TitleScene"));
        StepSeconds(1.5f);
    }

    void ReachTownClosed() {
        ASSERT_TRUE(Tap("TitleScene/Panel_1/Button_1")) << driver.getLastError();
        ASSERT_TRUE(StepUntilScene("HelloWorld"));
        StepSeconds(1.5f);
        // A new game opens the portrait choice first; closing it shows the town itself.
        ASSERT_TRUE(Tap("MainScene/Panel_event/Button_close")) << driver.getLastError();
        StepSeconds(0.6f);
    }

    void ReachWorld() {
        ReachTownClosed();
        ASSERT_TRUE(Tap("MainScene/Panel_3/Button_battle")) << driver.getLastError();
        ASSERT_TRUE(StepUntilScene("WorldScene"));
        StepSeconds(1.5f);
    }

    void ReachBriefing() {
        ReachWorld();
        ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
        StepSeconds(1.2f);
        for (int i = 0; i < 40 && Visible("WorldScene/Panel_event"); ++i) {
            ASSERT_TRUE(driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::BEGAN));
            driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::ENDED);
            Step(2);
        }
        StepSeconds(1.2f);
        ASSERT_TRUE(Visible("WorldScene/Panel_stage"));
    }

    void ReachStory() {
        ReachWorld();
        ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
        StepSeconds(1.2f);
        ASSERT_TRUE(Visible("WorldScene/Panel_event"));
        // The second page: the first that wraps in every language.
        ASSERT_TRUE(driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::BEGAN));
        driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::ENDED);
        StepSeconds(1.0f);
    }

    void ReachNameDialog() {
        ReachWorld();
        auto* world = dynamic_cast<WorldScene*>(driver.getScene());
        ASSERT_NE(world, nullptr);
        world->SetOpenNamePopUp();
        StepSeconds(1.2f);
    }

    // A new game guides the player to the battle button first, so the town's
    // dialogs are opened the way their buttons open them.
    template <class Dialog>
    void OpenFromTown(Dialog* (HelloWorld::*dialog)() const) {
        ReachTownClosed();
        auto* town = dynamic_cast<HelloWorld*>(driver.getScene());
        ASSERT_NE(town, nullptr);
        ASSERT_NE((town->*dialog)(), nullptr);
        (town->*dialog)()->SetOpenPopUp();
        StepSeconds(1.2f);
    }
    void ReachBook() { OpenFromTown(&HelloWorld::GetBookPopUp); }
    void ReachQuests() { OpenFromTown(&HelloWorld::GetMissionPopUp); }
    void ReachOptions() { OpenFromTown(&HelloWorld::GetOptionPopUp); }
    // A new game's first shop visit guides the player to the nest, so the
    // other tabs are opened the way the top bar's plus buttons open them.
    void ReachShopTab(SHOP_TAB tab) {
        ReachTownClosed();
        auto* town = dynamic_cast<HelloWorld*>(driver.getScene());
        ASSERT_NE(town, nullptr);
        ASSERT_NE(town->GetShopPopUp(), nullptr);
        town->GetShopPopUp()->SetOpenPopUpOnTab(tab);
        StepSeconds(1.2f);
    }
    void ReachShopNest() { ReachShopTab(SHOP_TAB_NEST); }
    void ReachShopGold() { ReachShopTab(SHOP_TAB_GOLD); }
    void ReachShopCash() { ReachShopTab(SHOP_TAB_CASH); }

    void ReachUnitInfo() {
        ReachTownClosed();
        auto* town = dynamic_cast<HelloWorld*>(driver.getScene());
        ASSERT_NE(town, nullptr);
        // A final form with both passives: the longest texts the panel shows.
        UnitClass* unit = AddTeamUnit(26, 40, 0, 27, 33);
        town->SetOpenInfoPopUp(unit);
        StepSeconds(1.2f);
    }

    // Past the scripted first battle, a team of four final forms, the bronze
    // mission; with `tipsSeen` no tip interrupts the fight.
    void EnterBronzeBattle(bool tipsSeen) {
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 3;
        const int seen = tipsSeen ? 1 : 0;
        game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = seen;
        game.ingameDamageCount = game.ingameMissCount = seen;
        AddTeamUnit(2, 40, 0);
        AddTeamUnit(11, 40, 1);
        AddTeamUnit(20, 40, 2);
        AddTeamUnit(29, 40, 3);
        PlayMission(MISSION_BRONZE);
        ASSERT_TRUE(EnterBattle());
    }

    void ReachBattle() {
        EnterBronzeBattle(true);
        if (HasFatalFailure()) return;
        StepSeconds(0.5f);
    }

    void ReachResult() {
        ReachBattle();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FightToResult());
        StepSeconds(10.0f);  // the slow end, then the result panel fills its bars
        ASSERT_TRUE(Visible("GameScene/GameScene/Panel_result"));
    }

    // Back during the story before the first battle of stage 2: the question
    // over the story.
    void ReachStorySkipQuestion() {
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 2;
        AddTeamUnit(2, 10, -1);
        game.SetReadyMission(MISSION_MAIN);
        ReachWorld();
        ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
        StepSeconds(2.2f);
        ASSERT_TRUE(Visible("WorldScene/Panel_event"));
        driver.pressBack();
        StepSeconds(1.2f);
        ASSERT_TRUE(Visible("WorldScene/Panel_yesno"));
    }

    // Options "Load" over a cloud copy just saved: the question naming its
    // date and account level.
    void ReachCloudLoadQuestion() {
        SingletonClass::getInstance().nowStage =
            3;  // past the guided start, whose steps hold the other buttons
        PlayerData::getInstance().accountLevel = 12;
        ReachTownClosed();
        ASSERT_TRUE(Tap("MainScene/Panel_3/Button_option")) << driver.getLastError();
        StepSeconds(1.2f);
        ASSERT_TRUE(Tap("MainScene/Panel_option/Button_save")) << driver.getLastError();
        ASSERT_TRUE(Tap("MainScene/Panel_option/Button_load")) << driver.getLastError();
        StepSeconds(1.2f);
        ASSERT_TRUE(Visible("MainScene/Panel_yesno"));
    }

    // Back while a battle tip is open: the pause over the tip, its buttons in.
    void ReachPauseOverTip() {
        EnterBronzeBattle(false);
        if (HasFatalFailure()) return;
        eng::Node* tip = driver.find("GameScene/GameScene/Panel_tutorial2");
        ASSERT_NE(tip, nullptr);
        for (int frame = 0; frame < 60 * 60 && !tip->isVisible(); ++frame) {
            TouchReadyUnits();
            Step();
        }
        ASSERT_TRUE(tip->isVisible());
        StepSeconds(1.0f);  // the tip has grown
        driver.pressBack();
        StepSeconds(0.6f);
        ASSERT_TRUE(Visible("GameScene/GameScene/Panel_pause"));
    }

    bool Visible(const std::string& path) const {
        eng::Node* node = driver.find(path);
        return node != nullptr && node->isVisibleInTree();
    }

    static void collectLabels(const eng::Node& node, const std::string& path, Capture& capture) {
        if (!node.isVisible()) return;
        const std::string here = path.empty() ? node.getName() : path + "/" + node.getName();
        if (const auto* label = dynamic_cast<const eng::Text*>(&node);
            label != nullptr && !label->getString().empty() && label->getDisplayedOpacity() > 100) {
            const eng::AffineTransform m = label->getNodeToWorldTransform();
            const eng::Size s = label->getContentSize();
            const eng::Vec2 a = m.apply({0, 0}), b = m.apply({s.width, s.height});
            const float x0 = std::max(0.0f, std::min(a.x, b.x)), x1 = std::min(640.0f, std::max(a.x, b.x));
            const float y0 = std::max(0.0f, std::min(a.y, b.y)), y1 = std::min(1136.0f, std::max(a.y, b.y));
            if (x1 - x0 >= 8.0f && y1 - y0 >= 8.0f) capture.labels[here] = {x0, y0, x1 - x0, y1 - y0};
        }
        for (const eng::Node* child : node.getChildren()) collectLabels(*child, here, capture);
    }

    Capture capture(const std::string& scene, const char* language) {
        Capture c;
        const std::filesystem::path file = std::filesystem::path(folder) / (scene + "_" + language + ".png");
        eng::captureScreen(file.string(), [](bool, const std::string&) {});
        eng::drawFrame();
        _window->present();
        EXPECT_TRUE(c.shot.load(file.string(), {640, 1136})) << "no screenshot of " << scene;
        if (const char* keep = std::getenv("QH_SHOTS_DIR")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        collectLabels(*driver.getScene(), "", c);
        return c;
    }

    // Runs `reach` in each language and checks the three pictures.
    // `localised`: the scene shows text labels (the title is pictures only).
    void shootInEveryLanguage(const std::string& scene, void (SceneShotsTest::*reach)(),
                              bool localised = true) {
        const std::pair<eng::LanguageType, const char*> languages[] = {{eng::LanguageType::KOREAN, "ko"},
                                                                       {eng::LanguageType::JAPANESE, "ja"},
                                                                       {eng::LanguageType::ENGLISH, "en"}};
        std::map<std::string, Capture> shots;
        for (const auto& [language, code] : languages) {
            Relaunch(language);
            if (reach != nullptr) (this->*reach)();
            if (HasFatalFailure()) return;
            shots[code] = capture(scene, code);
        }
        for (auto& [code, c] : shots) {
            const std::vector<std::uint8_t> all = c.shot.region({0, 0, 640, 1136});
            EXPECT_GT(inkPixels(all), all.size() / 4 / 20) << scene << " " << code << ": the frame is blank";
            std::size_t inked = 0;
            for (const auto& [path, box] : c.labels) inked += inkPixels(c.shot.region(box)) > 20;
            if (!localised) continue;
            EXPECT_FALSE(c.labels.empty()) << scene << " " << code << ": no visible label";
            EXPECT_GE(inked * 2, c.labels.size()) << scene << " " << code << ": most label regions are blank";
        }
        // Between two languages the same labels show other glyphs somewhere.
        if (!localised) return;
        for (const auto& [first, second] :
             {std::pair{"ko", "en"}, std::pair{"ja", "en"}, std::pair{"ko", "ja"}}) {
            bool differs = false;
            for (const auto& [path, box] : shots[first].labels) {
                const auto other = shots[second].labels.find(path);
                if (other == shots[second].labels.end()) continue;
                if (shots[first].shot.region(box) != shots[second].shot.region(other->second)) differs = true;
            }
            EXPECT_TRUE(differs) << scene << ": " << first << " and " << second << " look the same";
        }
    }

    SdlWindow* _window = nullptr;
};

// The world map's city picture is cut open where the portals' holes are: the
// same moment drawn with the stencil hidden (no holes) differs at every hole's
// centre.
TEST_F(SceneShotsTest, WorldMapCutsItsHolesIntoTheCity) {
    Relaunch(eng::LanguageType::ENGLISH);
    ReachWorld();
    auto* world = dynamic_cast<WorldScene*>(driver.getScene());
    ASSERT_NE(world, nullptr);
    eng::ClippingNode* clip = world->GetCityClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->getStencil(), nullptr);
    std::vector<eng::Rect> holes;
    for (const eng::Node* hole : clip->getStencil()->getChildren()) {
        if (!hole->isVisible()) continue;
        const eng::Size s = hole->getContentSize();
        const eng::Vec2 a = hole->convertToWorldSpace({0, 0}),
                        b = hole->convertToWorldSpace({s.width, s.height});
        holes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
    }
    ASSERT_FALSE(holes.empty()) << "no portal holes in the city";
    // capture() draws without stepping the clock: both pictures show the same moment.
    const Capture cut = capture("world_holes", "en");
    clip->getStencil()->setVisible(false);
    const Capture whole = capture("world_noholes", "en");
    clip->getStencil()->setVisible(true);
    for (const eng::Rect& h : holes) {
        const std::vector<std::uint8_t> a = cut.shot.region(h), b = whole.shot.region(h);
        ASSERT_EQ(a.size(), b.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24)
                ++differing;
        }
        EXPECT_GT(differing, a.size() / 4 / 20) << "no hole cut at " << h.origin.x << "," << h.origin.y;
    }
    // Far from every hole (the top-left corner under the top bar) nothing changes.
    EXPECT_TRUE(near(cut.shot.at(20, 700), whole.shot.at(20, 700), 4));
}

TEST_F(SceneShotsTest, Title) {
    shootInEveryLanguage("title", nullptr, false);
}
TEST_F(SceneShotsTest, Town) {
    shootInEveryLanguage("town", &SceneShotsTest::ReachTownClosed);
}
TEST_F(SceneShotsTest, WorldMap) {
    shootInEveryLanguage("world", &SceneShotsTest::ReachWorld);
}
TEST_F(SceneShotsTest, Briefing) {
    shootInEveryLanguage("briefing", &SceneShotsTest::ReachBriefing);
}
TEST_F(SceneShotsTest, Battle) {
    shootInEveryLanguage("battle", &SceneShotsTest::ReachBattle);
}
TEST_F(SceneShotsTest, Result) {
    shootInEveryLanguage("result", &SceneShotsTest::ReachResult);
}
TEST_F(SceneShotsTest, CloudLoadQuestion) {
    shootInEveryLanguage("cloudload", &SceneShotsTest::ReachCloudLoadQuestion);
}
TEST_F(SceneShotsTest, StorySkipQuestion) {
    shootInEveryLanguage("storyskip", &SceneShotsTest::ReachStorySkipQuestion);
}
TEST_F(SceneShotsTest, PauseOverATip) {
    shootInEveryLanguage("pausetip", &SceneShotsTest::ReachPauseOverTip);
}
TEST_F(SceneShotsTest, StoryPage) {
    shootInEveryLanguage("story", &SceneShotsTest::ReachStory);
}
TEST_F(SceneShotsTest, ShopNest) {
    shootInEveryLanguage("shop_nest", &SceneShotsTest::ReachShopNest);
}
TEST_F(SceneShotsTest, ShopGold) {
    shootInEveryLanguage("shop_gold", &SceneShotsTest::ReachShopGold);
}
TEST_F(SceneShotsTest, ShopCash) {
    shootInEveryLanguage("shop_cash", &SceneShotsTest::ReachShopCash);
}
TEST_F(SceneShotsTest, UnitInfo) {
    shootInEveryLanguage("unit_info", &SceneShotsTest::ReachUnitInfo);
}
TEST_F(SceneShotsTest, Book) {
    shootInEveryLanguage("book", &SceneShotsTest::ReachBook);
}
TEST_F(SceneShotsTest, Quests) {
    shootInEveryLanguage("quests", &SceneShotsTest::ReachQuests);
}
TEST_F(SceneShotsTest, Options) {
    shootInEveryLanguage("options", &SceneShotsTest::ReachOptions);
}
TEST_F(SceneShotsTest, NameDialog) {
    shootInEveryLanguage("name", &SceneShotsTest::ReachNameDialog);
}

}  // namespace
}  // namespace qh::test
