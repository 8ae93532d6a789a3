#!/usr/bin/env bash
# The composer heard: arts-tutor runs in its window under Xvfb with SDL's disk audio driver, a
# child enters "c", up, "c", "-" in MUSIC and plays the tune, and the recording is checked note
# by note against the music rules (pitch, sounded length, and the spacing of the tune's notes).
#   composer_sound_test.sh <arts-tutor> <recording-check>
# Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a time limit; none decides
# the result by how long something took.
set -u

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "SKIP: Xvfb and xdotool are needed for the sound test"
  exit 77
fi
if [ $# -ne 2 ]; then
  echo "usage: $0 <arts-tutor> <recording-check>" >&2
  exit 2
fi
arts_tutor=$1
check=$2
work=$(mktemp -d)
unset WAYLAND_DISPLAY
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../window/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
xvfb_pid=
program_pid=

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

# Waits up to $2 seconds for the command $1 to succeed.
wait_for() {
  local deadline=$((SECONDS + $2))
  until eval "$1"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for '[ -s "$work/display" ]' 15 || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tune.raw" exec "$arts_tutor") \
  >"$work/arts.log" 2>&1 &
program_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --name '^PIPPINWOOD$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window named PIPPINWOOD"
timeout 5 xdotool windowfocus --sync "$window" || fail "cannot focus the window"

# Title, notice, MUSIC (down from END wraps round to it); the entries and the playback; ESC
# leaves the composer and ESC on the main menu ends the program. Keys wait in order while a
# note plays.
timeout 10 xdotool key --delay 40 space space Down Return c Up c minus p Escape Escape ||
  fail "xdotool could not send the keys"
wait_for '! kill -0 "$program_pid" 2>/dev/null' 30 || fail "arts-tutor did not end"
wait "$program_pid"
status=$?
program_pid=
[ "$status" = 0 ] || fail "arts-tutor ended with status $status"

# The reset's "o3", the three entries, then the playback: "o3" and the tune.
"$check" "$work/tune.raw" o3 c o4c n0 o3 co4cn0 || fail "the composer's notes were not heard as played"
echo "PASS"
