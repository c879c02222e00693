// NativeCallbacks: the game's handlers for the calls the host activity makes
// back into the game. RegisterNatives() puts them in the activity's native
// table under their names and signatures:
//   getGPS          (DDLjava/lang/String;)V   position and address from the host
//   CloudLoadEnd    ()V                       the cloud save has been restored
//   completeUnityAd, canShow, setRank, setTotal, InappSuccess   (I)V, accepted, ignored
// The host may call from any thread; the activity hands each call to the main
// thread, where these handlers run (they take no lock).
//
// The state they change lives above this layer (SingletonClass's GPS texts,
// CloudKeyManager's cloudLoadEnded), so the app layer installs the two
// handlers below; until then a GPS answer or a cloud-load end is reported on
// stderr and dropped. CloudLoadEnd also closes the settings store, so the
// reload reads the file the host has just written rather than the one the
// store still held open. Depends on: engine/host (HostActivity),
// engine/services (SettingsStore).
#pragma once

#include <functional>
#include <string>

namespace eng {
class HostActivity;
}

class NativeCallbacks {
public:
    using GPSHandler = std::function<void(double latitude, double longitude, const std::string& address)>;
    using CloudLoadEndHandler = std::function<void()>;

    static void RegisterNatives(eng::HostActivity& activity);

    // The app layer installs SingletonClass::GetGPS and CloudKeyManager::LoadEnd
    // here. An empty function uninstalls.
    static void SetGPSHandler(GPSHandler handler);
    static void SetCloudLoadEndHandler(CloudLoadEndHandler handler);

    // The handlers themselves, run on the main thread.
    static void getGPS(double latitude, double longitude, const std::string& address);
    static void CloudLoadEnd();
    static void completeUnityAd(int value);
    static void canShow(int value);
    static void setRank(int value);
    static void setTotal(int value);
    static void InappSuccess(int value);
};
