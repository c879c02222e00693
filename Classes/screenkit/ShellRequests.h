// ShellRequests: the two things a screen asks of the application shell, which
// stands above every screen and so is never included by one. The shell
// (AppDelegate) installs its answers when it launches and takes them back
// when it goes. Without a shell (a dialog or scene tested on its own) a quit
// is only recorded and a finished cloud load waits.
// Depends on: nothing.
#pragma once

#include <functional>

namespace ShellRequests {

struct Answers {
    // Runs before the quit is recorded (the shell saves the profile).
    std::function<void()> beforeQuit;
    // A finished cloud load restarts the game at the intro; true when it did.
    std::function<bool()> cloudReload;
};

void Install(Answers answers);
void Uninstall();

// The player confirmed quitting: the shell saves, and the platform's loop
// ends at its next turn (it asks IsQuitRequested).
void RequestQuit();
bool IsQuitRequested();
void ClearQuitRequest();

// The town asks each frame; true when a restart through the intro began.
bool CheckCloudReload();

}  // namespace ShellRequests
