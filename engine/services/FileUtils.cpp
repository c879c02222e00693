// File access through search paths: resolution and whole-file reads.
// Only regular files count as matches, so a folder that happens to share a
// file's name never shadows the file further down the search path.
// A read opens each candidate and asks the open file what it is, so finding
// and reading a file is one path lookup, not two.
// Depends on: std::filesystem (non-throwing overloads only), POSIX open, fstat and read.
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Opens `path` for reading when it is a regular file; -1 otherwise. `fatal` tells a regular
// file that exists but cannot be opened (which ends the search, as the file is found) from a
// path with nothing there (the search goes on).
int openRegular(const std::string& path, std::size_t& size, bool& fatal) {
    fatal = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fatal = errno != ENOENT && errno != ENOTDIR && isRegularFile(path);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return fd;
}

// Reads on until `want` bytes are in or the file ends, or until exactly `complete` bytes are in
// (0: no such count); false on a read error.
template <typename Buffer>
bool readInto(int fd, Buffer& out, std::size_t& have, std::size_t want, std::size_t complete = 0) {
    while (have < want) {
        const ssize_t count = ::read(fd, out.data() + have, want - have);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (count == 0) break;
        have += static_cast<std::size_t>(count);
        if (have == complete) break;
    }
    return true;
}

// Reads the whole file of `fd` (of `size` bytes when it was opened) and closes it; false on a
// read error. One read into a buffer one byte longer than the file: when it brings exactly the
// size the file had, that is the file, and no second read is spent to meet its end. A file that
// fills the buffer has grown since (it is still being written) and is read on in chunks to its
// end; one that claims no size (a /proc file) is read on until a read brings nothing.
template <typename Buffer>
bool readWhole(int fd, std::size_t size, Buffer& out) {
    out.clear();
    out.resize(size + 1);
    std::size_t have = 0;
    bool ok = readInto(fd, out, have, out.size(), size);
    while (ok && have == out.size()) {
        out.resize(out.size() + 16 * 1024);
        ok = readInto(fd, out, have, out.size());
    }
    ::close(fd);
    out.resize(have);
    return ok;
}

// The first regular file of the search for `filename`, read whole.
template <typename Buffer>
bool readFound(const std::vector<std::string>& searchPaths, const std::string& filename, Buffer& out) {
    auto attempt = [&out](const std::string& path, bool& stop) {
        std::size_t size = 0;
        const int fd = openRegular(path, size, stop);
        if (fd < 0) return false;
        stop = true;
        return readWhole(fd, size, out);
    };
    if (filename.empty()) return false;
    bool stop = false;
    if (filename.front() == '/') return attempt(filename, stop);
    std::string candidate;
    for (const std::string& searchPath : searchPaths) {
        candidate = searchPath;
        if (candidate.back() != '/') candidate += '/';
        candidate += filename;
        const bool read = attempt(candidate, stop);
        if (stop) return read;
    }
    return attempt(filename, stop);
}

}  // namespace

void FileBuffer::resize(std::size_t size) {
    if (size > _capacity) {
        std::unique_ptr<char[]> bytes(new char[size]);  // default-initialised: left unset
        if (_size > 0) std::memcpy(bytes.get(), _bytes.get(), _size);
        _bytes = std::move(bytes);
        _capacity = size;
    }
    _size = size;
}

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

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::optional<std::string> FileUtils::readText(const std::string& filename) const {
    std::string text;
    if (!readFound(_searchPaths, filename, text)) {
        return std::nullopt;
    }
    return text;
}

std::optional<FileBuffer> FileUtils::readBuffer(const std::string& filename) const {
    FileBuffer buffer;
    if (!readFound(_searchPaths, filename, buffer)) {
        return std::nullopt;
    }
    return buffer;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readBinary(const std::string& filename) const {
    std::vector<std::uint8_t> bytes;
    if (!readFound(_searchPaths, filename, bytes)) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace eng
