// The browser build's pieces, shared between its files (platform/web).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class AutomationServer;
}

class DesktopHost;

namespace qh::web {

// The canvas's drawing buffer changed size (the page resized it).
void refreshCanvasSize();
// Page hidden or shown: the game goes to the background (and saves) or comes back.
void setBackground(bool background);
std::string handleAutomation(std::string_view request);

// WebInput.cpp: pointer, touch and key callbacks; the hidden text input.
void installInput();
void cancelTouches();
void syncTextInput();
// A design point in CSS pixels of the canvas (axis 0 = x, 1 = y).
double designToCss(float x, float y, int axis);

// WebAudio.cpp: the Web Audio backend behind eng::audio().
void installWebAudio();

// WebPlatform.cpp: the browser's position (geolocation) once given, and the
// automation requests only the browser has.
std::optional<std::string> currentPosition();
void registerWebAutomation(eng::AutomationServer& server);
// The host methods the browser does its own way (position, cloud save and load).
void installWebHostMethods(DesktopHost& host);

}  // namespace qh::web
