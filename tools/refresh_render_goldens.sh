#!/bin/sh
# Rewrites the golden images of the window backend (tests/platform/golden/*.png)
# from what the renderer draws now. Run it on purpose after a drawing change,
# then look at the new pictures before committing them.
# Usage: tools/refresh_render_goldens.sh [build folder, default build/dev]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build/dev}
cmake --build "$build" --target test_platform
QH_REFRESH_GOLDENS=1 tests/platform/xvfb_run.sh "$build/tests/test_platform" --gtest_filter='GoldenImageTest.*'
echo "Goldens rewritten in tests/platform/golden; review them (git diff --stat) before committing."
