// SkeletonData: loading, validation and caching of skeleton files; see the
// header and docs/skeleton-format.md.
#include "engine/skeleton/SkeletonData.h"

#include <cmath>
#include <cstdint>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/services/FileUtils.h"

namespace eng {
namespace {

// Turns skeleton JSON text into shared read-only data and keeps one result per JSON path.
// loadCached() asks a process-wide cache first; on a miss it reads the text and hands it to
// parse(), which checks the header, collects skin names and animation durations, and passes the
// same JSON root to SkeletonRig::build() for the drawable part. A fault of the whole file ends in
// a null pointer, a fault of a single skin or animation in a message and a skipped entry. Results,
// failures included, stay cached until clearCache().
constexpr const char* kFormatName = "quillhaven-skeleton";
constexpr int kFormatVersion = 1;

// The two members have different keys: byPath uses the JSON path, reportedAtlases the atlas path,
// so an atlas shared by several skeletons is reported missing only once.
struct Cache {
    std::map<std::string, std::shared_ptr<const SkeletonData>> byPath;  // null = failed
    std::set<std::string> reportedAtlases;
};

// A function-local static is built on first use, so a load during static initialisation cannot
// meet an unconstructed map.
Cache& cache() {
    static Cache instance;
    return instance;
}

void fail(const std::string& sourceName, const std::string& why) {
    std::cerr << "skeleton: " << sourceName << ": " << why << "; the animation stays empty\n";
}

// The header's version when it is an integer in 1..kFormatVersion, else 0.
// Checked before any narrowing: a huge or negative number must not wrap into range.
int formatVersionOf(const nlohmann::json& header) {
    const auto version = header.find("version");
    if (version == header.end() || !version->is_number_integer()) return 0;
    // The library stores parsed non-negative integers as unsigned and negative ones as signed, so
    // each is read in its own 64-bit type. 4294967297 would wrap to 1 as a 32-bit int; compared in
    // 64 bits it gives 0.
    if (version->is_number_unsigned()) {
        const auto value = version->get<std::uint64_t>();
        return value >= 1 && value <= kFormatVersion ? static_cast<int>(value) : 0;
    }
    const auto value = version->get<std::int64_t>();
    return value >= 1 && value <= kFormatVersion ? static_cast<int>(value) : 0;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::parse(const std::string& text,
                                                        const std::string& sourceName,
                                                        const std::string& atlasPath) {
    // Every fault of the text itself (syntax, a number out of range such as
    // "1e400") is an exception of the JSON library, caught here whatever its
    // kind; after this only type-checked accessors are used, so no content
    // can throw out of the loader.
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        fail(sourceName, std::string("malformed JSON (") + error.what() + ")");
        return nullptr;
    }
    if (!root.is_object()) {
        fail(sourceName, "the top level is not an object");
        return nullptr;
    }
    const auto header = root.find("skeleton");
    // Stays null for each way the header can be wrong, so one test below covers them all. It
    // points into root.
    const nlohmann::json* format = nullptr;
    if (header != root.end() && header->is_object()) {
        const auto found = header->find("format");
        if (found != header->end() && found->is_string()) format = &*found;
    }
    if (format == nullptr || format->get_ref<const std::string&>() != kFormatName) {
        fail(sourceName, std::string("not a skeleton of our format (\"skeleton\": {\"format\": \"") +
                             kFormatName + "\"} is missing)");
        return nullptr;
    }
    // Dereferencing header is valid here: format is non-null only when the header was found and is
    // an object.
    if (formatVersionOf(*header) == 0) {
        fail(sourceName,
             "unsupported format version (this player reads version " + std::to_string(kFormatVersion) + ")");
        return nullptr;
    }
    const auto skins = root.find("skins");
    const auto animations = root.find("animations");
    if (skins == root.end() || !skins->is_object() || animations == root.end() || !animations->is_object()) {
        fail(sourceName, "\"skins\" and \"animations\" must both be objects");
        return nullptr;
    }

    auto data = std::make_shared<SkeletonData>();
    data->_sourceName = sourceName;
    for (const auto& [name, skin] : skins->items()) {
        if (!skin.is_object()) {
            std::cerr << "skeleton: " << sourceName << ": skin \"" << name
                      << "\" is not an object; skipped\n";
            continue;
        }
        data->_skins.insert(name);
    }
    for (const auto& [name, animation] : animations->items()) {
        // A missing or non-numeric duration becomes -1 and fails the range test, so one message
        // covers every case. Zero passes.
        const nlohmann::json* duration = nullptr;
        if (animation.is_object()) {
            const auto found = animation.find("duration");
            if (found != animation.end() && found->is_number()) duration = &*found;
        }
        const double seconds = duration ? duration->get<double>() : -1.0;
        if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 1.0e6) {
            std::cerr << "skeleton: " << sourceName << ": animation \"" << name
                      << "\" needs a \"duration\" of 0 or more seconds; skipped\n";
            continue;
        }
        data->_animations.emplace(name, SkeletonAnimationInfo{name, static_cast<float>(seconds)});
    }
    if (data->_skins.count("default") != 0) data->_defaultSkin = "default";
    std::string atlasText;
    // readAtlas() puts the folder of this path in front of the page's file name, so the resolved
    // path is preferred; the path as passed serves when the lookup gives nothing.
    std::string atlasFile = atlasPath;
    if (!atlasPath.empty()) {
        atlasText = FileUtils::getInstance().readText(atlasPath).value_or("");
        const std::string full = FileUtils::getInstance().fullPathForFilename(atlasPath);
        if (!full.empty()) atlasFile = full;
    }
    data->_rig = SkeletonRig::build(root, atlasText, atlasFile, [&sourceName](const std::string& message) {
        std::cerr << "skeleton: " << sourceName << ": " << message << "\n";
    });
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::loadCached(const std::string& jsonPath,
                                                             const std::string& atlasPath) {
    Cache& entries = cache();
    const FileUtils& files = FileUtils::getInstance();
    // insert() runs before the existence test, so the file system is asked once per atlas path,
    // whatever the answer. The check precedes the cache lookup, so it also covers a cached
    // skeleton requested with a new atlas.
    if (!atlasPath.empty() && entries.reportedAtlases.insert(atlasPath).second &&
        !files.isFileExist(atlasPath)) {
        // Only pictures come from the atlas; the timing of the animations does not.
        std::cerr << "skeleton: atlas " << atlasPath << " (for " << jsonPath
                  << ") not found; the animation plays without pictures\n";
    }
    // The JSON path alone is the key: the atlas of the first call decides the pictures for later
    // calls too. A stored null is returned like any entry, so a failed file is not read again.
    const auto cached = entries.byPath.find(jsonPath);
    if (cached != entries.byPath.end()) return cached->second;

    std::shared_ptr<const SkeletonData> data;
    if (auto text = files.readText(jsonPath)) {
        data = parse(*text, jsonPath, atlasPath);
    } else {
        fail(jsonPath, "file not found or unreadable");
    }
    entries.byPath.emplace(jsonPath, data);
    return data;
}

// Drops only the cache's own references. Holders of a shared_ptr keep their data, and the next
// loadCached() builds a separate object with an empty _reported set.
void SkeletonData::clearCache() {
    cache().byPath.clear();
    cache().reportedAtlases.clear();
}

bool SkeletonData::hasSkin(std::string_view name) const {
    return _skins.find(name) != _skins.end();
}

// The pointer leads into this object's map, so it must not outlive the SkeletonData.
const SkeletonAnimationInfo* SkeletonData::findAnimation(std::string_view name) const {
    const auto found = _animations.find(name);
    return found == _animations.end() ? nullptr : &found->second;
}

// Only `what` decides whether something is new; a different message under the same key stays
// silent. The set is mutable because users share the data as const.
void SkeletonData::reportOnce(const std::string& what, const std::string& message) const {
    if (_reported.insert(what).second) std::cerr << "skeleton: " << _sourceName << ": " << message << "\n";
}

}  // namespace eng
