// SceneRegistry: which scene the loading hub creates for each value of
// `nextScene` (0 town, 1 world map, 2 battle). The hub only knows this table,
// never the scenes themselves; each scene registers its create function once,
// in RegisterGameScenes() (GameRegistration.cpp), at start-up.
// Depends on: engine/core/Scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Scene;
}

class SceneRegistry {
public:
    enum NextScene { SCENE_TOWN = 0, SCENE_WORLD = 1, SCENE_BATTLE = 2 };
    static constexpr int kSceneCount = 3;

    using Factory = std::function<std::unique_ptr<eng::Scene>()>;

    // `sceneName` is the type name the scene reports (getTypeName), so tests
    // and tools can wait for it without building one. Out-of-range values are
    // logged and ignored; a second registration replaces the first.
    static void Register(int nextScene, std::string sceneName, Factory factory);
    static bool IsRegistered(int nextScene);
    // The name given at registration; "" when none is registered.
    static std::string GetSceneName(int nextScene);
    // The scene for `nextScene`, or null when none is registered (or the
    // factory made none).
    static std::unique_ptr<eng::Scene> Create(int nextScene);
    // Forgets every registration (tests).
    static void Clear();
};
