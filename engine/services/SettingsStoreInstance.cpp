// The process-wide settings store, the same whichever backend is built in
// (SQLite on the desktop, IndexedDB in the browser).
// Depends on: engine/services/SettingsStore.
#include "engine/services/SettingsStore.h"

namespace eng {

SettingsStore& SettingsStore::getInstance() {
    // Never destroyed: code that saves from a static destructor at exit must
    // still find the store. Every commit is already written, so nothing is lost.
    static SettingsStore* instance = new SettingsStore(ProcessWide{});
    return *instance;
}

}  // namespace eng
