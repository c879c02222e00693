// CloudReload: the shell's answer to the town's per-frame question about a
// cloud load (ShellRequests::CheckCloudReload). When the
// host has restored the settings store from the cloud (CloudLoadEnd), the
// flag is cleared and the running scene is replaced by a new intro, which
// reloads the whole save from the restored store. Until the intro has loaded
// it, the shell makes no save of its own (it would write the old profile
// over the restored one).
// Depends on: CloudKeyManager, ProfileSaver, IntroScene, engine/core/Director.
#pragma once

class CloudReload {
public:
    // True when a restart through the intro was started.
    static bool Check();
};
