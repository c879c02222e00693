// Text: label state and its estimated size.
// Depends on: engine/ui/Utf8.
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Utf8.h"

namespace eng {

Text::Text() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto label = std::make_unique<Text>();
    label->setFontName(font);
    label->setFontSize(fontSize);
    label->setString(text);
    return label;
}

void Text::setString(std::string_view text) {
    _text.assign(text);
    updateEstimatedSize();
}

void Text::setFontSize(float size) {
    if (!(size > 0.0f)) {
        logMessage("Text::setFontSize: size " + std::to_string(size) + " refused for \"" + getName() + "\"");
        return;
    }
    _fontSize = size;
    updateEstimatedSize();
}

void Text::enableOutline(Color4B color, int size) {
    _outlineColor = color;
    _outlineSize = std::max(size, 0);
}

void Text::updateEstimatedSize() {
    std::size_t lines = 1;
    std::size_t longest = 0;
    std::size_t start = 0;
    const std::string_view all(_text);
    while (true) {
        const std::size_t end = all.find('\n', start);
        longest = std::max(longest, utf8::length(all.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    // Half an em per glyph and 1.2 em per line: close enough for hit areas.
    setNaturalSize({static_cast<float>(longest) * _fontSize * 0.5f,
                          _text.empty() ? 0.0f : static_cast<float>(lines) * _fontSize * 1.2f});
}

void Text::draw(DrawContext& context) const {
    if (_text.empty()) return;
    TextRun run;
    run.text = _text;
    run.font = _font;
    run.fontSize = _fontSize;
    run.color = context.tint(getColor(), _textColor);
    run.outlineColor = context.tint({255, 255, 255}, _outlineColor);
    run.outlineSize = _outlineSize;
    run.world = context.state().world;
    run.box = getContentSize();
    run.anchor = getAnchorPoint();
    // A label given a box of its own keeps its text inside it, line by line.
    run.wrapWidth = hasExplicitSize() ? run.box.width : 0.0f;
    context.list().addText(this, run);
}

}  // namespace eng
