// AutomationRequests: the requests the game adds to the automation protocol
// (docs/automation.md), for testers and the autoplay bot:
// - "profile", "roster", "missions", "battle" read the model as a tester
//   needs it, without going through the screens; they only read;
// - "battle.wait" steps the battle until one of the player's units can act
//   (or the battle leaves its running state), so a bot needs one request per
//   decision instead of one per frame;
// - "clock" holds the wall clock at a time the client sets or advances
//   (daily quests and the total war run on it);
// - "record" records the next battle's touches to a file, "replay" plays
//   such a file back from the briefing's mission and team to its result.
// Depends on: engine/automation (AutomationServer), the profile, roster,
// progress and battle model, GameScene, the loading hub.
#pragma once

namespace eng {
class AutomationServer;
}

void RegisterAutomationRequests(eng::AutomationServer& server);
