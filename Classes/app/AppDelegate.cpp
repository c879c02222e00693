// AppDelegate: start-up, background, foreground, quitting and shutdown; see the header.
// Depends on: engine (Director, FileUtils, host), GameSharing, NativeCallbacks,
// SingletonClass, CloudKeyManager, ProfileSaver, CloudReload, ShutdownOrder,
// ShellRequests, GameRegistration, IntroScene.
#include "app/AppDelegate.h"

#include "app/CloudReload.h"
#include "app/GameRegistration.h"
#include "app/IntroScene.h"
#include "app/ProfileSaver.h"
#include "app/ShutdownOrder.h"
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "host/GameSharing.h"
#include "host/NativeCallbacks.h"
#include "profile/CloudKeyManager.h"
#include "progress/SingletonClass.h"
#include "screenkit/ShellRequests.h"

namespace {

// Runs the application's life from launch to destruction: it sizes the window, connects host and
// shell callbacks to the game, shows the intro, and saves at the points where the process may end.
// The callbacks are set through static calls and outlast the delegate, so WireHost and UnwireHost
// must stay a matched pair, undone in reverse order. The destructor unwires first, drops the
// scenes next and releases the singletons after them. The quit and release calls only forward to
// ShellRequests and ShutdownOrder, which keep that state.
void WireHost(eng::HostActivity* host) {
    GameSharing::Install(host);
    NativeCallbacks::SetGPSHandler([](double latitude, double longitude, const std::string& address) {
        SingletonClass::getInstance().GetGPS(latitude, longitude, address);
    });
    NativeCallbacks::SetCloudLoadEndHandler([] { CloudKeyManager::getInstance().LoadEnd(); });
    GameSharing::SetShareMessageSource([] { return SingletonClass::getInstance().shareMessage; });
    ShellRequests::Install({[] { ProfileSaver::Save("quitting"); }, &CloudReload::Check});
}

void UnwireHost() {
    ShellRequests::Uninstall();
    GameSharing::SetShareMessageSource({});
    NativeCallbacks::SetCloudLoadEndHandler({});
    NativeCallbacks::SetGPSHandler({});
    GameSharing::Install(nullptr);
}

}  // namespace

AppDelegate::AppDelegate(Options options) : _options(std::move(options)) {}

AppDelegate::~AppDelegate() {
    // A delegate that was never launched has wired nothing; without this test its end would unhook
    // callbacks it did not set.
    if (!_launched) return;
    UnwireHost();
    // The scenes hold dialogs and units of the singletons: they go first.
    eng::Director::getInstance()->reset();
    // The callbacks are unhooked by now, so none of those wired above can reach a singleton while
    // it is being released.
    ReleaseSingletons();
    ProfileSaver::Reset();
}

bool AppDelegate::IsNarrowFrame(eng::Size frame) {
    // The limit itself counts as wide: 640 x 1280 gives 640 < 640, false, while 1080 x 2400 gives
    // 1080 < 1200, narrow.
    return frame.width < frame.height * 0.5f;
}

void AppDelegate::ApplyDesignResolution(eng::Size frame) {
    eng::Director* director = eng::Director::getInstance();
    if (IsNarrowFrame(frame)) {
        director->setDesignResolutionSize(kNarrowDesignWidth, kDesignHeight,
                                          eng::ResolutionPolicy::FIXED_WIDTH);
    } else {
        director->setDesignResolutionSize(kWideDesignWidth, kDesignHeight,
                                          eng::ResolutionPolicy::FIXED_HEIGHT);
    }
}

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setSurfaceAttributes(eng::SurfaceAttributes{8, 8, 8, 8, 24, 8});

    eng::Size frame = _options.viewFrameSize;
    // Worked out before the frame is replaced below: 0 x 0 gives 0 < 0, false, so the desktop
    // window gets the wide 640 x 1136.
    const bool narrow = IsNarrowFrame(frame);
    if (frame.width <= 0.0f || frame.height <= 0.0f) {
        // No view yet: the desktop build makes its own window.
        frame = {narrow ? kNarrowDesignWidth : kWideDesignWidth, kDesignHeight};
        director->setWindowTitle(kWindowTitle);
        director->setFrameZoomFactor(kDesktopZoom);
        if (_options.createWindow) _options.createWindow(kWindowTitle, frame, kDesktopZoom);
    }
    director->setFrameSize(frame.width, frame.height);
    ApplyDesignResolution(frame);

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    eng::FileUtils::getInstance().addSearchPath("res");

    WireHost(_options.host);
    RegisterGameParts();
    // The request is kept outside the delegate, so one left over from before this launch would
    // still be reported to the platform's loop.
    ShellRequests::ClearQuitRequest();
    // Set once the callbacks are wired, since this flag is what makes the destructor undo them.
    _launched = true;
    director->runWithScene(IntroScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    // The loop is stopped first, so no further frame changes the profile after this save.
    ProfileSaver::Save("going to the background");
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
}

void AppDelegate::applicationWillTerminate() {
    ProfileSaver::Save("quitting");
}

void AppDelegate::RequestQuit() {
    ShellRequests::RequestQuit();
}

bool AppDelegate::IsQuitRequested() {
    return ShellRequests::IsQuitRequested();
}

void AppDelegate::ClearQuitRequest() {
    ShellRequests::ClearQuitRequest();
}

void AppDelegate::RegisterRelease(const std::string& name, std::function<void()> release) {
    ShutdownOrder::Register(name, std::move(release));
}

void AppDelegate::ReleaseSingletons() {
    ShutdownOrder::ReleaseAll();
}
