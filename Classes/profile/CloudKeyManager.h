// CloudKeyManager: remembers that the host has finished restoring the settings
// store from the cloud. The host's callback sets the flag; the town checks it
// once per frame, clears it and restarts through the intro scene, which
// reloads the whole save. Depends on: nothing.
#pragma once

class CloudKeyManager {
public:
    static CloudKeyManager& getInstance();
    // Destroys the instance; the next getInstance() builds a fresh one (tests).
    static void releaseInstance();

    // The host reported the end of a cloud load.
    void LoadEnd() { cloudLoadEnded = 1; }

    int cloudLoadEnded = 0;  // 1 from LoadEnd until the town has acted on it

private:
    CloudKeyManager() = default;
};
