// Sprite: a node that shows one picture. The picture is a path (resolved
// through FileUtils when it is drawn or measured). The content size follows
// the picture's pixel size until a size is set explicitly.
// Depends on: engine/ui/Widget, engine/ui/TextureCache, engine/ui/BlendFunc.
#pragma once

#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/BlendFunc.h"
#include "engine/ui/Widget.h"

namespace eng {

class Sprite : public Widget {
public:
    Sprite();
    static std::unique_ptr<Sprite> create(const std::string& picture = "");

    std::string_view getTypeName() const override { return "Sprite"; }

    // Replaces the picture; the content size follows it unless set explicitly.
    // A missing file keeps the name (so a dump shows what was asked for) and a
    // zero size.
    void setTexture(const std::string& picture);
    const std::string& getPicture() const { return _picture; }

    bool isFlippedY() const { return _flippedY; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }

    const BlendFunc& getBlendFunc() const { return _blend; }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }

    void draw(DrawContext& context) const override;

private:
    std::string _picture;
    TextureId _texture = kWhiteTexture;
    bool _flippedY = false;
    BlendFunc _blend;
};

}  // namespace eng
