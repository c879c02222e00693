// GlVertexInput: how an eng::Vertex reaches a GL vertex shader: the shader
// that reads it, and the attribute pointers that feed that shader from a
// buffer of vertices. The renderer and the render benchmark's bare-GL limit
// both draw through it, so the limit always streams what the game streams.
// Needs a current GL context. Depends on: GLES 3.0, engine/render/DrawList.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

#include "engine/render/DrawList.h"

namespace qh {

// Attributes 0..2: position in the design surface, picture coordinates,
// colour. uTransform maps the design surface to clip space (scale xy, then
// offset zw).
inline constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Points the bound vertex array's attributes at the bound array buffer,
// read as a run of eng::Vertex.
inline void bindVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(eng::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(eng::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(eng::Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(eng::Vertex, color)));
}

}  // namespace qh
