// NativeCallbacks: the native table the game registers on the host activity;
// see the header.
#include "host/NativeCallbacks.h"

#include "engine/core/Log.h"
#include "engine/host/HostActivity.h"
#include "engine/services/SettingsStore.h"

namespace {

NativeCallbacks::GPSHandler& gpsHandler() {
    static NativeCallbacks::GPSHandler handler;
    return handler;
}

NativeCallbacks::CloudLoadEndHandler& cloudLoadEndHandler() {
    static NativeCallbacks::CloudLoadEndHandler handler;
    return handler;
}

// Each (I)V native the host may call and the game ignores.
void registerIgnored(eng::HostActivity& activity, const char* name, void (*handler)(int)) {
    activity.registerNativeMethod(name, "(I)V", [handler](const eng::HostArgs& args) {
        handler(std::get<int>(args[0]));  // the activity checked the types
    });
}

}  // namespace

void NativeCallbacks::RegisterNatives(eng::HostActivity& activity) {
    activity.registerNativeMethod("getGPS", "(DDLjava/lang/String;)V", [](const eng::HostArgs& args) {
        getGPS(std::get<double>(args[0]), std::get<double>(args[1]), std::get<std::string>(args[2]));
    });
    activity.registerNativeMethod("CloudLoadEnd", "()V", [](const eng::HostArgs&) { CloudLoadEnd(); });
    registerIgnored(activity, "completeUnityAd", &completeUnityAd);
    registerIgnored(activity, "canShow", &canShow);
    registerIgnored(activity, "setRank", &setRank);
    registerIgnored(activity, "setTotal", &setTotal);
    registerIgnored(activity, "InappSuccess", &InappSuccess);
}

void NativeCallbacks::SetGPSHandler(GPSHandler handler) {
    gpsHandler() = std::move(handler);
}

void NativeCallbacks::SetCloudLoadEndHandler(CloudLoadEndHandler handler) {
    cloudLoadEndHandler() = std::move(handler);
}

void NativeCallbacks::getGPS(double latitude, double longitude, const std::string& address) {
    if (!gpsHandler()) {
        eng::logWarn("host: a GPS position arrived before the game installed its handler; dropped");
        return;
    }
    gpsHandler()(latitude, longitude, address);
}

void NativeCallbacks::CloudLoadEnd() {
    // The host has rewritten the store file under the open store. A host that
    // writes a new file and renames it over the old one leaves the store
    // reading the old file through its open handle, so the reload would bring
    // back the save the player meant to replace. Closing makes the next read
    // open the file the host wrote. A store in memory (tests) has no file to
    // reopen and is left as it is; no batch can be open between frames.
    eng::SettingsStore& store = eng::SettingsStore::getInstance();
    if (!store.getPath().empty() && !store.inBatch()) store.close();
    if (!cloudLoadEndHandler()) {
        eng::logWarn("host: a cloud load ended before the game installed its handler; dropped");
        return;
    }
    cloudLoadEndHandler()();
}

void NativeCallbacks::completeUnityAd(int) {}
void NativeCallbacks::canShow(int) {}
void NativeCallbacks::setRank(int) {}
void NativeCallbacks::setTotal(int) {}
void NativeCallbacks::InappSuccess(int) {}
