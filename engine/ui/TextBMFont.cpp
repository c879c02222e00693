// TextBMFont: creation and glyph layout.
// Depends on: engine/ui/BitmapFont, engine/render/DrawContext.
#include "engine/ui/TextBMFont.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/ui/Utf8.h"

namespace eng {

std::unique_ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fontFile) {
    auto label = std::make_unique<TextBMFont>();
    label->setFntFile(fontFile);
    label->setString(text);
    return label;
}

void TextBMFont::draw(DrawContext& context) const {
    if (_text.empty() || _fontFile.empty()) return;
    if (!_fontLoaded) {
        _font = BitmapFont::loadCached(_fontFile);
        // Set even when loading gave no font, so a bad file is tried once and not on each frame.
        // setFntFile clears the flag to allow another try.
        _fontLoaded = true;
    }
    if (!_font) return;
    const BitmapFont& font = *_font;
    const Size measured = font.measure(_text);
    const Size box = getContentSize();
    const Vec2 anchor = getAnchorPoint();
    // The anchor shares out the free space: a box 200 wide, text 120 wide and an anchor of 0.5
    // start the pen at 40. Text wider than the box gives a negative start and overhangs.
    const float left = anchor.x * (box.width - measured.width);
    // This is the top edge of the first line, with y growing upwards: box height 50, text height
    // 30 and anchor 0.5 give 10 + 30 = 40. Later lines subtract the line height.
    float lineTop = anchor.y * (box.height - measured.height) + measured.height;
    const Color4B color = context.tint(getColor());
    float pen = left;
    // The loop has no step of its own; utf8::next moves pos past the character it reads.
    for (std::size_t pos = 0; pos < _text.size();) {
        const char32_t code = utf8::next(_text, pos);
        if (code == U'\n') {
            pen = left;
            lineTop -= font.getLineHeight();
            continue;
        }
        const BitmapGlyph* glyph = font.find(code);
        if (glyph == nullptr) {
            // A visible box, so a missing character is noticed rather than silently dropped.
            const float w = font.boxAdvance() * 0.8f;
            const float h = font.getBase() * 0.8f;
            const float bottom = lineTop - font.getBase();
            // The border is a tenth of the box width but at least 1 unit, so it stays visible in
            // small fonts. The four solids are the bottom, top, left and right edges.
            const float t = std::max(1.0f, w * 0.1f);
            context.addSolid(this, {pen, bottom, w, t}, color);
            context.addSolid(this, {pen, bottom + h - t, w, t}, color);
            context.addSolid(this, {pen, bottom, t, h}, color);
            context.addSolid(this, {pen + w - t, bottom, t, h}, color);
            pen += font.boxAdvance();
            continue;
        }
        // A glyph without area, such as a space, draws nothing but still advances the pen below.
        if (glyph->width > 0.0f && glyph->height > 0.0f) {
            // yOffset counts down from the line top: with lineTop 40, yOffset 5 and height 20, the
            // glyph covers y from 15 to 35.
            const float top = lineTop - glyph->yOffset;
            // Glyph positions are in page pixels and become fractions of the page: x 64 on a page
            // 256 wide is 0.25.
            const UvRect uv{glyph->x / font.getPageWidth(), glyph->y / font.getPageHeight(),
                            (glyph->x + glyph->width) / font.getPageWidth(),
                            (glyph->y + glyph->height) / font.getPageHeight()};
            context.addRect(this, font.getPageTexture(glyph->page), BlendFunc::alphaBlend(),
                            {pen + glyph->xOffset, top - glyph->height, glyph->width, glyph->height}, uv,
                            color);
        }
        pen += glyph->xAdvance;
    }
}

}  // namespace eng
