#!/usr/bin/env bash
# The composer heard: arts-tutor runs in its window under Xvfb with SDL's disk audio driver, a
# child enters "c", up, "c", "-" in MUSIC and plays the tune, and the recording is checked note
# by note against the music rules (pitch, sounded length, and the spacing of the tune's notes).
#   composer_sound_test.sh <arts-tutor> <recording-check>
# Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a time limit; none decides
# the result by how long something took.
set -u
. "$(dirname "$0")/../window/xvfb_session.sh"

skip_without_xvfb "sound test"
if [ $# -ne 2 ]; then
  echo "usage: $0 <arts-tutor> <recording-check>" >&2
  exit 2
fi
arts_tutor=$1
check=$2

start_xvfb
(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tune.raw" exec "$arts_tutor") \
  >"$work/arts.log" 2>&1 &
program_pid=$!
find_window "Arts Tutor"

# Title, notice, MUSIC (down from END wraps round to it); the entries and the playback; ESC
# leaves the composer and ESC on the main menu ends the program. Keys wait in order while a
# note plays.
send_keys space space Down Return c Up c minus p Escape Escape
expect_exit 0 30

# The reset's "o3", the three entries, then the playback: "o3" and the tune.
"$check" "$work/tune.raw" o3 c o4c n0 o3 co4cn0 || fail "the composer's notes were not heard as played"
echo "PASS"
