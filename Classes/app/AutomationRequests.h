// AutomationRequests: the requests the game adds to the automation protocol
// (docs/automation.md): "profile", "roster" and "missions" read the model as
// a tester needs it, without going through the screens. They only read.
// Depends on: engine/automation (AutomationServer), PlayerData, MyUnitMgr,
// UnitClass, SingletonClass.
#pragma once

namespace eng {
class AutomationServer;
}

void RegisterAutomationRequests(eng::AutomationServer& server);
