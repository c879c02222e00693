// Renderer: the one drawing interface. Every frame the platform calls
// drawFrame(), which walks the running scene once into a DrawList and hands it
// to the current backend. Backends: NullRenderer (headless runs: draws
// nothing), RecordingRenderer (tests: keeps a copy of the last frame's
// commands) and the window backend that platform/ installs. Game code never
// knows which one runs.
//
// Screenshots: captureScreen() asks for a PNG of the next drawn frame; the
// call-back says whether the file was written.
// Depends on: engine/render/DrawList, DrawContext, engine/core/Director.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/DrawList.h"

namespace eng {

struct FrameInfo {
    Size visibleSize;  // design points shown, origin (0, 0) at the bottom-left
    Color4B clearColor{0, 0, 0, 255};
};

struct RenderStats {
    std::uint64_t frames = 0;
    unsigned drawCalls = 0;       // last frame
    unsigned vertices = 0;        // last frame
    unsigned textureUploads = 0;  // last frame: pictures and glyph pages created or grown
    std::uint64_t totalTextureUploads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* getName() const = 0;
    virtual void render(const DrawList& list, const FrameInfo& frame) = 0;
    // Writes a PNG of the last frame rendered; false when this backend has no pixels.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual RenderStats getStats() const = 0;
};

class NullRenderer final : public Renderer {
public:
    const char* getName() const override { return "headless"; }
    void render(const DrawList&, const FrameInfo&) override { ++_stats.frames; }
    bool saveScreenshot(const std::string& path) override;
    RenderStats getStats() const override { return _stats; }

private:
    RenderStats _stats;
};

// A copy of one frame that outlives the scene it came from.
struct RecordedText {
    std::string text;
    std::string font;
    TextRun run;  // views point into text and font above
};

struct RecordedFrame {
    DrawList list;  // texts' views are re-pointed at `texts`
    std::vector<RecordedText> texts;
    FrameInfo frame;
};

class RecordingRenderer final : public Renderer {
public:
    const char* getName() const override { return "recording"; }
    void render(const DrawList& list, const FrameInfo& frame) override;
    bool saveScreenshot(const std::string& path) override;
    RenderStats getStats() const override { return _stats; }

    const RecordedFrame& lastFrame() const { return _last; }
    const std::vector<std::string>& screenshotRequests() const { return _screenshots; }
    // Every command of the last frame that `node` asked for.
    std::vector<DrawCommand> commandsOf(const Node* node) const;
    bool drew(const Node* node) const { return !commandsOf(node).empty(); }

private:
    RecordedFrame _last;
    std::vector<std::string> _screenshots;
    RenderStats _stats;
};

// The current backend; a NullRenderer until setRenderer installs another.
// setRenderer(nullptr) goes back to a fresh NullRenderer.
Renderer& renderer();
void setRenderer(std::unique_ptr<Renderer> backend);
// The current backend when it is a RecordingRenderer (tests), else null.
RecordingRenderer* recordingRenderer();

// Walks the running scene into a draw list and renders it, then serves the
// screenshots asked for. False when no scene runs (nothing drawn).
bool drawFrame();
// Builds the draw list of `root` as drawFrame would (the camera offset of a
// running scene included), without rendering it.
void buildDrawList(const Node& root, DrawList& list);

using ScreenshotDone = std::function<void(bool ok, const std::string& path)>;
// A PNG of the next drawn frame at `path`; `done` runs after that frame.
// In a headless run (NullRenderer) nothing will be drawn, so `done` runs at
// once with ok = false.
void captureScreen(const std::string& path, ScreenshotDone done);

}  // namespace eng
