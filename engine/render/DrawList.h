// DrawList: one frame of drawing as flat data. The scene walk (DrawContext)
// fills it, a Renderer consumes it. Vertices are already in design-space
// world coordinates (origin bottom-left), so a backend only has to map design
// points to pixels and may merge neighbouring commands that share a texture
// and blend mode into one draw call.
//
// Commands keep the node that asked for them, so tests can tell which nodes
// were drawn. Text is kept as text: only the backend knows its font metrics.
// Pictures are named by TextureId (an interned path; 0 is a white pixel used
// for solid colour).
//
// Header-only apart from the texture registry, so engine/core can emit its
// own primitives (LayerColor) without linking this library.
// Depends on: engine/core/Types, engine/ui/BlendFunc.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/BlendFunc.h"

namespace eng {

class Node;

using TextureId = std::uint32_t;
constexpr TextureId kWhiteTexture = 0;

// Picture paths interned to small numbers, so a frame names textures without
// copying strings. Process-wide; ids stay valid for the whole run.
TextureId textureIdFor(std::string_view path);
// "" for kWhiteTexture or an unknown id.
const std::string& texturePath(TextureId id);
std::size_t textureIdCount();

struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color4B color;
};

enum class DrawCommandType {
    TRIANGLES,     // indexCount indices from firstIndex, into `vertices`
    TEXT,          // texts[textIndex]
    CLIP_BEGIN,    // following commands up to CLIP_CONTENT draw the stencil, not the screen
    CLIP_CONTENT,  // the stencil is complete; following commands are clipped by it
    CLIP_END,      // the clip of the matching CLIP_BEGIN ends
    GRID_BEGIN,    // following commands draw into an off-screen picture ...
    GRID_END,      // ... shown through the mesh of TRIANGLES indices of this command
};

struct TextRun {
    // Views into the label's own strings; valid until the scene changes them
    // (a renderer that keeps a frame copies them: RecordingRenderer).
    std::string_view text;
    std::string_view font;
    float fontSize = 20.0f;
    Color4B color;
    Color4B outlineColor{0, 0, 0, 255};
    int outlineSize = 0;
    AffineTransform world;    // label content space -> world
    Size box;                 // the label's content size
    Vec2 anchor{0.5f, 0.5f};  // where the measured text sits in the box
};

struct DrawCommand {
    DrawCommandType type = DrawCommandType::TRIANGLES;
    const Node* node = nullptr;  // who asked; null for the walk's own commands
    TextureId texture = kWhiteTexture;
    BlendFunc blend;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t textIndex = 0;
    // CLIP_BEGIN: show the content outside the stencil instead of inside it.
    bool inverted = false;
    // CLIP_BEGIN: stencil pixels count when their alpha is above this (>= 1: every drawn pixel).
    float alphaThreshold = 1.0f;
};

class DrawList {
public:
    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        texts.clear();
    }

    // A textured quad; corners in world space in the order bottom-left,
    // bottom-right, top-right, top-left (any winding is drawn).
    void addQuad(const Node* node, TextureId texture, BlendFunc blend, const Vertex (&corners)[4]) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), std::begin(corners), std::end(corners));
        const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        appendTriangles(node, texture, blend, quad, 6);
    }

    // Triangles over vertices already pushed (mesh nodes: trails, grids).
    void appendTriangles(const Node* node, TextureId texture, BlendFunc blend, const std::uint32_t* index,
                         std::size_t count) {
        DrawCommand command;
        command.type = DrawCommandType::TRIANGLES;
        command.node = node;
        command.texture = texture;
        command.blend = blend;
        command.firstIndex = static_cast<std::uint32_t>(indices.size());
        command.indexCount = static_cast<std::uint32_t>(count);
        indices.insert(indices.end(), index, index + count);
        commands.push_back(command);
    }

    // A triangle strip over `count` vertices pushed from `firstVertex` on.
    void addStrip(const Node* node, TextureId texture, BlendFunc blend, std::uint32_t firstVertex,
                  std::uint32_t count) {
        if (count < 3) return;
        DrawCommand command;
        command.node = node;
        command.texture = texture;
        command.blend = blend;
        command.firstIndex = static_cast<std::uint32_t>(indices.size());
        for (std::uint32_t i = 0; i + 2 < count; ++i) {
            const std::uint32_t v = firstVertex + i;
            indices.insert(indices.end(), {v, v + 1, v + 2});
        }
        command.indexCount = static_cast<std::uint32_t>(indices.size()) - command.firstIndex;
        commands.push_back(command);
    }

    // Ends a GRID_BEGIN: the off-screen picture is shown through the mesh of
    // (columns + 1) x (rows + 1) vertices pushed row by row from `firstVertex`;
    // their u, v are screen positions (0..1, v = 0 at the top).
    void addGridEnd(const Node* node, std::uint32_t firstVertex, int columns, int rows) {
        DrawCommand command;
        command.type = DrawCommandType::GRID_END;
        command.node = node;
        command.firstIndex = static_cast<std::uint32_t>(indices.size());
        const auto stride = static_cast<std::uint32_t>(columns + 1);
        for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r) {
            for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(columns); ++c) {
                const std::uint32_t a = firstVertex + r * stride + c;
                indices.insert(indices.end(), {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride});
            }
        }
        command.indexCount = static_cast<std::uint32_t>(indices.size()) - command.firstIndex;
        commands.push_back(command);
    }

    void addText(const Node* node, const TextRun& run) {
        DrawCommand command;
        command.type = DrawCommandType::TEXT;
        command.node = node;
        command.textIndex = static_cast<std::uint32_t>(texts.size());
        texts.push_back(run);
        commands.push_back(command);
    }

    void addMarker(const Node* node, DrawCommandType type, bool inverted = false,
                   float alphaThreshold = 1.0f) {
        DrawCommand command;
        command.type = type;
        command.node = node;
        command.inverted = inverted;
        command.alphaThreshold = alphaThreshold;
        commands.push_back(command);
    }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand> commands;
    std::vector<TextRun> texts;
};

}  // namespace eng
