// GameSharing: the game's calls to the host activity (game service, cloud
// backup, position, sharing). Each operation looks its host methods up by name
// and signature every time it runs; a missing method or a missing host makes
// the operation do nothing, so the game carries on without the platform.
//
// Depends on: engine/host (HostActivity), engine/core (the Scheduler's
// main-thread queue, for the native callbacks), NativeCallbacks. Reads the
// share message through an installable source, because the message lives in
// the progress layer above. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class HostActivity;
}

class GameSharing {
public:
    // Makes `activity` the host every operation talks to (null: none), registers
    // the game's native callbacks on it and routes them to the engine's main
    // thread. The activity must outlive its use; call Install(nullptr) before
    // destroying it.
    static void Install(eng::HostActivity* activity);

    // Leaderboards 0..2, achievements 0..25; numbers are passed through as given.
    static void SubmitScore(int value, int board);
    static void ShowLeaderboards(int board);
    static void UnlockAchivement(int n);
    static void ShowAchievementsUI();
    // True when the host draws the game service's achievements and leaderboards
    // screens itself (it answers "hasGameServiceScreens" with true); a host
    // without that method shows nothing the player can see.
    static bool HostShowsGameServiceScreens();
    static void CloudSave();
    static void CloudLoad();
    // What the host knows of its cloud copy: when it was written, and the
    // integer the copy holds under the save key `key`. Nothing without a
    // copy, a host or an answer that reads as both numbers.
    struct CloudInfo {
        long long savedAt = 0;  // seconds since 1970
        int value = 0;
    };
    static std::optional<CloudInfo> GetCloudInfo(const std::string& key);
    // Whether the host can describe its cloud copy before loading it. A host
    // that cannot (the browser: the copy is a file the player picks there and
    // then) asks the player itself when the load starts.
    static bool HostDescribesCloudCopy();
    static void startGPS();
    // Shares the text built from the message the installed source gives ("" without one).
    static void ShowSNS();
    static void ShowSNS(const std::string& message);

    // "<message> \n <store link> \n #Quillhaven", at most kShareTextMaxBytes bytes.
    // A message too long for the buffer is shortened at a UTF-8 character
    // boundary so that the link and the hashtag always survive whole.
    static std::string BuildShareText(std::string_view message);
    static constexpr std::size_t kShareBufferSize = 400;  // includes the terminator
    static constexpr std::size_t kShareTextMaxBytes = kShareBufferSize - 1;
    static constexpr std::string_view kStoreLink =
        "https://play.google.com/store/apps/details?id=com.quillhaven.game";

    // Where ShowSNS() reads the message from (the app layer installs
    // SingletonClass's shareMessage). An empty function removes it.
    static void SetShareMessageSource(std::function<std::string()> source);
};
