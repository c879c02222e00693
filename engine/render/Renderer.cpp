// Renderer: backend registry, the per-frame entry point and screenshots.
// Depends on: engine/core/Director, Scene, Log; engine/render/DrawContext.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawContext.h"

namespace eng {

namespace {

// Keeps one process-wide backend and a queue of screenshot requests, and drives each frame through
// them. drawFrame() has buildDrawList() walk the running scene into a reused list, passes that to
// the backend, then serves the queue that captureScreen() fills. The recording backend copies the
// list together with the text its views refer to, so a frame can be inspected after the scene has
// changed.
std::unique_ptr<Renderer>& current() {
    static std::unique_ptr<Renderer> backend = std::make_unique<NullRenderer>();
    return backend;
}

struct PendingShot {
    std::string path;
    ScreenshotDone done;
};

std::vector<PendingShot>& pendingShots() {
    static std::vector<PendingShot> shots;
    return shots;
}

}  // namespace

bool NullRenderer::saveScreenshot(const std::string& path) {
    logMessage("screenshot: nothing is drawn in a headless run; " + path + " not written");
    return false;
}

void RecordingRenderer::render(const DrawList& list, const FrameInfo& frame) {
    _last.list = list;
    _last.frame = frame;
    _last.texts.clear();
    _last.texts.reserve(list.texts.size());
    for (const TextRun& run : list.texts) {
        _last.texts.push_back({std::string(run.text), std::string(run.font), run});
    }
    // The views are set only once every string is in its final place: push_back moves the
    // RecordedText, and a short string stored inside the object would leave an earlier view
    // dangling. The runs in the copied list get the same views, replacing those into the scene's
    // labels.
    for (std::size_t i = 0; i < _last.texts.size(); ++i) {
        RecordedText& copy = _last.texts[i];
        copy.run.text = copy.text;
        copy.run.font = copy.font;
        _last.list.texts[i] = copy.run;
    }
    ++_stats.frames;
    _stats.drawCalls = static_cast<unsigned>(list.commands.size());
    _stats.vertices = static_cast<unsigned>(list.vertices.size());
}

bool RecordingRenderer::saveScreenshot(const std::string& path) {
    _screenshots.push_back(path);
    return false;  // no pixels: claiming a file would be a lie
}

std::vector<DrawCommand> RecordingRenderer::commandsOf(const Node* node) const {
    std::vector<DrawCommand> found;
    std::copy_if(_last.list.commands.begin(), _last.list.commands.end(), std::back_inserter(found),
                 [node](const DrawCommand& c) { return c.node == node; });
    return found;
}

Renderer& renderer() {
    return *current();
}

void setRenderer(std::unique_ptr<Renderer> backend) {
    // A null backend becomes a NullRenderer, so renderer() can dereference current() without a
    // check.
    current() = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

RecordingRenderer* recordingRenderer() {
    return dynamic_cast<RecordingRenderer*>(current().get());
}

void buildDrawList(const Node& root, DrawList& list) {
    list.clear();
    Vec2 offset;
    // Only a Scene has a camera to shift by; another root keeps the default offset.
    if (const auto* scene = dynamic_cast<const Scene*>(&root)) {
        offset = scene->getDefaultCamera()->getOffset(Director::getInstance()->getWinSize());
    }
    DrawContext context(list);
    context.visitRoot(root, offset);
}

bool drawFrame() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene == nullptr) return false;
    static DrawList list;  // reused: its buffers keep their capacity from frame to frame
    buildDrawList(*scene, list);
    FrameInfo frame;
    frame.visibleSize = Director::getInstance()->getVisibleSize();
    renderer().render(list, frame);

    if (!pendingShots().empty()) {
        std::vector<PendingShot> shots;
        // Swapping empties the queue first, so a request queued inside a call-back waits for the
        // next frame instead of growing the vector being looped over.
        shots.swap(pendingShots());  // a call-back may ask for another shot
        for (PendingShot& shot : shots) {
            // The backend is looked up again for each shot, since a call-back may have replaced
            // it.
            const bool ok = renderer().saveScreenshot(shot.path);
            if (shot.done) shot.done(ok, shot.path);
        }
    }
    return true;
}

void captureScreen(const std::string& path, ScreenshotDone done) {
    if (dynamic_cast<NullRenderer*>(current().get()) != nullptr) {
        const bool ok = renderer().saveScreenshot(path);
        if (done) done(ok, path);
        return;
    }
    pendingShots().push_back({path, std::move(done)});
}

}  // namespace eng
