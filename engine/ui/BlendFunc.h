// Blend factors of a drawn node. Headless builds only store them; the renderer
// reads them. Header-only.
#pragma once

namespace eng {

enum class BlendFactor { ZERO, ONE, SRC_ALPHA, ONE_MINUS_SRC_ALPHA };

struct BlendFunc {
    BlendFactor src = BlendFactor::SRC_ALPHA;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaBlend() {
        return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
    }
    // Source alpha, one: glows and trails that brighten what lies below.
    static constexpr BlendFunc additive() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE}; }
};

}  // namespace eng
