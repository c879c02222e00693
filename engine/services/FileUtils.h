// File access through search paths. Relative paths are tried against each
// search path in order, then as given; absolute paths are used as they are.
// A miss never throws: resolution gives "" and reads give std::nullopt.
// Only regular files match (a folder never shadows a file further down), and
// reads return the bytes exactly as stored. Single-threaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A file's bytes in storage that is not cleared before the read, for a reader that parses
// them in place (a vector would first fill every byte with zero).
class FileBuffer {
public:
    char* data() { return _bytes.get(); }
    const char* data() const { return _bytes.get(); }
    std::size_t size() const { return _size; }

    void clear() { _size = 0; }
    // Keeps the bytes below the smaller of the two sizes; the others are left unset.
    void resize(std::size_t size);

private:
    std::unique_ptr<char[]> _bytes;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

class FileUtils {
public:
    static FileUtils& getInstance();

    void addSearchPath(const std::string& path);  // appended; duplicates and "" ignored; trailing '/' dropped
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void setSearchPaths(std::vector<std::string> paths);

    // Full path of the first existing match, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    std::optional<std::string> readText(const std::string& filename) const;
    std::optional<std::vector<std::uint8_t>> readBinary(const std::string& filename) const;
    std::optional<FileBuffer> readBuffer(const std::string& filename) const;

private:
    std::vector<std::string> _searchPaths;
};

}  // namespace eng
