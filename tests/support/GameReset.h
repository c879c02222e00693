// GameReset: the one reset every game fixture starts and ends with, so no case
// sees what another left behind. Three parts, for the fixtures that must keep
// one of them across a simulated restart:
//   resetScenes()      no scene, touch, cached picture or search path; a fresh
//                      recording audio backend with its switches on;
//   resetSingletons()  every game singleton released, the loaded-content flag,
//                      the scene and save registries and the quit request
//                      cleared: what a new process starts from;
//   resetEnvironment() the device language, the random source (a fixed seed),
//                      the wall clock, the log's sink and level and the unit
//                      view back to their defaults.
// resetAll() does all three. A fixture pins what it needs (language, seed,
// clock) after it. The settings store is left open or closed as it is (a
// restart keeps it), and a host activity is unset by whoever set it.
// Depends on: the engine's services and the game's singletons (qh_game).
#pragma once

#include <cstdint>

namespace qh::test {

// The seed resetEnvironment() leaves, so an unseeded case still repeats.
inline constexpr std::uint64_t kResetSeed = 20261224;

void resetScenes();
// The saved profile's singletons only (roster, game state, achievements,
// player): a restart that keeps the catalogs and texts already read.
void releaseProfile();
void resetSingletons();
void resetEnvironment();
void resetAll();

}  // namespace qh::test
