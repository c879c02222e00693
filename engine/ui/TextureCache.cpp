// TextureCache: picture sizes from PNG (IHDR) and JPEG (SOFn) headers.
// Depends on: engine/services/FileUtils.
#include "engine/ui/TextureCache.h"

#include <cstdint>
#include <cstring>

#include "engine/services/FileUtils.h"

namespace eng {

namespace {

// Finds a picture's pixel size from the first bytes of its header, without decoding any pixels.
// getPictureSize looks the path up in the cache first, and on a miss reads the file and passes its
// bytes to parsePictureSize, which tries PNG and then JPEG. Failure is an empty optional all the
// way through, and it is cached like a size.
std::uint32_t readBigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t readBigEndian16(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 8) | p[1];
}

std::optional<Size> parsePng(const unsigned char* data, std::size_t length) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes are the signature (8), the chunk's length and type (8), and the width and
    // height (4 each) read below.
    if (length < 24 || std::memcmp(data, signature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    return Size(static_cast<float>(readBigEndian32(data + 16)),
                static_cast<float>(readBigEndian32(data + 20)));
}

std::optional<Size> parseJpeg(const unsigned char* data, std::size_t length) {
    if (length < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
    std::size_t pos = 2;
    // Walk the marker segments; every bound is checked because the file may be cut short.
    while (pos + 4 <= length) {
        if (data[pos] != 0xFF) return std::nullopt;
        const unsigned char marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }  // fill byte
        // These markers stand alone, with no length field after them, so only their two bytes are
        // skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        const std::size_t segment = readBigEndian16(data + pos + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (segment < 2) return std::nullopt;
        // The three codes left out lie in the same range but carry tables or are reserved, not
        // frame dimensions.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker (2), length (2), precision (1), height (2) and width (2) make 9 bytes. Height
            // comes first in the file.
            if (pos + 9 > length) return std::nullopt;
            const auto height = readBigEndian16(data + pos + 5);
            const auto width = readBigEndian16(data + pos + 7);
            return Size(static_cast<float>(width), static_cast<float>(height));
        }
        // A segment of length 16 at position 2 puts the next marker at 20.
        pos += 2 + segment;
    }
    return std::nullopt;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

std::optional<Size> TextureCache::parsePictureSize(const unsigned char* data, std::size_t length) {
    if (data == nullptr) return std::nullopt;
    if (auto png = parsePng(data, length)) return png;
    return parseJpeg(data, length);
}

std::optional<Size> TextureCache::getPictureSize(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // A hit may hold an empty optional, so a file that failed before is not read again. A file
    // changed on disk keeps its old answer until the cache is cleared.
    if (auto it = _sizes.find(path); it != _sizes.end()) return it->second;
    std::optional<Size> size;
    if (auto bytes = FileUtils::getInstance().readBinary(path)) {
        size = parsePictureSize(bytes->data(), bytes->size());
    }
    _sizes.emplace(path, size);
    return size;
}

}  // namespace eng
