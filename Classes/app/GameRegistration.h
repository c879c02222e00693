// GameRegistration: the one place where the app layer learns of the game's
// scenes and singletons: which scene the loading hub opens for each
// `nextScene`, and how each singleton of the shutdown order is released.
// Each subsystem adds its lines to RegisterGameParts(); nothing else in the
// app layer includes a scene of another subsystem.
// Depends on: SceneRegistry, ShutdownOrder and the registered classes.
#pragma once

// Called once by AppDelegate at start-up (and by tests that run the real flow).
void RegisterGameParts();
