// GlRenderer: draw-list to GL calls. One pass over the commands builds one
// vertex stream and a short list of operations (draw a batch, open or close a
// clip level, start or end a grid); the stream is uploaded once and the
// operations run in order.
// Depends on: GLESv2 (3.0 subset), SDL2_image, engine/render, engine/services/FileUtils, TextRenderer,
// GlVertexInput.
#include "platform/sdl/GlRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/FileUtils.h"
#include "platform/sdl/AtlasPacker.h"
#include "platform/sdl/GlVertexInput.h"
#include "platform/sdl/TextRenderer.h"

namespace qh {

// Fits the frame into the drawable at one scale and centres it, leaving bars on two sides. A 640 x
// 1136 frame in a 1280 x 960 drawable takes min(2.0, 0.845), so the box is 541 x 960 at x = (1280
// - 541) / 2 = 369, y = 0.
Letterbox computeLetterbox(int drawableWidth, int drawableHeight, float frameWidth, float frameHeight) {
    Letterbox box;
    // A minimised window or an unset frame size can give zeros here. Returning early avoids a
    // division by zero and covers the whole drawable, with negative sizes clamped to 0.
    if (drawableWidth <= 0 || drawableHeight <= 0 || frameWidth <= 0.0f || frameHeight <= 0.0f) {
        box.width = std::max(drawableWidth, 0);
        box.height = std::max(drawableHeight, 0);
        return box;
    }
    box.scale = std::min(static_cast<float>(drawableWidth) / frameWidth,
                         static_cast<float>(drawableHeight) / frameHeight);
    // The lower bound of 1 keeps a very thin drawable from rounding the box down to nothing, since
    // the box size is also the size of the off-screen grid targets.
    box.width = std::max(1, static_cast<int>(std::lround(frameWidth * box.scale)));
    box.height = std::max(1, static_cast<int>(std::lround(frameHeight * box.scale)));
    box.x = (drawableWidth - box.width) / 2;
    box.y = (drawableHeight - box.height) / 2;
    return box;
}

namespace {

constexpr int kPicturePageSize = 1024;
// Tested against width and height separately, so a 600 x 20 picture is not packed even though its
// area is small.
constexpr int kLargestPacked = 512;  // bigger pictures get a texture of their own
constexpr int kMaxClipLevels = 8;    // one stencil bit each

// Discarding is what gives a clip its shape: a discarded fragment never reaches the stencil write.
// With a threshold of 0.5, a pixel of alpha 0.4 leaves no mark. A threshold of -1 discards
// nothing, because alpha is never below 0, and that is how ordinary drawing turns the test off.
const char* const kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform float uAlphaThreshold;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (color.a <= uAlphaThreshold) discard;
    fragColor = color;
}
)";

GLenum glFactor(eng::BlendFactor factor) {
    switch (factor) {
        case eng::BlendFactor::ZERO:
            return GL_ZERO;
        case eng::BlendFactor::ONE:
            return GL_ONE;
        case eng::BlendFactor::SRC_ALPHA:
            return GL_SRC_ALPHA;
        case eng::BlendFactor::ONE_MINUS_SRC_ALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Returns 0 after logging the driver's message when compilation fails; create() checks for that 0
// before it links.
GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        eng::logMessage(std::string("render: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound to the active unit. Null pixels only reserve storage whose contents
// are undefined, so newPage() clears it and a grid target is cleared at each GRID_BEGIN. The
// minifying filter has to be set because GL's default expects mipmaps, and there are none here.
GLuint makeTexture(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// A picture's own 0..1 coordinates become u0 + u * su and v0 + v * sv. The defaults suit a picture
// that fills its own texture; place() replaces them for one that shares a page.
struct Picture {
    // Separates "not loaded yet" from "tried and missing", which both have texture 0, so a missing
    // file is not looked up again every frame.
    bool tried = false;
    GLuint texture = 0;                    // 0: missing
    float u0 = 0, v0 = 0, su = 1, sv = 1;  // where the picture sits on its texture
};

struct PicturePage {
    GLuint texture = 0;
    AtlasPacker packer{kPicturePageSize, kPicturePageSize, 2};
};

enum class OpType { DRAW, CLIP_BEGIN, CLIP_CONTENT, CLIP_END, GRID_BEGIN, GRID_END };

// One step of the run phase. first and count are in indices, not bytes, and matter only for DRAW
// and GRID_END; inverted matters only for CLIP_BEGIN.
struct Op {
    Op() = default;
    explicit Op(OpType t) : type(t) {}
    OpType type = OpType::DRAW;
    GLuint texture = 0;
    eng::BlendFunc blend;
    // -1 lies below any alpha, so nothing is discarded unless a stencil shape sets a threshold.
    float alphaThreshold = -1.0f;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool inverted = false;
};

struct ClipLevel {
    bool inverted = false;
    // An ignored level still takes a place on the stack so that its CLIP_END pops the right entry;
    // it just adds no stencil bit to the test.
    bool ignored = false;  // deeper than the stencil has bits for
};

struct RenderTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depthStencil = 0;
    int width = 0;
    int height = 0;

    // The framebuffer name tells whether the target exists, so releasing an empty or already
    // released one does nothing.
    void release() {
        if (framebuffer == 0) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depthStencil);
        *this = {};
    }
};

}  // namespace

// Holds the GL objects and the picture cache, which outlive a frame, beside the stream and
// operation list, which render() empties at the start of each one. The vectors are cleared rather
// than recreated to keep their capacity.
struct GlRenderer::Impl {
    GLuint program = 0;
    GLint uTransform = -1;
    GLint uTexture = -1;
    GLint uAlphaThreshold = -1;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLuint white = 0;  // 1x1 white, for solids when no page is at hand

    std::vector<Picture> pictures;  // by TextureId
    std::vector<PicturePage> pages;
    // Textures that carry a white block, and where it is (so solid quads join the batch).
    std::unordered_map<GLuint, eng::Vec2> whiteSpots;
    // Counts new pages, loaded pictures and new grid targets since the last frame. The first
    // packed picture of a scene counts twice, once for its page and once for itself.
    unsigned uploads = 0;
    std::vector<std::string> reportedMissing;

    // The scene the pictures were loaded for: they go with it (see render).
    const eng::Scene* pictureScene = nullptr;

    std::vector<eng::Vertex> stream;
    std::vector<std::uint32_t> streamIndices;
    std::vector<Op> ops;
    std::vector<RenderTarget> targetPool;  // grid targets, reused frame to frame
    std::vector<std::uint8_t> readback;
    std::vector<ClipLevel> levels;
    std::vector<std::vector<ClipLevel>> savedLevels;
    std::vector<GLuint> framebuffers;
    std::vector<std::pair<int, int>> origins;
    eng::Size visible;
    // Set at the end of render(); saveScreenshot() refuses to read pixels before then.
    bool hasFrame = false;

    // Deletes every picture texture and page; pictures load again when next drawn.
    void releasePictures() {
        for (Picture& p : pictures) {
            // Many pictures can share one page texture, so those are skipped here and the page is
            // deleted once in the loop below. Only pictures with a texture of their own are
            // deleted one by one.
            const bool onPage = std::any_of(pages.begin(), pages.end(), [&](const PicturePage& page) {
                return page.texture == p.texture;
            });
            if (p.texture != 0 && !onPage) glDeleteTextures(1, &p.texture);
        }
        for (PicturePage& page : pages) {
            // GL may hand the same texture name out again, so a stale entry could make solid quads
            // sample a white block that the new texture does not have.
            whiteSpots.erase(page.texture);
            glDeleteTextures(1, &page.texture);
        }
        pictures.clear();
        pages.clear();
    }

    // The fallback is the middle of the texture, which is right for the 1x1 white one. For
    // textures without a white block the result goes unused, since only solid shapes read it.
    eng::Vec2 whiteSpot(GLuint texture) const {
        const auto found = whiteSpots.find(texture);
        return found != whiteSpots.end() ? found->second : eng::Vec2{0.5f, 0.5f};
    }

    // Returns a reference into pages, valid until the next page is added. It changes the
    // framebuffer binding, scissor test and clear colour, so it has to run while the stream is
    // being built, before render() sets its own state for drawing.
    PicturePage& newPage() {
        PicturePage page;
        page.texture = makeTexture(kPicturePageSize, kPicturePageSize, nullptr);
        // Transparent to start with (linear filtering reads the padding around pictures),
        // cleared by the GPU rather than from 16 MiB of zeros in memory.
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.texture, 0);
        // glClear obeys the scissor box, and the last frame leaves one set to the letterbox;
        // without this, part of the page could keep undefined pixels.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        // A white block at the corner: solid quads use it and stay in the picture's batch.
        const auto spot = page.packer.insert(4, 4);
        const std::uint32_t whitePixels[16] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, 4, 4, GL_RGBA, GL_UNSIGNED_BYTE, whitePixels);
        // Points at the middle of the 4 x 4 block, two texels from each side, so linear filtering
        // blends only white texels. For a block at (0, 0) that is 2 / 1024 on both axes.
        whiteSpots[page.texture] = {static_cast<float>(spot->x + 2) / kPicturePageSize,
                                    static_cast<float>(spot->y + 2) / kPicturePageSize};
        pages.push_back(std::move(page));
        ++uploads;
        return pages.back();
    }

    // Loads a picture the first time it is drawn and answers from the cache after that. The
    // reference points into a vector that a higher id can make grow, so callers copy what they
    // need before asking for another picture.
    const Picture& picture(eng::TextureId id) {
        if (pictures.size() <= id) pictures.resize(static_cast<std::size_t>(id) + 1);
        Picture& picture = pictures[id];
        if (picture.tried) return picture;
        // Set before the load, so each failure below also counts as the answer. It lasts until
        // releasePictures() empties the cache at a change of scene, after which the picture is
        // tried again.
        picture.tried = true;
        const std::string& path = eng::texturePath(id);
        const std::string full = eng::FileUtils::getInstance().fullPathForFilename(path);
        SDL_Surface* loaded = full.empty() ? nullptr : IMG_Load(full.c_str());
        if (loaded == nullptr) {
            eng::logMessage("render: picture " + path +
                            (full.empty() ? " not found" : std::string(" unreadable: ") + IMG_GetError()) +
                            "; it is not drawn");
            return picture;
        }
        // Decoded pictures are often in the texture's byte order already: no second copy then.
        SDL_Surface* rgba = loaded;
        // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory
        // as R, G, B, A, which is what GL_RGBA with GL_UNSIGNED_BYTE reads.
        if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (rgba == nullptr) return picture;
        const int w = rgba->w;
        const int h = rgba->h;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const void* pixels = rgba->pixels;
        std::vector<std::uint8_t> tight;
        // No row length is given to GL, so it expects each row right after the one before. A 101
        // pixel wide picture has 404 bytes a row; if the surface pads rows to 408, they are copied
        // together first, or each row would be read shifted from the last.
        if (rgba->pitch != w * 4) {
            tight.resize(static_cast<std::size_t>(w) * h * 4);
            for (int row = 0; row < h; ++row) {
                std::memcpy(tight.data() + static_cast<std::size_t>(row) * w * 4,
                            static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                            static_cast<std::size_t>(w) * 4);
            }
            pixels = tight.data();
        }
        // A picture with its own texture keeps the default 0..1 coordinates. It has no white
        // block, so a solid shape drawn after it cannot join its batch.
        if (w > kLargestPacked || h > kLargestPacked) {
            picture.texture = makeTexture(w, h, pixels);
        } else {
            place(picture, w, h, pixels);
        }
        SDL_FreeSurface(rgba);
        ++uploads;
        return picture;
    }

    void place(Picture& picture, int w, int h, const void* pixels) {
        // The first page with room: a picture too big for the newest page may still fit in a
        // gap an older one left, and every page is 16 MiB.
        std::optional<AtlasPacker::Place> spot;
        PicturePage* target = nullptr;
        for (PicturePage& candidate : pages) {
            // insert() claims the space as it answers, so the search stops at the first page that
            // returns a place.
            if ((spot = candidate.packer.insert(w, h))) {
                target = &candidate;
                break;
            }
        }
        if (!spot) {
            // A new page has room for the largest packed picture, 512 x 512 beside the 4 x 4 white
            // block. newPage() may move the vector's storage, so target is taken from pages.back()
            // afterwards.
            spot = newPage().packer.insert(w, h);
            target = &pages.back();
        }
        PicturePage& page = *target;
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, spot->x, spot->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        picture.texture = page.texture;
        // Half a texel in from the edges, so linear filtering never reads a neighbour.
        picture.u0 = (static_cast<float>(spot->x) + 0.5f) / kPicturePageSize;
        picture.v0 = (static_cast<float>(spot->y) + 0.5f) / kPicturePageSize;
        // One texel less than the width, because both ends are moved in by half a texel. For a
        // picture 64 wide at x = 100, u runs from 100.5 / 1024 to 163.5 / 1024, the centres of its
        // first and last texels.
        picture.su = (static_cast<float>(w) - 1.0f) / kPicturePageSize;
        picture.sv = (static_cast<float>(h) - 1.0f) / kPicturePageSize;
    }

    // ---- building the stream ----------------------------------------------

    // Adds triangles to the current DRAW op, or starts one when the state differs.
    void appendDraw(GLuint texture, eng::BlendFunc blend, float threshold, std::uint32_t indexCount) {
        if (!ops.empty()) {
            Op& last = ops.back();
            // Merging keeps the drawing order, because only the very last operation is considered;
            // a clip or grid operation in between always starts a new batch. The index ranges are
            // adjacent, so raising the count is enough.
            if (last.type == OpType::DRAW && last.texture == texture && last.blend == blend &&
                last.alphaThreshold == threshold) {
                last.count += indexCount;
                return;
            }
        }
        Op op;
        op.type = OpType::DRAW;
        op.texture = texture;
        op.blend = blend;
        op.alphaThreshold = threshold;
        // The caller has already pushed its indices, so the start is counted back from the end: 30
        // indices in the stream after adding 6 gives first = 24. Calling this before pushing would
        // point at the wrong range.
        op.first = static_cast<std::uint32_t>(streamIndices.size()) - indexCount;
        op.count = indexCount;
        ops.push_back(op);
    }

    // Gives 0 when the last operation is not a draw, as a batch cannot continue across a clip or
    // grid boundary.
    GLuint currentTexture() const {
        return !ops.empty() && ops.back().type == OpType::DRAW ? ops.back().texture : 0;
    }

    // The texture a solid quad should use: the running batch's, when it has a white block.
    GLuint solidTexture() const {
        const GLuint running = currentTexture();
        // Solid shapes between pictures of one page borrow that page's white block, so picture,
        // solid, picture can be a single draw call if blend and threshold match too. Otherwise the
        // 1x1 white texture is used and the batch breaks.
        return running != 0 && whiteSpots.count(running) != 0 ? running : white;
    }

    // Copies one command's triangles into the frame's stream, with texture coordinates moved to
    // where the picture sits on its page. Loading happens inside picture(), so the first draw of a
    // picture includes reading its file.
    void addTriangles(const eng::DrawList& list, const eng::DrawCommand& command, float threshold) {
        if (command.indexCount == 0) return;
        GLuint texture = 0;
        float u0 = 0, v0 = 0, su = 1, sv = 1;
        bool solid = command.texture == eng::kWhiteTexture;
        if (solid) {
            texture = solidTexture();
        } else {
            const Picture& p = picture(command.texture);
            if (p.texture == 0) return;  // missing picture: reported once, not drawn
            texture = p.texture;
            u0 = p.u0, v0 = p.v0, su = p.su, sv = p.sv;
        }
        const eng::Vec2 spot = whiteSpot(texture);
        // Finds the range of vertices the command uses, so that only this slice of the list is
        // copied, once per command, including any vertices in between that no index names.
        std::uint32_t lowest = UINT32_MAX, highest = 0;
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            const std::uint32_t index = list.indices[command.firstIndex + i];
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        }
        // The highest index covers all the others, so one comparison drops a command that refers
        // past the end of the vertices before anything has been added to the stream.
        if (highest >= list.vertices.size()) return;
        const auto base = static_cast<std::uint32_t>(stream.size());
        for (std::uint32_t v = lowest; v <= highest; ++v) {
            eng::Vertex vertex = list.vertices[v];
            if (solid) {
                vertex.u = spot.x;
                vertex.v = spot.y;
            } else {
                vertex.u = u0 + vertex.u * su;
                vertex.v = v0 + vertex.v * sv;
            }
            stream.push_back(vertex);
        }
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            // Rebases the index onto the copied slice. If the command uses vertices 10 to 13 and
            // the stream already held 100, index 12 becomes 100 + 12 - 10 = 102.
            streamIndices.push_back(base + list.indices[command.firstIndex + i] - lowest);
        }
        appendDraw(texture, command.blend, threshold, command.indexCount);
    }

    // Adds a quad for the text renderer, always alpha blended. Texture 0 means a solid quad, which
    // gets the white spot's coordinates in place of its own.
    void addQuad(GLuint texture, const eng::Vertex (&corners)[4], float threshold) {
        bool solid = texture == 0;
        if (solid) texture = solidTexture();
        const eng::Vec2 spot = whiteSpot(texture);
        const auto base = static_cast<std::uint32_t>(stream.size());
        for (const eng::Vertex& corner : corners) {
            eng::Vertex vertex = corner;
            if (solid) {
                vertex.u = spot.x;
                vertex.v = spot.y;
            }
            stream.push_back(vertex);
        }
        // Two triangles sharing the diagonal from corner 0 to corner 2, so the corners must come
        // in order around the quad.
        streamIndices.insert(streamIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        appendDraw(texture, eng::BlendFunc::alphaBlend(), threshold, 6);
    }

    // Copies the grid's distorted mesh and stores it with the GRID_END operation. It bypasses
    // appendDraw() because its texture is the off-screen picture, known only when the operations
    // run.
    void addGridMesh(const eng::DrawList& list, const eng::DrawCommand& command) {
        std::uint32_t lowest = UINT32_MAX, highest = 0;
        for (std::uint32_t i = 0; i < command.indexCount; ++i) {
            const std::uint32_t index = list.indices[command.firstIndex + i];
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        }
        Op op;
        op.type = OpType::GRID_END;
        // Taken before the indices are pushed, unlike in appendDraw(), so it is the start itself.
        op.first = static_cast<std::uint32_t>(streamIndices.size());
        if (command.indexCount > 0 && highest < list.vertices.size()) {
            const auto base = static_cast<std::uint32_t>(stream.size());
            for (std::uint32_t v = lowest; v <= highest; ++v) {
                eng::Vertex vertex = list.vertices[v];
                vertex.v = 1.0f - vertex.v;  // the off-screen picture's first row is the bottom
                stream.push_back(vertex);
            }
            for (std::uint32_t i = 0; i < command.indexCount; ++i) {
                streamIndices.push_back(base + list.indices[command.firstIndex + i] - lowest);
            }
            op.count = command.indexCount;
        }
        // Pushed even for an empty or out-of-range mesh: the run phase still has to leave the
        // off-screen target and restore the outer clip levels. With a count of 0 nothing is drawn.
        ops.push_back(op);
    }

    // ---- running the operations -------------------------------------------

    void applyBlend(const eng::BlendFunc& blend) {
        // Destination alpha accumulates coverage, so off-screen grids composite correctly.
        glBlendFuncSeparate(glFactor(blend.src), glFactor(blend.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Ends the stencil-writing phase and limits drawing to the open levels, one bit each. With
    // level 0 normal and level 1 inverted, mask is 3 and ref is 1, so a pixel passes when it is
    // inside the first shape and outside the second.
    void applyClipTest(const std::vector<ClipLevel>& open) {
        GLuint ref = 0, mask = 0;
        for (std::size_t i = 0; i < open.size(); ++i) {
            if (open[i].ignored) continue;
            const GLuint bit = 1u << i;
            mask |= bit;
            if (!open[i].inverted) ref |= bit;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Freezes the stencil while content is drawn, and colour writes are switched back on after
        // CLIP_BEGIN turned them off. Both happen before the early return, so closing the last
        // level restores them too.
        glStencilMask(0);
        if (mask == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // Returns the off-screen target for a nesting depth, rebuilding it only when the size changed.
    // Each depth needs its own, because an inner grid is drawn into the outer grid's picture. The
    // reference holds until a deeper call grows the pool. A rebuild changes the framebuffer
    // binding, so the caller binds the target itself.
    RenderTarget& gridTarget(std::size_t depth, int width, int height) {
        if (targetPool.size() <= depth) targetPool.resize(depth + 1);
        RenderTarget& target = targetPool[depth];
        if (target.framebuffer != 0 && target.width == width && target.height == height) return target;
        target.release();
        target.width = width;
        target.height = height;
        target.color = makeTexture(width, height, nullptr);
        glGenRenderbuffers(1, &target.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            eng::logMessage("render: off-screen target for a grid is incomplete; the grid draws flat");
        }
        ++uploads;
        return target;
    }
};

GlRenderer::GlRenderer() : _impl(std::make_unique<Impl>()) {}

// Deletes GL objects, so the context they were made in must still be current. GL ignores names
// that are 0, which lets this also tidy up a renderer that create() gave up on halfway.
GlRenderer::~GlRenderer() {
    Impl& g = *_impl;
    _text.reset();
    g.releasePictures();
    for (RenderTarget& target : g.targetPool) target.release();
    glDeleteTextures(1, &g.white);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    glDeleteVertexArrays(1, &g.vao);
    glDeleteProgram(g.program);
}

// Needs a current GL context. Returns null when the shaders do not compile or link; the reason is
// in the log.
std::unique_ptr<GlRenderer> GlRenderer::create() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    Impl& g = *renderer->_impl;
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) return nullptr;
    g.program = glCreateProgram();
    glAttachShader(g.program, vs);
    glAttachShader(g.program, fs);
    glLinkProgram(g.program);
    // The shaders are attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(g.program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        eng::logMessage("render: shader program does not link");
        return nullptr;
    }
    g.uTransform = glGetUniformLocation(g.program, "uTransform");
    g.uTexture = glGetUniformLocation(g.program, "uTexture");
    g.uAlphaThreshold = glGetUniformLocation(g.program, "uAlphaThreshold");

    glGenVertexArrays(1, &g.vao);
    // The vertex array records the index buffer binding and, for each attribute, the array buffer
    // bound when its pointer is set. So it has to be bound first, and both buffers before the
    // attributes.
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    bindVertexAttributes();

    const std::uint32_t whitePixel = 0xFFFFFFFFu;
    g.white = makeTexture(1, 1, &whitePixel);
    renderer->_text = std::make_unique<TextRenderer>();
    return renderer;
}

// Only stores the size; the letterbox is worked out from it in the next render(), so a resize
// shows from that frame on.
void GlRenderer::setDrawableSize(int width, int height) {
    _drawableWidth = width;
    _drawableHeight = height;
}

namespace {

// Feeds text quads into the stream.
struct TextSink final : TextRenderer::Sink {
    GlRenderer::Impl& g;
    // Text drawn as part of a stencil shape gets the same alpha test as pictures, so glyphs cut
    // out their outlines and not their whole quads.
    float threshold;
    TextSink(GlRenderer::Impl& impl, float alphaThreshold) : g(impl), threshold(alphaThreshold) {}
    void quad(unsigned texture, const eng::Vertex (&corners)[4]) override {
        g.addQuad(texture, corners, threshold);
    }
};

}  // namespace

// Works in two phases. The first turns commands into the stream and operations, loading pictures
// on the way, which disturbs GL bindings and state; the second sets all the state it needs,
// uploads once and runs the operations. Moving GL setup ahead of the first phase would let a
// picture load undo it.
void GlRenderer::render(const eng::DrawList& list, const eng::FrameInfo& frame) {
    Impl& g = *_impl;
    g.stream.clear();
    g.streamIndices.clear();
    g.ops.clear();
    g.visible = frame.visibleSize;

    // Pictures live as long as the scene that drew them: a new scene starts with none
    // loaded, so the window holds only what the scene on screen shows, however long the
    // play. A scene is always built before the one it replaces is destroyed, so a new
    // scene never has the address of the one before.
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene != g.pictureScene) {
#if defined(__GLIBC__)
        const bool hadPictures = !g.pictures.empty();
#endif
        g.releasePictures();
        g.pictureScene = scene;
#if defined(__GLIBC__)
        // The old scene's decoded pictures, glyph surfaces and nodes leave holes in the heap;
        // hand their pages back so the next scene starts from what it needs.
        if (hadPictures) malloc_trim(0);
#endif
    }

    // 1. Commands -> stream and operations. The alpha test is on only while a
    // stencil with a threshold below 1 is being drawn.
    float threshold = -1.0f;
    for (const eng::DrawCommand& command : list.commands) {
        switch (command.type) {
            case eng::DrawCommandType::TRIANGLES:
                g.addTriangles(list, command, threshold);
                break;
            case eng::DrawCommandType::TEXT: {
                // A text index past the end of the list skips the command and leaves the rest of
                // the frame intact.
                if (command.textIndex >= list.texts.size()) break;
                TextSink sink(g, threshold);
                _text->draw(list.texts[command.textIndex], sink);
                break;
            }
            case eng::DrawCommandType::CLIP_BEGIN: {
                Op op;
                op.type = OpType::CLIP_BEGIN;
                op.inverted = command.inverted;
                g.ops.push_back(op);
                // A threshold of 1 or more would discard every pixel under the shader's test, so
                // it is taken to mean no alpha test and the stencil covers whole quads. A value of
                // 0.05 is passed on as it is.
                threshold = command.alphaThreshold < 1.0f ? command.alphaThreshold : -1.0f;
                break;
            }
            case eng::DrawCommandType::CLIP_CONTENT:
                g.ops.emplace_back(OpType::CLIP_CONTENT);
                // What follows is content, which has to keep its faint pixels, such as soft edges.
                threshold = -1.0f;
                break;
            case eng::DrawCommandType::CLIP_END:
                g.ops.emplace_back(OpType::CLIP_END);
                break;
            case eng::DrawCommandType::GRID_BEGIN:
                g.ops.emplace_back(OpType::GRID_BEGIN);
                break;
            case eng::DrawCommandType::GRID_END:
                g.addGridMesh(list, command);
                break;
        }
    }

    // 2. Upload and run.
    const eng::Director* director = eng::Director::getInstance();
    // Until the Director has a frame size, the visible size supplies the aspect ratio for the
    // letterbox.
    const eng::Size frameSize =
        director->getFrameSize().width > 0 ? director->getFrameSize() : frame.visibleSize;
    _box = computeLetterbox(_drawableWidth, _drawableHeight, frameSize.width, frameSize.height);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box and the write masks, so all of them are opened first;
    // otherwise the bars beside the picture could keep old pixels.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, _drawableWidth, _drawableHeight);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // From here on drawing stays inside the letterbox, and the second clear paints only that area
    // in the scene's colour, leaving the bars black.
    glScissor(_box.x, _box.y, _box.width, _box.height);
    glViewport(_box.x, _box.y, _box.width, _box.height);
    glClearColor(frame.clearColor.r / 255.0f, frame.clearColor.g / 255.0f, frame.clearColor.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glUseProgram(g.program);
    // A size of zero becomes 1 to avoid dividing by it. The four values are a scale and an offset:
    // at width 640, x = 640 gives 640 * 2 / 640 - 1 = 1, the right edge in clip space, and x = 0
    // gives -1.
    const float w = frame.visibleSize.width > 0 ? frame.visibleSize.width : 1.0f;
    const float h = frame.visibleSize.height > 0 ? frame.visibleSize.height : 1.0f;
    glUniform4f(g.uTransform, 2.0f / w, 2.0f / h, -1.0f, -1.0f);
    glUniform1i(g.uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.stream.size() * sizeof(eng::Vertex)),
                 g.stream.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.streamIndices.size() * sizeof(std::uint32_t)),
                 g.streamIndices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);

    unsigned drawCalls = 0;
    // Kept in the renderer so a frame allocates nothing once they have grown.
    std::vector<ClipLevel>& levels = g.levels;
    std::vector<std::vector<ClipLevel>>& savedLevels = g.savedLevels;  // clip stacks outside each open grid
    std::vector<GLuint>& framebuffers = g.framebuffers;
    std::vector<std::pair<int, int>>& origins = g.origins;
    levels.clear();
    savedLevels.clear();
    // Both stacks start with the window's own entry, framebuffer 0 at the letterbox corner, and
    // grow and shrink together with savedLevels. The first entry is never popped, so back() is
    // always valid at GRID_END.
    framebuffers.assign(1, 0);
    origins.assign(1, {_box.x, _box.y});
    bool reportedDepth = false;
    GLuint boundTexture = 0;
    // Different from the usual -1, so the first ordinary draw sends the uniform and does not rely
    // on what the last frame left in the program.
    float boundThreshold = -2.0f;
    eng::BlendFunc boundBlend{eng::BlendFactor::ZERO, eng::BlendFactor::ZERO};
    glDisable(GL_STENCIL_TEST);

    auto draw = [&](GLuint texture, const eng::BlendFunc& blend, float alpha, std::uint32_t first,
                    std::uint32_t count) {
        if (count == 0) return;
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (!(blend == boundBlend)) {
            g.applyBlend(blend);
            boundBlend = blend;
        }
        if (alpha != boundThreshold) {
            glUniform1f(g.uAlphaThreshold, alpha);
            boundThreshold = alpha;
        }
        // GL takes the start as a byte offset into the bound index buffer: first = 24 becomes 96.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
        ++drawCalls;
    };

    for (const Op& op : g.ops) {
        switch (op.type) {
            case OpType::DRAW:
                draw(op.texture, op.blend, op.alphaThreshold, op.first, op.count);
                break;
            case OpType::CLIP_BEGIN: {
                ClipLevel level;
                level.inverted = op.inverted;
                // With 8 levels already open the ninth has no bit left and is ignored; its content
                // is still clipped by the eight outside it.
                level.ignored = levels.size() >= kMaxClipLevels;
                if (level.ignored && !reportedDepth) {
                    eng::logMessage(
                        "render: clipping nested deeper than 8 levels; the innermost levels do not clip");
                    reportedDepth = true;
                }
                levels.push_back(level);
                if (level.ignored) {
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);  // its stencil draws nowhere
                    glStencilMask(0);
                    break;
                }
                // Each level owns the bit of its depth, so the third level writes 4 and the bits
                // of the outer two stay as they are.
                const GLuint bit = 1u << (levels.size() - 1);
                glStencilMask(bit);
                glClear(GL_STENCIL_BUFFER_BIT);  // only this level's bit
                glEnable(GL_STENCIL_TEST);
                // Every fragment that survives the alpha test writes the level's bit, while colour
                // writes are off, so the shape itself is invisible. Outer levels are not tested
                // here; the content test checks all bits together.
                glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                break;
            }
            case OpType::CLIP_CONTENT:
                g.applyClipTest(levels);
                break;
            case OpType::CLIP_END:
                // An end without a begin is skipped, so popping never meets an empty stack.
                if (levels.empty()) break;
                levels.pop_back();
                g.applyClipTest(levels);
                break;
            case OpType::GRID_BEGIN: {
                // The off-screen target has its own stencil buffer, so clipping starts from
                // nothing inside a grid, with all 8 bits free. The outer levels wait on the stack
                // until the grid ends.
                savedLevels.push_back(levels);
                levels.clear();
                // The depth is the number of grids already open: 0 for an outer grid, 1 for one
                // inside it. GRID_END finds the same target by the same count, so it has to read
                // it before popping.
                RenderTarget& target = g.gridTarget(savedLevels.size() - 1, _box.width, _box.height);
                glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
                framebuffers.push_back(target.framebuffer);
                origins.emplace_back(0, 0);
                glViewport(0, 0, _box.width, _box.height);
                glScissor(0, 0, _box.width, _box.height);
                glStencilMask(0xFF);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Cleared to transparent, so that parts of the grid where nothing is drawn let the
                // scene behind show through.
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                g.applyClipTest(levels);
                break;
            }
            case OpType::GRID_END: {
                if (savedLevels.empty()) break;
                const GLuint picture = g.targetPool[savedLevels.size() - 1].color;
                framebuffers.pop_back();
                origins.pop_back();
                glBindFramebuffer(GL_FRAMEBUFFER, framebuffers.back());
                // Every target is as large as the letterbox, so only the origin changes: the
                // letterbox corner for the window, (0, 0) for an enclosing grid.
                glViewport(origins.back().first, origins.back().second, _box.width, _box.height);
                glScissor(origins.back().first, origins.back().second, _box.width, _box.height);
                // The outer clip levels come back before the mesh is drawn, so the finished grid
                // is clipped by whatever surrounded it. Levels left open inside the grid are
                // dropped.
                levels.swap(savedLevels.back());
                savedLevels.pop_back();
                g.applyClipTest(levels);
                draw(picture, eng::BlendFunc::alphaBlend(), -1.0f, op.first, op.count);
                break;
            }
        }
    }
    glDisable(GL_STENCIL_TEST);
    // Leaves the write masks open for code that clears later, such as newPage() in the next frame,
    // which does not set the colour mask itself.
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    ++_stats.frames;
    _stats.drawCalls = drawCalls;
    _stats.vertices = static_cast<unsigned>(g.stream.size());
    // Uploads are per frame and the counter restarts below, while the total keeps adding up. Once
    // a scene has loaded its pictures and glyphs, this should settle at 0.
    _stats.textureUploads = g.uploads + _text->takeUploadCount();
    _stats.totalTextureUploads += _stats.textureUploads;
    g.uploads = 0;
    g.hasFrame = true;
}

// Reads back the letterboxed area without the bars, so the PNG has the box's pixel size. Call it
// after render() and before the buffers are swapped, since a swap leaves the back buffer's
// contents undefined.
bool GlRenderer::saveScreenshot(const std::string& path) {
    Impl& g = *_impl;
    if (!g.hasFrame || _box.width <= 0 || _box.height <= 0) {
        eng::logMessage("screenshot: no frame drawn yet; " + path + " not written");
        return false;
    }
    const int w = _box.width;
    const int h = _box.height;
    g.readback.resize(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(_box.x, _box.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, g.readback.data());
    // GL reads bottom-up; a PNG is top-down. Alpha is set opaque: the screen has no holes.
    std::vector<std::uint8_t> flipped(g.readback.size());
    // With h = 1136, output row 0 comes from row 1135 of the readback and the last output row from
    // row 0.
    for (int row = 0; row < h; ++row) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(row) * w * 4,
                    g.readback.data() + static_cast<std::size_t>(h - 1 - row) * w * 4,
                    static_cast<std::size_t>(w) * 4);
    }
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    // The surface borrows the pixels of flipped and does not copy them, so the vector has to live
    // until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) eng::logMessage("screenshot: cannot write " + path + ": " + IMG_GetError());
    return ok;
}

}  // namespace qh
