// ShutdownOrder: the singletons the shell releases when it goes, in one fixed
// order (the scenes' managers before the model they point into). Each is
// registered by name from GameRegistration, so the shell itself names no
// class of the game. UnitDef, PlayerData and CloudKeyManager are left to
// process exit.
// Depends on: eng::logMessage.
#pragma once

#include <functional>
#include <string>

namespace ShutdownOrder {

// A release function for a singleton of the order (by its class name, e.g.
// "UnitMgr"); names outside the order are logged and ignored.
void Register(const std::string& name, std::function<void()> release);
// Releases every registered singleton, in the fixed order.
void ReleaseAll();

}  // namespace ShutdownOrder
