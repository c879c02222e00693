// SceneRegistry: the table from nextScene to a scene factory.
// Depends on: engine/core (Scene, Log).
#include "screenkit/SceneRegistry.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// Keeps a fixed array of slots indexed by nextScene, each with a name and a function that builds
// the scene. Register fills a slot; GetSceneName and Create both ask IsRegistered first, so a bad
// index never reaches the array and an empty factory is never called.
struct Entry {
    std::string name;
    SceneRegistry::Factory factory;
};

// The table is built on first use, so it exists however early the first registration comes.
std::array<Entry, SceneRegistry::kSceneCount>& Table() {
    static std::array<Entry, SceneRegistry::kSceneCount> table;
    return table;
}

bool InRange(int nextScene) {
    return nextScene >= 0 && nextScene < SceneRegistry::kSceneCount;
}

}  // namespace

void SceneRegistry::Register(int nextScene, std::string sceneName, Factory factory) {
    if (!InRange(nextScene)) {
        eng::logMessage("SceneRegistry: no scene slot " + std::to_string(nextScene) +
                        " (0 town, 1 world, 2 battle)");
        return;
    }
    Table()[static_cast<std::size_t>(nextScene)] = Entry{std::move(sceneName), std::move(factory)};
}

// The factory decides, not the name: a slot registered with an empty factory counts as
// unregistered. The range check must come first, as it guards the index.
bool SceneRegistry::IsRegistered(int nextScene) {
    return InRange(nextScene) && static_cast<bool>(Table()[static_cast<std::size_t>(nextScene)].factory);
}

std::string SceneRegistry::GetSceneName(int nextScene) {
    return IsRegistered(nextScene) ? Table()[static_cast<std::size_t>(nextScene)].name : std::string();
}

std::unique_ptr<eng::Scene> SceneRegistry::Create(int nextScene) {
    if (!IsRegistered(nextScene)) return nullptr;
    return Table()[static_cast<std::size_t>(nextScene)].factory();
}

void SceneRegistry::Clear() {
    for (Entry& entry : Table()) entry = Entry{};
}
