// Shared fixture of the window tests: a real SDL window with the GL
// renderer on the private Xvfb display xvfb_run.sh started, a fresh scene,
// pictures made for the test in a temp folder of this process, and reading
// back screenshots as pixels addressed in design points.
// Skips (with the reason) when Xvfb is absent or no GL context can be made.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/View.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/TouchDispatcher.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace qh::test {

// Opens a window for each test, lets the test fill a scene, and turns the drawn frame back into
// pixels it can probe. SetUp resets the engine's shared singletons, opens the window and runs an
// empty scene; picture() and solid() write PNGs into the temp folder; shoot() steps, draws, saves
// the last frame and loads it as a Shot. Shot converts design points to image pixels, so probes
// read the same at any zoom, and near() and inkPixels() judge the result with some tolerance.
// TearDown drops the scene before the view it was drawn in.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// A screenshot read back; (x, y) in design points, origin bottom-left.
class Shot {
public:
    // Returns false if the file cannot be read or converted. On success the pixels are held as
    // tightly packed rows of R, G, B, A bytes, top row first.
    bool load(const std::string& path, eng::Size visible) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) return false;
        // On a little-endian machine this format lies in memory as R, G, B, A, the order at()
        // reads.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) return false;
        width = rgba->w;
        height = rgba->h;
        pixels.resize(static_cast<std::size_t>(width) * height * 4);
        for (int row = 0; row < height; ++row) {
            // Copied row by row because a surface row may be padded: pitch can exceed width * 4.
            std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width * 4,
                        static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                        static_cast<std::size_t>(width) * 4);
        }
        SDL_FreeSurface(rgba);
        // Pixels per design point: an image 480 wide showing 640 points gives 0.75.
        scaleX = static_cast<float>(width) / visible.width;
        scaleY = static_cast<float>(height) / visible.height;
        return true;
    }
    // Needs a loaded image. Points outside it are clamped to the nearest edge pixel.
    Rgba at(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * scaleX), 0, width - 1);
        // Flips y, since design points count up from the bottom and rows down from the top. With
        // 852 rows at scale 0.75, y = 568 gives (1136 - 568) * 0.75 = row 426.
        const int py =
            std::clamp(static_cast<int>((static_cast<float>(height) / scaleY - y) * scaleY), 0, height - 1);
        const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(py) * width + px) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of a design rectangle, row by row from the top (for region checks).
    std::vector<std::uint8_t> region(eng::Rect r) const {
        std::vector<std::uint8_t> out;
        // The bounds are half-open, so they clamp to width and height rather than one less. A
        // rectangle wholly outside the image gives an empty result.
        const int x0 = std::clamp(static_cast<int>(r.getMinX() * scaleX), 0, width);
        const int x1 = std::clamp(static_cast<int>(r.getMaxX() * scaleX), 0, width);
        // The rectangle's upper edge becomes the first row: with 1136 rows at scale 1, y 720 to
        // 880 reads rows 256 to 415.
        const int y0 = std::clamp(
            static_cast<int>((static_cast<float>(height) / scaleY - r.getMaxY()) * scaleY), 0, height);
        const int y1 = std::clamp(
            static_cast<int>((static_cast<float>(height) / scaleY - r.getMinY()) * scaleY), 0, height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                out.insert(out.end(), p, p + 4);
            }
        }
        return out;
    }
    int width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
    std::vector<std::uint8_t> pixels;
};

// Compares channel by channel and ignores alpha. The tolerance absorbs small rendering differences
// yet stays far below the gap between the test colours.
inline bool near(Rgba a, Rgba b, int tolerance = 24) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Number of distinct-looking pixels: a region whose pixels all equal its first is blank.
inline std::size_t inkPixels(const std::vector<std::uint8_t>& region) {
    // Without one whole pixel there is no reference colour to read.
    if (region.size() < 4) return 0;
    std::size_t ink = 0;
    for (std::size_t i = 0; i + 3 < region.size(); i += 4) {
        // Differences of the three colour channels are summed, so 16 in each gives 48 and is not
        // yet ink. The first pixel is the reference; callers pass regions whose top-left corner is
        // background.
        if (std::abs(region[i] - region[0]) + std::abs(region[i + 1] - region[1]) +
                std::abs(region[i + 2] - region[2]) >
            48)
            ++ink;
    }
    return ink;
}

// Base fixture. A derived SetUp must call this one first and then check IsSkipped(), because a
// skip only leaves the function it stands in.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* xvfb = std::getenv("QH_XVFB");
        if (xvfb != nullptr && std::string(xvfb) == "absent")
            GTEST_SKIP() << "Xvfb is not installed: window tests skipped";
        // The process id keeps test processes running side by side out of each other's files.
        folder = std::filesystem::temp_directory_path() / ("qh_window_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // These singletons outlive a test, so touches, scenes and textures of the previous one are
        // cleared before the new window exists.
        eng::TouchDispatcher::getInstance().reset();
        eng::Director::getInstance()->reset();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::Director::getInstance()->setDesignResolutionSize(640, 1136, eng::ResolutionPolicy::FIXED_HEIGHT);
        SdlWindow::Options options;
        auto made = SdlWindow::open("Quillhaven", {640, 1136}, zoom(), options);
        if (!made) GTEST_SKIP() << "no window or OpenGL ES 3.0 context on this display";
        // The engine takes ownership below; this pointer serves the tests until TearDown releases
        // the view.
        window = made.get();
        eng::setView(std::move(made));
        auto fresh = eng::Scene::create();
        scene = fresh.get();
        eng::Director::getInstance()->runWithScene(std::move(fresh));
    }
    // Runs after a skip too, so it has to cope with a window that was never opened. The scene goes
    // first, while the view still exists, then the view and the renderer.
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::releaseView();
        eng::setRenderer(nullptr);
        std::error_code ignored;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::filesystem::remove_all(folder, ignored);
    }
    // Window pixels per design point, read once in SetUp; override it to open a smaller or larger
    // window.
    virtual float zoom() const { return 1.0f; }

    // A PNG of w x h made by `paint(x, y)` (y = 0 is the top row).
    std::string picture(const std::string& name, int w, int h, const std::function<Rgba(int, int)>& paint) {
        // The same pixel format that Shot converts to, so colours are written and read in one byte
        // order.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < w; ++x) {
                const Rgba c = paint(x, y);
                // Rgba holds ints, and the cast keeps only the low eight bits; paint should return
                // values from 0 to 255.
                row[x * 4 + 0] = static_cast<std::uint8_t>(c.r);
                row[x * 4 + 1] = static_cast<std::uint8_t>(c.g);
                row[x * 4 + 2] = static_cast<std::uint8_t>(c.b);
                row[x * 4 + 3] = static_cast<std::uint8_t>(c.a);
            }
        }
        // A name used twice in one test overwrites the earlier file.
        const std::string path = (folder / name).string();
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
        return path;
    }
    std::string solid(const std::string& name, int w, int h, Rgba c) {
        return picture(name, w, h, [c](int, int) { return c; });
    }

    // Steps `frames` frames at 1/60 s, draws each, and reads back the last.
    Shot shoot(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
            // The capture is requested just before the last frame is drawn, so that frame is the
            // one saved: shoot(3) asks for it at i = 2.
            if (i + 1 == frames) {
                eng::captureScreen((folder / "shot.png").string(), [](bool, const std::string&) {});
            }
            eng::drawFrame();
            window->present();
        }
        Shot shot;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return a Shot.
        EXPECT_TRUE(shot.load((folder / "shot.png").string(), eng::Director::getInstance()->getVisibleSize()))
            << "the screenshot was not written";
        return shot;
    }

    std::filesystem::path folder;
    // Non-owning, like scene below, and null while no window has been opened.
    SdlWindow* window = nullptr;
    eng::Scene* scene = nullptr;
};

}  // namespace qh::test
