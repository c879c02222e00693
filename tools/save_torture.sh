#!/usr/bin/env bash
# Long runs of the save's crash and power-cut trials: builds build/rel and
# runs save_torture (default 10,000 of each), printing trials run, consistent,
# rolled back, mixed and lost.
#   tools/save_torture.sh [--power-cuts N] [--kills N] [--seed S] [--full]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/rel -j4 save_torture >/dev/null
exec build/rel/tests/save_torture "$@"
