#!/bin/sh
# Records the golden replays again (tests/golden): every battle case of
# tests/golden/GoldenReplayTest.cpp is fought by its scripted player and its
# touches, trace and save are written, then the autoplay bot plays the whole
# main line; finally both are replayed and must match what was just written.
# The seeds, the wall clock and the language are fixed, so two runs on the
# same code give the same files.
#
# Only for an intended change of battle rules, content or the autoplay policy:
# say in the commit which change it is and look at `git diff --stat tests/golden`
# (docs/testing.md). Usage: tools/refresh_golden_replays.sh [build folder, default build/release]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
nice cmake --build "$build" -j 4 --target test_golden quillhaven
python=/usr/bin/python3
[ -x "$python" ] || python=python3
game="$build/platform/quillhaven"

# Cases dropped from the table leave no stale files behind.
rm -f tests/golden/*.replay tests/golden/*.trace tests/golden/*.save
QH_GOLDEN_RECORD=1 "$build/tests/test_golden" --gtest_brief=1
"$python" tests/golden/autoplay_chain.py --game "$game" --record

# A recording that does not replay as recorded is no golden copy.
"$build/tests/test_golden" --gtest_brief=1
"$python" tests/golden/autoplay_chain.py --game "$game"
echo "Golden replays rewritten in tests/golden; review them (git diff --stat tests/golden) before committing."
