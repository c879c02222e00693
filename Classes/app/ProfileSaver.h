// ProfileSaver: the saves the application shell makes on its own, when the
// app goes to the background and when it quits, so nothing bought, claimed or
// upgraded since the last save is lost if the system then ends the process.
// It refuses to save before the intro has loaded the profile (that would
// write the defaults over the player's save) and while a cloud load waits to
// be reloaded (that would write the old profile over the restored one).
// Depends on: PlayerData, CloudKeyManager, eng::logMessage.
#pragma once

class ProfileSaver {
public:
    // The intro has loaded the profile from the store.
    static void MarkLoaded();
    static bool IsLoaded();
    // Saves the whole profile in one batch when allowed; true when it was saved.
    static bool Save(const char* reason);
    // Forgets MarkLoaded (tests, shutdown).
    static void Reset();
};
