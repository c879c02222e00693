// Shared set-up of the fuzz targets; see FuzzSupport.h.
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/GameDataLoader.h"
#include "engine/services/Clock.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// Owns the folder for the life of the process; the process id in its name keeps targets running
// side by side out of each other's files.
struct Scratch {
    Scratch() {
        std::error_code error;
        const fs::path base =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = (base / ("qh_fuzz_" + std::to_string(::getpid()))).string();
        // Clears what an earlier process with the same id left behind, since the abort in Finding
        // skips the destructor that would have removed it.
        fs::remove_all(path, error);
        fs::create_directories(path, error);
    }
    ~Scratch() {
        std::error_code error;
        fs::remove_all(path, error);
    }
    std::string path;
};

}  // namespace

const std::string& ScratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    // Truncating lets each input reuse one name; the stream closes on return, so the bytes are
    // flushed before the caller opens the path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void LoadShippedContent() {
    // The initialiser of a local static runs once, so later inputs skip the loading.
    static const bool loaded = [] {
        eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
        GameDataLoader::LoadAll(std::string(QH_SOURCE_DIR) + "/res/GameRes/");
        return true;
    }();
    (void)loaded;
}

void Finding(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
