// SdlWindow: window and context creation, event handling, text input.
// Depends on: SDL2, GlRenderer, engine/core/Director, engine/ui/TouchDispatcher, TextField.
#include "platform/sdl/SdlWindow.h"

#include <cmath>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchDispatcher.h"
#include "platform/sdl/GlRenderer.h"

namespace qh {

namespace {

// touch() takes these as a plain int, so the header needs neither this enum nor the dispatcher's.
enum Phase { BEGAN, MOVED, ENDED };

}  // namespace

// A variable that is set but empty counts as not set.
bool SdlWindow::displayAvailable() {
    // Reading the environment is the platform's business, not the game's.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, eng::Size frameSize, float zoom,
                                           Options options) {
    // Asked before SDL starts, so a missing display is reported in plain words.
    if (!displayAvailable()) {
        eng::logMessage("window: no display (DISPLAY and WAYLAND_DISPLAY are not set)");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::logMessage(std::string("window: SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
#if defined(__GLIBC__)
    // Pictures, pages and the GL driver's copies of them are blocks of megabytes that come
    // and go with the scenes. Served straight from the system, a freed one goes back at once;
    // left to the heap (where glibc moves blocks up to 32 MiB once one has been freed), the
    // window would keep the most it ever held for the rest of the run.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both. The stencil bits matter to the renderer, which clips with them.
    const eng::SurfaceAttributes& surface = eng::Director::getInstance()->getSurfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, surface.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, surface.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, surface.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, surface.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, surface.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, surface.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);

    // From here on an early return destroys the half-built window; the destructor skips whichever
    // handles are still null.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->_title = title;
    window->_frame = frameSize;
    // Zero, negative and NaN zooms fall back to 1. A frame of 960 x 640 at zoom 0.5 opens a window
    // of 480 x 320, and neither side goes below 1.
    const float z = zoom > 0.0f ? zoom : 1.0f;
    const int width = std::max(1, static_cast<int>(std::lround(frameSize.width * z)));
    const int height = std::max(1, static_cast<int>(std::lround(frameSize.height * z)));
    // High-DPI lets the drawable hold more pixels than the window has points, which is why the two
    // sizes are asked for separately elsewhere.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->_window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window->_window == nullptr) {
        eng::logMessage(std::string("window: cannot open: ") + SDL_GetError());
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        eng::logMessage(std::string("window: no OpenGL ES 3.0 context with 8-bit stencil: ") +
                        SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // SDL returns 0 when the swap interval is accepted; without it the window still opens and
    // hasVsync() tells the caller.
    window->_vsync = SDL_GL_SetSwapInterval(1) == 0;
    auto renderer = GlRenderer::create();
    if (!renderer) return nullptr;
    // The plain pointer is taken before ownership moves to the engine's slot. The destructor
    // compares it with the slot to see whether this renderer is still the one installed.
    window->_renderer = renderer.get();
    eng::setRenderer(std::move(renderer));
    // Gives the renderer its drawable size before the first frame; later calls come from resize
    // events.
    window->refreshDrawableSize();
    // Puts SDL in the state that _textInput = false stands for, so syncTextInput() starts from a
    // true picture.
    SDL_StopTextInput();  // on only while a text field is attached
    return window;
}

SdlWindow::~SdlWindow() {
    // The renderer's GL objects go while their context still exists.
    if (_renderer != nullptr && &eng::renderer() == static_cast<eng::Renderer*>(_renderer))
        eng::setRenderer(nullptr);
    // The context belongs to the window's drawable, so it goes before the window.
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    // SDL's video stays up until the process ends: unloading the GL driver
    // here buys nothing at exit and hides its allocations from leak checkers.
}

void SdlWindow::refreshDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (_renderer != nullptr) _renderer->setDrawableSize(w, h);
}

// Goes from window points to drawable pixels, then through the letterbox to frame pixels, then to
// design points. For a window of 800 x 600, a drawable of 1600 x 1200 and a frame of 800 x 400,
// the letterbox has scale 2 and bars of 200 pixels; window point (400, 300) becomes pixel (800,
// 600), then frame point (400, 200), the middle.
eng::Vec2 SdlWindow::windowToDesign(float x, float y) const {
    int windowW = 0, windowH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(_window, &drawW, &drawH);
    // A window side reported as 0 gives ratio 1 instead of a division by zero.
    const float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.0f;
    const Letterbox box = computeLetterbox(drawW, drawH, _frame.width, _frame.height);
    // The letterbox counts y from the bottom while window points count from the top, so the upper
    // bar is what remains above the picture: 1200 - (200 + 800) = 200.
    const float top = static_cast<float>(drawH - (box.y + box.height));  // bar above the picture
    const float frameX = (x * sx - static_cast<float>(box.x)) / box.scale;
    const float frameY = (y * sy - top) / box.scale;
    return eng::Director::getInstance()->convertToGL({frameX, frameY});
}

// Any phase other than BEGAN and MOVED counts as ended. The dispatcher receives _lastPoints along
// with the touch, the same map cancelTouches() walks later.
void SdlWindow::touch(int phase, eng::Vec2 point, int id) {
    using Window = eng::TouchDispatcher::WindowPhase;
    const Window windowPhase = phase == BEGAN   ? Window::Began
                               : phase == MOVED ? Window::Moved
                                                : Window::Ended;
    eng::TouchDispatcher::getInstance().windowTouch(windowPhase, point, id, _lastPoints);
}

// Cancels only touches the dispatcher still holds as down, then forgets them all. A finger or
// button still held is therefore ignored by handleEvent() until it is pressed anew, so no move or
// end follows a cancel.
void SdlWindow::cancelTouches() {
    auto& dispatcher = eng::TouchDispatcher::getInstance();
    for (const auto& [id, point] : _lastPoints) {
        if (dispatcher.isTouchDown(id)) dispatcher.touchCancelled(point, id);
    }
    _lastPoints.clear();
    _fingers.clear();
    _mouseDown = false;
}

// Minimising can bring both a minimised and a focus-lost event; the check makes the callbacks run
// once per real change. Touches are cancelled before onBackground, so the game goes to the
// background with none in progress.
void SdlWindow::setBackground(bool background) {
    if (background == _background) return;
    _background = background;
    if (background) {
        cancelTouches();
        if (onBackground) onBackground();
    } else if (onForeground) {
        onForeground();
    }
}

bool SdlWindow::handleEvent(const SDL_Event& event) {
    eng::TextField* field = eng::TextField::getAttachedField();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return false;
                // One resize can send both events; asking for the size twice does no harm.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    refreshDrawableSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setBackground(false);
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    // The release may happen outside the window and never arrive here, so the
                    // press is given up now. This cancels finger touches as well.
                    if (_mouseDown) cancelTouches();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of finger touches, marked with SDL_TOUCH_MOUSEID.
            // Skipping them here and below keeps one finger from arriving twice, as touch 0 and
            // under its own id.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            touch(BEGAN,
                  windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
            break;
        case SDL_MOUSEMOTION:
            // Motion without a held button is mere hovering and sends nothing.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            touch(MOVED,
                  windowToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was already cancelled, for example by a focus loss, has
            // _mouseDown false and sends nothing.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !_mouseDown)
                break;
            _mouseDown = false;
            touch(ENDED,
                  windowToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int windowW = 0, windowH = 0;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // points first and then take the same path as the mouse: 0.5 in a window 800 wide is
            // 400.
            SDL_GetWindowSize(_window, &windowW, &windowH);
            const eng::Vec2 point = windowToDesign(event.tfinger.x * static_cast<float>(windowW),
                                                   event.tfinger.y * static_cast<float>(windowH));
            auto found = _fingers.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                int id = 1;
                // Takes one more than the highest id in use: with 1 and 3 down the new finger gets
                // 4, with none down it gets 1. Touch 0 stays with the mouse.
                for (const auto& [finger, used] : _fingers) id = std::max(id, used + 1);
                _fingers[event.tfinger.fingerId] = id;
                touch(BEGAN, point, id);
            } else if (found != _fingers.end()) {
                // Only fingers whose press is on record get here. The entry is erased after
                // touch() has taken the id from it.
                touch(event.type == SDL_FINGERUP ? ENDED : MOVED, point, found->second);
                if (event.type == SDL_FINGERUP) _fingers.erase(found);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (field != nullptr) {
                // The committed text takes the place of the composition, so the composition is
                // emptied first or both would show together.
                field->setCompositionText("");
                field->insertText(event.text.text);
            }
            break;
        case SDL_TEXTEDITING:
            if (field != nullptr) field->setCompositionText(event.edit.text);
            break;
        case SDL_KEYDOWN:
            // While a composition is open, Backspace edits it inside the input method, so the
            // field's committed text must stay as it is.
            if (field != nullptr && event.key.keysym.sym == SDLK_BACKSPACE &&
                field->getCompositionText().empty()) {
                field->deleteBackward();  // repeats while held, as in any text box
            }
            break;
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (field != nullptr) {
                // Escape here only leaves the field; the break below keeps the same key release
                // from also acting as the back key.
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) field->detachWithIME();
                break;  // keys belong to the text field while it is attached
            }
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                eng::TouchDispatcher::getInstance().keyReleased(eng::KeyCode::BACK);
            } else if (key == SDLK_MENU) {
                eng::TouchDispatcher::getInstance().keyReleased(eng::KeyCode::MENU);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

// Compares the wanted state with the one last set, so SDL is called only on a change and calling
// this each frame costs little.
void SdlWindow::syncTextInput() {
    eng::TextField* field = eng::TextField::getAttachedField();
    const bool want = field != nullptr;
    if (want == _textInput) return;
    _textInput = want;
    if (!want) {
        SDL_StopTextInput();
        return;
    }
    // Tell the input method where the field is, so its candidate window sits beside it.
    const eng::Rect box = field->getBoundingBox();
    // The bounding box is in the parent's coordinates; without a parent they are taken as world
    // coordinates already.
    const eng::Vec2 corner =
        field->getParent() != nullptr ? field->getParent()->convertToWorldSpace(box.origin) : box.origin;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    SDL_Rect rect;
    rect.x = static_cast<int>(corner.x / visible.width * static_cast<float>(windowW));
    // Design points count up from the bottom and the window counts down from the top, so the
    // field's upper edge is measured from above. With a visible height of 640, a corner at y 100,
    // a box 40 high and a window 320 high: (640 - 100 - 40) / 640 * 320 = 250.
    rect.y = static_cast<int>((visible.height - corner.y - box.size.height) / visible.height *
                              static_cast<float>(windowH));
    rect.w = static_cast<int>(box.size.width / visible.width * static_cast<float>(windowW));
    rect.h = static_cast<int>(box.size.height / visible.height * static_cast<float>(windowH));
    // Set before text input starts, so the input method knows the place when it opens.
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

// Shows the frame just drawn. With a swap interval accepted in open(), this call may wait for the
// display.
void SdlWindow::present() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace qh
