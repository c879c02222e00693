#!/usr/bin/env bash
# Plays the whole main line from a fresh save in the headless game with the
# autoplay bot and writes its balance report (numbers, Markdown, plots).
#   tools/autoplay_chain.sh [report-prefix] [seed]
# default prefix docs/balance/chain; needs a release build (build/rel, or
# QUILLHAVEN_GAME=path). Fails when the main line is not completed.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-docs/balance/chain}
seed=${2:-1}
game=${QUILLHAVEN_GAME:-build/rel/platform/quillhaven}
[ -x "$game" ] || { echo "autoplay_chain: build the game first ($game)" >&2; exit 2; }
mkdir -p "$(dirname "$prefix")"
python3 tools/autoplay.py --game "$game" --seed "$seed" --stages 15 --quiet --report "$prefix"
# The plots need Debian's python3-matplotlib, which the system Python has.
report_python=python3
[ -x /usr/bin/python3 ] && report_python=/usr/bin/python3
"$report_python" tools/autoplay_report.py "$prefix"
