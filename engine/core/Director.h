// Director: the process-wide owner of the running scene, the Scheduler, the
// ActionManager, the window and design-resolution geometry, and the frame.
// Depends on: Scene, Scheduler, ActionManager, Types.
//
// One frame, mainLoop(dt):
//   1. run the functions handed over to the main thread (Scheduler queue);
//   2. apply a pending scene replacement:
//        old scene onExit (children before parent), old scene cleanup (stops
//        all its actions and timers), old scene destroyed, then new scene
//        onEnter (parent before children);
//   3. Scheduler::update(dt): dt x time scale for actions, node updates, timers
//      (dt counts as 0 in the first frame after startAnimation() ends a stop);
//   4. destroy the nodes removed during the frame.
// While the animation is stopped (app in the background) a frame runs only
// steps 1 and 4: host call-backs still arrive, but no scene change, timer,
// update or action advances.
//
// Geometry: the frame size is the window (or phone view) in pixels. The design
// resolution policies keep one design dimension and let the other follow the
// frame's aspect ratio:
//   FIXED_WIDTH:  visible = (designWidth, frameHeight * designWidth / frameWidth)
//   FIXED_HEIGHT: visible = (frameWidth * designHeight / frameHeight, designHeight)
// The win size (what layouts and "half the window width" use) equals the
// visible size, and the visible origin is (0, 0). Without a frame size the
// visible size is the design size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Types.h"

namespace eng {

class Node;
class Scene;

enum class ResolutionPolicy { FIXED_WIDTH, FIXED_HEIGHT };

// Bits per channel and buffer the drawing surface is asked for. The app sets
// them before any window exists; a renderer reads them when it creates one.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    bool operator==(const SurfaceAttributes&) const = default;
};

class Director {
public:
    static Director* getInstance();
    // False once the instance has been destroyed at process exit; nodes that
    // outlive it then skip unregistering themselves.
    static bool isAlive();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- scenes ---------------------------------------------------------------
    // The first scene: entered at once. With a scene already running this is a
    // replaceScene.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaced at the start of the next frame (order in the header comment).
    // A second call before that frame discards the first pending scene unentered.
    void replaceScene(std::unique_ptr<Scene> scene);
    // The scene being run; the old one until a pending replacement is applied.
    Scene* getRunningScene() const { return _runningScene.get(); }
    bool hasPendingScene() const { return _nextScene != nullptr; }

    // ---- geometry -------------------------------------------------------------
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // As requested, before the policy adjusts it.
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getWinSize() const { return getVisibleSize(); }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return {0.0f, 0.0f}; }
    // Points per frame pixel (visible width / frame width); 1 without a frame.
    float getContentScale() const;
    // A frame point in pixels, origin top-left, to design points, origin bottom-left.
    Vec2 convertToGL(Vec2 framePoint) const;
    // Desktop window zoom (the window is frame size x zoom); no effect on geometry.
    void setFrameZoomFactor(float zoom) { _frameZoom = zoom > 0.0f ? zoom : 1.0f; }
    float getFrameZoomFactor() const { return _frameZoom; }
    void setSurfaceAttributes(const SurfaceAttributes& attributes) { _surface = attributes; }
    const SurfaceAttributes& getSurfaceAttributes() const { return _surface; }
    // The title of the desktop window; "" when the platform made the view.
    void setWindowTitle(std::string title) { _windowTitle = std::move(title); }
    const std::string& getWindowTitle() const { return _windowTitle; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    // ---- frame ----------------------------------------------------------------
    // Seconds between frames the host should aim for (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void mainLoop(float dt);
    // Background / foreground. The first frame after a restart advances by 0
    // whatever dt it is given: a host that measures dt by the wall clock
    // would otherwise hand the whole time spent in the background to every
    // timer and action at once.
    void stopAnimation() { _animating = false; }
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // True while mainLoop runs.
    bool isInFrame() const { return _inFrame; }
    std::uint64_t getTotalFrames() const { return _totalFrames; }

    Scheduler* getScheduler() { return &_scheduler; }
    ActionManager* getActionManager() { return &_actionManager; }

    // Takes a removed subtree; it is destroyed at the end of the current frame
    // (or at the next purge when no frame runs).
    void releaseNode(std::unique_ptr<Node> node);
    std::size_t getReleasedNodeCount() const { return _released.size(); }
    // Destroys the released subtrees now (end of a frame, reset).
    void purgeReleasedNodes();

    // For tests: exits and destroys the running and pending scenes, drops every
    // timer, action and queued function, destroys released nodes, time scale 1,
    // animation running, frame counter 0. Geometry is kept. Must not be called
    // from inside a frame (logged and ignored).
    void reset();

private:
    Director();
    ~Director();
    void applyPendingScene();
    // Exits, cleans up and destroys the running scene, if any.
    void endRunningScene();

    std::unique_ptr<Scene> _runningScene;
    std::unique_ptr<Scene> _nextScene;
    Scheduler _scheduler;
    ActionManager _actionManager;
    std::vector<std::unique_ptr<Node>> _released;
    std::vector<std::unique_ptr<Node>> _releasing;  // swapped with _released while destroying

    Size _frameSize;
    Size _designSize{640.0f, 1136.0f};
    ResolutionPolicy _policy = ResolutionPolicy::FIXED_HEIGHT;
    float _frameZoom = 1.0f;
    SurfaceAttributes _surface;
    std::string _windowTitle;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _nextDeltaZero = false;  // set by startAnimation after a stop
    bool _inFrame = false;
    std::uint64_t _totalFrames = 0;
};

}  // namespace eng
