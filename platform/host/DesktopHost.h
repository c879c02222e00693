// DesktopHost: the host activity of the desktop build. It stands in for the
// phone's host with local files, all in one folder (by default the folder of
// the settings store):
//   "gameservice.json"   achievements (number -> percent) and leaderboard
//                        scores (number -> best, last, count), readable JSON
//   "cloud/settings.db"  the cloud backup: a copy of the settings store file
//                        (a backup the store could not use is never restored)
//   "settings-before-cloud-load.db"
//                        the local store as it was before the last cloud load
//   "share.txt"          the last shared text (also written to stdout)
// A position comes from QUILLHAVEN_GPS="latitude,longitude,address" and is
// delivered on a worker thread after "startGPS", as a phone's position
// service would. A desktop player cannot walk anywhere, so the host also
// offers a place chooser: a short list of real cities ("getPlaceCount",
// "getPlaceName", "getChosenPlace", "choosePlace"); the chosen city is kept
// in the settings store ("desktopplace") and is the position from then on.
//
// Depends on: engine/host (HostActivity), engine/services (SettingsStore),
// nlohmann-json. Static methods run on the main thread; the GPS worker only
// calls the (thread-safe) native table.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "engine/host/HostActivity.h"

namespace eng {
class SettingsStore;
}

class DesktopHost : public eng::HostActivity {
public:
    struct Options {
        std::string folder;                   // "" = folder of SettingsStore::defaultPath()
        eng::SettingsStore* store = nullptr;  // null = SettingsStore::getInstance()
        // The raw position text; default reads QUILLHAVEN_GPS. std::nullopt = no position.
        std::function<std::optional<std::string>()> gpsSource;
    };

    struct GPSFix {
        double latitude = 0.0;
        double longitude = 0.0;
        std::string address;
    };

    struct Place {
        const char* city;
        double latitude;
        double longitude;
        const char* address;
    };
    // The cities of the place chooser, in the order it lists them.
    static std::span<const Place> Places();
    static constexpr const char* kPlaceKey = "desktopplace";  // settings store: index, -1 = none

    DesktopHost();
    explicit DesktopHost(Options options);
    ~DesktopHost() override;  // waits for a GPS delivery still under way

    const std::string& getFolder() const { return _folder; }
    std::string getServicesFilePath() const;
    std::string getCloudSavePath() const;
    std::string getLocalCopyPath() const;
    std::string getShareFilePath() const;

    // Waits until a position started by "startGPS" has been handed to the game's queue.
    void waitForGPS();

    // "latitude,longitude,address": both numbers in range, the address is the
    // rest (it may hold commas, or be empty). std::nullopt for anything else.
    static std::optional<GPSFix> ParseGPS(const std::string& text);
    // The raw text of QUILLHAVEN_GPS, std::nullopt when it is not set (the default position source).
    static std::optional<std::string> GPSFromEnvironment();

private:
    void registerMethods();
    eng::SettingsStore& store() const;

    bool saveCloud();
    bool loadCloud();
    // "<seconds since 1970> <integer value of `key` in the copy>" for a usable
    // cloud copy (its file time: when it was written), "" without one.
    std::string cloudInfo(const std::string& key) const;
    void startGPS();
    void deliver(GPSFix fix);  // hands the position to the game from the worker thread
    int chosenPlace() const;   // -1 when none (or the stored index is out of range)
    void choosePlace(int index);
    void share(const std::string& text);
    void submitScore(int score);
    void updateAchievement(int percent);
    void showLeaderboard() const;
    void showAchievements() const;

    std::string _folder;
    eng::SettingsStore* _store;
    std::function<std::optional<std::string>()> _gpsSource;
    int _selectedLeaderboard = -1;  // set by "openLeaderboard", used by the next call
    int _selectedAchievement = -1;  // set by "openAchievement", used by the next call
    std::thread _gpsWorker;
};
