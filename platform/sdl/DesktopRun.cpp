// DesktopRun: backend installation and the window's frame loop.
// Depends on: SdlWindow, SdlAudio, GlRenderer, engine/render, engine/core/Director.
#include "platform/sdl/DesktopRun.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/automation/AutomationServer.h"
#include "engine/automation/RequestFiles.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/services/AudioEngine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"

namespace qh {

namespace {

// Connects the engine to an SDL window and SDL sound, then drives the game through them in one of
// two ways. Installing only registers a view factory, so the window opens later, when the engine
// creates its view. runWindowLoop then owns the frame loop until the game, the player or a frame
// count ends it. Under automation, requests step the frames instead, and pumpWindowEvents keeps
// the window responsive between them. Shutdown comes last and releases the view.
bool gHiddenWindow = false;

// Null both when there is no view and when the view is not an SDL window, so callers need just one
// check.
SdlWindow* currentWindow() {
    return dynamic_cast<SdlWindow*>(eng::getView());
}

void drawAndShow() {
    eng::drawFrame();
    if (SdlWindow* window = currentWindow()) window->present();
}

}  // namespace

bool windowAvailable() {
    if (SdlWindow::displayAvailable()) return true;
    std::cout
        << "Quillhaven: no display found (DISPLAY and WAYLAND_DISPLAY are not set); running headless.\n";
    return false;
}

void installDesktopBackends(const DesktopOptions& options) {
    gHiddenWindow = options.hiddenWindow;
    // The factory captures nothing and reads gHiddenWindow when it is called, so it does not
    // depend on the lifetime of options.
    eng::setViewFactory(
        [](const std::string& title, eng::Size frame, float zoom) -> std::unique_ptr<eng::View> {
            SdlWindow::Options windowOptions;
            windowOptions.hidden = gHiddenWindow;
            return SdlWindow::open(title, frame, zoom, windowOptions);
        });
    // When no sound device opens, the audio backend already in place stays.
    if (auto sound = SdlAudio::open()) eng::setAudio(std::move(sound));
}

// The view goes first, then the factory, so a later createView can no longer reach SdlWindow. A
// recording audio backend is left in place.
void shutdownDesktopBackends() {
    eng::releaseView();
    eng::setViewFactory({});
    if (eng::recordingAudio() == nullptr) eng::setAudio(nullptr);
}

// The window's callbacks hold copies of the hooks, so they do not refer back to the caller's
// struct. Sound stops before the game's background hook runs and resumes only after its foreground
// hook has returned.
void bindWindowLifecycle(SdlWindow& window, const LifecycleHooks& hooks) {
    // No frame runs in the background, so nothing would stop the music: the
    // sound holds with the picture and goes on with it.
    const auto pauseSound = [](bool paused) {
        if (auto* sound = dynamic_cast<SdlAudio*>(&eng::audioBackend())) sound->setPaused(paused);
    };
    window.onBackground = [pauseSound, onBackground = hooks.onBackground] {
        pauseSound(true);
        if (onBackground) onBackground();
    };
    window.onForeground = [pauseSound, onForeground = hooks.onForeground] {
        if (onForeground) onForeground();
        pauseSound(false);
    };
}

// Returns 1 when no window opens, without calling onQuit; every later way out of the loop calls
// it.
int runWindowLoop(const DesktopOptions& options, const LifecycleHooks& hooks) {
    eng::Director* director = eng::Director::getInstance();
    if (!eng::hasView()) {
        const eng::Size frame =
            director->getFrameSize().width > 0 ? director->getFrameSize() : eng::Size{640, 1136};
        eng::createView("Quillhaven", frame, 0.75f);
    }
    auto* window = dynamic_cast<SdlWindow*>(eng::getView());
    if (window == nullptr) {
        eng::logMessage("window: could not open one; nothing is drawn");
        return 1;
    }
    bindWindowLifecycle(*window, hooks);

    // A requested screenshot counts as failed until its callback reports success, so closing the
    // window before the last frame returns 1.
    bool screenshotOk = options.screenshotPath.empty();
    const double interval =
        director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    int frame = 0;
    bool running = true;
    while (running) {
        if (hooks.shouldStop && hooks.shouldStop()) break;
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_Event event;
        // While the game is not animating, this waits up to 100 ms for an event instead of
        // spinning, and shouldStop is still checked between waits.
        bool any =
            director->isAnimating() ? SDL_PollEvent(&event) != 0 : SDL_WaitEventTimeout(&event, 100) != 0;
        while (any) {
            if (!window->handleEvent(event)) running = false;
            any = SDL_PollEvent(&event) != 0;
        }
        if (!running) break;
        window->syncTextInput();

        float dt = static_cast<float>(interval);
        // Unpaced runs keep the fixed interval, so their steps don't depend on machine speed.
        // Paced runs use real time capped at 0.1 s: after a 2 s stall the game advances 0.1 s.
        if (options.paced) {
            dt = static_cast<float>(std::min(0.1, static_cast<double>(start - last) / ticksPerSecond));
        }
        last = start;
        director->mainLoop(dt);
        // Skipping here also leaves the frame count alone, so background passes don't use up
        // options.frames.
        if (!director->isAnimating()) continue;  // in the background: no drawing

        ++frame;
        const bool lastFrame = options.frames > 0 && frame >= options.frames;
        if (lastFrame && !options.screenshotPath.empty()) {
            // Requested before the draw so that this frame is the one captured. The callback
            // writes to a local by reference and must run before the function returns.
            eng::captureScreen(options.screenshotPath, [&screenshotOk](bool ok, const std::string& path) {
                screenshotOk = ok;
                if (ok) std::cout << "Quillhaven: screenshot written to " << path << "\n";
            });
        }
        eng::drawFrame();
        window->present();
        if (lastFrame) break;
        // Without vsync the loop sleeps off the rest of the interval. At 1/60 s with 5 ms spent,
        // 11.67 ms remain and the cast makes it 11.
        if (options.paced && !window->hasVsync()) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
            if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }
    if (hooks.onQuit) hooks.onQuit();
    return screenshotOk ? 0 : 1;
}

void serveWindowAutomation(eng::AutomationServer& server) {
    // Each step is drawn and presented, not just the last, and uses the request's delta whatever
    // time really passed.
    server.setFrameStepper([](int frames, float delta) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->mainLoop(delta);
            drawAndShow();
        }
    });
    server.setHandler("screenshot", {{"file", eng::FieldType::STRING}},
                      [](const eng::AutomationServer::Json& request, eng::AutomationServer::Json& result,
                         eng::AutomationError& error) {
                          if (!request.contains("file") || !request["file"].is_string() ||
                              request["file"].get<std::string>().empty()) {
                              error = {"bad_request", "screenshot needs \"file\": the PNG path to write"};
                              return false;
                          }
                          const std::string file = request["file"].get<std::string>();
                          if (std::string why; !eng::checkRequestOutputPath(file, why)) {
                              error = {"bad_request", "\"file\": " + why};
                              return false;
                          }
                          bool written = false;
                          // The result is read right after drawAndShow, so the callback has to
                          // fire during that draw; otherwise the request reports failure.
                          eng::captureScreen(file, [&written](bool ok, const std::string&) { written = ok; });
                          drawAndShow();  // the frame as it stands, without moving the clock
                          if (!written) {
                              error = {"failed", "the screenshot could not be written to " + file};
                              return false;
                          }
                          result["file"] = file;
                          return true;
                      });
}

// Returns false when the window is gone or an event closes it, which ends the caller's loop. With
// the clock held, events are still handled but no frame runs; otherwise each call advances exactly
// one animation interval.
bool pumpWindowEvents(bool clockHeld) {
    SdlWindow* window = currentWindow();
    if (window == nullptr) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (!window->handleEvent(event)) return false;
    }
    window->syncTextInput();
    if (!clockHeld) {
        eng::Director::getInstance()->mainLoop(
            static_cast<float>(eng::Director::getInstance()->getAnimationInterval()));
        drawAndShow();
    }
    return true;
}

}  // namespace qh
