#!/usr/bin/env bash
# Plays the whole main line from a fresh save in the headless game with both
# players of the autoplay bot (the instant bot and the human player model)
# and writes their balance report (numbers, Markdown, plots); then both play
# on for AFTER_LINE battles (default 60), to show what gold and cash buy once
# the line is complete.
#   tools/autoplay_chain.sh [report-prefix] [seed]
# writes <prefix>-instant.json and <prefix>-human.json, then <prefix>.md;
# default prefix docs/balance/chain; needs a release build (build/rel, or
# QUILLHAVEN_GAME=path). Fails when either player does not complete the line.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=${1:-docs/balance/chain}
seed=${2:-1}
# battles played on once the line is complete, to see what the money buys
after_line=${AFTER_LINE:-60}
game=${QUILLHAVEN_GAME:-build/rel/platform/quillhaven}
[ -x "$game" ] || { echo "autoplay_chain: build the game first ($game)" >&2; exit 2; }
mkdir -p "$(dirname "$prefix")"
status=0
python3 tools/autoplay.py --game "$game" --seed "$seed" --stages 15 --quiet --player instant \
    --after-line "$after_line" --report "$prefix-instant" & instant=$!
python3 tools/autoplay.py --game "$game" --seed "$seed" --stages 15 --quiet --player human \
    --battles "${HUMAN_BATTLES:-800}" --after-line "$after_line" --report "$prefix-human" || status=1
wait "$instant" || status=1
# The plots need Debian's python3-matplotlib, which the system Python has.
report_python=python3
[ -x /usr/bin/python3 ] && report_python=/usr/bin/python3
"$report_python" tools/autoplay_report.py chain "$prefix"
exit $status
