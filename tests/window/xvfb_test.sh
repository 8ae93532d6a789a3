#!/usr/bin/env bash
# The window console end to end, under Xvfb: both programs' window titles and icons, their title,
# notice and main-menu screens (checked cell by cell by window-check), keys sent with xdotool,
# resizing, closing the window, losing the display, and the probe program's keys, mouse readings
# and sound.
#   xvfb_test.sh <math-tutor> <arts-tutor> <window-probe> <window-check> <icon-dir>
#                [screenshot-dir]
# <icon-dir> holds the icons to install, in the folders of an icon theme (16x16/apps/...).
# Exits 77 (skipped) when Xvfb, xdotool or xprop is missing. Every wait has a time limit; none
# decides the result by how long something took.
set -u
. "$(dirname "$0")/xvfb_session.sh"

skip_without_xvfb "window test"
command -v xprop >/dev/null || { echo "SKIP: xprop is needed for the window test"; exit 77; }
if [ $# -lt 5 ]; then
  echo "usage: $0 <math-tutor> <arts-tutor> <window-probe> <window-check> <icon-dir>" \
    "[screenshot-dir]" >&2
  exit 2
fi
math_tutor=$1
arts_tutor=$2
probe=$3
check=$4
icons=$5
shots=${6:-.}
mkdir -p "$shots"

# The window names its program, as a task bar or a window switcher reads it, and carries the
# program's installed icon (of the window icon's size), pixel for pixel.
expect_identity() {
  local title=$1 icon=$2 name size
  name=$(xprop -id "$window" -notype _NET_WM_NAME 2>&1)
  [ "$name" = "_NET_WM_NAME = \"$title\"" ] || fail "the window's name: $name, not \"$title\""
  "$check" icon "$window" "$work/$icon.png" >"$work/icon.out" || fail "the window has no icon"
  size=$(sed -n 's/^icon //p' "$work/icon.out")
  cmp -s "$work/$icon.png" "$icons/$size/apps/$icon.png" ||
    fail "the window's $size icon is not the installed $icon.png"
}

# Sends a key to the probe and waits for one more line matching the pattern.
probe_step() {
  local count
  count=$(grep -c "$2" "$work/probe.log")
  send_keys "$1"
  wait_for "[ \$(grep -c '$2' '$work/probe.log') -gt $count ]" 15 ||
    fail "the probe did not answer $1 with $2"
}

expect_output() {
  wait_for "grep -qx '$2' '$work/$1.log'" 15 || fail "$1 did not print '$2'"
}

# The server keeps its state between clients (-noreset): the keymap set up below stays.
start_xvfb -noreset
# The probe reads a non-ASCII letter from a key that has it before any program starts (with the
# keymap changed only while the key is typed, the program may look the key up too late).
"$check" keysym eacute || fail "cannot put é on a key"

# math-tutor: title, notice, main menu; the highlight wraps from END to the first item; the
# sound toggle moves to OFF; after a resize and in and out of full screen the picture is fitted
# again; ESC ends the program.
start_program math "$math_tutor"
find_window "Math Tutor"
expect_identity "Math Tutor" org.pippinwood.MathTutor
expect_screen math-title
send_keys space
expect_screen math-notice
send_keys Return
expect_screen math-menu
send_keys Down
expect_screen math-menu-first-item
send_keys Left
expect_screen math-menu-sound-off
timeout 10 xdotool windowsize --sync "$window" 1200 1100 || fail "cannot resize the window"
"$check" screen "$window" math-menu-sound-off 15 "$shots/math-menu-resized.png" ||
  fail "the menu is not fitted into the resized window"
# Full screen, with no window manager to ask: the window covers the screen by itself and the
# picture is fitted to it; F11 again gives the window back its size; Alt+Enter does what F11 does.
for step in "F11 1920x1440 fullscreen" "F11 1200x1100 windowed" "alt+Return 1920x1440 alt-enter"; do
  set -- $step
  send_keys "$1"
  wait_for "xdotool getwindowgeometry '$window' | grep -q 'Geometry: $2\$'" 15 ||
    fail "after $1 the window is not $2: $(xdotool getwindowgeometry "$window")"
  "$check" screen "$window" math-menu-sound-off 15 "$shots/math-menu-$3.png" ||
    fail "after $1 the menu is not fitted into the $2 window"
done
send_keys Escape
expect_exit 0

# --fullscreen: the window covers the screen from the start, with the picture fitted to it; F11
# gives it the size it would have had.
start_program math-fullscreen "$math_tutor" --fullscreen
find_window "Math Tutor"
wait_for "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 1920x1440\$'" 15 ||
  fail "--fullscreen: the window is $(xdotool getwindowgeometry "$window")"
expect_screen math-title 15
send_keys F11
wait_for "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 1408x1056\$'" 15 ||
  fail "--fullscreen, then F11: the window is $(xdotool getwindowgeometry "$window")"
expect_screen math-title 15
kill -TERM "$program_pid"
expect_exit 143

# math-tutor by clicks alone: a click anywhere on the title and the notice goes on; a click on
# ADDITION AND SUBTRACTION opens its level menu, one beside the items changes nothing, one on END
# brings the main menu back, and a click on the main menu's END ends the program.
click_cell() {
  local point
  point=$("$check" cell "$window" "$1" "$2" "${3:-40}") || { fail "no cell $1,$2"; return; }
  timeout 10 xdotool mousemove --window "$window" $point click 1 || fail "cannot click $1,$2"
}
start_program math-clicks "$math_tutor"
find_window "Math Tutor"
expect_screen math-title
click_cell 20 30
expect_screen math-notice
click_cell 1 80 80
expect_screen math-menu
click_cell 7 20
expect_screen math-level-menu
click_cell 12 30
click_cell 3 3
expect_screen math-level-menu
click_cell 14 18
expect_screen math-menu-first-item
click_cell 10 9
expect_exit 0

# arts-tutor: title, notice, main menu; closing the window ends the program at once.
start_program arts "$arts_tutor"
find_window "Arts Tutor"
expect_identity "Arts Tutor" org.pippinwood.ArtsTutor
expect_screen arts-title
send_keys F1
expect_screen arts-notice
send_keys Up
expect_screen arts-menu
"$check" close "$window" || fail "cannot ask the window to close"
expect_exit 0

# The probe: its line blinks while it waits for a key; keys typed during a delay come afterwards
# in order, the first 15 of them (the 16th, a "z", is dropped); the cursor, editing and function
# keys, Alt+J (without its letter), the keypad without Num Lock and a non-ASCII letter arrive as
# the console's codes; the full-screen keys type nothing; the mouse over the picture reads as the
# joystick, 0 and 104 at the canvas edges, until a game controller is plugged in. The window is
# 1408x1056, the picture at (64,48) is 1280x960: a graphics pixel is 4 window pixels wide and 4.8
# high.
start_program probe "$probe"
find_window window-probe
expect_output probe ready
expect_screen probe-blink-shown
expect_screen probe-blink-hidden
expect_screen probe-blink-shown
send_keys d a Return Escape BackSpace Tab Up Down Left Right Home End Insert Delete Prior Next z
expect_output probe "key 00 51"
send_keys F1 F10 alt+j KP_Up KP_Home eacute
expect_output probe "key 82"
# The joystick is sampled when the key is read, so each reading is awaited before the next move.
for point in "64 48" "1343 866" "702 458" "702 1000" "5 5"; do
  timeout 10 xdotool mousemove --window "$window" $point || fail "cannot move the mouse"
  probe_step m '^stick'
done
# Game controllers plugged in and out (virtual ones): the first one found gives the readings;
# when it goes, the next one does; with none left the mouse stands in again.
probe_step v '^plugged'
probe_step m '^stick'
probe_step j '^plugged'
probe_step m '^stick'
probe_step u '^unplugged'
probe_step m '^stick'
probe_step u '^unplugged'
probe_step m '^stick'
send_keys F11 F11 alt+Return alt+Return Q
expect_output probe end
expect_exit 0
cat >"$work/probe.expected" <<'EOF'
ready
key 64
key 61
key 0d
key 1b
key 08
key 09
key 00 48
key 00 50
key 00 4b
key 00 4d
key 00 47
key 00 4f
key 00 52
key 00 53
key 00 49
key 00 51
key 00 3b
key 00 44
key 00 24
key 00 48
key 00 47
key 82
key 6d
stick 0 0
key 6d
stick 104 104
key 6d
stick 52 52
key 6d
stick 52 104
key 6d
stick 0 0
key 76
plugged
key 6d
stick 0 104
key 6a
plugged
key 6d
stick 0 104
key 75
unplugged
key 6d
stick 52 74
key 75
unplugged
key 6d
stick 0 0
key 51
end
EOF
diff "$work/probe.expected" "$work/probe.log" >"$work/probe.diff" ||
  fail "the probe received other keys or readings: $(cat "$work/probe.diff")"

# Sound: SDL's disk driver records what the backend hands to the device.
tune="t160 l8 o2 c d e g >c4. p8 <a16 b16 c2"
SDL_DISKAUDIOFILE="$work/tune.raw" AUDIO_DRIVER=disk start_program tune "$probe" "$tune"
find_window window-probe
expect_output tune ready
send_keys p
expect_output tune played
send_keys Q
expect_exit 0
"$check" audio "$work/tune.raw" "$tune" || fail "the tune did not reach the audio device intact"

# SIGTERM ends the program as it ends any other: the shell sees 128 + 15.
start_program term "$math_tutor"
find_window "Math Tutor"
expect_screen math-title
kill -TERM "$program_pid"
expect_exit 143

# A signal ends a tune's wait too: sent as soon as the tune of 12 seconds is heard, it ends the
# program long before the tune would have ended (SDL's disk driver records in real time).
long_tune="t60 l1 c d e"
for signal in TERM:143 HUP:129; do
  rm -f "$work/long-tune.raw"
  SDL_DISKAUDIOFILE="$work/long-tune.raw" AUDIO_DRIVER=disk start_program long-tune "$probe" \
    "$long_tune"
  find_window window-probe
  expect_output long-tune ready
  send_keys p
  wait_for '[ -s "$work/long-tune.raw" ]' 15 || fail "the tune was not heard"
  kill -"${signal%:*}" "$program_pid"
  expect_exit "${signal#*:}"
  recorded_s=$(($(stat -c %s "$work/long-tune.raw") / 96000))  # 48000 two-byte samples a second
  [ "$recorded_s" -lt 6 ] ||
    fail "SIG${signal%:*} during the tune: the program ended after $recorded_s s of the tune"
done

# The display goes away while arts-tutor waits on its title screen: the program ends, not by a
# signal.
start_program lost "$arts_tutor"
find_window "Arts Tutor"
expect_screen arts-title
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
wait_for '! kill -0 "$program_pid" 2>/dev/null' 15 || fail "the program outlived its display"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -lt 128 ] || fail "the program was killed by signal $((status - 128))"

# No display to open a window on (the server is gone, or none is named): the window console is
# not offered, and what the video libraries say about it stays off the screen (no session for
# Wayland either).
for display in "$DISPLAY" ""; do
  DISPLAY=$display XDG_RUNTIME_DIR= timeout 15 "$probe" >"$work/none.log" 2>&1
  status=$?
  [ "$status" = 1 ] && [ "$(cat "$work/none.log")" = "window-probe: no display" ] ||
    fail "with DISPLAY='$display' the probe said: $(cat "$work/none.log") (status $status)"
done

echo "PASS"
