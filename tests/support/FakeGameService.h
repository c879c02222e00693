// FakeGameService: a host activity that records the achievements unlocked and
// the scores submitted the way the game service would receive them (a
// selection call, then the call that acts on it). It is the current host for
// as long as it lives; nobody is signed in, so the calls must still come.
// Depends on: eng::HostActivity.
#pragma once

#include <utility>
#include <variant>
#include <vector>

#include "engine/host/HostActivity.h"

namespace qh::test {

class FakeGameService {
public:
    FakeGameService() : _activity("FakeGameService") {
        _activity.registerStaticMethod("isGPGSupported", "()Z",
                                       [](const eng::HostArgs&) { return eng::HostValue{false}; });
        _activity.registerStaticMethod("openAchievement", "(I)V", [this](const eng::HostArgs& args) {
            _achievement = std::get<int>(args[0]);
            return eng::HostValue{};
        });
        _activity.registerStaticMethod("updateAchievement", "(I)V", [this](const eng::HostArgs& args) {
            if (std::get<int>(args[0]) == 100) unlocked.push_back(_achievement);
            return eng::HostValue{};
        });
        _activity.registerStaticMethod("openLeaderboard", "(I)V", [this](const eng::HostArgs& args) {
            _board = std::get<int>(args[0]);
            return eng::HostValue{};
        });
        _activity.registerStaticMethod("submitScoreToLeaderboard", "(I)V", [this](const eng::HostArgs& args) {
            scores.emplace_back(_board, std::get<int>(args[0]));
            return eng::HostValue{};
        });
        eng::HostActivity::setCurrent(&_activity);
    }
    ~FakeGameService() { eng::HostActivity::setCurrent(nullptr); }
    FakeGameService(const FakeGameService&) = delete;
    FakeGameService& operator=(const FakeGameService&) = delete;

    void Clear() {
        unlocked.clear();
        scores.clear();
    }

    std::vector<int> unlocked;
    std::vector<std::pair<int, int>> scores;  // (board, value)

private:
    eng::HostActivity _activity;
    int _achievement = -1;
    int _board = -1;
};

}  // namespace qh::test
