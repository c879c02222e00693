// CloudKeyManager: the process-wide flag of a finished cloud load.
// Depends on: nothing.
#include "profile/CloudKeyManager.h"

#include <memory>

namespace {

std::unique_ptr<CloudKeyManager>& Instance() {
    static std::unique_ptr<CloudKeyManager> instance;
    return instance;
}

}  // namespace

CloudKeyManager& CloudKeyManager::getInstance() {
    std::unique_ptr<CloudKeyManager>& instance = Instance();
    if (!instance) instance.reset(new CloudKeyManager());
    return *instance;
}

void CloudKeyManager::releaseInstance() {
    Instance().reset();
}
