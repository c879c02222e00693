// DrawList: the process-wide texture registry (path <-> id).
// Depends on: nothing beyond the standard library.
#include "engine/render/DrawList.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace eng {

namespace {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
    // A deque keeps the strings in place, so the map may key on views of them.
    std::deque<std::string> paths{std::string()};
    std::unordered_map<std::string, TextureId, StringHash, std::equal_to<>> ids{
        {std::string(), kWhiteTexture}};
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

TextureId textureIdFor(std::string_view path) {
    Registry& r = registry();
    if (const auto found = r.ids.find(path); found != r.ids.end()) return found->second;
    const auto id = static_cast<TextureId>(r.paths.size());
    r.paths.emplace_back(path);
    r.ids.emplace(std::string(path), id);
    return id;
}

const std::string& texturePath(TextureId id) {
    const Registry& r = registry();
    return id < r.paths.size() ? r.paths[id] : r.paths[0];
}

std::size_t textureIdCount() {
    return registry().paths.size();
}

}  // namespace eng
