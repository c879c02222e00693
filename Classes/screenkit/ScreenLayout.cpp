// ScreenLayout: loading, centring and purging a scene's layout.
// Depends on: engine/ui/LayoutLoader, TextureCache, engine/core (Director, Node, Log).
#include "screenkit/ScreenLayout.h"

#include "screenkit/ScreenLanguage.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextureCache.h"

eng::Node* ScreenLayout::Load(eng::Node* parent, const std::string& file) {
    if (parent == nullptr) return nullptr;
    eng::LayoutResult layout = eng::LayoutLoader::load(file);
    if (!layout) {
        eng::logMessage(layout.error);
        return nullptr;
    }
    ScreenLanguage::LocaliseLayout(layout.root.get());  // the words on its buttons
    return parent->addChild(std::move(layout.root));
}

eng::Node* ScreenLayout::CentrePanel(eng::Node* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    eng::Node* panel = root->getChildByName(name);
    if (panel == nullptr) {
        eng::logMessage("\"" + root->getName() + "\" has no panel \"" + std::string(name) + "\"");
        return nullptr;
    }
    panel->setPositionX(eng::Director::getInstance()->getVisibleSize().width * 0.5f);
    return panel;
}

void ScreenLayout::Purge(eng::Node* scene) {
    eng::TextureCache::getInstance().removeAllTextures();
    if (scene == nullptr) return;
    scene->cleanup();  // actions and timers of the whole tree
    scene->removeAllChildren();
}
