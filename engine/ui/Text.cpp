// Text: label state, its measured size and its fitted layout.
// Depends on: engine/ui/FontMetrics, engine/ui/TextWrap.
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/FontMetrics.h"

namespace eng {

Text::Text() {
    setAnchorPoint({0.5f, 0.5f});
}

std::unique_ptr<Text> Text::create(const std::string& text, const std::string& font, float fontSize) {
    auto label = std::make_unique<Text>();
    label->setFontName(font);
    label->setFontSize(fontSize);
    label->setString(text);
    return label;
}

void Text::setString(std::string_view text) {
    _text.assign(text);
    updateNaturalSize();
}

void Text::setFontName(std::string font) {
    _font = std::move(font);
    updateNaturalSize();
}

void Text::setFontSize(float size) {
    // Written as a negated test so that NaN is refused too; size <= 0 would let it through.
    if (!(size > 0.0f)) {
        logMessage("Text::setFontSize: size " + std::to_string(size) + " refused for \"" + getName() + "\"");
        return;
    }
    _fontSize = size;
    updateNaturalSize();
}

// Stores 0 to mean the default floor, which getMinFontSize then works out from the current font
// size. The natural size does not depend on the floor, so only the fitted layout is dropped.
void Text::setMinFontSize(float size) {
    _minFontSize = size > 0.0f ? size : 0.0f;
    _layout.valid = false;
}

float Text::getMinFontSize() const {
    // A floor set above the font size is capped to it, so fitting never enlarges the text: a floor
    // of 30 with a font size of 20 gives 20.
    return _minFontSize > 0.0f ? std::min(_minFontSize, _fontSize) : fitFloorSize(_fontSize);
}

void Text::enableOutline(Color4B color, int size) {
    _outlineColor = color;
    _outlineSize = std::max(size, 0);
}

// Measures the text at its full font size and reports the widest line by the number of lines:
// three lines at a line height of 24 are 72 high. Each setter that changes the text, font or font
// size must end here, since this also drops the cached layout.
void Text::updateNaturalSize() {
    _layout.valid = false;
    const FontMetrics& metrics = FontMetrics::forFont(_font);
    // Lines kept across labels, so a ticker's next tip is measured without allocating.
    thread_local std::vector<TextLine> lines;
    breakLines(_text, metrics, _fontSize, 0.0f, lines);
    float widest = 0.0f;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    // Empty text gets zero height whatever number of lines breakLines returns.
    setNaturalSize(
        {widest, _text.empty() ? 0.0f : static_cast<float>(lines.size()) * metrics.lineHeight(_fontSize)});
}

const FittedText& Text::getLayout() const {
    // A label without an explicit size passes an empty box, not its natural size, so the text is
    // not fitted against its own measurement.
    const Size box = hasExplicitSize() ? getContentSize() : Size{};
    // Setters in this class clear the valid flag, but a resize comes through the base class and
    // does not touch the cache, so the box is compared as well.
    if (_layout.valid && _layout.box.width == box.width && _layout.box.height == box.height)
        return _layout.fitted;
    _layout.box = box;
    fitText(_text, _font, _fontSize, box, getMinFontSize(), _layout.fitted);
    _layout.drawn.clear();
    for (std::size_t i = 0; i < _layout.fitted.lines.size(); ++i) {
        const TextLine& line = _layout.fitted.lines[i];
        if (i > 0) _layout.drawn.push_back('\n');
        // A line is a begin and end offset into _text, so whatever lies between two lines is left
        // out and one '\n' stands in its place.
        _layout.drawn.append(_text, line.begin, line.end - line.begin);
    }
    _layout.valid = true;
    return _layout.fitted;
}

const std::string& Text::getDrawnString() const {
    // Called for its side effect: it refills the drawn string when the cache is stale.
    getLayout();
    return _layout.drawn;
}

void Text::draw(DrawContext& context) const {
    if (_text.empty()) return;
    // Must come before _layout.drawn is read below, as this call brings it up to date.
    const FittedText& fitted = getLayout();
    TextRun run;
    run.text = _layout.drawn;
    run.font = _font;
    run.fontSize = fitted.fontSize;
    run.color = context.tint(getColor(), _textColor);
    // White takes the place of the widget's colour here, so setting that colour changes the text
    // but not the outline.
    run.outlineColor = context.tint({255, 255, 255}, _outlineColor);
    run.outlineSize = _outlineSize;
    run.world = context.state().world;
    run.box = getContentSize();
    run.anchor = getAnchorPoint();
    context.list().addText(this, run);
}

}  // namespace eng
