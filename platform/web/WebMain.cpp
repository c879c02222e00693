// The browser build's entry: it starts the real game at the intro through
// AppDelegate (the desktop host standing in for the phone's host activity,
// its files in the page's memory), draws with the GL ES 3.0 renderer on the
// page's WebGL 2 canvas and runs one frame per animation frame of the browser.
//
// The page (shell/index.html, shell/quill_page.js) passes its address's query as
// arguments: lang=ko|ja|en, seed=N, fixed=1 (every frame steps 1/60 s, so a
// test sees the same frames every run), automation=1 (the game moves only
// when an automation request steps it, until "resume"; the page still draws
// every frame).
// Input, the text field's hidden HTML input, the back key, sound and the
// life cycle come in through the functions exported at the bottom.
// Depends on: AppDelegate, DesktopHost, engine (Director, view, renderer,
// automation), platform/sdl (GlRenderer), WebInput, WebAudio.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "SDL_ttf.h"
#include "app/AppDelegate.h"
#include "app/AutomationRequests.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "platform/host/DesktopHost.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/web/WebGame.h"

namespace qh::web {
namespace {

struct Game {
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<eng::AutomationServer> automation;
    bool fixedStep = false;
    bool background = false;
    double lastFrame = 0.0;
    long frames = 0;
    const eng::Scene* shown = nullptr;
    double titleSeconds = -1.0;  // page time when the title first showed
    bool stepped = false;        // a client has moved the clock
    std::size_t drawn = 0;
    std::array<double, 120> frameMs{};  // milliseconds of work of the last frames (update and draw)
};

Game& game() {
    static Game* instance = new Game();  // lives as long as the page
    return *instance;
}

class CanvasView final : public eng::View {
public:
    CanvasView(std::string title, eng::Size frame) : _title(std::move(title)), _frame(frame) {}
    eng::Size getFrameSize() const override { return _frame; }
    bool isWindow() const override { return true; }
    const std::string& getTitle() const override { return _title; }

private:
    std::string _title;
    eng::Size _frame;
};

GlRenderer* gRenderer = nullptr;

std::unique_ptr<eng::View> openCanvas(const std::string& title, eng::Size frame) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = true;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        std::cerr << "Quillhaven: this browser gives no WebGL 2 context; nothing can be drawn\n";
        return nullptr;
    }
    auto renderer = GlRenderer::create();
    if (!renderer) return nullptr;
    gRenderer = renderer.get();
    eng::setRenderer(std::move(renderer));
    refreshCanvasSize();
    return std::make_unique<CanvasView>(title, frame);
}

std::string sceneName(const eng::Scene& scene) {
    if (scene.getTypeName() != "Scene" || scene.getChildrenCount() == 0)
        return std::string(scene.getTypeName());
    return std::string(scene.getChildren().front()->getTypeName());
}

void noteScene() {
    Game& g = game();
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene == g.shown) return;
    g.shown = scene;
    const std::string name = sceneName(*scene);
    std::cout << "frame " << g.frames << ": entered " << name << std::endl;
    if (name == "TitleScene" && g.titleSeconds < 0) g.titleSeconds = emscripten_get_now() / 1000.0;
    EM_ASM(
        {
            if (Module.onScene) Module.onScene(UTF8ToString($0));
        },
        name.c_str());
}

void frame() {
    Game& g = game();
    const double now = emscripten_get_now();
    const double interval = eng::Director::getInstance()->getAnimationInterval();
    float dt = static_cast<float>(interval);
    if (!g.fixedStep) dt = static_cast<float>(std::clamp((now - g.lastFrame) / 1000.0, 0.0, 0.1));
    g.lastFrame = now;
    syncTextInput();
    // Driven by the protocol, the game moves only when a request steps it (the
    // same frames every run); the page still draws every animation frame.
    const bool realTime = !g.automation || (g.stepped && !g.automation->isClockHeld());  // after "resume"
    if (realTime && !g.background) {
        eng::Director::getInstance()->mainLoop(dt);
        ++g.frames;
    }
    noteScene();
    if (!g.background) eng::drawFrame();
    g.frameMs[g.drawn++ % g.frameMs.size()] = emscripten_get_now() - now;
}

void parseArguments(int argc, char** argv, bool& automation) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "lang") {
            eng::setCurrentLanguage(eng::languageFromCode(value));
        } else if (key == "seed") {
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(value.c_str(), &end, 0);
            if (!value.empty() && value[0] != '-' && *end == '\0')
                eng::seedRandom(seed);
            else
                std::cerr << "Quillhaven: seed \"" << value << "\" is not a whole number; ignored\n";
        } else if (key == "fixed") {
            game().fixedStep = value == "1";
        } else if (key == "automation") {
            automation = value == "1";
        } else if (key == "clock") {
            char* end = nullptr;
            const double seconds = std::strtod(value.c_str(), &end);
            if (!value.empty() && *end == '\0' && std::isfinite(seconds))
                eng::setWallClock([seconds] { return seconds; });
            else
                std::cerr << "Quillhaven: clock \"" << value << "\" is not a number of seconds; ignored\n";
        }
    }
}

// The packed content holds a subset of the game's font (Bold) and of the
// fallback font (Regular): every name the game opens a font by leads to the
// first, the fallback font's path to the second.
constexpr const char* kFallbackFont =
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";  // TextRenderer looks there first

void linkFonts() {
    std::ifstream list("/fonts/links.txt");
    std::vector<std::pair<std::string, std::string>> links;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) links.emplace_back(line, "/fonts/QuillhavenSans.otf");
    }
    links.emplace_back(kFallbackFont, "/fonts/QuillhavenSansRegular.otf");
    for (const auto& [name, subset] : links) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(name).parent_path(), error);
        std::filesystem::create_symlink(subset, name, error);
        if (error)
            std::cerr << "Quillhaven: cannot link the font " << name << ": " << error.message() << "\n";
    }
}

}  // namespace

void refreshCanvasSize() {
    if (gRenderer == nullptr) return;
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(emscripten_webgl_get_current_context(), &w, &h);
    gRenderer->setDrawableSize(w, h);
}

void setBackground(bool background) {
    Game& g = game();
    if (g.app == nullptr || background == g.background) return;
    g.background = background;
    if (background) {
        cancelTouches();
        g.app->applicationDidEnterBackground();  // saves
    } else {
        g.lastFrame = emscripten_get_now();
        g.app->applicationWillEnterForeground();
    }
}

std::string handleAutomation(std::string_view request) {
    Game& g = game();
    if (!g.automation)
        return R"({"ok":false,"error":{"code":"unsupported","message":"open the page with automation=1"}})";
    return g.automation->handle(request);
}

double titleSeconds() {
    return game().titleSeconds;
}

}  // namespace qh::web

int main(int argc, char** argv) {
    using namespace qh::web;
    Game& g = game();
    bool automation = false;
    parseArguments(argc, argv, automation);
    linkFonts();
    qhSetCanvasFallbackFont(qh::findSystemFallbackFont().c_str());
    installWebAudio();
    eng::setViewFactory(
        [](const std::string& title, eng::Size frame, float) { return openCanvas(title, frame); });

    DesktopHost::Options hostOptions;
    hostOptions.gpsSource = [] { return currentPosition(); };
    g.host = std::make_unique<DesktopHost>(std::move(hostOptions));
    installWebHostMethods(*g.host);
    AppDelegate::Options launch;
    launch.host = g.host.get();
    launch.createWindow = [](const std::string& title, eng::Size size, float zoom) {
        eng::createView(title, size, zoom);
    };
    g.app = std::make_unique<AppDelegate>(std::move(launch));
    if (!g.app->applicationDidFinishLaunching()) {
        std::cerr << "Quillhaven: the game could not start\n";
        return 1;
    }
    if (automation) {
        g.automation = std::make_unique<eng::AutomationServer>(AppDelegate::kWindowTitle, "browser");
        RegisterAutomationRequests(*g.automation);
        g.automation->setHandler(
            "screenshot", [](const eng::AutomationServer::Json& request, eng::AutomationServer::Json& result,
                             eng::AutomationError& error) {
                const std::string file = request.contains("file") && request["file"].is_string()
                                             ? request["file"].get<std::string>()
                                             : "/tmp/screenshot.png";
                bool written = false;
                eng::captureScreen(file, [&written](bool ok, const std::string&) { written = ok; });
                eng::drawFrame();
                if (!written) {
                    error = {"failed", "the screenshot could not be written to " + file};
                    return false;
                }
                result["file"] = file;
                return true;
            });
        g.automation->setFrameStepper([](int frames, float delta) {
            game().stepped = true;
            for (int i = 0; i < frames; ++i) {
                eng::Director::getInstance()->mainLoop(delta);
                ++game().frames;
                noteScene();
            }
        });
        registerWebAutomation(*g.automation);
    }
    installInput();
    g.lastFrame = emscripten_get_now();
    std::cout << "Quillhaven: running in the browser" << (automation ? " (automation)" : "") << std::endl;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* qh_automation(const char* request) {
    static std::string reply;
    reply = qh::web::handleAutomation(request != nullptr ? request : "");
    return reply.c_str();
}
EMSCRIPTEN_KEEPALIVE double qh_title_seconds() {
    return qh::web::titleSeconds();
}
// The longest and the mean work of the last 120 real-time frames, in milliseconds.
EMSCRIPTEN_KEEPALIVE double qh_frame_ms(int longest) {
    const auto& ms = qh::web::game().frameMs;
    double top = 0, sum = 0;
    for (const double m : ms) {
        top = std::max(top, m);
        sum += m;
    }
    return longest != 0 ? top : sum / static_cast<double>(ms.size());
}
EMSCRIPTEN_KEEPALIVE void qh_page_hidden(int hidden) {
    qh::web::setBackground(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void qh_save_now() {
    if (qh::web::game().app) qh::web::game().app->applicationDidEnterBackground();
}
}
