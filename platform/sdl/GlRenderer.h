// GlRenderer: the window's drawing backend. It draws the engine's DrawList
// with OpenGL ES 3.0 (nothing beyond it, so the same code can serve WebGL 2
// and phones; Mesa's software rasterizer draws it under Xvfb).
//
// - Pictures are loaded once with SDL_image and packed into shared atlas
//   pages, so neighbouring quads of different pictures still share a draw
//   call; a new call starts only when the page, the blend mode or the clip
//   state changes.
// - Text goes through TextRenderer (glyphs cached in atlas pages).
// - Clipping uses one stencil bit per nesting level (up to 8): the stencil is
//   drawn into its bit (with an alpha test for alpha thresholds below 1) and
//   content is tested against every open level, inverted levels wanting 0.
// - Grids draw their children into an off-screen picture, shown through the
//   grid's mesh.
// - The design surface is letterboxed into the drawable: uniformly scaled and
//   centred, black bars around it.
// Needs a current GL context (SdlWindow makes it). Main thread only.
// Depends on: engine/render/Renderer, SDL2, SDL2_image, GLESv2, TextRenderer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace qh {

class TextRenderer;

// Where the design surface lands in a drawable of the given size.
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left (GL)
    float scale = 1.0f;                       // drawable pixels per frame pixel
};
Letterbox computeLetterbox(int drawableWidth, int drawableHeight, float frameWidth, float frameHeight);

class GlRenderer final : public eng::Renderer {
public:
    // Null (with a message) when the context lacks what we need (shaders fail).
    static std::unique_ptr<GlRenderer> create();
    ~GlRenderer() override;

    const char* getName() const override { return "opengl-es3"; }
    void render(const eng::DrawList& list, const eng::FrameInfo& frame) override;
    bool saveScreenshot(const std::string& path) override;
    eng::RenderStats getStats() const override { return _stats; }

    // Size of the drawable the next frames go to (the window's, in pixels).
    void setDrawableSize(int width, int height);
    const Letterbox& getLetterbox() const { return _box; }
    TextRenderer& text() { return *_text; }

    struct Impl;

private:
    GlRenderer();
    std::unique_ptr<Impl> _impl;
    std::unique_ptr<TextRenderer> _text;
    eng::RenderStats _stats;
    Letterbox _box;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
};

}  // namespace qh
