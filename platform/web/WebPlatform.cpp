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

#include <filesystem>
#include <iostream>

#include "engine/automation/AutomationServer.h"
#include "engine/host/HostMethod.h"
#include "platform/host/DesktopHost.h"
#include "platform/web/WebGame.h"

namespace qh::web {
namespace {

DesktopHost* gHost = nullptr;
bool gPositionWanted = false;
std::optional<eng::HostMethod> gSaveCloud, gLoadCloud;

void deliverPosition() {
    if (gHost == nullptr || !gPositionWanted) return;
    const std::optional<std::string> raw = currentPosition();
    if (!raw) return;
    const std::optional<DesktopHost::GPSFix> fix = DesktopHost::ParseGPS(*raw);
    if (!fix) {
        std::cerr << "Quillhaven: the browser's position \"" << *raw << "\" is out of range; none sent\n";
        return;
    }
    gPositionWanted = false;
    gHost->callNativeMethod("getGPS", "(DDLjava/lang/String;)V",
                            {fix->latitude, fix->longitude, fix->address});
}

}  // namespace

void installWebHostMethods(DesktopHost& host) {
    gHost = &host;
    host.registerStaticVoidMethod("startGPS", "()V", [](const eng::HostArgs&) {
        gPositionWanted = true;
        deliverPosition();
    });
    if (const eng::HostMethod* save = host.findStaticMethod("SaveCloud", "()V")) gSaveCloud.emplace(*save);
    if (const eng::HostMethod* load = host.findStaticMethod("LoadCloud", "()V")) gLoadCloud.emplace(*load);
    host.registerStaticVoidMethod("SaveCloud", "()V", [](const eng::HostArgs&) {
        if (!gSaveCloud || gHost == nullptr) return;
        gSaveCloud->callVoid();
        const std::string file = gHost->getCloudSavePath();
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) return;
        EM_ASM(
            {
                if (Module.qhDownload) Module.qhDownload(UTF8ToString($0), 'quillhaven-save.qhsave');
            },
            file.c_str());
    });
    // The browser's copy is the file the player picks when loading: there is
    // nothing to describe beforehand, and the pick is the player's say-so.
    host.unregisterStaticMethod("CloudInfo", "(Ljava/lang/String;)Ljava/lang/String;");
    host.registerStaticVoidMethod("LoadCloud", "()V", [](const eng::HostArgs&) {
        if (gHost == nullptr) return;
        const std::string file = gHost->getCloudSavePath();
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
        EM_ASM(
            {
                if (Module.qhPickFile) Module.qhPickFile(UTF8ToString($0));
            },
            file.c_str());
    });
}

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
    server.setHandler("gps", [](const eng::AutomationServer::Json& request,
                                eng::AutomationServer::Json& result, eng::AutomationError& error) {
        const auto it = request.find("position");
        if (it == request.end() || !(it->is_null() || it->is_string())) {
            error = {"bad_request", "\"position\" must be \"latitude,longitude,address\" or null"};
            return false;
        }
        const std::string text = it->is_null() ? std::string() : it->get<std::string>();
        EM_ASM({ Module.qhSetPosition($0 ? UTF8ToString($0) : null); },
               it->is_null() ? nullptr : text.c_str());
        result["position"] = *it;
        deliverPosition();
        return true;
    });
}

}  // namespace qh::web

extern "C" {
// The browser answered a position request.
EMSCRIPTEN_KEEPALIVE void qh_position_arrived() {
    qh::web::deliverPosition();
}
// The player chose a save file for the cloud load; the page has written it in place.
EMSCRIPTEN_KEEPALIVE void qh_cloud_file_chosen() {
    if (qh::web::gLoadCloud) qh::web::gLoadCloud->callVoid();
}
}

namespace qh::web {}  // namespace qh::web
