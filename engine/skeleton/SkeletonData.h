// SkeletonData: the parsed content of one skeleton file (our own JSON format,
// docs/skeleton-format.md): its skins and its named animations with their
// durations. Loaded once per path and shared by every SkeletonAnimation that
// names the path (the battle keeps forty effects on one file).
//
// Failures never throw: a missing or malformed file is reported once on
// stderr, naming the path, and loadCached() gives null for it from then on.
// Single entries that do not fit the format are reported and skipped; the
// rest of the file still loads.
//
// Depends on: engine/services/FileUtils (path resolution and reading),
// nlohmann-json (parsing, in the source only). Main thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonRig.h"

namespace eng {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0.0f;  // seconds, finite and >= 0
};

class SkeletonData {
public:
    // Cached by json path; null when the file is missing or malformed.
    static std::shared_ptr<const SkeletonData> loadCached(const std::string& jsonPath,
                                                          const std::string& atlasPath);
    // Parses text directly (tests, tools); `sourceName` names the text in messages.
    // With an atlas path, the atlas file (if found) supplies the attachments' pictures.
    static std::shared_ptr<const SkeletonData> parse(const std::string& text, const std::string& sourceName,
                                                     const std::string& atlasPath = "");
    // Forgets every cached file and every problem already reported.
    static void clearCache();

    const std::string& getSourceName() const { return _sourceName; }
    bool hasSkin(std::string_view name) const;
    // Null on a miss.
    const SkeletonAnimationInfo* findAnimation(std::string_view name) const;
    const std::set<std::string, std::less<>>& getSkinNames() const { return _skins; }
    const std::map<std::string, SkeletonAnimationInfo, std::less<>>& getAnimations() const {
        return _animations;
    }
    // The skin a new node starts with: "default" when the file has one, else "".
    const std::string& getDefaultSkin() const { return _defaultSkin; }
    // Bones, slots, attachments and keyframes; empty for a file that has none (nothing is drawn).
    const SkeletonRig& getRig() const { return _rig; }

    // Prints `message` on stderr the first time this file reports `what`;
    // later reports of the same thing stay quiet so a per-frame caller cannot
    // flood the log.
    void reportOnce(const std::string& what, const std::string& message) const;

private:
    std::string _sourceName;
    std::set<std::string, std::less<>> _skins;
    std::map<std::string, SkeletonAnimationInfo, std::less<>> _animations;
    std::string _defaultSkin;
    SkeletonRig _rig;
    mutable std::set<std::string> _reported;
};

}  // namespace eng
