// TextField: keyboard attachment, length limit and edit events.
// Depends on: engine/ui/Utf8.
#include "engine/ui/TextField.h"

#include "engine/ui/Utf8.h"

namespace eng {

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
    if (utf8::length(_text) > limit) _text = utf8::prefix(_text, limit);
}

void TextField::notify(TextFieldEventType type) {
    if (!_listener) return;
    EventListener listener = _listener;  // the listener may replace itself
    listener(this, type);
}

void TextField::attachWithIME() {
    if (_attached) return;
    _attached = true;
    notify(TextFieldEventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    _attached = false;
    notify(TextFieldEventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!_attached || text.empty()) return;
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
    if (type == TouchEventType::ENDED) attachWithIME();
}

}  // namespace eng
