// GameSharing: the game's side of the host method table; see the header.
#include "host/GameSharing.h"

#include <sstream>
#include <variant>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/host/HostActivity.h"
#include "host/NativeCallbacks.h"

namespace {

constexpr std::string_view kHashtag = "#Quillhaven";
static_assert(GameSharing::kStoreLink.size() + kHashtag.size() + 6 < GameSharing::kShareTextMaxBytes,
              "the fixed part of the share text must leave room for the message");

std::function<std::string()>& shareMessageSource() {
    static std::function<std::string()> source;
    return source;
}

// Looks the method up now (the host may change between calls); a miss does nothing.
void callHost(std::string_view name, std::string_view signature, const eng::HostArgs& args = {}) {
    eng::HostActivity* host = eng::HostActivity::getCurrent();
    if (host == nullptr) return;
    if (const eng::HostMethod* method = host->findStaticMethod(name, signature)) method->call(args);
}

// "isGPGSupported" is asked first, as the host expects, but its answer does not
// gate anything: the host accepts the calls that follow either way.
void askGameServiceSupported() {
    callHost("isGPGSupported", "()Z");
}

}  // namespace

void GameSharing::Install(eng::HostActivity* activity) {
    if (eng::HostActivity* previous = eng::HostActivity::getCurrent();
        previous != nullptr && previous != activity) {
        previous->setMainThreadDispatcher({});
    }
    eng::HostActivity::setCurrent(activity);
    if (activity == nullptr) return;
    NativeCallbacks::RegisterNatives(*activity);
    // Host calls wait in the scheduler's queue and run at the start of the next frame.
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    activity->setMainThreadDispatcher([scheduler](std::function<void()> task) {
        if (eng::Director::isAlive()) scheduler->performFunctionInMainThread(std::move(task));
    });
}

void GameSharing::SubmitScore(int value, int board) {
    askGameServiceSupported();
    callHost("openLeaderboard", "(I)V", {board});
    callHost("submitScoreToLeaderboard", "(I)V", {value});
}

void GameSharing::ShowLeaderboards(int board) {
    askGameServiceSupported();
    callHost("openLeaderboard", "(I)V", {board});
    callHost("openLeaderboardUI", "()V");
}

void GameSharing::UnlockAchivement(int n) {
    askGameServiceSupported();
    callHost("openAchievement", "(I)V", {n});
    callHost("updateAchievement", "(I)V", {100});  // percent complete
}

void GameSharing::ShowAchievementsUI() {
    askGameServiceSupported();
    callHost("showAchievements", "()V");
}

bool GameSharing::HostShowsGameServiceScreens() {
    eng::HostActivity* host = eng::HostActivity::getCurrent();
    const eng::HostMethod* method =
        host != nullptr ? host->findStaticMethod("hasGameServiceScreens", "()Z") : nullptr;
    if (method == nullptr) return false;
    const eng::HostValue answer = method->call({});
    return std::holds_alternative<bool>(answer) && std::get<bool>(answer);
}

void GameSharing::CloudSave() {
    askGameServiceSupported();
    callHost("SaveCloud", "()V");
}

void GameSharing::CloudLoad() {
    askGameServiceSupported();
    callHost("LoadCloud", "()V");
}

std::optional<GameSharing::CloudInfo> GameSharing::GetCloudInfo(const std::string& key) {
    eng::HostActivity* host = eng::HostActivity::getCurrent();
    if (host == nullptr) return std::nullopt;
    const eng::HostMethod* method =
        host->findStaticMethod("CloudInfo", "(Ljava/lang/String;)Ljava/lang/String;");
    if (method == nullptr) return std::nullopt;
    const eng::HostValue answer = method->call({key});
    const std::string* text = std::get_if<std::string>(&answer);
    if (text == nullptr || text->empty()) return std::nullopt;
    // "<seconds> <value>", nothing else.
    std::istringstream in(*text);
    CloudInfo info;
    std::string rest;
    if (!(in >> info.savedAt >> info.value) || (in >> rest)) return std::nullopt;
    return info;
}

bool GameSharing::HostDescribesCloudCopy() {
    eng::HostActivity* host = eng::HostActivity::getCurrent();
    return host != nullptr &&
           host->findStaticMethod("CloudInfo", "(Ljava/lang/String;)Ljava/lang/String;") != nullptr;
}

void GameSharing::startGPS() {
    callHost("startGPS", "()V");
}

void GameSharing::ShowSNS() {
    const auto& source = shareMessageSource();
    ShowSNS(source ? source() : std::string());
}

void GameSharing::ShowSNS(const std::string& message) {
    callHost("share", "(Ljava/lang/String;)V", {BuildShareText(message)});
}

std::string GameSharing::BuildShareText(std::string_view message) {
    std::string suffix = " \n ";
    suffix += kStoreLink;
    suffix += " \n ";
    suffix += kHashtag;
    // The fixed part always fits; only the message can overflow the buffer.
    const std::size_t room = kShareTextMaxBytes - suffix.size();
    std::size_t cut = message.size();
    if (cut > room) {
        cut = room;
        // Step back over UTF-8 continuation bytes (10xxxxxx) so no character is split.
        while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0U) == 0x80U) --cut;
    }
    std::string text(message.substr(0, cut));
    text += suffix;
    return text;
}

void GameSharing::SetShareMessageSource(std::function<std::string()> source) {
    shareMessageSource() = std::move(source);
}
