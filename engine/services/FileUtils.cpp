// File access through search paths: resolution and whole-file reads.
// Only regular files count as matches, so a folder that happens to share a
// file's name never shadows the file further down the search path.
// Depends on: std::filesystem (non-throwing overloads only), stdio and fstat.
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

// "res/" and "res" name the same folder; keep one spelling so duplicates are found.
std::string normalizedSearchPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Reads the whole file; false on any failure (missing, unreadable, a folder).
// One read into a buffer of the file's size; a file that turns out longer
// (still being written, or of no known size) is read on in chunks.
template <typename Buffer>
bool readWhole(const std::string& path, Buffer& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    out.clear();
    struct stat info {};
    const bool sized = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    const auto size = sized ? static_cast<std::size_t>(info.st_size) : std::size_t{0};
    bool ok = true;
    std::size_t have = 0;
    if (sized) {
        out.resize(size);
        have = std::fread(out.data(), 1, out.size(), file);
        ok = std::ferror(file) == 0;
        out.resize(have);
    }
    while (ok && (!sized || have == size)) {
        char chunk[16 * 1024];
        const std::size_t count = std::fread(chunk, 1, sizeof chunk, file);
        out.insert(out.end(), chunk, chunk + count);
        if (count < sizeof chunk) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();  // never destroyed: usable from static destructors
    return *instance;
}

void FileUtils::addSearchPath(const std::string& path) {
    std::string normalized = normalizedSearchPath(path);
    if (normalized.empty()) {
        return;  // "" would only repeat the as-given lookup that always comes last
    }
    if (std::find(_searchPaths.begin(), _searchPaths.end(), normalized) == _searchPaths.end()) {
        _searchPaths.push_back(std::move(normalized));
    }
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    _searchPaths.clear();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : "";
    }
    for (const std::string& searchPath : _searchPaths) {
        std::string candidate = searchPath;
        if (candidate.back() != '/') {
            candidate += '/';
        }
        candidate += filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return isRegularFile(filename) ? filename : "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::optional<std::string> FileUtils::readText(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    std::string text;
    if (path.empty() || !readWhole(path, text)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBinary(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !readWhole(path, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace eng
