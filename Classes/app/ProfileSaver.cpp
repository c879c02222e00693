// ProfileSaver: guarded saves of the shell; see the header.
// Depends on: PlayerData, CloudKeyManager, eng::logMessage.
#include "app/ProfileSaver.h"

#include <string>

#include "engine/core/Log.h"
#include "profile/CloudKeyManager.h"
#include "profile/PlayerData.h"

namespace {
// Lets a profile save through only when loaded is set and no cloud restore is pending, then leaves
// the writing to PlayerData. The flag is shared by the whole process and starts false, so
// MarkLoaded must come before Save.
bool loaded = false;
}

void ProfileSaver::MarkLoaded() {
    loaded = true;
}

bool ProfileSaver::IsLoaded() {
    return loaded;
}

void ProfileSaver::Reset() {
    loaded = false;
}

bool ProfileSaver::Save(const char* reason) {
    if (!loaded) return false;
    if (CloudKeyManager::getInstance().cloudLoadEnded != 0) {
        // reason is joined to a std::string here and in the failure branch below, so it must not
        // be null.
        eng::logMessage(std::string("ProfileSaver: not saving on ") + reason +
                        ": a cloud save has just been restored and is not reloaded yet");
        return false;
    }
    if (!PlayerData::getInstance().SaveData()) {
        eng::logMessage(std::string("ProfileSaver: the save on ") + reason +
                        " failed; the previous save is kept");
        return false;
    }
    return true;
}
