// DesktopRun: how the executable runs the game in a window. Before the game
// starts, installDesktopBackends() puts the SDL window behind
// eng::createView and the SDL2_mixer audio behind eng::audio(); after it has
// started, runWindowLoop() runs frames until the window closes (or for a set
// number of frames, optionally writing a screenshot of the last one).
//
// The frame: SDL events (touches, keys, text) -> Director::mainLoop(dt) ->
// draw -> swap. dt is the measured time (at most 0.1 s) when paced; a fixed
// 1/60 s when not (screenshots and tests, so they show the same frame every
// run). While the app is in the background nothing is drawn and the loop
// sleeps between events, but host call-backs still run; the SDL audio is
// paused for the time.
// Depends on: SdlWindow, SdlAudio, engine/render, engine/core/Director.
#pragma once

#include <functional>
#include <string>

namespace eng {
class AutomationServer;
}

namespace qh {

class SdlWindow;

struct DesktopOptions {
    int frames = 0;              // 0: until the window closes
    std::string screenshotPath;  // written after the last of `frames`
    bool paced = true;           // false: run frames as fast as they draw, at a fixed dt
    bool hiddenWindow = false;   // tests
};

struct LifecycleHooks {
    std::function<void()> onBackground;  // minimised or focus lost
    std::function<void()> onForeground;
    std::function<void()> onQuit;      // the window is closing (save here)
    std::function<bool()> shouldStop;  // checked every frame (the game asked to quit, Ctrl-C)
};

// Whether a window can be tried at all (a display is set); says why not on stdout when it cannot.
bool windowAvailable();
// Installs the window factory and the audio backend (falls back to recording audio with one log line).
void installDesktopBackends(const DesktopOptions& options);
// Runs the window's frame loop; returns the exit code (1 when the screenshot asked for was not written).
// Opens the window itself ("Quillhaven", the Director's frame size or 640 x 1136, zoom 0.75) when the
// game has not made a view.
int runWindowLoop(const DesktopOptions& options, const LifecycleHooks& hooks);
// The window's trips to the background and back: the hooks, with the SDL
// audio (when it is the backend) paused for the time away.
void bindWindowLifecycle(SdlWindow& window, const LifecycleHooks& hooks);
// Closes the window and the audio device (before static destruction).
void shutdownDesktopBackends();

// Automation in the window: frames a client steps are drawn, and "screenshot"
// {"file": PATH} writes a PNG of the frame.
void serveWindowAutomation(eng::AutomationServer& server);
// One turn of the window while automation drives it: its events, and a frame of
// its own unless the client holds the clock. False once the window was closed.
bool pumpWindowEvents(bool clockHeld);

}  // namespace qh
