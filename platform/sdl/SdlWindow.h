// SdlWindow: the desktop window. It is the game's View (eng::createView opens
// it through the factory the executable installs), owns the GL context and
// the GlRenderer it installs as the engine's renderer, turns SDL's events into
// the engine's touches, back key and text input, and runs the frame loop.
//
// Input:
// - the left mouse button is touch 0 (began, moved while held, ended);
//   touch screens come in as SDL finger events with touch ids from 1;
//   a touch in progress is canceled when the window loses focus or the mouse;
// - Escape, Backspace (outside text entry) and the Android back key are the
//   back key, sent when released;
// - while a TextField is attached, typed text goes into it, composition text
//   of an input method (Korean, Japanese) shows in it until committed, and
//   Backspace deletes; Return or a touch elsewhere detaches it.
// Points are mapped from window pixels through the letterbox and the fit
// policy into design points.
// Depends on: SDL2, GlRenderer, engine/render/View, engine/core/Director,
// engine/ui/TouchDispatcher, TextField.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Types.h"
#include "engine/render/View.h"

namespace qh {

class GlRenderer;

class SdlWindow final : public eng::View {
public:
    struct Options {
        bool hidden = false;  // tests: no window shown on screen (still drawn)
    };

    // Null (with one message saying why) when no display or GL context can be had.
    static std::unique_ptr<SdlWindow> open(const std::string& title, eng::Size frameSize, float zoom,
                                           Options options);
    // Whether a display looks reachable (DISPLAY or WAYLAND_DISPLAY set), without opening anything.
    static bool displayAvailable();
    ~SdlWindow() override;

    eng::Size getFrameSize() const override { return _frame; }
    bool isWindow() const override { return true; }
    const std::string& getTitle() const override { return _title; }

    SDL_Window* handle() const { return _window; }
    GlRenderer* renderer() const { return _renderer; }
    bool hasVsync() const { return _vsync; }

    // Window pixels (origin top-left) to design points; nullopt-like: outside the letterbox still maps.
    eng::Vec2 windowToDesign(float x, float y) const;

    // Handles one SDL event. Returns false when it asks the game to quit.
    bool handleEvent(const SDL_Event& event);
    // Call once per frame: starts or stops the system's text input as text fields attach and detach.
    void syncTextInput();
    void present();

    // Application life cycle, told by the window (minimised or focus lost / back).
    std::function<void()> onBackground;
    std::function<void()> onForeground;

private:
    SdlWindow() = default;
    void refreshDrawableSize();
    void touch(int phase, eng::Vec2 point, int id);
    void cancelTouches();
    void setBackground(bool background);

    std::string _title;
    eng::Size _frame;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GlRenderer* _renderer = nullptr;  // owned by the engine's renderer slot
    bool _vsync = false;
    bool _mouseDown = false;
    bool _background = false;
    bool _textInput = false;
    std::map<SDL_FingerID, int> _fingers;  // finger -> touch id
    std::map<int, eng::Vec2> _lastPoints;  // touch id -> last point (for cancel)
};

}  // namespace qh
