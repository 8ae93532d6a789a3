#!/bin/sh
# Runs math-tutor in a tmux pane of 80x25, types keys with send-keys and reads the screen with
# capture-pane: the title screen, the notice screen, the main menu, the level menu, a resize to a
# terminal that is too small and back, the terminal given back after END, the same menus by the
# mouse's clicks (SGR reports), and a beep: on the
# audio device (SDL's disk driver records it) when the program is built with SDL audio, else, and
# when no device opens, as the terminal's bell. Signals are in tmux_signals_test.sh.
# Usage: tmux_math_tutor_test.sh path/to/math-tutor with-audio|without-audio. Exits 77 when tmux
# is not installed.
set -u

program=$1
audio=${2:-without-audio}
. "$(dirname "$0")/tmux_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The pane as text. Rows of the 40-column screen show every character followed by a second
# terminal column; `halves` keeps only the first of each pair.
screen() { tm capture-pane -p -t tutor; }
halves() { screen | sed 's/\(.\)./\1/g'; }
squeezed() { screen | tr -s ' '; }
styled() { tm capture-pane -p -e -t tutor; }  # with the terminal's escape sequences

# wait_for VIEW TEXT: waits up to 10 s until the view (screen, halves, squeezed) shows TEXT.
wait_for() {
  view=$1
  text=$2
  tries=0
  while [ $tries -lt 100 ]; do
    if $view | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "no \"$text\" on the screen; it shows:"
  screen
  return 1
}

expect_on_screen() {
  view=$1
  shift
  for text in "$@"; do
    $view | grep -qF -- "$text" || { fail "no \"$text\" on the screen"; $view; }
  done
}

# expect_at VIEW ROW COLUMN TEXT: TEXT stands at that row and column (counted from 1) of the view.
expect_at() {
  view=$1
  row=$2
  column=$3
  text=$4
  line=$($view | sed -n "${row}p" | sed "s/^.\{$((column - 1))\}//")
  case "$line" in
    "$text"*) ;;
    *) fail "row $row, column $column shows \"$line\", not \"$text\"" ;;
  esac
}

# start_program [NAME=VALUE...]: a fresh pane running the program, with those variables set
# (SDL's audio driver unset otherwise); the shell around it notes the terminal's settings before
# and after, the program's process id and status, and leaves a mark on the normal screen; it
# outlives a Ctrl+C that ends the program.
start_program() {
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
  settings=""
  for setting in "$@"; do settings="$settings '$setting'"; done
  tm kill-session -t tutor >/dev/null 2>&1
  tm new-session -d -s tutor -x 80 -y 25 \
    "trap : INT; cd '$work' && ulimit -c 0; stty -g > before; echo SHELL-BEFORE-THE-PROGRAM; \
     env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER TERM=tmux-256color $settings \
       sh -c 'echo \$\$ > pid; exec \"\$0\"' '$program'; \
     echo \$? > status; stty -g > after; exec sleep 120" || { echo "tmux could not start"; exit 1; }
  wait_for_file "$work/pid"
}

# CPU time of the program in nanoseconds.
cpu_ns() {
  if [ -r "/proc/$1/schedstat" ]; then
    cut -d' ' -f1 "/proc/$1/schedstat"
  else
    # utime + stime in clock ticks
    awk -v tick="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000000000 / tick }' "/proc/$1/stat"
  fi
}

# expect_terminal_restored [STATUS]: the program ended with that status (0 when not given) and
# left the terminal as it was.
expect_terminal_restored() {
  wait_for_file "$work/status" || { fail "the program did not end"; screen; return; }
  status=$(cat "$work/status")
  [ "$status" = "${1:-0}" ] || fail "exit status $status, want ${1:-0}"
  wait_for_file "$work/after"
  cmp -s "$work/before" "$work/after" || fail "terminal settings not restored"
  [ "$(tm display -p -t tutor '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(tm display -p -t tutor '#{cursor_flag}')" = 1 ] || fail "cursor still hidden"
  [ "$(tm display -p -t tutor '#{mouse_any_flag}#{mouse_sgr_flag}')" = 00 ] ||
    fail "the terminal still sends mouse reports"
  expect_on_screen screen "SHELL-BEFORE-THE-PROGRAM"
}

# --- the title, the notice, the menus, END ---
start_program
wait_for squeezed "Welcome to" || exit 1
expect_on_screen screen "PIPPINWOOD  Ver. 2.6b" "Press any key to continue"
[ "$(tm display -p -t tutor '#{alternate_on}')" = 1 ] || fail "not on the alternate screen"
[ "$(tm display -p -t tutor '#{mouse_standard_flag}#{mouse_sgr_flag}')" = 11 ] ||
  fail "the program does not ask for the mouse's clicks in the SGR form"

tm send-keys -t tutor Space
wait_for screen "PIPPINWOOD Ver. 2.6b" || exit 1
expect_at screen 6 30 "PIPPINWOOD Ver. 2.6b"
expect_at screen 23 28 "Press any key to continue"

tm send-keys -t tutor Up  # a cursor key continues like any other
wait_for halves "Main Menu" || exit 1
expect_on_screen halves "YOUR OPTIONS ARE:" "SOUND - OFF ON"
expect_at halves 7 8 "ADDITION AND SUBTRACTION"
expect_at halves 8 8 "MULTIPLICATION AND DIVISION"
expect_at halves 9 8 "ALGEBRA"
expect_at halves 10 8 "END"
# The box closes on its right: the corner and the side stand in the second terminal column of
# their cell, the line running on into the corner.
expect_at screen 2 70 "══╗"
expect_at screen 3 72 "║"

# Waiting on a menu costs (next to) nothing.
if [ -r "/proc/$(cat "$work/pid")/stat" ]; then
  pid=$(cat "$work/pid")
  cpu_before=$(cpu_ns "$pid")
  sleep 3
  cpu_after=$(cpu_ns "$pid")
  idle_permille=$(( (cpu_after - cpu_before) / 3000000 ))
  echo "idle on the main menu: $idle_permille per mille of one core"
  [ "$idle_permille" -lt 10 ] || fail "idle on the main menu: $idle_permille per mille of a core"
fi

# A terminal too small for the screen gets a message, and the screen comes back when it grows.
tm resize-window -t tutor -x 60 -y 20
wait_for screen "too small"
expect_on_screen screen "40 x 25" "60 x 20"
tm resize-window -t tutor -x 80 -y 25
wait_for halves "YOUR OPTIONS ARE:"

# Down from END wraps to the first item; Enter opens the level menu on END.
tm send-keys -t tutor Down
tm send-keys -t tutor Enter
wait_for halves "Level Menu" || exit 1
expect_at halves 10 17 "LEVEL 1"
expect_at halves 11 17 "LEVEL 2"
expect_at halves 12 17 "LEVEL 3"
expect_at halves 13 17 "LEVEL 4"
expect_at halves 14 17 "END"

tm send-keys -t tutor Escape  # END of the level menu: back to the main menu
wait_for halves "YOUR OPTIONS ARE:"
sleep 0.3
halves | grep -qF "Level Menu" && fail "the level menu is still shown"
tm send-keys -t tutor Escape  # END of the main menu ends the program
expect_terminal_restored

# --- by clicks alone: the mouse's reports as a terminal sends them (SGR, columns and rows from
# 1), on the 80x25 pane: the title's and the 40-column screens' cells are two terminal columns
# wide, the notice's one ---
# click COLUMN ROW: a press and a release of the first button on that terminal cell.
click() {
  tm send-keys -t tutor -l "$(printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2")"
}
start_program
wait_for squeezed "Welcome to" || exit 1
click 40 12  # anywhere on the title
wait_for screen "PIPPINWOOD Ver. 2.6b" || exit 1
click 80 25  # anywhere on the notice
wait_for halves "Main Menu" || exit 1
click 30 7  # ADDITION AND SUBTRACTION: cell 7,15
wait_for halves "Level Menu" || exit 1
click 60 12  # the level box's frame: nothing
click 2 2  # the main menu's margin: nothing
sleep 0.3
expect_at halves 14 17 "END"
expect_at halves 9 18 "Level Menu"
click 34 14  # END: cell 14,17
wait_for halves "YOUR OPTIONS ARE:"
sleep 0.3
halves | grep -qF "Level Menu" && fail "the level menu is still shown after a click on END"
click 16 10  # the main menu's END: cell 10,8
expect_terminal_restored

# --- a wrong answer beeps ---
# From the title to the first problem of ADDITION AND SUBTRACTION at level 1, answered 99.
answer_wrongly() {
  wait_for squeezed "Welcome to" || return 1
  tm send-keys -t tutor Space
  wait_for screen "PIPPINWOOD Ver. 2.6b" || return 1
  tm send-keys -t tutor Space
  wait_for halves "YOUR OPTIONS ARE:" || return 1
  tm send-keys -t tutor Up Up Up Enter
  wait_for halves "Level Menu" || return 1
  tm send-keys -t tutor Down Enter
  wait_for halves "Count stars that do not blink" || return 1
  # The answer field's cursor is an underline of the picture; the terminal's own stays hidden.
  wait_for styled "[4m" || return 1
  [ "$(tm display -p -t tutor '#{cursor_flag}')" = 0 ] || fail "the terminal's cursor is shown"
  tm send-keys -t tutor 9 9 Enter
}
bell_rang() { [ "$(tm display -p -t tutor '#{window_bell_flag}')" = 1 ]; }
# A recording that holds more than silence.
sounded() { [ -s "$1" ] && [ "$(tr -d '\000' <"$1" | head -c 1 | wc -c)" -gt 0 ]; }
# The sound in a recording of SDL's disk driver (48000 Hz mono, signed 16-bit little-endian
# samples; a square wave is never 0 while it sounds): "SAMPLES-SOUNDING PERIODS SAMPLES-AFTER".
measure_sound() {
  od -An -v -t d2 -w2 "$1" | awk '
    $1 != 0 { if (first == "") first = NR; last = NR; if (previous < 0 && $1 > 0) periods++;
              previous = $1 }
    END { if (first == "") print "0 0 0"; else print last - first + 1, periods + 0, NR - last }'
}

# No device opens (ALSA without a configuration): the bell rings, and what ALSA prints about it
# stays off the screen.
: >"$work/no-devices.conf"
start_program SDL_AUDIODRIVER=alsa "ALSA_CONFIG_PATH=$work/no-devices.conf"
if answer_wrongly; then
  tries=0
  while ! bell_rang && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  bell_rang || fail "no bell for the beep without an audio device"
  screen | grep -q "ALSA" && { fail "the sound library's messages are on the screen"; screen; }
  tm send-keys -t tutor C-c
  expect_terminal_restored 130
fi

if [ "$audio" = with-audio ]; then
  # The beep goes to the audio device, and the bell stays quiet.
  start_program SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$work/sound.raw"
  if answer_wrongly; then
    # SDL's disk driver announces itself when the device opens; the program soon draws over it.
    noisy=0
    tries=0
    while [ $tries -lt 100 ]; do
      screen | grep -q "CRITICAL" && noisy=1
      sounded "$work/sound.raw" && [ $tries -ge 10 ] && break
      sleep 0.05
      tries=$((tries + 1))
    done
    sounded "$work/sound.raw" || fail "the beep did not reach the audio device"
    # The beep is 800 Hz for a quarter second: 12000 samples, 200 periods (one either way for
    # where the wave starts). Measured once a tenth of a second of silence follows it.
    tries=0
    while [ $tries -lt 50 ]; do
      set -- $(measure_sound "$work/sound.raw")
      [ "$3" -ge 4800 ] && break
      sleep 0.1
      tries=$((tries + 1))
    done
    [ "$1" -ge 11990 ] && [ "$1" -le 12010 ] && [ "$2" -ge 199 ] && [ "$2" -le 201 ] ||
      fail "the beep recorded is $1 samples long with $2 periods, not 12000 with 200"
    bell_rang && fail "the bell rang although the audio device played the beep"
    [ $noisy = 0 ] || fail "SDL's messages were on the screen"
    tm send-keys -t tutor C-c  # while the device is still open
    expect_terminal_restored 130
  fi
fi

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
