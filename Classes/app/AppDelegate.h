// AppDelegate: the application shell. The platform creates one, calls
// applicationDidFinishLaunching() once the engine is up, the background and
// foreground hooks as the system sends the app away and back, and
// applicationWillTerminate() before it destroys the delegate.
//
// Start-up, in order: surface attributes (8-8-8-8, depth 24, stencil 8)
// recorded for the renderer; the frame size of the view (narrow when its width
// is less than half its height); without a view, a desktop window "Quillhaven"
// of 568 x 1136 (narrow) or 640 x 1136 at zoom 0.75; the design resolution
// (narrow: 568 x 1136, fixed width; else 640 x 1136, fixed height); frame-rate
// statistics off, 60 frames per second; "res" on the file search path; the
// host wired (GameSharing, GPS, cloud-load end, share message) and the scenes
// registered; the intro scene run.
//
// Background: the frame loop stops and the profile is saved (one batch), so a
// process the system kills there loses nothing. Foreground: the loop runs
// again. Quitting (the confirmation dialog, or the platform ending the run)
// saves too. Destruction unhooks the host and releases the singletons in
// their fixed order.
// Depends on: engine (Director, FileUtils, host), GameSharing, NativeCallbacks,
// SingletonClass, CloudKeyManager, ProfileSaver, CloudReload, ShutdownOrder,
// ShellRequests, GameRegistration, IntroScene.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Types.h"

namespace eng {
class HostActivity;
}

class AppDelegate {
public:
    static constexpr const char* kWindowTitle = "Quillhaven";
    static constexpr float kDesktopZoom = 0.75f;
    static constexpr float kDesignHeight = 1136.0f;
    static constexpr float kNarrowDesignWidth = 568.0f;
    static constexpr float kWideDesignWidth = 640.0f;

    struct Options {
        // The phone's view, already made by the host; zero = no view yet (desktop).
        eng::Size viewFrameSize;
        // Makes the desktop window (title, size in pixels, zoom). Empty:
        // headless, the frame size is only recorded.
        std::function<void(const std::string& title, eng::Size size, float zoom)> createWindow;
        // The host activity every GameSharing call goes to (null: none).
        eng::HostActivity* host = nullptr;
    };

    explicit AppDelegate(Options options);
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;
    ~AppDelegate();

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    // Saves the profile; the platform calls it when the run ends for any reason.
    void applicationWillTerminate();

    // Narrow: width less than half the height.
    static bool IsNarrowFrame(eng::Size frame);
    // Design size and policy for a frame (the rule of start-up step 4).
    static void ApplyDesignResolution(eng::Size frame);

    // The player confirmed quitting: the profile is saved and the platform's
    // loop ends at its next turn (it asks IsQuitRequested).
    static void RequestQuit();
    static bool IsQuitRequested();
    static void ClearQuitRequest();

    // A release function for a singleton of the shutdown order (by its class
    // name, e.g. "UnitMgr"); names outside the order are logged and ignored.
    static void RegisterRelease(const std::string& name, std::function<void()> release);
    // Releases every registered singleton, in the fixed order.
    static void ReleaseSingletons();

private:
    Options _options;
    bool _launched = false;
};
