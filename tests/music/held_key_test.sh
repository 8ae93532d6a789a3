#!/usr/bin/env bash
# A key held down in MUSIC stops when it is let go: arts-tutor runs in its window under Xvfb with
# SDL's disk audio driver, "c" is held down for a second and a half (the keyboard repeats it many
# times a second) and let go; a second later ESC leaves. The recording must hold at least one
# repeated note, and no more notes than could start while the key was down, plus the one that
# waited: no backlog of repeats plays on after the key is let go.
#   held_key_test.sh <arts-tutor> <recording-check>
# Exits 77 (skipped) when Xvfb or xdotool is missing.
set -u
. "$(dirname "$0")/../window/xvfb_session.sh"

skip_without_xvfb "held key test"
if [ $# -ne 2 ]; then
  echo "usage: $0 <arts-tutor> <recording-check>" >&2
  exit 2
fi
arts_tutor=$1
check=$2
# A quarter note at the composer's tempo before any reward tune: 120 a minute.
note_s=0.5

start_xvfb
(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/tune.raw" exec "$arts_tutor") \
  >"$work/arts.log" 2>&1 &
program_pid=$!
find_window "Arts Tutor"
send_keys space space Down Return  # title, notice, MUSIC (down from END wraps round to it)

# The time the key is down, measured around both xdotool calls: never less than it was.
down=$(date +%s.%N)
timeout 10 xdotool keydown c || fail "xdotool could not press c"
sleep 1.5
timeout 10 xdotool keyup c || fail "xdotool could not let go of c"
up=$(date +%s.%N)
sleep 1
send_keys Escape Escape  # out of the composer, then END
expect_exit 0 60

"$check" --notes "$work/tune.raw" >"$work/notes.log" || fail "cannot read the recording"
awk -v down="$down" -v up="$up" -v note_s="$note_s" '
  { ++heard; if ($2 < 515 || $2 > 540) wrong = wrong " " $2 " Hz" }
  END {
    held = up - down
    most = int(held / note_s) + 2
    printf "c held %.2f s: %d notes heard, at most %d may be\n", held, heard, most
    if (wrong != "") { print "notes that are not the c of octave 3:" wrong; exit 1 }
    if (heard < 2) { print "the held key did not repeat"; exit 1 }
    if (heard > most) { print "the held key went on after it was let go"; exit 1 }
  }' "$work/notes.log" || fail "the held key's notes"
echo "PASS"
