// View: the surface the game is drawn on. On the phone the host has made it
// before the game starts; on the desktop the game asks for a window at
// start-up (createView), which the platform's window backend opens. Without
// a window backend (tests, headless runs) createView makes a headless view:
// it only records the frame size, so the same start-up code runs everywhere.
//
// A window backend reads the Director's surface attributes (recorded by the
// app before the view exists) when it creates its surface.
// Depends on: engine/core/Director (frame size, zoom), Types.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace eng {

class View {
public:
    virtual ~View() = default;
    // Pixels of the frame the game lays out for (not the window's current size:
    // a resized window letterboxes this frame).
    virtual Size getFrameSize() const = 0;
    virtual bool isWindow() const = 0;
    virtual const std::string& getTitle() const = 0;
};

// Makes the view: (title, frame size in pixels, zoom of the window on the desktop).
using ViewFactory =
    std::function<std::unique_ptr<View>(const std::string& title, Size frameSize, float zoom)>;
// The platform installs its window backend here before the game starts; {} removes it.
void setViewFactory(ViewFactory factory);

bool hasView();
View* getView();
// Creates the view through the factory (a headless view without one), and
// sets the Director's frame size and zoom from it. Replaces an earlier view.
View* createView(const std::string& title, Size frameSize, float zoom);
// A view made outside the game (the phone's host, a test); sets the frame size too.
View* setView(std::unique_ptr<View> view);
// Forgets the view (shutdown, tests); the factory stays.
void releaseView();

}  // namespace eng
