#!/bin/sh
# Every signal whose default action ends a program, sent to math-tutor in a tmux pane of 80x25,
# and real crashes of the terminal probe: each time the terminal is given back as it was (its
# settings, the normal screen, the cursor shown, mouse reports off) and the program ends by the
# signal, so that the shell sees 128 + its number.
# Usage: tmux_signals_test.sh path/to/math-tutor path/to/terminal-probe plain|sanitized. Exits 77
# when tmux is not installed.
set -u

program=$1
probe=$2
build=$3
case "$probe" in /*) ;; *) probe=$(pwd)/$probe ;; esac
. "$(dirname "$0")/tmux_session.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

screen() { tm capture-pane -p -t tutor; }

# wait_for TEXT: waits up to 10 s until the pane shows TEXT.
wait_for() {
  tries=0
  while [ $tries -lt 100 ]; do
    if screen | tr -s ' ' | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "no \"$1\" on the screen; it shows:"
  screen
  return 1
}

# start PROGRAM: a fresh pane running it; the shell around it notes the terminal's settings
# before and after, the program's process id and status, and leaves a mark on the normal screen;
# it outlives a Ctrl+C that ends the program.
start() {
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
  tm kill-session -t tutor >/dev/null 2>&1
  tm new-session -d -s tutor -x 80 -y 25 \
    "trap : INT; cd '$work' && ulimit -c 0; stty -g > before; echo SHELL-BEFORE-THE-PROGRAM; \
     env -u SDL_AUDIODRIVER TERM=tmux-256color sh -c 'echo \$\$ > pid; exec \"\$0\"' '$1'; \
     echo \$? > status; stty -g > after; exec sleep 120" || { echo "tmux could not start"; exit 1; }
  wait_for_file "$work/pid"
}

# expect_terminal_restored WHAT STATUS [crash]: the program ended with that status and left the
# terminal as it was. The sanitizers report a crash with a status of their own: there any status
# but 0 will do.
expect_terminal_restored() {
  wait_for_file "$work/status" || { fail "$1: the program did not end"; screen; return; }
  status=$(cat "$work/status")
  if [ "${3:-}" = crash ] && [ "$build" = sanitized ]; then
    [ "$status" != 0 ] || fail "$1: a crash reported success"
  else
    [ "$status" = "$2" ] || fail "$1: exit status $status, want $2"
  fi
  wait_for_file "$work/after"
  cmp -s "$work/before" "$work/after" || fail "$1: terminal settings not restored"
  [ "$(tm display -p -t tutor '#{alternate_on}')" = 0 ] || fail "$1: still on the alternate screen"
  [ "$(tm display -p -t tutor '#{cursor_flag}')" = 1 ] || fail "$1: cursor still hidden"
  [ "$(tm display -p -t tutor '#{mouse_any_flag}')" = 0 ] || fail "$1: mouse reports still on"
  # A crash report (from a sanitizer build) may have scrolled the mark away.
  [ "${3:-}" = crash ] || screen | grep -qF SHELL-BEFORE-THE-PROGRAM ||
    fail "$1: the screen is not back"
}

# Ctrl+C, at the title screen.
start "$program"
wait_for "Welcome to" || exit 1
tm send-keys -t tutor C-c
expect_terminal_restored Ctrl+C 130

# Every other signal whose default action ends a program, by its number on Linux; "crash" marks
# those that the sanitizers catch themselves. 32 and 33 belong to the C library's threads, 34 to
# 64 are the real-time signals.
table="HUP:1 QUIT:3 ILL:4:crash TRAP:5 ABRT:6 BUS:7:crash FPE:8:crash USR1:10 SEGV:11:crash
USR2:12 PIPE:13 ALRM:14 TERM:15 STKFLT:16 XCPU:24 XFSZ:25 VTALRM:26 PROF:27 IO:29 PWR:30 SYS:31"
number=34
while [ $number -le 64 ]; do
  table="$table RTMIN+$((number - 34)):$number"
  number=$((number + 1))
done
for entry in $table; do
  name=${entry%%:*}
  rest=${entry#*:}
  number=${rest%%:*}
  kind=
  case "$rest" in *:crash) kind=crash ;; esac
  start "$program"
  wait_for "Welcome to" || exit 1
  kill -"$number" "$(cat "$work/pid")"
  expect_terminal_restored "SIG$name" $((128 + number)) $kind
done

# Real crashes, with the mouse reports on: a bad access, and a stack overflow (the terminal is
# given back from a stack of its own), each ending the program by SIGSEGV as it would without the
# terminal console.
for key in s:bad-access o:stack-overflow; do
  start "$probe"
  wait_for "terminal probe" || exit 1
  tries=0
  until [ "$(tm display -p -t tutor '#{mouse_all_flag}')" = 1 ] || [ $tries -ge 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ $tries -lt 100 ] || fail "the probe did not turn the mouse reports on"
  tm send-keys -t tutor "${key%:*}"
  expect_terminal_restored "${key#*:}" 139 crash
done

if [ $failures -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
