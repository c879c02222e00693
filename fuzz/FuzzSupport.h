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

}  // namespace fuzz

// The entry point every target defines (libFuzzer's name).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
