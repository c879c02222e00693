// Drawing cost of a frame, through the window backend (OpenGL ES 3.0; under
// Xvfb that is Mesa's software rasterizer), for three scenes:
// - the real battle (GameScene, four against four, two seconds into the
//   fight with every ready unit of the player's touched at once, so attacks,
//   projectiles, effects and numbers are on screen), drawn as it stands;
// - a busy battle (a synthetic 4-against-4: background, eight units with
//   shadow, body, hp and gauge bars, name and level labels, twelve effects,
//   six projectiles with trails, ten floating numbers, the top bar and buttons);
// - the world map (background under a wave grid, the fog with portal holes
//   cut by an inverted clipping node, portals, labels and buttons);
// - a full screen of Korean labels that do not change.
// Reported per frame: time (ms; the Director frame, the walk and the GL work,
// with glFinish so the rasterizer's time is counted), draw calls, texture
// uploads (0 when nothing changed), heap allocations of the walk.
// Beside the busy battle runs its limit: a bare GL program drawing the same
// triangles (every label as one quad of its box) from one 2048 x 2048 page in
// one call with one blend mode, the vertices streamed each frame as the game
// streams them; the ratio is printed at the end.
// Without a display the window benchmarks skip with a message; the walk-only
// benchmark needs none. Run under Xvfb: tests/platform/xvfb_run.sh build/rel/bench/bench_render_frame
// Depends on: platform/sdl (window, renderer, vertex input), engine, Google Benchmark.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/AppDelegate.h"
#include "battle/BattleUnit.h"
#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/HeadlessDriver.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Waves3D.h"
#include "platform/sdl/GlVertexInput.h"
#include "platform/sdl/SdlWindow.h"
#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"
#include "screenkit/Curtain.h"
#include "units/UnitClass.h"

#include "bench/CountingAllocator.h"
#include "bench/LimitRatio.h"

namespace {

// What the renderer did in the last frame, and the picture uploads per frame of the run.
void ReportDrawCounters(benchmark::State& state, unsigned uploads) {
    // The stats describe one frame, the last one drawn, so draw calls and vertices are a sample of
    // that frame and not an average over the run.
    const eng::RenderStats stats = eng::renderer().getStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["vertices"] = stats.vertices;
    // The caller passes the total of the whole run and kAvgIterations divides it by the iteration
    // count: 30 uploads over 60 iterations show as 0.5.
    state.counters["texture_uploads_per_frame"] =
        benchmark::Counter(uploads, benchmark::Counter::kAvgIterations);
}

// The process id in the name keeps two runs at the same time apart. The path is built once and
// main() removes the folder at the end.
std::filesystem::path folder() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qh_bench_render_" + std::to_string(::getpid()));
    return path;
}

// A w x h picture of one colour with a soft round edge, written once.
struct Colour {
    Uint8 r, g, b;
};

// The file name is the key: once a name exists, its path is returned and size, colour and shape
// are ignored. Two different pictures therefore need two different names.
std::string picture(const std::string& name, int w, int h, Colour c, bool round = false) {
    std::filesystem::create_directories(folder());
    const std::string path = (folder() / name).string();
    if (std::filesystem::exists(path)) return path;
    // On a little-endian machine ABGR8888 lies in memory as the bytes R, G, B, A, which is the
    // order the loop below writes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y) {
        // Rows are found through pitch and not w * 4, because SDL may pad the end of a row.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Distance from the centre, scaled so that the border lies near 1: with w = 80, x = 0
            // gives -1, x = 40 gives 0 and x = 79 gives 0.975. A round picture that is not square
            // becomes an ellipse.
            const float dx = (static_cast<float>(x) - w / 2.0f) / (w / 2.0f),
                        dy = (static_cast<float>(y) - h / 2.0f) / (h / 2.0f);
            const bool inside = !round || dx * dx + dy * dy < 1.0f;
            row[x * 4 + 0] = c.r;
            // Green climbs by one per column and wraps at 256, so the picture is not flat: with
            // c.g = 90, column 165 holds 255 and column 166 holds 0.
            row[x * 4 + 1] = static_cast<Uint8>((c.g + x) & 0xFF);
            row[x * 4 + 2] = c.b;
            // Alpha is either 255 or 0. The clear corners matter to the clipping node in
            // worldScene(), which tests alpha.
            row[x * 4 + 3] = inside ? 255 : 0;
        }
    }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// The parent takes over the sprite. The returned pointer does not own it and is there for further
// settings, such as flipping or blending.
eng::Sprite* addSprite(eng::Node* parent, const std::string& path, eng::Vec2 at, float scale = 1.0f) {
    auto s = eng::Sprite::create(path);
    s->setPosition(at);
    s->setScale(scale);
    return parent->addChildAs(std::move(s));
}

// Ownership works as in addSprite(): the parent holds the label and the caller gets a plain
// pointer. The outline is opaque black.
eng::Text* addLabel(eng::Node* parent, const std::string& text, eng::Vec2 at, float size,
                    bool outline = false) {
    auto t = eng::Text::create(text, "", size);
    t->setPosition(at);
    if (outline) t->enableOutline({0, 0, 0, 255}, 2);
    return parent->addChildAs(std::move(t));
}

// Builds the synthetic battle from fixed numbers with no random part, so the timed run, the walk
// and the limit program all start from the same scene. Positions are in the 640 x 1136 design
// space, which puts the background's centre at (320, 568).
std::unique_ptr<eng::Scene> battleScene() {
    auto scene = eng::Scene::create();
    addSprite(scene.get(), picture("bg_battle.png", 640, 1136, {60, 90, 60}), {320, 568});
    // Shadow and bar pictures are made once here and shared by the eight units, while each body
    // below gets a picture of its own.
    const std::string shadow = picture("shadow.png", 80, 24, {0, 0, 0}, true);
    const std::string barBack = picture("bar_back.png", 90, 12, {30, 30, 30});
    const std::string hp = picture("bar_hp.png", 86, 8, {220, 40, 40});
    const std::string gauge = picture("bar_gauge.png", 86, 6, {240, 200, 40});
    for (int i = 0; i < 8; ++i) {
        const bool enemy = i >= 4;
        // Units 0 to 3 stand on the left and 4 to 7 on the right, with odd ones 40 further out:
        // unit 1 is at (130, 490) and unit 5 at (510, 490).
        const float x =
            enemy ? 470.0f + 40.0f * static_cast<float>(i % 2) : 170.0f - 40.0f * static_cast<float>(i % 2);
        const float y = 380.0f + 110.0f * static_cast<float>(i % 4);
        // A bare node carries the unit's position, so the shadow, body, bars and labels below are
        // placed by offsets from it.
        auto unit = eng::Node::create();
        unit->setPosition({x, y});
        eng::Node* u = scene->addChild(std::move(unit));
        addSprite(u, shadow, {0, -50});
        // Eight file names give eight separate body pictures. Red is 40 * i cut to a byte: unit 6
        // gets 240 and unit 7 gets 280 - 256 = 24.
        eng::Sprite* body = addSprite(u,
                                      picture("unit_" + std::to_string(i + 1) + ".png", 120, 120,
                                              {static_cast<Uint8>(40 * i), 120, 200}, true),
                                      {0, 0});
        body->setFlippedX(enemy);
        addSprite(u, barBack, {0, 70});
        // The hp values run from 30 to 86 and the gauge values from 0 to 84, so the bars differ
        // from unit to unit.
        auto bar = eng::LoadingBar::create(hp, 30.0f + 8.0f * static_cast<float>(i));
        bar->setPosition({0, 70});
        u->addChild(std::move(bar));
        auto g = eng::LoadingBar::create(gauge, 12.0f * static_cast<float>(i));
        g->setPosition({0, 60});
        u->addChild(std::move(g));
        addLabel(u, "Lv." + std::to_string(10 + i), {-30, 85}, 16, true);
        addLabel(u, enemy ? "적" : "용사", {20, 85}, 16, true);
    }
    const std::string spark = picture("eff_spark.png", 64, 64, {255, 240, 160}, true);
    for (int i = 0; i < 12; ++i) {
        // Sparks are 64 wide but only 35 apart, so neighbours overlap and the same pixels are
        // blended more than once.
        eng::Sprite* e =
            addSprite(scene.get(), spark,
                      {120.0f + 35.0f * static_cast<float>(i), 500.0f + 20.0f * static_cast<float>(i % 3)});
        // This brings a second blend mode into the scene. The limit program draws the same
        // triangles with the normal one alone.
        e->setBlendFunc(eng::BlendFunc::additive());
        e->setOpacity(180);
    }
    const std::string bullet = picture("bullet.png", 24, 24, {255, 120, 40}, true);
    for (int i = 0; i < 6; ++i) {
        auto trail = eng::MotionStreak::create(0.3f, 2.0f, 10.0f, {255, 160, 80},
                                               picture("streak.png", 8, 8, {255, 255, 255}));
        eng::MotionStreak* t = scene->addChildAs(std::move(trail));
        // The streak is moved by hand before the scene runs, so that it has a path to draw: twelve
        // steps of 15 across, with 0.01 s each, 0.12 s in all.
        for (int k = 0; k < 12; ++k) {
            t->setPosition({200.0f + 15.0f * static_cast<float>(k),
                            450.0f + 40.0f * static_cast<float>(i) + 5.0f * std::sin(static_cast<float>(k))});
            t->update(0.01f);
        }
        // The projectile sits where its streak ended. For i = 0 that is x = 200 + 15 * 11 = 365
        // and y = 450 + 5 * sin(11), about 445.
        addSprite(scene.get(), bullet, t->getPosition());
    }
    for (int i = 0; i < 10; ++i) {
        // The texts run from 100 to 433 in steps of 37, so no two of the ten numbers are the same
        // string.
        addLabel(scene.get(), std::to_string(100 + 37 * i), {150.0f + 35.0f * static_cast<float>(i), 700}, 24,
                 true);
    }
    auto top = eng::Layout::create();
    top->setContentSize({640, 90});
    // 1046 + 90 = 1136, so the bar ends at the top of the design height. Its children use the
    // bar's own coordinates, where y = 45 is the middle.
    top->setPosition({0, 1046});
    top->setBackGroundColor({20, 20, 40});
    eng::Layout* bar = scene->addChildAs(std::move(top));
    addLabel(bar, "전투 1-3", {320, 45}, 28, true);
    auto pause = eng::Button::create(picture("btn_pause.png", 70, 70, {200, 200, 200}));
    pause->setPosition({590, 45});
    bar->addChild(std::move(pause));
    return scene;
}

// Builds the map in layers: the background inside the grid node, the fog inside the clipping node,
// then portals, labels and buttons directly in the scene, outside both effects.
std::unique_ptr<eng::Scene> worldScene() {
    auto scene = eng::Scene::create();
    auto grid = eng::NodeGrid::create();
    grid->setContentSize({640, 1136});
    eng::NodeGrid* g = scene->addChildAs(std::move(grid));
    addSprite(g, picture("bg_world.jpg.png", 640, 1136, {40, 80, 160}), {320, 568});
    // The action runs on the grid node that holds the background. A sprite added to the scene
    // instead would not be part of the grid.
    g->runAction(eng::Waves3D::create(4.0f, {16, 24}, 3, 8.0f));
    // This node is never added to the scene. It goes to the clipping node as its stencil and only
    // its shape counts.
    auto holes = eng::Node::create();
    const std::string hole = picture("hole.png", 160, 160, {255, 255, 255}, true);
    // The column wraps after five: hole 4 is at (480, 810) and hole 5 is back at x = 120 with y =
    // 950.
    for (int i = 0; i < 6; ++i)
        addSprite(holes.get(), hole,
                  {120.0f + 90.0f * static_cast<float>(i % 5), 250.0f + 140.0f * static_cast<float>(i)});
    auto clip = eng::ClippingNode::create(std::move(holes));
    // Inverted, the node draws its children where the stencil is absent, which leaves openings in
    // the fog instead of patches of fog.
    clip->setInverted(true);
    // Stencil pixels at or below this alpha do not count. The clear corners of the hole picture
    // drop out, so the opening is round and not a 160 x 160 square.
    clip->setAlphaThreshold(0.05f);
    eng::ClippingNode* fog = scene->addChildAs(std::move(clip));
    // The fog has to be a child of the clipping node to be cut. Added to the scene it would cover
    // the portals' openings too.
    fog->addChild(eng::LayerColor::create({0, 0, 0, 160}, 640, 1136));
    const std::string portal = picture("portal.png", 100, 100, {200, 120, 255}, true);
    for (int i = 0; i < 6; ++i) {
        // The same formula as for the holes, so each portal, 100 wide, sits in the middle of an
        // opening 160 wide. Change both together.
        const eng::Vec2 at{120.0f + 90.0f * static_cast<float>(i % 5),
                           250.0f + 140.0f * static_cast<float>(i)};
        addSprite(scene.get(), portal, at);
        addLabel(scene.get(), "스테이지 " + std::to_string(i + 1), {at.x, at.y - 60}, 20, true);
    }
    for (int i = 0; i < 3; ++i) {
        auto b = eng::Button::create(picture("btn_world.png", 150, 70, {90, 160, 90}));
        b->setPosition({110.0f + 210.0f * static_cast<float>(i), 70});
        b->setTitleText(i == 0 ? "마을" : i == 1 ? "상점" : "총력전");
        b->setTitleFontSize(24);
        scene->addChild(std::move(b));
    }
    return scene;
}

std::unique_ptr<eng::Scene> koreanTextScene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({20, 24, 30, 255}, 640, 1136));
    const char* lines[] = {"몬스터를 모아 마을을 키우세요", "오늘의 퀘스트를 완료했습니다",
                           "전투 준비가 끝났습니다", "골드가 부족합니다", "진화하면 더 강해집니다"};
    // The 36 lines go from y = 1110 down to 1110 - 31 * 35 = 25, reuse five strings, and every
    // third one has an outline, 12 in all.
    for (int i = 0; i < 36; ++i)
        addLabel(scene.get(), lines[i % 5], {320, 1110.0f - 31.0f * static_cast<float>(i)}, 24, i % 3 == 0);
    return scene;
}

qh::SdlWindow* openWindow(benchmark::State& state) {
    // The view outlives a single benchmark, and the library may call a benchmark function several
    // times while it looks for an iteration count. The first call opens the window and later ones
    // reuse it.
    if (eng::getView() != nullptr) return dynamic_cast<qh::SdlWindow*>(eng::getView());
    if (!qh::SdlWindow::displayAvailable()) {
        // After a skip the function returns null, and the caller must return at once without
        // entering its timing loop.
        state.SkipWithError("no display: run under Xvfb (tests/platform/xvfb_run.sh)");
        return nullptr;
    }
    // The design size equals the window size requested below, so at scale 1.0 one design unit
    // matches one window unit.
    eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
    auto window = qh::SdlWindow::open("Quillhaven", {640, 1136}, 1.0f, {});
    if (!window) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return nullptr;
    }
    // The engine's view slot takes ownership of the window. The pointer handed out is borrowed and
    // ends with releaseView() in main().
    return dynamic_cast<qh::SdlWindow*>(eng::setView(std::move(window)));
}

// Takes a builder and not a finished scene, because each call needs a fresh scene to hand over to
// the Director.
void runFrames(benchmark::State& state, std::unique_ptr<eng::Scene> (*make)()) {
    qh::SdlWindow* window = openWindow(state);
    if (window == nullptr) return;
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(make());
    // These frames lie before the timed loop and before the upload counter, so uploads on first
    // use do not show in the result.
    for (int i = 0; i < 5; ++i) {  // warm up: pictures and glyphs loaded once
        director->mainLoop(1.0f / 60.0f);
        eng::drawFrame();
        window->present();
    }
    unsigned uploads = 0;
    for (auto _ : state) {
        // A fixed step of 1/60 s moves the scene by the same amount per iteration, however long
        // the frame really took.
        director->mainLoop(1.0f / 60.0f);
        eng::drawFrame();
        glFinish();  // count the rasterizer's work in this frame, not the next
        window->present();
        // The stats hold one frame's uploads, so they are summed here and averaged in
        // ReportDrawCounters().
        uploads += eng::renderer().getStats().textureUploads;
    }
    ReportDrawCounters(state, uploads);
    // Drops the scene while the window still exists and leaves an empty Director to the next
    // benchmark.
    director->reset();
}

void BM_BattleFrame(benchmark::State& state) {
    runFrames(state, battleScene);
}
void BM_WorldMapFrame(benchmark::State& state) {
    runFrames(state, worldScene);
}
void BM_KoreanTextFrame(benchmark::State& state) {
    runFrames(state, koreanTextScene);
}

// The game's own battle, reached as the game reaches it, then drawn frame after frame as it stands.
void BM_GameSceneFrame(benchmark::State& state) {
    qh::SdlWindow* window = openWindow(state);
    if (window == nullptr) return;
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    // Language, random seed and wall clock are fixed before the game starts, so that they do not
    // differ from run to run. The clock returns one constant and never advances.
    eng::setCurrentLanguage(eng::LanguageType::KOREAN);
    eng::seedRandom(7);
    eng::setWallClock([] { return 1798000000.0; });
    std::filesystem::create_directories(folder());
    // The settings store is opened in the temporary folder before launch, which keeps the
    // benchmark's save apart from a real profile.
    eng::SettingsStore::getInstance().open((folder() / "settings.db").string());
    AppDelegate app(AppDelegate::Options{});
    if (!app.applicationDidFinishLaunching()) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::HeadlessDriver driver;
    driver.stepSeconds(2.6f);
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 3;  // past the scripted first battle and its tips: full speed
    game.ingameJustAtkCount = game.ingameGuardCount = game.ingameMightyAtkCount = 1;
    game.ingameDamageCount = game.ingameMissCount = 1;
    const int kinds[] = {2, 11, 20, 29};
    for (int slot = 0; slot < 4; ++slot) {
        // One unit for each of the four slots. If AddMyUnit() returns null, that slot is simply
        // not assigned.
        if (UnitClass* unit =
                MyUnitMgr::getInstance().AddMyUnit(kinds[slot], 40, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1)) {
            unit->SetSelectNum(slot);
        }
    }
    // The mission and the scene number are set first, because GoToLoadingScene() takes no argument
    // that names the destination.
    game.SetFirstReadyMission(MISSION_BRONZE);
    game.SetNowPlayMission(MISSION_BRONZE);
    game.nextScene = 2;
    Curtain::GoToLoadingScene();
    GameScene* battle = nullptr;
    // Gives up after 1200 steps, 20 seconds of game time at 60 steps a second. The scene is looked
    // up again after each step, since a step may replace the running scene and leave an old
    // pointer useless.
    for (int i = 0; i < 1200 && (battle == nullptr || battle->GetGameState() != GAME_STATE_PLAY); ++i) {
        driver.step(1);
        battle = driver.findAs<GameScene>("GameScene");
    }
    if (battle == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (int frame = 0; frame < 120; ++frame) {  // two seconds of fighting
        for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
            // Taps the player's own units that are ready and not already waiting for a target. The
            // step comes after the loop, so all taps of a frame are given before the game moves
            // on.
            if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY && !unit->waitingTarget) {
                driver.tap("GameScene/GameScene/Panel_1/Unit_" + std::to_string(unit->GetIngameUnitIndex()));
            }
        }
        driver.step(1);
    }
    // Drawn before timing for the same reason as the warm-up in runFrames(): first-use uploads
    // stay out of the count.
    for (int i = 0; i < 3; ++i) eng::drawFrame();
    // When QH_BENCH_SHOT is set, its value is the path for a picture of the frame about to be
    // measured. This happens outside the timed loop.
    if (const char* shot = std::getenv("QH_BENCH_SHOT")) eng::captureScreen(shot, {});
    unsigned uploads = 0;
    // Unlike runFrames(), the loop has no mainLoop() call. The battle stands still, and the time
    // is that of drawing and presenting alone.
    for (auto _ : state) {
        eng::drawFrame();
        glFinish();
        window->present();
        uploads += eng::renderer().getStats().textureUploads;
    }
    ReportDrawCounters(state, uploads);
    app.applicationWillTerminate();
}

// The walk alone (no GL): building the draw list of the battle allocates nothing per frame.
void BM_BattleDrawListWalk(benchmark::State& state) {
    // No window is opened here, which is why this benchmark runs without a display. The scene is
    // passed straight to the walk and never given to the Director.
    eng::Director::getInstance()->reset();
    auto scene = battleScene();
    eng::DrawList list;
    // The first walk, outside the timing, lets the list's buffers grow to the size this scene
    // needs, so the timed walks can reuse that capacity.
    eng::buildDrawList(*scene, list);
    std::size_t allocations = 0;
    for (auto _ : state) {
        // The allocation counter keeps running, so the difference around the call counts the walk
        // and leaves out what the benchmark library allocates.
        const std::size_t before = BenchAllocations();
        eng::buildDrawList(*scene, list);
        allocations += BenchAllocations() - before;
        // Marks the list as used, so the compiler cannot drop the walk as work without effect.
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// ---- the limit: the same triangles drawn by a bare GL program ---------------------------

GLuint compileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void BM_BattleFrame_Limit(benchmark::State& state) {
    qh::SdlWindow* window = openWindow(state);
    if (window == nullptr) return;
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(battleScene());
    // One step is run before the draw list is taken. The list is built a single time, so the timed
    // loop below contains neither the Director's step nor the walk.
    director->mainLoop(1.0f / 60.0f);
    eng::DrawList list;
    eng::buildDrawList(*director->getRunningScene(), list);
    // The engine's vertices are copied whole and label corners are appended behind them, so the
    // indices copied from the list stay valid without any shift.
    std::vector<eng::Vertex> vertices = list.vertices;
    std::vector<std::uint32_t> indices;
    // Commands are taken in list order, which keeps the order of overlapping triangles. Types
    // other than TRIANGLES and TEXT add nothing.
    for (const eng::DrawCommand& command : list.commands) {
        if (command.type == eng::DrawCommandType::TRIANGLES) {
            indices.insert(indices.end(), list.indices.begin() + command.firstIndex,
                           list.indices.begin() + command.firstIndex + command.indexCount);
        } else if (command.type == eng::DrawCommandType::TEXT) {
            const eng::TextRun& run = list.texts[command.textIndex];
            // Read before the corners are pushed: with 400 vertices present, the corners become
            // 400 to 403 and the two triangles are 400, 401, 402 and 400, 402, 403.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            // The corners go around the box in order. The two triangles share the diagonal from
            // corner 0 to corner 2, so another order would break the quad.
            const eng::Vec2 corners[4] = {
                {0, 0}, {run.box.width, 0}, {run.box.width, run.box.height}, {0, run.box.height}};
            for (int i = 0; i < 4; ++i) {
                const eng::Vec2 at = run.world.apply(corners[i]);
                // Each label samples 0.1 x 0.02 of the page, about 205 x 41 texels of the 2048.
                // Corners 1 and 2 take the right edge, corners 2 and 3 the far v edge.
                vertices.push_back(
                    {at.x, at.y, i == 1 || i == 2 ? 0.1f : 0.0f, i >= 2 ? 0.02f : 0.0f, run.color});
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // Vertices and indices are copies by now, so the scene can go before the GL work starts.
    director->reset();

    // GLSL ES wants the version directive on the very first line, so the text starts right after
    // the opening parenthesis. The names vUv and vColor must match the outputs of the vertex
    // shader or the program will not link.
    const char* fragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; })";
    const GLuint program = glCreateProgram();
    const GLuint vs = compileShader(GL_VERTEX_SHADER, qh::kVertexShader);
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentShader);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it. GL frees it once the program is deleted at the
    // end.
    glDeleteShader(vs);
    glDeleteShader(fs);
    constexpr int kPage = 2048;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPage) * kPage * 4);
    // A row is 2048 * 4 = 8192 bytes, so i >> 13 is the row number and shifts the pattern from row
    // to row: byte 0 is 0, and byte 8192, the first of row 1, is 1.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + (i >> 13));
    GLuint texture = 0, vao = 0, buffers[2] = {0, 0};
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPage, kPage, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default minifying filter expects mipmaps, and this texture has a single level. Without
    // this line it would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenVertexArrays(1, &vao);
    // The vertex array must be bound first, because it records the index buffer and the attribute
    // layout set below. The attributes in turn take the array buffer bound at that moment, so both
    // buffers come before bindVertexAttributes().
    glBindVertexArray(vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    qh::bindVertexAttributes();
    int width = 0, height = 0;
    // The viewport needs pixels, and the drawable size can differ from the window size on a
    // high-density display.
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    for (auto _ : state) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        // Scale and offset from design units to clip space: x = 0 gives -1, 320 gives 0 and 640
        // gives 1. The call acts on the program in use, so it follows glUseProgram().
        glUniform4f(glGetUniformLocation(program, "uTransform"), 2.0f / 640.0f, 2.0f / 1136.0f, -1.0f, -1.0f);
        glBindVertexArray(vao);
        // A vertex array does not store the array buffer binding, so this one is bound again
        // before the upload. The index buffer comes back with the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(eng::Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture);
        // With an index buffer bound, the last argument is an offset into it, so nullptr means
        // from the first index. GL_UNSIGNED_INT matches the 32-bit indices.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
        window->present();
    }
    state.counters["vertices"] = static_cast<double>(vertices.size());
    // The GL context is shared with the engine's renderer and this function may be called again,
    // so it unbinds its vertex array and frees what it made.
    glBindVertexArray(0);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}

}  // namespace

// Benchmarks run in the order of registration, so the walk comes before a window has been opened.
// It keeps the default unit, while the frame benchmarks report milliseconds.
BENCHMARK(BM_BattleDrawListWalk);
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame_Limit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KoreanTextFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The two names must match the registered benchmarks, since the results are paired by name.
    // The exit code is kept until the cleanup below is done.
    const int code =
        qhbench::RunWithLimits(argc, argv, {{"BM_BattleFrame", "BM_BattleFrame_Limit", 0, true}});
    // The order matters: the scene goes first, while the window and its GL context still exist,
    // then the view, and last the folder with the pictures and the settings file.
    eng::Director::getInstance()->reset();
    eng::releaseView();
    std::filesystem::remove_all(folder());
    return code;
}
