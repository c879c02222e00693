// Layer: a node that fills the screen (content size = win size) and can take
// key releases, so a game screen written as a layer inside a plain scene
// still gets the back key (Scene::dispatchKeyReleased delivers to it).
// LayerColor: a layer with a flat colour.
// Depends on: Node, Types.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Types.h"

namespace eng {

class Layer : public Node {
public:
    Layer();
    ~Layer() override;

    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
    std::string_view getTypeName() const override { return "Layer"; }

    // Back and menu keys reach onKeyReleased only while enabled (default off).
    void setKeypadEnabled(bool enabled) { _keypadEnabled = enabled; }
    bool isKeypadEnabled() const { return _keypadEnabled; }
    virtual void onKeyReleased(KeyCode /*key*/) {}

private:
    bool _keypadEnabled = false;
};

// The colour is the node colour (r, g, b) and opacity (a).
class LayerColor : public Layer {
public:
    LayerColor() = default;
    explicit LayerColor(Color4B color);
    LayerColor(Color4B color, float width, float height);

    static std::unique_ptr<LayerColor> create(Color4B color) { return std::make_unique<LayerColor>(color); }
    static std::unique_ptr<LayerColor> create(Color4B color, float width, float height) {
        return std::make_unique<LayerColor>(color, width, height);
    }
    std::string_view getTypeName() const override { return "LayerColor"; }

    Color4B getColor4B() const;
    void setColor4B(Color4B color);

    void draw(DrawContext& context) const override;
};

}  // namespace eng
