// Director: the frame, scene replacement, geometry and the release list.
// Depends on: Scene, Scheduler, ActionManager, Node, Log.
#include "engine/core/Director.h"

#include <atomic>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace eng {

namespace {
// Read by host threads before they queue work for the main thread.
std::atomic<bool> g_directorAlive{false};
}  // namespace

Director* Director::getInstance() {
    static Director instance;
    return &instance;
}

bool Director::isAlive() {
    return g_directorAlive;
}

Director::Director() {
    g_directorAlive = true;
    _scheduler.setActionManager(&_actionManager);
}

Director::~Director() {
    // Destroy the trees while the managers they unregister from still exist.
    // No onExit here: at process exit the game's singletons may already be gone.
    _nextScene.reset();
    _runningScene.reset();
    purgeReleasedNodes();
    _actionManager.removeAllActions();
    _scheduler.unscheduleAll();
    g_directorAlive = false;
}

// ---- scenes ---------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logMessage("Director::runWithScene: null scene");
        return;
    }
    if (_runningScene) {
        replaceScene(std::move(scene));
        return;
    }
    _runningScene = std::move(scene);
    _runningScene->enterTree();
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logMessage("Director::replaceScene: null scene");
        return;
    }
    _nextScene = std::move(scene);
}

void Director::endRunningScene() {
    if (!_runningScene) return;
    _runningScene->exitTree();
    _runningScene->cleanup();
    _runningScene.reset();
}

void Director::applyPendingScene() {
    if (!_nextScene) return;
    // Taken out first: the old scene's onExit may already ask for the next one.
    std::unique_ptr<Scene> incoming = std::move(_nextScene);
    endRunningScene();
    _runningScene = std::move(incoming);
    _runningScene->enterTree();
}

// ---- geometry ---------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        logMessage("Director::setFrameSize: width and height must be positive");
        return;
    }
    _frameSize = {width, height};
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        logMessage("Director::setDesignResolutionSize: width and height must be positive");
        return;
    }
    _designSize = {width, height};
    _policy = policy;
}

Size Director::getVisibleSize() const {
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f) return _designSize;
    if (_policy == ResolutionPolicy::FIXED_WIDTH) {
        return {_designSize.width, _frameSize.height * _designSize.width / _frameSize.width};
    }
    return {_frameSize.width * _designSize.height / _frameSize.height, _designSize.height};
}

float Director::getContentScale() const {
    if (_frameSize.width <= 0.0f) return 1.0f;
    return getVisibleSize().width / _frameSize.width;
}

Vec2 Director::convertToGL(Vec2 framePoint) const {
    const float scale = getContentScale();
    return {framePoint.x * scale, getVisibleSize().height - framePoint.y * scale};
}

// ---- frame --------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0)) {
        logMessage("Director::setAnimationInterval: interval must be positive");
        return;
    }
    _animationInterval = seconds;
}

void Director::mainLoop(float dt) {
    if (_inFrame) {
        logMessage("Director::mainLoop: called from inside a frame; ignored");
        return;
    }
    _inFrame = true;
    _scheduler.runFunctionsOfMainThread();
    if (_animating) {
        applyPendingScene();
        _scheduler.update(_nextDeltaZero ? 0.0f : dt);
        _nextDeltaZero = false;
        ++_totalFrames;
    }
    purgeReleasedNodes();
    _inFrame = false;
}

void Director::startAnimation() {
    if (!_animating) _nextDeltaZero = true;
    _animating = true;
}

void Director::releaseNode(std::unique_ptr<Node> node) {
    if (node) _released.push_back(std::move(node));
}

void Director::purgeReleasedNodes() {
    // Destructors may remove (and so release) more nodes: repeat until quiet.
    // Swapping the two lists keeps both capacities, so steady frames do not allocate.
    while (!_released.empty()) {
        _releasing.swap(_released);
        _releasing.clear();
    }
}

void Director::reset() {
    if (_inFrame) {
        logMessage("Director::reset: called from inside a frame; ignored");
        return;
    }
    _nextScene.reset();
    endRunningScene();
    purgeReleasedNodes();
    _actionManager.removeAllActions();
    _scheduler.unscheduleAll();
    _scheduler.discardMainThreadFunctions();
    _scheduler.setTimeScale(1.0f);
    _animating = true;
    _nextDeltaZero = false;
    _totalFrames = 0;
}

}  // namespace eng
