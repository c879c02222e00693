// ShellRequests: the screens' line to the shell; see the header.
// Depends on: nothing.
#include "screenkit/ShellRequests.h"

#include <utility>

namespace {

// Keeps one set of callbacks and a quit flag; Install replaces the whole set, and a callback left
// empty is skipped.
ShellRequests::Answers& Installed() {
    static ShellRequests::Answers answers;
    return answers;
}

bool quitRequested = false;

}  // namespace

void ShellRequests::Install(Answers answers) {
    Installed() = std::move(answers);
}

void ShellRequests::Uninstall() {
    Installed() = Answers{};
}

void ShellRequests::RequestQuit() {
    if (Installed().beforeQuit) Installed().beforeQuit();
    // Stays set until ClearQuitRequest; Uninstall does not reset it.
    quitRequested = true;
}

bool ShellRequests::IsQuitRequested() {
    return quitRequested;
}

void ShellRequests::ClearQuitRequest() {
    quitRequested = false;
}

bool ShellRequests::CheckCloudReload() {
    // The first test is needed because calling an empty std::function throws.
    return Installed().cloudReload && Installed().cloudReload();
}
