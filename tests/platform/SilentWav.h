// SilentWav: writes 0.2 s of 16-bit mono silence at 22050 Hz as a WAV file,
// for the tests that need a sound the mixer can decode.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace qh::test {

inline void writeSilentWav(const std::string& path) {
    const std::uint32_t samples = 4410, rate = 22050, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

}  // namespace qh::test
