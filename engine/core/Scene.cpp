// Scene: content size, camera, key dispatch. Depends on: Director, Layer.
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"

namespace eng {

Scene::Scene() {
    const Size win = Director::getInstance()->getWinSize();
    setContentSize(win);
    _camera.setPosition3D(Camera::homePosition(win));
}

Scene::~Scene() = default;

namespace {
void collectKeypadLayers(const Node& node, std::vector<Layer*>& out) {
    for (Node* child : node.getChildren()) {
        if (auto* layer = dynamic_cast<Layer*>(child); layer && layer->isKeypadEnabled())
            out.push_back(layer);
        collectKeypadLayers(*child, out);
    }
}
}  // namespace

void Scene::dispatchKeyReleased(KeyCode key) {
    // Collected first: a handler may change the tree. Removed layers stay
    // alive until the end of the frame and are no longer running, so they are
    // skipped safely.
    std::vector<Layer*> layers;
    collectKeypadLayers(*this, layers);
    if (_keypadEnabled && isRunning()) onKeyReleased(key);
    for (Layer* layer : layers) {
        if (layer->isRunning() && layer->isKeypadEnabled()) layer->onKeyReleased(key);
    }
}

}  // namespace eng
