// Input in the browser: the mouse is touch 0; touch screens come in with
// touch ids from 1 and, as on the phone, the first finger down is the one
// that counts (later fingers are ignored until it lifts). Escape and the
// phone's history back are the back key. A text field, while attached, owns a
// hidden HTML input that brings up the phone's keyboard and input methods:
// committed text goes into the field, composition text (Korean, Japanese)
// shows in it until committed, Backspace on an empty input deletes, Enter
// closes it, as does a touch elsewhere. Points go from CSS pixels through the
// drawing buffer's scale and the letterbox into design points.
// Depends on: emscripten's HTML5 API, engine/ui (TouchDispatcher, TextField), GlRenderer (letterbox).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <map>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchDispatcher.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/web/WebGame.h"

namespace qh::web {
namespace {

enum Phase { BEGAN, MOVED, ENDED };

bool gMouseDown = false;
long gFinger = -1;  // the browser's identifier of the finger that counts
std::map<int, eng::Vec2> gLastPoints;
eng::TextField* gShownField = nullptr;

eng::Vec2 cssToDesign(double x, double y) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    int bufferW = 0, bufferH = 0;
    emscripten_get_canvas_element_size("#canvas", &bufferW, &bufferH);
    const eng::Size frame = eng::Director::getInstance()->getFrameSize();
    const Letterbox box = computeLetterbox(bufferW, bufferH, frame.width, frame.height);
    const double sx = cssW > 0 ? bufferW / cssW : 1.0;
    const double sy = cssH > 0 ? bufferH / cssH : 1.0;
    const double top = bufferH - (box.y + box.height);
    const float frameX = static_cast<float>((x * sx - box.x) / box.scale);
    const float frameY = static_cast<float>((y * sy - top) / box.scale);
    return eng::Director::getInstance()->convertToGL({frameX, frameY});
}

}  // namespace

double designToCss(float x, float y, int axis) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    int bufferW = 0, bufferH = 0;
    emscripten_get_canvas_element_size("#canvas", &bufferW, &bufferH);
    eng::Director* director = eng::Director::getInstance();
    const eng::Size frame = director->getFrameSize();
    const Letterbox box = computeLetterbox(bufferW, bufferH, frame.width, frame.height);
    const float scale = director->getContentScale();
    const double frameX = x / scale;
    const double frameY = (director->getVisibleSize().height - y) / scale;
    const double top = bufferH - (box.y + box.height);
    if (axis == 0) return (frameX * box.scale + box.x) * (bufferW > 0 ? cssW / bufferW : 1.0);
    return (frameY * box.scale + top) * (bufferH > 0 ? cssH / bufferH : 1.0);
}

namespace {

void touch(Phase phase, eng::Vec2 point, int id) {
    using Window = eng::TouchDispatcher::WindowPhase;
    const Window windowPhase = phase == BEGAN   ? Window::Began
                               : phase == MOVED ? Window::Moved
                                                : Window::Ended;
    eng::TouchDispatcher::getInstance().windowTouch(windowPhase, point, id, gLastPoints);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    EM_ASM({
        if (Module.qhUnlockAudio) Module.qhUnlockAudio();
    });
    const eng::Vec2 point = cssToDesign(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        gMouseDown = true;
        touch(BEGAN, point, 0);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && gMouseDown) {
        touch(MOVED, point, 0);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && gMouseDown && event->button == 0) {
        gMouseDown = false;
        touch(ENDED, point, 0);
    } else if (type == EMSCRIPTEN_EVENT_MOUSELEAVE && gMouseDown) {
        cancelTouches();
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    EM_ASM({
        if (Module.qhUnlockAudio) Module.qhUnlockAudio();
    });
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        const eng::Vec2 design = cssToDesign(point.targetX, point.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (gFinger >= 0) continue;  // only the first finger counts
            gFinger = point.identifier;
            touch(BEGAN, design, 1);
        } else if (point.identifier == gFinger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                touch(MOVED, design, 1);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                touch(ENDED, design, 1);
                gFinger = -1;
            } else {
                cancelTouches();
            }
        }
    }
    return EM_TRUE;  // no synthesized mouse events, no page scrolling
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (eng::TextField::getAttachedField() != nullptr) return EM_FALSE;  // the hidden input has the keys
    const std::string key = event->key;
    if (key == "Escape" || key == "Backspace" || key == "BrowserBack") {
        eng::TouchDispatcher::getInstance().keyReleased(eng::KeyCode::BACK);
        return EM_TRUE;
    }
    if (key == "ContextMenu") {
        eng::TouchDispatcher::getInstance().keyReleased(eng::KeyCode::MENU);
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    setBackground(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
    // The hidden text input taking focus is not the page losing it.
    if (eng::TextField::getAttachedField() != nullptr) return EM_FALSE;
    setBackground(type == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

}  // namespace

void cancelTouches() {
    auto& dispatcher = eng::TouchDispatcher::getInstance();
    for (const auto& [id, point] : gLastPoints) {
        if (dispatcher.isTouchDown(id)) dispatcher.touchCancelled(point, id);
    }
    gLastPoints.clear();
    gMouseDown = false;
    gFinger = -1;
}

void installInput() {
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback("#canvas", nullptr, EM_TRUE, onTouch);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onFocus);
}

void syncTextInput() {
    eng::TextField* field = eng::TextField::getAttachedField();
    if (field == gShownField) return;
    gShownField = field;
    if (field == nullptr) {
        EM_ASM({
            if (Module.qhHideTextInput) Module.qhHideTextInput();
        });
        return;
    }
    // Placed over the field (as fractions of the design surface), so the
    // phone scrolls it into view and the candidate window sits beside it.
    const eng::Rect box = field->getBoundingBox();
    const eng::Vec2 corner =
        field->getParent() != nullptr ? field->getParent()->convertToWorldSpace(box.origin) : box.origin;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    EM_ASM(
        {
            if (Module.qhShowTextInput) Module.qhShowTextInput($0, $1, $2, $3);
        },
        corner.x / visible.width, (visible.height - corner.y - box.size.height) / visible.height,
        box.size.width / visible.width, box.size.height / visible.height);
}

}  // namespace qh::web

extern "C" {
EMSCRIPTEN_KEEPALIVE void qh_text_insert(const char* text) {
    if (eng::TextField* field = eng::TextField::getAttachedField()) {
        field->setCompositionText("");
        field->insertText(text);
    }
}
EMSCRIPTEN_KEEPALIVE void qh_text_compose(const char* text) {
    if (eng::TextField* field = eng::TextField::getAttachedField()) field->setCompositionText(text);
}
EMSCRIPTEN_KEEPALIVE void qh_text_backspace() {
    if (eng::TextField* field = eng::TextField::getAttachedField()) field->deleteBackward();
}
EMSCRIPTEN_KEEPALIVE void qh_text_done() {
    if (eng::TextField* field = eng::TextField::getAttachedField()) field->detachWithIME();
}
EMSCRIPTEN_KEEPALIVE void qh_back() {
    eng::TouchDispatcher::getInstance().keyReleased(eng::KeyCode::BACK);
}
EMSCRIPTEN_KEEPALIVE void qh_canvas_resized() {
    qh::web::refreshCanvasSize();
}
// Where a design point is on the page (CSS pixels from the canvas's corner), axis 0 = x, 1 = y:
// for a client that touches the page the way a finger would.
EMSCRIPTEN_KEEPALIVE double qh_design_to_css(float x, float y, int axis) {
    return qh::web::designToCss(x, y, axis);
}
}
