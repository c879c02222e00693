// ShutdownOrder: the fixed release order; see the header.
// Depends on: eng::logMessage.
#include "app/ShutdownOrder.h"

#include <array>
#include <map>

#include "engine/core/Log.h"

namespace {

// Keeps release functions by name and runs them in the order of this array, whatever order they
// were registered in. Register accepts a name only if it stands here, so a new singleton needs its
// entry first.
constexpr std::array kShutdownOrder = {
    "UnitMgr",         "MyUnitMgr", "SingletonClass", "LanguageData", "XmlLoader",    "AchivmentSingleton",
    "InGameEffectMgr", "BulletMgr", "YesNoPopUp",     "WarningPopUp", "PassiveSkill", "InGameNumberMgr",
    "StageMgr",        "InfoTop",   "EventClass",
};

std::map<std::string, std::function<void()>>& Releases() {
    // Built on first use, so registering also works during static initialisation.
    static std::map<std::string, std::function<void()>> releases;
    return releases;
}

}  // namespace

void ShutdownOrder::Register(const std::string& name, std::function<void()> release) {
    for (const char* known : kShutdownOrder) {
        if (name == known) {
            // Registering a name again replaces its earlier function.
            Releases()[name] = std::move(release);
            return;
        }
    }
    eng::logMessage("AppDelegate: \"" + name + "\" is not among the singletons released at shutdown");
}

void ShutdownOrder::ReleaseAll() {
    for (const char* name : kShutdownOrder) {
        const auto it = Releases().find(name);
        // Names with no registration are skipped, and so are empty functions, whose call would
        // throw.
        if (it != Releases().end() && it->second) it->second();
    }
}
