// TextureCache: what the headless engine knows of a picture, its pixel size,
// read from the PNG or JPEG header and cached by path. Pictures give sprites
// and buttons their content size (and so their touch area) when a layout or
// the code does not set one.
// Depends on: engine/services/FileUtils (path resolution and reading).
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Types.h"

namespace eng {

class TextureCache {
public:
    static TextureCache& getInstance();

    // Size of the picture, or nullopt when the file is missing or is not a
    // PNG or JPEG we can read. Misses are cached too until purge().
    std::optional<Size> getPictureSize(const std::string& path);
    // Drops every cached entry (the game purges textures when a scene is left).
    void removeAllTextures() { _sizes.clear(); }
    std::size_t getCachedCount() const { return _sizes.size(); }

    // Parses a PNG or JPEG header held in memory; exposed for tests.
    static std::optional<Size> parsePictureSize(const unsigned char* data, std::size_t length);

private:
    std::unordered_map<std::string, std::optional<Size>> _sizes;
};

}  // namespace eng
