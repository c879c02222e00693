// DesktopHost: the desktop stand-in for the phone's host activity; see the header.
#include "platform/host/DesktopHost.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "engine/services/SettingsStore.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kClassName = "com/quillhaven/game/AppActivity";
constexpr const char* kGPSVariable = "QUILLHAVEN_GPS";

// Landmarks a player may know, far enough apart that no two share a location summon.
constexpr DesktopHost::Place kPlaces[] = {
    {"Seoul", 37.5796, 126.9770, "161 Sajik-ro, Jongno-gu, Seoul, South Korea"},
    {"Tokyo", 35.6586, 139.7454, "4-2-8 Shibakoen, Minato City, Tokyo, Japan"},
    {"London", 51.5007, -0.1246, "Westminster, London SW1A 0AA, United Kingdom"},
    {"Paris", 48.8584, 2.2945, "Champ de Mars, 5 Avenue Anatole France, 75007 Paris, France"},
    {"New York", 40.7484, -73.9857, "20 W 34th St, New York, NY 10001, USA"},
    {"Sydney", -33.8568, 151.2153, "Bennelong Point, Sydney NSW 2000, Australia"},
    {"Cairo", 29.9792, 31.1342, "Al Haram, Giza, Egypt"},
    {"Rio de Janeiro", -22.9519, -43.2105, "Parque Nacional da Tijuca, Rio de Janeiro, Brazil"},
};

std::string defaultFolder() {
    const fs::path store(eng::SettingsStore::defaultPath());
    return store.has_parent_path() ? store.parent_path().string() : std::string(".");
}

// The whole text must be one number within the limit; strtod with an end check refuses "1e400" and "12abc".
std::optional<double> readCoordinate(const std::string& text, double limit) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > limit) {
        return std::nullopt;
    }
    return value;
}

// Writes beside the target and renames over it, so a crash never leaves half a file.
bool writeFileAtomically(const fs::path& target, const std::string& content) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) {
            std::cerr << "host: cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        std::cerr << "host: cannot replace " << target.string() << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

bool copyFileAtomically(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    const fs::path temporary = to.string() + ".tmp";
    fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(temporary, to, error);
    if (error) {
        std::cerr << "host: cannot copy " << from.string() << " to " << to.string() << ": " << error.message()
                  << "\n";
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

// An int field of a record read from disk, or `fallback` when it is absent,
// not an integer or beyond int: a hand-edited file must not throw out of the
// host (the JSON library's value() throws on a field of another type).
int intField(const json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return fallback;
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(value) : fallback;
    }
    const auto value = found->get<std::int64_t>();
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : fallback;
}

json emptyServices() {
    return json{{"achievements", json::object()}, {"leaderboards", json::object()}};
}

// A damaged file is kept aside (never silently overwritten) and a fresh record starts.
json readServices(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return emptyServices();
    std::stringstream text;
    text << in.rdbuf();
    json data = json::parse(text.str(), nullptr, false);
    if (data.is_discarded() || !data.is_object() || !data.value("achievements", json()).is_object() ||
        !data.value("leaderboards", json()).is_object()) {
        const fs::path aside = path.string() + ".corrupt";
        std::error_code error;
        fs::rename(path, aside, error);
        std::cerr << "host: " << path.string() << " is not a valid game-service record; kept as "
                  << aside.string() << ", starting a new one\n";
        return emptyServices();
    }
    return data;
}

void writeServices(const fs::path& path, const json& data) {
    writeFileAtomically(path, data.dump(2) + "\n");
}

// The store's file is copied only while it is closed, so it must have a file
// and no batch whose writes closing it would roll back.
bool mayCopyStore(const eng::SettingsStore& settings, const char* direction) {
    const bool hasFile = !settings.getPath().empty();
    if (hasFile && !settings.inBatch()) return true;
    std::cerr << "host: cloud " << direction << " refused: the settings store is "
              << (hasFile ? "in the middle of a batch" : "not open") << "\n";
    return false;
}

}  // namespace

DesktopHost::DesktopHost() : DesktopHost(Options{}) {}

DesktopHost::DesktopHost(Options options)
    : eng::HostActivity(kClassName),
      _folder(options.folder.empty() ? defaultFolder() : options.folder),
      _store(options.store),
      _gpsSource(options.gpsSource ? std::move(options.gpsSource) : GPSFromEnvironment) {
    registerMethods();
}

DesktopHost::~DesktopHost() {
    waitForGPS();
}

std::string DesktopHost::getServicesFilePath() const {
    return (fs::path(_folder) / "gameservice.json").string();
}
std::string DesktopHost::getCloudSavePath() const {
    return (fs::path(_folder) / "cloud" / "settings.db").string();
}
std::string DesktopHost::getLocalCopyPath() const {
    return (fs::path(_folder) / "settings-before-cloud-load.db").string();
}
std::string DesktopHost::getShareFilePath() const {
    return (fs::path(_folder) / "share.txt").string();
}

eng::SettingsStore& DesktopHost::store() const {
    return _store != nullptr ? *_store : eng::SettingsStore::getInstance();
}

void DesktopHost::registerMethods() {
    using eng::HostArgs;
    registerStaticMethod("isGPGSupported", "()Z", [](const HostArgs&) { return eng::HostValue{true}; });
    registerStaticVoidMethod("openLeaderboard", "(I)V",
                             [this](const HostArgs& args) { _selectedLeaderboard = std::get<int>(args[0]); });
    registerStaticVoidMethod("submitScoreToLeaderboard", "(I)V",
                             [this](const HostArgs& args) { submitScore(std::get<int>(args[0])); });
    registerStaticVoidMethod("openLeaderboardUI", "()V", [this](const HostArgs&) { showLeaderboard(); });
    registerStaticVoidMethod("openAchievement", "(I)V",
                             [this](const HostArgs& args) { _selectedAchievement = std::get<int>(args[0]); });
    registerStaticVoidMethod("updateAchievement", "(I)V",
                             [this](const HostArgs& args) { updateAchievement(std::get<int>(args[0])); });
    registerStaticVoidMethod("showAchievements", "()V", [this](const HostArgs&) { showAchievements(); });
    registerStaticVoidMethod("SaveCloud", "()V", [this](const HostArgs&) { saveCloud(); });
    registerStaticVoidMethod("LoadCloud", "()V", [this](const HostArgs&) { loadCloud(); });
    registerStaticMethod("CloudInfo", "(Ljava/lang/String;)Ljava/lang/String;", [this](const HostArgs& args) {
        return eng::HostValue{cloudInfo(std::get<std::string>(args[0]))};
    });
    registerStaticVoidMethod("startGPS", "()V", [this](const HostArgs&) { startGPS(); });
    registerStaticMethod("getPlaceCount", "()I",
                         [](const HostArgs&) { return eng::HostValue{static_cast<int>(Places().size())}; });
    registerStaticMethod("getPlaceName", "(I)Ljava/lang/String;", [](const HostArgs& args) {
        const int index = std::get<int>(args[0]);
        const auto places = Places();
        return eng::HostValue{index >= 0 && static_cast<std::size_t>(index) < places.size()
                                  ? std::string(places[static_cast<std::size_t>(index)].city)
                                  : std::string()};
    });
    registerStaticMethod("getChosenPlace", "()I",
                         [this](const HostArgs&) { return eng::HostValue{chosenPlace()}; });
    registerStaticVoidMethod("choosePlace", "(I)V",
                             [this](const HostArgs& args) { choosePlace(std::get<int>(args[0])); });
    registerStaticVoidMethod("share", "(Ljava/lang/String;)V",
                             [this](const HostArgs& args) { share(std::get<std::string>(args[0])); });
}

void DesktopHost::submitScore(int score) {
    if (_selectedLeaderboard < 0) {
        std::cerr << "host: score " << score << " submitted with no leaderboard selected; ignored\n";
        return;
    }
    const fs::path path = getServicesFilePath();
    json data = readServices(path);
    json& board = data["leaderboards"][std::to_string(_selectedLeaderboard)];
    if (!board.is_object()) board = json::object();
    const int best = intField(board, "best", score);
    board["best"] = score > best ? score : best;
    board["last"] = score;
    const int count = intField(board, "count", 0);
    board["count"] = count < INT_MAX ? count + 1 : count;
    writeServices(path, data);
}

void DesktopHost::updateAchievement(int percent) {
    if (_selectedAchievement < 0) {
        std::cerr << "host: achievement progress " << percent << " with no achievement selected; ignored\n";
        return;
    }
    const int clamped = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    const fs::path path = getServicesFilePath();
    json data = readServices(path);
    const std::string key = std::to_string(_selectedAchievement);
    // Progress never goes back, as on the game service.
    const int previous = intField(data["achievements"], key.c_str(), 0);
    data["achievements"][key] = clamped > previous ? clamped : previous;
    writeServices(path, data);
}

void DesktopHost::showLeaderboard() const {
    const json data = readServices(getServicesFilePath());
    const std::string key = std::to_string(_selectedLeaderboard);
    const json& boards = data["leaderboards"];
    std::cout << "host: leaderboard " << _selectedLeaderboard << ": "
              << (boards.contains(key) ? boards[key].dump() : std::string("no scores")) << "\n";
}

void DesktopHost::showAchievements() const {
    const json data = readServices(getServicesFilePath());
    std::cout << "host: achievements: " << data["achievements"].dump() << "\n";
}

// The store holds its file open; it is closed around the copy so the copy is
// whole, and reopened whatever happens.
bool DesktopHost::saveCloud() {
    eng::SettingsStore& settings = store();
    const std::string storePath = settings.getPath();
    if (!mayCopyStore(settings, "save")) return false;
    settings.close();
    const bool copied = copyFileAtomically(storePath, getCloudSavePath());
    settings.open(storePath);
    if (copied) std::cout << "host: cloud save written to " << getCloudSavePath() << "\n";
    return copied;
}

bool DesktopHost::loadCloud() {
    eng::SettingsStore& settings = store();
    const std::string storePath = settings.getPath();
    const std::string backup = getCloudSavePath();
    std::error_code error;
    if (!fs::exists(backup, error)) {
        std::cerr << "host: no cloud save at " << backup << "; nothing loaded\n";
        return false;
    }
    if (!mayCopyStore(settings, "load")) return false;
    // A backup the store would refuse must not take the store's place: the store
    // would set it aside and start empty, the game would then write a fresh
    // profile, and the player's save would be gone from both places.
    if (!eng::SettingsStore::isUsableStoreFile(backup)) {
        std::cerr << "host: cloud load refused: " << backup
                  << " is damaged or not a settings store; the current store is kept\n";
        return false;
    }
    settings.close();
    // The local progress is kept aside first; without that copy nothing is replaced.
    if (!copyFileAtomically(storePath, getLocalCopyPath())) {
        std::cerr << "host: cloud load refused: the local save could not be kept as " << getLocalCopyPath()
                  << "; the current store is kept\n";
        settings.open(storePath);
        return false;
    }
    std::cout << "host: the local save before the cloud load is kept as " << getLocalCopyPath() << "\n";
    // Journal files of the closed store go before the restored file takes its
    // name: found next to it later, they would be played back into it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(storePath + suffix, error);
    const bool copied = copyFileAtomically(backup, storePath);
    settings.open(storePath);
    if (!copied) return false;
    std::cout << "host: cloud save restored from " << backup << "\n";
    callNativeMethod("CloudLoadEnd", "()V", {});
    return true;
}

std::string DesktopHost::cloudInfo(const std::string& key) const {
    const fs::path backup = getCloudSavePath();
    std::error_code error;
    if (!fs::exists(backup, error) || !eng::SettingsStore::isUsableStoreFile(backup.string())) return "";
    // stat, not fs::last_write_time: the browser build's C++ library has no
    // file_clock::to_sys to turn the latter into wall-clock seconds.
    struct stat status {};
    if (::stat(backup.c_str(), &status) != 0) return "";
    const std::chrono::seconds seconds{static_cast<long long>(status.st_mtime)};
    // Read from a copy: opening a store may write next to its file, and the
    // backup stays exactly as it was uploaded.
    const fs::path peek = backup.parent_path() / "peek.db";
    if (!copyFileAtomically(backup, peek)) return "";
    int value = 0;
    {
        eng::SettingsStore copy;
        if (copy.open(peek.string())) value = copy.getIntegerForKey(key, 0);
        copy.close();
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(peek.string() + suffix, error);
    return std::to_string(seconds.count()) + " " + std::to_string(value);
}

std::optional<std::string> DesktopHost::GPSFromEnvironment() {
    // The desktop host is the platform, not game code: it may read the environment.
    const char* value = std::getenv(kGPSVariable);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<DesktopHost::GPSFix> DesktopHost::ParseGPS(const std::string& text) {
    const auto firstComma = text.find(',');
    if (firstComma == std::string::npos) return std::nullopt;
    const auto secondComma = text.find(',', firstComma + 1);
    if (secondComma == std::string::npos) return std::nullopt;
    const auto latitude = readCoordinate(text.substr(0, firstComma), 90.0);
    const auto longitude = readCoordinate(text.substr(firstComma + 1, secondComma - firstComma - 1), 180.0);
    if (!latitude || !longitude) return std::nullopt;
    return GPSFix{*latitude, *longitude, text.substr(secondComma + 1)};
}

std::span<const DesktopHost::Place> DesktopHost::Places() {
    return kPlaces;
}

int DesktopHost::chosenPlace() const {
    const int index = store().getIntegerForKey(kPlaceKey, -1);
    return index >= 0 && static_cast<std::size_t>(index) < Places().size() ? index : -1;
}

void DesktopHost::choosePlace(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Places().size()) {
        std::cerr << "host: place " << index << " is not one of the " << Places().size()
                  << " places of the chooser; the position stays\n";
        return;
    }
    store().setIntegerForKey(kPlaceKey, index);
    startGPS();  // the game hears of the new place at once, as after a walk
}

void DesktopHost::startGPS() {
    if (const int chosen = chosenPlace(); chosen >= 0) {
        const Place& place = Places()[static_cast<std::size_t>(chosen)];
        deliver(GPSFix{place.latitude, place.longitude, place.address});
        return;
    }
    const std::optional<std::string> raw = _gpsSource();
    if (!raw) return;  // no position service: the game keeps its empty position
    const auto fix = ParseGPS(*raw);
    if (!fix) {
        std::cerr << "host: " << kGPSVariable << "=\"" << *raw
                  << "\" is not \"latitude,longitude,address\" with latitude in -90..90 and longitude in "
                     "-180..180; no position sent\n";
        return;
    }
    deliver(*fix);
}

void DesktopHost::deliver(GPSFix fix) {
    waitForGPS();
    _gpsWorker = std::thread([this, position = std::move(fix)]() {
        callNativeMethod("getGPS", "(DDLjava/lang/String;)V",
                         {position.latitude, position.longitude, position.address});
    });
}

void DesktopHost::waitForGPS() {
    if (_gpsWorker.joinable()) _gpsWorker.join();
}

void DesktopHost::share(const std::string& text) {
    writeFileAtomically(getShareFilePath(), text);
    std::cout << "host: share: " << text << "\n";
}
