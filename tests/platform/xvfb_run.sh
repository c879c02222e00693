#!/bin/sh
# Runs one window test program on a private Xvfb display of its own (a free
# display number chosen by Xvfb itself, so parallel runs never meet), then
# stops that server. Without Xvfb the program still runs, told so through
# QH_XVFB=absent, and its window tests skip with a message.
# Usage: xvfb_run.sh PROGRAM [ARGS...]
set -u
here=$(cd "$(dirname "$0")" && pwd)
# Sanitizer runs: leaks inside Mesa, X11 and SDL are theirs, not ours.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
case " $* " in
  *" --gtest_list_tests "*) exec "$@" ;;  # listing the tests needs no display
esac
if ! command -v Xvfb >/dev/null 2>&1; then
  QH_XVFB=absent exec "$@"
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/qh-xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
tries=0
while [ ! -s "$dir/display" ] && [ $tries -lt 100 ]; do
  sleep 0.05
  tries=$((tries + 1))
done
if [ ! -s "$dir/display" ]; then
  echo "xvfb_run.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  kill "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
display=$(tr -d '\n' <"$dir/display")
# No sound card under Xvfb: keep ALSA's complaints out of the test log.
DISPLAY=":$display" SDL_AUDIODRIVER=dummy QH_XVFB=present "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $status
