// Shared set-up of the fuzz targets: a private scratch folder (on tmpfs when
// the machine has one, so the store's syncs cost nothing), writing an input
// to a file there, and the shipped catalogs and text tables in English.
// Depends on: GameDataLoader, eng::setCurrentLanguage, std::filesystem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Created on first use, one per process, removed at exit.
const std::string& ScratchFolder();
// Writes the bytes to ScratchFolder()/name and returns the path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
// The ten English text tables and the four catalogs of res/GameRes, once.
void LoadShippedContent();
// Kills the process in a way every fuzzer and replayer reports as a finding.
[[noreturn]] void Finding(const char* what);

// Takes the input apart for the structure-aware targets: each call takes
// the next bytes (zeros once the input runs out), so every input, however
// short, describes one whole case and a longer one a richer case.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
    std::uint8_t byte() { return _at < _size ? _data[_at++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    // A choice among `count` (> 0) things.
    std::size_t pick(std::size_t count) { return byte() % count; }
    bool done() const { return _at >= _size; }
    // The bytes not yet taken.
    std::string rest() {
        const std::string text(reinterpret_cast<const char*>(_data) + _at, _size - _at);
        _at = _size;
        return text;
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

}  // namespace fuzz

// The entry point every target defines (libFuzzer's name).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
