// ScreenLayout: the steps every scene repeats around its one layout file:
// load it into the scene, centre its panels horizontally, and clear up when
// the scene is left (cached pictures, actions, timers, children).
// Depends on: engine/ui/LayoutLoader, engine/core (Director, Node), TextureCache.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Node;
}

class ScreenLayout {
public:
    // Loads `file` ("TitleScene.csb") through the search paths and adds its
    // root to `parent`. A missing or malformed file is logged with the
    // loader's file:line message and gives null; the scene then stays empty
    // but the game goes on.
    static eng::Node* Load(eng::Node* parent, const std::string& file);

    // Sets the x of the named direct child of `root` to half the visible width
    // and returns it; a missing child is logged (naming the layout) and gives null.
    static eng::Node* CentrePanel(eng::Node* root, std::string_view name);

    // What a scene does when it is left: drops the cached pictures, stops the
    // actions and timers of the scene's whole tree and removes its children.
    static void Purge(eng::Node* scene);
};
