// File access through search paths. Relative paths are tried against each
// search path in order, then as given; absolute paths are used as they are.
// A miss never throws: resolution gives "" and reads give std::nullopt.
// Only regular files match (a folder never shadows a file further down), and
// reads return the bytes exactly as stored. Single-threaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    void addSearchPath(const std::string& path);        // appended; duplicates and "" ignored; trailing '/' dropped
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    void setSearchPaths(std::vector<std::string> paths);

    // Full path of the first existing match, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    std::optional<std::string> readText(const std::string& filename) const;
    std::optional<std::vector<std::uint8_t>> readBinary(const std::string& filename) const;

private:
    std::vector<std::string> _searchPaths;
};

}  // namespace eng
