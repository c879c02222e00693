// ScreenCapture: holder of the installed capture handler.
// Depends on: nothing beyond ScreenCapture.h.
#include "town/ScreenCapture.h"

#include <utility>

namespace {

ScreenCapture::Handler& Installed() {
    static ScreenCapture::Handler handler;
    return handler;
}

}  // namespace

void ScreenCapture::SetHandler(Handler handler) {
    Installed() = std::move(handler);
}

bool ScreenCapture::HasHandler() {
    return static_cast<bool>(Installed());
}

bool ScreenCapture::Capture(const std::string& file, Done done) {
    if (!Installed()) return false;
    Installed()(file, std::move(done));
    return true;
}
