// quillhaven: the game's executable. It launches the real game at the intro
// through AppDelegate with the desktop host standing in for the phone's host
// activity, then runs the frame loop in one of two backends:
// - the window (platform/sdl, when built and a display is there): SDL2 +
//   OpenGL ES 3.0, mouse and touch as touches, Escape/Backspace as back,
//   SDL2_mixer sound; closing the window saves and quits;
// - headless (--headless, or no display): the loop is stepped in real time at
//   60 frames per second, draws nothing and prints the name of each scene it
//   enters.
//
// Usage: quillhaven [--headless] [--frames N] [--screenshot PATH] [--lang CODE] [--seed N]
//                   [--automation stdio|tcp:PORT]
//   --screenshot PATH  (window) write a PNG of the last frame; with --frames N
//                the frames are stepped at a fixed 1/60 s, so the picture is
//                the same on every run
//   --automation serves the automation protocol (docs/automation.md): the
//                game then runs only when a request steps it; with stdio
//                the replies own standard output and the game prints to
//                standard error
//   --frames N   stop after N frames (and save); without it the run goes on
//                until the game quits or the process is interrupted (Ctrl-C),
//                which saves as well
// Exit codes: 0 success, 1 the game could not start (the data folder cannot be
// locked, for one), 2 bad command line,
// 3 another copy of the game is using the data folder (this one leaves the save alone).
// Depends on: AppDelegate, DesktopHost, engine/core (Director, Scene),
// engine/services (language, random), engine/render (view, screenshots),
// platform/sdl (the window backend, optional).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/AppDelegate.h"
#include "app/AutomationRequests.h"
#include "engine/automation/AutomationChannel.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/services/Clock.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "platform/host/DesktopHost.h"
#ifdef QH_HAVE_WINDOW
#include "platform/sdl/DesktopRun.h"
#endif

namespace {

struct Options {
    long frames = -1;        // -1: until the game quits or the process is interrupted
    std::string automation;  // "", "stdio" or "tcp"
    int automationPort = 0;
    bool headless = false;
    std::string screenshot;
};

std::atomic<bool> interrupted{false};

// The position the desktop host reports, once a client has set one with the
// "gps" request (a tester walking to another place); until then QUILLHAVEN_GPS.
struct GPSOverride {
    bool set = false;
    std::optional<std::string> text;
};
GPSOverride gpsOverride;

std::optional<std::string> CurrentGPS() {
    return gpsOverride.set ? gpsOverride.text : DesktopHost::GPSFromEnvironment();
}

// "gps": {"position": "latitude,longitude,address"} moves the player; null
// takes the position away (the host then reports none).
bool HandleGPSRequest(const eng::AutomationServer::Json& request, eng::AutomationServer::Json& result,
                      eng::AutomationError& error) {
    const auto it = request.find("position");
    if (it == request.end() || !(it->is_null() || it->is_string())) {
        error = {"bad_request", "\"position\" must be \"latitude,longitude,address\" or null"};
        return false;
    }
    if (it->is_string() && !DesktopHost::ParseGPS(it->get<std::string>())) {
        error = {"bad_request",
                 "\"position\" must be \"latitude,longitude,address\" with both numbers in range"};
        return false;
    }
    gpsOverride.set = true;
    gpsOverride.text = it->is_null() ? std::nullopt : std::optional<std::string>(it->get<std::string>());
    result["position"] =
        it->is_null() ? eng::AutomationServer::Json() : eng::AutomationServer::Json(*gpsOverride.text);
    return true;
}

void OnSignal(int) {
    interrupted = true;
}

int usage(const std::string& problem) {
    std::cerr
        << "quillhaven: " << problem << "\n"
        << "usage: quillhaven [--headless] [--frames N] [--screenshot PATH] [--lang ko|ja|en|...] [--seed N]"
           " [--automation stdio|tcp:PORT]\n";
    return 2;
}

// Returns 0 when the options were read, else the exit code to use.
int parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--screenshot") {
            if (i + 1 >= argc) return usage("--screenshot needs a file name");
            options.screenshot = argv[++i];
        } else if (arg == "--frames") {
            if (i + 1 >= argc) return usage("--frames needs a number");
            const std::string value = argv[++i];
            char* end = nullptr;
            const long frames = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || frames < 0 || frames > 100000000) {
                return usage("--frames needs a whole number from 0 to 100000000, not \"" + value + "\"");
            }
            options.frames = frames;
        } else if (arg == "--automation") {
            if (i + 1 >= argc) return usage("--automation needs stdio or tcp:PORT");
            const std::string value = argv[++i];
            if (value == "stdio") {
                options.automation = "stdio";
            } else if (value.rfind("tcp:", 0) == 0) {
                const std::string port = value.substr(4);
                char* end = nullptr;
                const long number = std::strtol(port.c_str(), &end, 10);
                if (port.empty() || *end != '\0' || number < 0 || number > 65535) {
                    return usage("--automation tcp:PORT needs a port from 0 to 65535, not \"" + port + "\"");
                }
                options.automation = "tcp";
                options.automationPort = static_cast<int>(number);
            } else {
                return usage("--automation needs stdio or tcp:PORT, not \"" + value + "\"");
            }
        } else if (arg == "--lang") {
            if (i + 1 >= argc) return usage("--lang needs a language code such as ko, ja or en");
            eng::setCurrentLanguage(eng::languageFromCode(argv[++i]));
        } else if (arg == "--seed") {
            if (i + 1 >= argc) return usage("--seed needs a number");
            const std::string value = argv[++i];
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(value.c_str(), &end, 0);
            if (value.empty() || value[0] == '-' || *end != '\0') {
                return usage("--seed needs a whole number, not \"" + value + "\"");
            }
            eng::seedRandom(seed);
        } else {
            return usage("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (!options.screenshot.empty() && options.frames < 0)
        return usage("--screenshot needs --frames N (the frame to write)");
    return 0;
}

// The name a scene is known by: its own type, or for a plain scene wrapping a
// layer the type of that layer.
std::string SceneName(const eng::Scene& scene) {
    if (scene.getTypeName() != "Scene" || scene.getChildrenCount() == 0)
        return std::string(scene.getTypeName());
    return std::string(scene.getChildren().front()->getTypeName());
}

// Steps the Director in real time, one frame every animation interval, with
// the time that really passed (at most a quarter second, so a stalled machine
// does not fling the game forward). Prints each scene entered.
long RunHeadless(const Options& options) {
    using Clock = std::chrono::steady_clock;
    eng::Director* director = eng::Director::getInstance();
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(director->getAnimationInterval()));
    const eng::Scene* shown = nullptr;
    auto last = Clock::now();
    auto next = last;
    long frame = 0;
    while ((options.frames < 0 || frame < options.frames) && !AppDelegate::IsQuitRequested() &&
           !interrupted) {
        const auto now = Clock::now();
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        director->mainLoop(dt);
        ++frame;
        const eng::Scene* scene = director->getRunningScene();
        if (scene != nullptr && scene != shown) {
            shown = scene;
            std::cout << "frame " << frame << ": entered " << SceneName(*scene) << std::endl;
        }
        next += interval;
        std::this_thread::sleep_until(next);
    }
    return frame;
}

// Serves automation requests until the client quits, the game quits or the
// input ends. The game runs only when a request steps it.
int RunAutomation(const Options& options, bool windowed) {
    eng::AutomationServer server(AppDelegate::kWindowTitle, windowed ? "window" : "headless");
    RegisterAutomationRequests(server);
    server.setHandler("gps", {{"position", eng::FieldType::STRING}}, HandleGPSRequest);
#ifdef QH_HAVE_WINDOW
    if (windowed) qh::serveWindowAutomation(server);
#endif
    if (!windowed) {
        server.setHandler("screenshot", {{"file", eng::FieldType::STRING}},
                          [](const eng::AutomationServer::Json&, eng::AutomationServer::Json&,
                             eng::AutomationError& error) {
                              error = {"unsupported", "screenshots need the window; this run is headless"};
                              return false;
                          });
    }
    std::unique_ptr<eng::AutomationChannel> channel;
    if (options.automation == "tcp") {
        auto tcp = std::make_unique<eng::TcpAutomationChannel>();
        if (!tcp->listen(static_cast<std::uint16_t>(options.automationPort))) {
            std::cerr << "quillhaven: " << tcp->getError() << "\n";
            return 1;
        }
        std::cerr << "automation: listening on 127.0.0.1:" << tcp->getPort() << std::endl;
        channel = std::move(tcp);
    } else {
        channel = std::make_unique<eng::StdioAutomationChannel>();
    }
    while (!server.isQuitRequested() && !AppDelegate::IsQuitRequested() && !interrupted) {
        if (!channel->pump(server, windowed ? 20 : 200)) break;
#ifdef QH_HAVE_WINDOW
        if (windowed && !qh::pumpWindowEvents(server.isClockHeld())) break;
#endif
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int code = parseOptions(argc, argv, options); code != 0) return code;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // One running game per data folder: a second copy would write over the first one's progress.
    eng::DataFolderLock folderLock;
    std::string lockProblem;
    const std::string dataFolder =
        std::filesystem::path(eng::SettingsStore::defaultPath()).parent_path().string();
    const eng::DataFolderLock::Result locked = folderLock.acquire(dataFolder, lockProblem);
    if (locked != eng::DataFolderLock::Result::ACQUIRED) {
        // Unlocked, a second copy could start at any time and write over this one's progress.
        std::cerr << "quillhaven: " << lockProblem << "\n";
        return locked == eng::DataFolderLock::Result::HELD_ELSEWHERE ? 3 : 1;
    }

    // With the protocol on stdio, standard output carries only its replies.
    std::ostream& out = options.automation == "stdio" ? std::cerr : std::cout;
    bool windowed = false;
#ifdef QH_HAVE_WINDOW
    windowed = !options.headless && qh::windowAvailable();
    qh::DesktopOptions desktop;
    desktop.frames = options.frames > 0 ? static_cast<int>(std::min(options.frames, 100000000L)) : 0;
    desktop.screenshotPath = options.screenshot;
    desktop.paced = options.frames < 0;  // a counted run steps a fixed 1/60 s: the same frames every run
    if (windowed) qh::installDesktopBackends(desktop);
    const bool installed = windowed;
#endif
    if (!windowed) out << "Quillhaven (headless: this run draws nothing).\n";
    if (!windowed && !options.screenshot.empty())
        std::cerr << "quillhaven: --screenshot needs the window; none written\n";

    int code = 0;
    DesktopHost::Options hostOptions;
    hostOptions.gpsSource = CurrentGPS;
    DesktopHost host(std::move(hostOptions));
    {
        AppDelegate::Options launch;
        launch.host = &host;
        // Desktop: the window (headless: only the frame size) is made at start-up.
        launch.createWindow = [](const std::string& title, eng::Size size, float zoom) {
            eng::createView(title, size, zoom);
        };
        AppDelegate app(std::move(launch));
        if (!app.applicationDidFinishLaunching()) {
            std::cerr << "quillhaven: the game could not start\n";
            return 1;
        }
        if (windowed && (eng::getView() == nullptr || !eng::getView()->isWindow())) {
            // A display without a usable OpenGL ES 3.0 context: the game still runs, headless.
            out << "Quillhaven: the window could not be opened; running headless.\n";
            windowed = false;
        }
        if (!options.automation.empty()) {
            code = RunAutomation(options, windowed);
            app.applicationWillTerminate();
        } else if (windowed) {
#ifdef QH_HAVE_WINDOW
            qh::LifecycleHooks hooks;
            hooks.onBackground = [&app] { app.applicationDidEnterBackground(); };
            hooks.onForeground = [&app] { app.applicationWillEnterForeground(); };
            hooks.onQuit = [&app] { app.applicationWillTerminate(); };
            hooks.shouldStop = [] { return AppDelegate::IsQuitRequested() || interrupted.load(); };
            code = qh::runWindowLoop(desktop, hooks);
            std::cout << "Window closed; the profile is saved.\n";
#endif
        } else {
            const long frames = RunHeadless(options);
            app.applicationWillTerminate();
            const char* why = AppDelegate::IsQuitRequested() ? "the player quit"
                              : interrupted                  ? "interrupted"
                                                             : "frame limit reached";
            std::cout << "Stopped after " << frames << " frames (" << why << "); the profile is saved.\n";
        }
    }
#ifdef QH_HAVE_WINDOW
    // The window and its GL objects go before static destruction.
    if (installed) qh::shutdownDesktopBackends();
#endif
    return code;
}
