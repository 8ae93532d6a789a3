#!/usr/bin/env bash
# The window under stress, under Xvfb: arts-tutor on SPACE TUNNELS gets a short storm of random
# keys (a fixed seed; no ESC, which would leave the picture, and no Down, which slows the picture
# without bound) mixed with window resizes and F11 and Alt+Enter full-screen toggles while it
# draws. Then it must still run, take the keys typed ahead (at most 15 wait) and come back to the
# art menu on ESC, go back to the main menu, wait there on little processor time, and end by END
# with status 0.
#   xvfb_stress_test.sh <arts-tutor> <window-check> [screenshot-dir]
# Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait has a time limit.
set -u
. "$(dirname "$0")/xvfb_session.sh"

skip_without_xvfb "window stress test"
if [ $# -lt 2 ]; then
  echo "usage: $0 <arts-tutor> <window-check> [screenshot-dir]" >&2
  exit 2
fi
arts_tutor=$1
check=$2
shots=${3:-.}
mkdir -p "$shots"

# utime + stime of the program in clock ticks (fields 14 and 15, after the name in parentheses).
cpu_ticks() {
  sed 's/^.*) //' "/proc/$program_pid/stat" | awk '{ print $12 + $13 }'
}

start_xvfb
start_program arts "$arts_tutor"
find_window "Arts Tutor"
expect_screen arts-title
send_keys space
expect_screen arts-notice
send_keys space
expect_screen arts-menu
send_keys Up Up Up Return  # from END to ART
expect_screen arts-art-menu
send_keys Up Up Up Return  # from END to SPACE TUNNELS

# The storm: rounds of random keys, each followed by a resize or a full-screen toggle.
keys=(Up Left Right Home End Prior Next Insert Delete Tab BackSpace Return F1 F2 F5 F10
  e c g r b x 1 9 space KP_Up KP_5 shift+Right ctrl+Left alt+g)
RANDOM=15
rounds=0
for round in 1 2 3 4 5 6 7 8 9 10; do
  storm=()
  for _ in 1 2 3 4 5 6; do storm+=("${keys[RANDOM % ${#keys[@]}]}"); done
  timeout 10 xdotool key --delay 5 "${storm[@]}" || fail "xdotool could not send ${storm[*]}"
  case $((round % 3)) in
    0) timeout 10 xdotool key F11 || fail "xdotool could not send F11" ;;
    1) timeout 10 xdotool key alt+Return || fail "xdotool could not send Alt+Enter" ;;
    2) timeout 10 xdotool windowsize "$window" $((300 + RANDOM % 1500)) $((200 + RANDOM % 1200)) ||
         fail "cannot resize the window" ;;
  esac
  rounds=$round
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the storm (round $round)"
done
echo "storm: $rounds rounds of 6 keys, each with a resize or a full-screen toggle"

# At most 15 keys typed ahead wait, taken in order at the picture's pace; an ESC that comes while
# 15 wait is dropped like any other key. So one ESC leaves the picture once the keys before it are
# taken, or, when it was dropped, one more does (by then the 15 were long taken).
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the storm"
send_keys Escape
start_s=$SECONDS
if ! "$check" screen "$window" arts-art-menu-after-picture 10 "$shots/arts-art-menu-after-picture.png" \
  2>/dev/null; then
  echo "the first ESC came while 15 keys waited"
  send_keys Escape
  expect_screen arts-art-menu-after-picture 25
fi
echo "the keys typed ahead taken in $((SECONDS - start_s)) s"
send_keys Escape
expect_screen arts-menu-art-after-picture

# Waiting on the main menu costs next to nothing: at most a fifth of a core (a check against a
# busy loop, generous for a loaded machine).
ticks_per_second=$(getconf CLK_TCK)
before=$(cpu_ticks)
start=$(date +%s%N)
sleep 2
after=$(cpu_ticks)
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
used_ms=$(((after - before) * 1000 / ticks_per_second))
echo "idle on the main menu: $used_ms ms of processor time in $elapsed_ms ms"
[ $((used_ms * 5)) -lt "$elapsed_ms" ] || fail "idle on the main menu: $used_ms ms in $elapsed_ms ms"

send_keys Down Down Down Return  # from ART to END
expect_exit 0
echo "PASS"
