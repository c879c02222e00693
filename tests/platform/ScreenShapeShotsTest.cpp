// The first screens drawn in the window on a narrow phone (1080 x 2400) and a
// tablet (1536 x 2048), each laid out as the game lays out such a frame: the
// town with the guided hand, the world map with its portals and pointer, the
// first story page and the briefing with its pointer. Checks that can fail:
// the frame is not blank; the guided hand is drawn where it points, beside
// its target. With QH_SHOTS_DIR set the pictures are kept there as
// <scene>_<shape>.png.
#include <filesystem>
#include <string>

#include "WindowTestSupport.h"
#include "screenkit/PointerHand.h"
#include "tests/e2e/GameFlowFixture.h"

namespace qh::test {
namespace {

struct ScreenShape {
    const char* name;
    eng::Size frame;
};

class ScreenShapeShotsTest : public GameFlowFixture, public ::testing::WithParamInterface<ScreenShape> {
public:
    void SetUp() override {
        const char* xvfb = std::getenv("QH_XVFB");
        if (xvfb != nullptr && std::string(xvfb) == "absent")
            GTEST_SKIP() << "Xvfb is not installed: window tests skipped";
        GameFlowFixture::SetUp();
        // half size on the virtual display: the frame is what the game lays out for
        auto window = SdlWindow::open("Quillhaven", GetParam().frame, 0.5f, {});
        if (!window) GTEST_SKIP() << "no window or OpenGL ES 3.0 context on this display";
        _window = window.get();
        eng::setView(std::move(window));
    }
    void TearDown() override {
        GameFlowFixture::TearDown();
        eng::releaseView();
        eng::setRenderer(nullptr);
    }

    // Start-up as on a phone of this shape: the view's frame decides the layout.
    void LaunchOnShape() {
        AppDelegate::Options options;
        options.host = host.get();
        options.viewFrameSize = GetParam().frame;
        app = std::make_unique<AppDelegate>(std::move(options));
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    }

    void Shoot(const std::string& scene) {
        const std::filesystem::path file =
            std::filesystem::path(folder) / (scene + "_" + GetParam().name + ".png");
        eng::captureScreen(file.string(), [](bool, const std::string&) {});
        eng::drawFrame();
        _window->present();
        Shot shot;
        ASSERT_TRUE(shot.load(file.string(), eng::Director::getInstance()->getVisibleSize())) << scene;
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        const std::vector<std::uint8_t> all = shot.region({0, 0, visible.width, visible.height});
        EXPECT_GT(inkPixels(all), all.size() / 4 / 20) << scene << ": the frame is blank";
        if (const char* keep = std::getenv("QH_SHOTS_DIR")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // The hand drawn beside its target: its box and the target's do not meet.
    void ExpectHandBeside(const std::string& handPath, const std::string& targetPath) {
        eng::Node* hand = driver.find(handPath);
        eng::Node* target = driver.find(targetPath);
        ASSERT_TRUE(hand && target) << handPath << " / " << targetPath;
        ASSERT_TRUE(hand->isVisibleInTree()) << handPath;
        const eng::Rect a = PointerHand::RestingWorldBox(*hand), b = PointerHand::RestingWorldBox(*target);
        const bool apart = a.getMaxY() <= b.getMinY() + 0.5f || a.getMinY() >= b.getMaxY() - 0.5f ||
                           a.getMaxX() <= b.getMinX() || a.getMinX() >= b.getMaxX();
        EXPECT_TRUE(apart) << "the hand covers " << targetPath;
        const float centre = b.getMinX() + b.size.width * 0.5f;
        EXPECT_NEAR(a.getMinX() + a.size.width * 0.5f, centre, 1.0f) << "the hand misses " << targetPath;
    }

    SdlWindow* _window = nullptr;
};

TEST_P(ScreenShapeShotsTest, TheFirstScreensFitTheScreen) {
    LaunchOnShape();
    ASSERT_TRUE(ReachTown("HelloWorld"));
    StepSeconds(1.5f);
    ASSERT_TRUE(Tap("MainScene/Panel_event/Button_close")) << driver.getLastError();
    StepSeconds(1.0f);
    ExpectHandBeside("MainScene/Panel_tutorial/tutorial", "MainScene/Panel_3/Button_battle");
    Shoot("town");

    ASSERT_TRUE(Tap("MainScene/Panel_3/Button_battle")) << driver.getLastError();
    ASSERT_TRUE(StepUntilScene("WorldScene"));
    StepSeconds(2.5f);
    ExpectHandBeside("WorldScene/Panel_tutorial/tutorial", "WorldScene/Panel_1/Button_portal0");
    Shoot("world");

    ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
    StepSeconds(1.5f);
    ASSERT_TRUE(driver.find("WorldScene/Panel_event")->isVisible());
    Shoot("story");
    for (int i = 0; i < 40 && driver.find("WorldScene/Panel_event")->isVisible(); ++i) {
        ASSERT_TRUE(driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::BEGAN));
        driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::ENDED);
        Step(2);
    }
    StepSeconds(1.5f);
    ASSERT_TRUE(driver.find("WorldScene/Panel_stage")->isVisible());
    ExpectHandBeside("WorldScene/Panel_tutorial/tutorial", "WorldScene/Panel_stage/Button_unit1");
    Shoot("briefing");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeShotsTest,
                         ::testing::Values(ScreenShape{"narrow", {1080, 2400}},
                                           ScreenShape{"wide", {1536, 2048}}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                             return std::string(shape.param.name);
                         });

}  // namespace
}  // namespace qh::test
