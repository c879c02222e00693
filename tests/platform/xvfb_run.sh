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
# The server never holds the test's own output open: CTest waits for every
# writer of that pipe, so a server left running would hang the whole run.
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>"$dir/log" </dev/null &
server=$!
# Stop the server however this script ends (a CTest timeout sends TERM).
stop_server() {
  kill "$server" 2>/dev/null
  i=0
  while kill -0 "$server" 2>/dev/null && [ $i -lt 40 ]; do
    sleep 0.05
    i=$((i + 1))
  done
  kill -9 "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
child=
trap '[ -n "$child" ] && kill "$child" 2>/dev/null; stop_server; exit 143' TERM INT HUP
tries=0
while [ ! -s "$dir/display" ] && [ $tries -lt 400 ]; do  # up to 20 s on a busy machine
  sleep 0.05
  tries=$((tries + 1))
done
if [ ! -s "$dir/display" ]; then
  echo "xvfb_run.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  stop_server
  exit 1
fi
display=$(tr -d '\n' <"$dir/display")
# No sound card under Xvfb: keep ALSA's complaints out of the test log.
# In the background and waited for, so a TERM is acted on at once, not when the program ends.
DISPLAY=":$display" SDL_AUDIODRIVER=dummy QH_XVFB=present "$@" &
child=$!
wait "$child"
status=$?
stop_server
exit $status
