// The browser's position for the location summon, and the automation
// requests only the browser build has. The page asks the browser's
// geolocation when the game starts its position service ("startGPS"), which
// shows the browser's permission prompt; a refusal leaves the game without a
// position, so it offers its place chooser.
// Depends on: quill_web_lib.js (Module.qhPosition), DesktopHost's "lat,lon,address" text.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/automation/AutomationServer.h"
#include "platform/web/WebGame.h"

namespace qh::web {

std::optional<std::string> currentPosition() {
    char* text = reinterpret_cast<char*>(static_cast<std::intptr_t>(EM_ASM_INT({
        const p = Module.qhPosition ? Module.qhPosition() : null;
        if (!p) return 0;
        const size = lengthBytesUTF8(p) + 1;
        const copy = _malloc(size);
        stringToUTF8(p, copy, size);
        return copy;
    })));
    if (text == nullptr) return std::nullopt;
    std::string position(text);
    std::free(text);
    return position;
}

void registerWebAutomation(eng::AutomationServer& server) {
    // "gps" {"position": "lat,lon,address" | null}: the position the page reports from now on.
    server.setHandler("gps", [](const eng::AutomationServer::Json& request, eng::AutomationServer::Json& result,
                                eng::AutomationError& error) {
        const auto it = request.find("position");
        if (it == request.end() || !(it->is_null() || it->is_string())) {
            error = {"bad_request", "\"position\" must be \"latitude,longitude,address\" or null"};
            return false;
        }
        const std::string text = it->is_null() ? std::string() : it->get<std::string>();
        EM_ASM({ Module.qhSetPosition($0 ? UTF8ToString($0) : null); }, it->is_null() ? nullptr : text.c_str());
        result["position"] = *it;
        return true;
    });
}

}  // namespace qh::web
