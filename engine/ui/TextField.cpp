// TextField: keyboard attachment, length limit and edit events.
// Depends on: engine/ui/Utf8.
#include "engine/ui/TextField.h"

#include "engine/render/DrawContext.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
// The one field holding the keyboard, not owned. A field's _attached flag and this pointer are
// changed together in attachWithIME and detachWithIME.
TextField* gAttached = nullptr;
}  // namespace

TextField::~TextField() {
    // Without this the pointer would outlive the field and the next attachWithIME would call into
    // freed memory. No detach event is sent from here.
    if (gAttached == this) gAttached = nullptr;
}

TextField* TextField::getAttachedField() {
    return gAttached;
}

TextField::TextField() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

std::unique_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font,
                                             float fontSize) {
    auto field = std::make_unique<TextField>();
    field->setPlaceHolder(placeholder);
    field->setFontName(font);
    field->setFontSize(fontSize);
    return field;
}

void TextField::setString(std::string text) {
    _text = std::move(text);
    applyLimit();
}

void TextField::applyLimit() {
    if (!_maxLengthEnabled || _maxLength <= 0) return;
    const auto limit = static_cast<std::size_t>(_maxLength);
    // Counts and cuts by characters, not bytes, so a multi-byte character is never split.
    if (utf8::length(_text) > limit) _text = utf8::prefix(_text, limit);
}

void TextField::notify(TextFieldEventType type) {
    if (!_listener) return;
    // Replacing _listener during the call would otherwise destroy the function that is still
    // running.
    EventListener listener = _listener;  // the listener may replace itself
    listener(this, type);
}

void TextField::attachWithIME() {
    if (_attached) return;
    // The old field lets go first, so its detach event arrives before this field's attach event.
    if (gAttached != nullptr && gAttached != this) gAttached->detachWithIME();
    _attached = true;
    gAttached = this;
    // Sent after the state is set, so a listener that asks sees this field as attached.
    notify(TextFieldEventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    _attached = false;
    // Text still being composed is discarded, not added to the string.
    _composition.clear();
    if (gAttached == this) gAttached = nullptr;
    notify(TextFieldEventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!_attached || text.empty()) return;
    // Kept to tell whether the limit left room: with a limit of 5, adding "x" to "hello" is cut
    // back to "hello" and no event is sent.
    const std::string before = _text;
    _text += text;
    applyLimit();
    if (_text != before) notify(TextFieldEventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!_attached || _text.empty()) return;
    _text = utf8::dropLast(_text);
    notify(TextFieldEventType::DELETE_BACKWARD);
}

void TextField::onTouch(TouchEventType type, Vec2 /*worldPoint*/) {
    // Attaches when the touch ends; the other touch events are ignored.
    if (type == TouchEventType::ENDED) attachWithIME();
}

void TextField::draw(DrawContext& context) const {
    // Text being composed hides the placeholder even while the string is empty, which
    // getDisplayedString does not take into account.
    const bool placeholder = _text.empty() && _composition.empty();
    _shown.assign(placeholder ? _placeholder : _text);  // assign keeps the buffer: no allocation per frame
    if (!placeholder) _shown += _composition;
    // Added after the placeholder as well, so an attached field shows a caret even with nothing
    // typed and no placeholder set.
    if (_attached) _shown += "|";  // the caret
    if (_shown.empty()) return;
    TextRun run;
    run.text = _shown;
    run.font = _font;
    run.fontSize = _fontSize;
    Color4B color = _textColor;
    if (placeholder) color.a = DrawContext::mul(color.a, 128);  // a hint, not an entry
    run.color = context.tint(getColor(), color);
    run.world = context.state().world;
    run.box = getContentSize();
    run.anchor = getAnchorPoint();
    context.list().addText(this, run);
}

}  // namespace eng
