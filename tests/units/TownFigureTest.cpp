// The town figure of a unit without the town: placement, depth, the hop's
// path and the states it goes through, with a view that builds plain
// buttons and records what the figure asked of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "progress/GuidedStart.h"
#include "tests/units/ModelTestFixture.h"

namespace {

// Drives a unit's town figure through placement, the hop path, frame updates and touches, with no
// town screen behind it. The fixture installs a recording view before each test. The unit asks
// that view for its figure and reports picks and taps to it, and the tests compare the recorded
// strings in order. Whether a touch counts depends on shared singletons, through the stage number
// and the units the player owns.
class FigureView : public UnitView {
public:
    std::vector<std::string> calls;
    std::unique_ptr<eng::Node> CreateTownFigure(UnitClass& unit) override {
        calls.push_back("create " + std::to_string(unit.GetUnitKind()));
        return eng::Button::create();
    }
    // Holds the figures as the game's view does.
    bool TownFiguresLocked() const override { return GuidedStart::IsShopStep(); }
    void TownFigurePicked(UnitClass&) override { calls.push_back("picked"); }
    void TownFigureTapped(UnitClass&, bool withSound) override {
        calls.push_back(withSound ? "tapped" : "tapped quietly");
    }
};

class TownFigureTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto owned = std::make_unique<FigureView>();
        // Install takes the ownership, so the raw pointer is saved first; it is usable only as
        // long as this view stays installed.
        view = owned.get();
        UnitView::Install(std::move(owned));
    }
    FigureView* view = nullptr;
    eng::Node layer;
};

TEST_F(TownFigureTest, PlacingCreatesTheFigureOnceAndDrawsLowerFiguresInFront) {
    UnitClass* unit = AddPlainUnit(3);
    unit->SetMyUnitSprite(&layer, {100.0f, 300.0f}, nullptr);
    unit->SetMyUnitSprite(&layer, {200.0f, 700.0f}, nullptr);
    EXPECT_EQ(view->calls, std::vector<std::string>{"create 3"});
    EXPECT_EQ(layer.getChildrenCount(), 1u);
    EXPECT_EQ(unit->GetUISpritePos(), (eng::Vec2{200.0f, 700.0f}));
    // Both orders fit 1136 minus y: 1136 - 700 = 436 here and 1136 - 300 = 836 below.
    EXPECT_EQ(unit->townButton->getLocalZOrder(), 436);
    EXPECT_EQ(UnitClass::TownZOrder(300.0f), 836);
}

TEST_F(TownFigureTest, AHopBouncesFiveTimesAndLandsOnItsTarget) {
    const eng::Vec2 from{100.0f, 300.0f};
    const eng::Vec2 to{300.0f, 500.0f};
    struct Case {
        float seconds;
        eng::Vec2 expected;
    };
    // Each bounce takes 0.4 s of a 2 s flight. At 0.2 s, x is 100 + 0.1 x 200 = 120 and y is 300 +
    // 20 + 30 = 350. After 2 s the position stays at the target.
    const Case cases[] = {
        {0.0f, from},
        {0.2f, {120.0f, 350.0f}},  // the top of the first bounce: a tenth of the way, 30 up
        {0.4f, {140.0f, 340.0f}},  // between bounces, on the ground line
        {2.0f, to},
        {2.7f, to},
    };
    for (const Case& c : cases) {
        const eng::Vec2 at = UnitClass::HopPosition(from, to, c.seconds);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.seconds;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.seconds;
    }
}

TEST_F(TownFigureTest, AStandingFigureHopsNowAndThenAndStandsThreeSecondsLater) {
    SingletonClass::getInstance().nowStage = 3;
    UnitClass* unit = AddPlainUnit(0);
    unit->SetMyUnitSprite(&layer, {300.0f, 500.0f}, nullptr);
    int hops = 0;
    float moving = 0.0f;
    // 36000 frames of 1/60 s make ten minutes. About 4.6 s of standing plus 3 s of moving gives a
    // cycle of 7.6 s, so some 79 hops are expected.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const UIUNIT_STATE before = unit->uiUnitState;
        unit->UIUpdate(1.0f / 60.0f, 0);
        // Only the frame that turns IDLE into MOVE counts, so a hop that lasts many frames is one
        // hop.
        if (before == UIUNIT_STATE_IDLE && unit->uiUnitState == UIUNIT_STATE_MOVE) ++hops;
        if (unit->uiUnitState == UIUNIT_STATE_MOVE) moving += 1.0f / 60.0f;
        const eng::Vec2 at = unit->GetUISpritePos();
        ASSERT_GE(at.x, UnitClass::kTownMinX);
        ASSERT_LE(at.x, UnitClass::kTownMaxX);
        ASSERT_GE(at.y, UnitClass::kTownMinY);
        ASSERT_LE(at.y, UnitClass::kTownMaxY + 30.0f) << "a bounce rises at most 30 points";
    }
    // 11 chances in 101 per half second of standing: about one hop in 4.6 s of standing.
    EXPECT_GT(hops, 60);
    EXPECT_LT(hops, 140);
    // The flight ends after 2 s, but the MOVE state lasts 3 s. A hop cut off by the end of the
    // loop shifts the mean by less than 3 / 60 = 0.05 s.
    EXPECT_NEAR(moving / static_cast<float>(hops), 3.0f, 0.05f) << "each hop keeps the figure moving 3 s";
}

TEST_F(TownFigureTest, TouchesAreIgnoredWhileTheTutorialPointsAtTheShop) {
    UnitClass* unit = AddPlainUnit(0);
    unit->SetMyUnitSprite(&layer, {300.0f, 500.0f}, nullptr);
    // With stage 1 and a single unit the view reports the figures as locked, so neither touch
    // below changes the state or reaches the view.
    SingletonClass::getInstance().nowStage = 1;
    unit->ButtonUIUnitTouch(unit->townButton, FIGURE_TOUCH::BEGAN, {300.0f, 500.0f});
    unit->ButtonUIUnitTouch(unit->townButton, FIGURE_TOUCH::ENDED, {300.0f, 500.0f});
    EXPECT_EQ(unit->uiUnitState, UIUNIT_STATE_IDLE);
    EXPECT_EQ(view->calls, std::vector<std::string>{"create 0"});

    AddPlainUnit(1);  // a second unit ends that step
    unit->ButtonUIUnitTouch(unit->townButton, FIGURE_TOUCH::BEGAN, {300.0f, 500.0f});
    EXPECT_EQ(unit->uiUnitState, UIUNIT_STATE_HOLD);
    EXPECT_FLOAT_EQ(unit->townButton->getScale(), 1.5f);
    unit->ButtonUIUnitTouch(unit->townButton, FIGURE_TOUCH::MOVED,
                            {330.0f, 530.0f});  // 42 points: still a tap
    EXPECT_EQ(unit->GetUISpritePos(), (eng::Vec2{330.0f, 530.0f})) << "the figure follows the finger";
    EXPECT_FALSE(unit->isDragged);
    // A cancelled touch ends the hold as a tap does, but without the sound, and puts scale and
    // state back.
    unit->ButtonUIUnitTouch(unit->townButton, FIGURE_TOUCH::CANCELED, {330.0f, 530.0f});
    EXPECT_EQ(view->calls, (std::vector<std::string>{"create 0", "picked", "tapped quietly"}));
    EXPECT_EQ(unit->uiUnitState, UIUNIT_STATE_IDLE);
    EXPECT_FLOAT_EQ(unit->townButton->getScale(), 1.0f);
}

}  // namespace
