// PlayerData: the account and the currencies. The whole save in the settings
// store (SaveData, LoadData and their key table) is defined in
// progress/SaveGame.cpp, and what account experience sets off (AddAccountExp)
// in progress/AccountGain.cpp: both reach the progress state above.
// Depends on: eng::addSaturated.
#include "profile/PlayerData.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Saturate.h"

namespace {

std::unique_ptr<PlayerData>& Instance() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

// A balance less n, never below 0. -INT_MIN is no int; INT_MAX empties any balance just the same.
int Withdraw(int balance, int n) {
    return std::max(0, eng::addSaturated(balance, n == INT_MIN ? INT_MAX : -n));
}

}  // namespace

PlayerData& PlayerData::getInstance() {
    std::unique_ptr<PlayerData>& instance = Instance();
    if (!instance) instance.reset(new PlayerData());
    return *instance;
}

void PlayerData::releaseInstance() {
    Instance().reset();
}

void PlayerData::RepairRange(const std::string& what, int& value, int low, int high) {
    if (value >= low && value <= high) return;
    const int repaired = std::clamp(value, low, high);
    eng::logFormat(eng::LogLevel::Warn, "%s %d is out of range %d..%d, using %d", what.c_str(), value, low,
                   high, repaired);
    value = repaired;
}

PlayerData::PlayerData() {
    DataInit();
}

void PlayerData::DataInit() {
    version = kSaveVersion;
    userName.clear();
    accountLevel = 0;
    accountExp = 0;
    accountMaxExp = GetAccountMaxExp(0);
    gold = kInitialGold;
    cash = 0;
    eventUserNumber = 1;
}

int PlayerData::GetAccountMaxExp(int level) {
    // The product is formed in double, exact for every level whose result
    // fits an int, so that no level overflows it; then it is taken to single
    // precision as the curve is defined.
    const double product = (static_cast<double>(level) + 1.0) * 2.0 * (static_cast<double>(level) + 15.0);
    const float value = static_cast<float>(product) * 0.8f;
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

void PlayerData::GainAccountLevels(int exp) {
    if (accountExp <= 0) accountExp = 0;
    accountExp = eng::addSaturated(accountExp, exp);
    // accountMaxExp is at least 24 for every level >= 0, so the loop ends.
    while (accountMaxExp > 0 && accountExp >= accountMaxExp && accountLevel < INT_MAX) {
        accountExp -= accountMaxExp;
        accountLevel += 1;
        accountMaxExp = GetAccountMaxExp(accountLevel);
    }
}

void PlayerData::AddGold(int n) {
    gold = eng::addSaturated(gold, n);
}
void PlayerData::AddCash(int n) {
    cash = eng::addSaturated(cash, n);
}
void PlayerData::DelGold(int n) {
    gold = Withdraw(gold, n);
}
void PlayerData::DelCash(int n) {
    cash = Withdraw(cash, n);
}
