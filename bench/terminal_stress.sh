#!/bin/sh
# terminal-stress: arts-tutor in a tmux pane while a moving picture runs, under a storm of random
# keys and escape sequences and of terminal resizes (too small ones too) for SECONDS; then the
# picture is left for the art menu once it has taken the keys typed ahead, the processor time
# over five idle seconds is measured, and the program is ended with ESC: it must still be running
# before, end with status 0, and give the terminal back as it was. Prints its figures; a program to run by hand, not a test.
# Usage: bench/terminal_stress.sh path/to/arts-tutor [SECONDS]   (60 by default)
set -u
program=$1
seconds=${2:-60}
case "$program" in /*) ;; *) program=$(pwd)/$program ;; esac
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY TMUX
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/tutor-stress.XXXXXX") || exit 1
socket="tutor-stress-$$"
tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server >/dev/null 2>&1; rm -rf "$work"' EXIT
tm start-server \; set-option -s exit-empty off
tm new-session -d -s tutor -x 80 -y 25 \
  "cd '$work' && stty -g > before; sh -c 'echo \$\$ > pid; exec \"\$0\"' '$program'; \
   echo \$? > status; stty -g > after; exec sleep 600"
until [ -s "$work/pid" ]; do sleep 0.1; done
pid=$(cat "$work/pid")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wait_for() {
  tries=0
  until tm capture-pane -p -t tutor | grep -qF -- "$1"; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { fail "no \"$1\" on the screen"; return 1; }
    sleep 0.1
  done
}

# Title, notice, ART on the main menu, SPACE TUNNELS on the art menu.
sleep 1
tm send-keys -t tutor Enter
sleep 0.5
tm send-keys -t tutor Enter
wait_for "M a i n"
tm send-keys -t tutor Up Up Up Enter
wait_for "A r t"
tm send-keys -t tutor Up Up Up Enter
sleep 1

# Keys that never leave the picture (no ESC, no Enter) and whole escape sequences.
keys="Up Down Left Right Home End PageUp PageDown Insert Delete F1 F2 F5 F10 e c g r b x 1 9 Space"
sequences="1b5b41 1b5b42 1b4f50 1b5b327e 1b5b31353b357e 1b5b3c303b31303b354d c3a9 e29480 7f 09"
sent=0
resizes=0
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
  for key in $keys; do
    tm send-keys -t tutor "$key"
    sent=$((sent + 1))
  done
  for sequence in $sequences; do
    tm send-keys -t tutor -H $(echo "$sequence" | sed 's/../& /g')
    sent=$((sent + 1))
  done
  width=$((30 + (sent * 7) % 100))
  height=$((12 + (sent * 3) % 40))
  tm resize-window -t tutor -x "$width" -y "$height"
  resizes=$((resizes + 1))
done
tm resize-window -t tutor -x 80 -y 25
[ -s "$work/status" ] && fail "the program ended during the storm with status $(cat "$work/status")"

# The picture takes the keys typed ahead (at most 15 wait) at its own pace; an ESC that comes
# while 15 wait is dropped, so ESC is pressed again every three seconds until the art menu is
# back. Then five idle seconds.
tm send-keys -t tutor Escape
drain_start=$(date +%s)
escapes=1
tries=0
until tm capture-pane -p -t tutor | grep -qF "A r t"; do
  tries=$((tries + 1))
  [ $tries -lt 3000 ] || { fail "the art menu did not come back"; break; }
  if [ $((tries % 30)) -eq 0 ]; then
    tm send-keys -t tutor Escape
    escapes=$((escapes + 1))
  fi
  sleep 0.1
done
drain_seconds=$(($(date +%s) - drain_start))
sleep 1
cpu() { cut -d' ' -f1 "/proc/$pid/schedstat"; }
before_ns=$(cpu)
sleep 5
idle_percent=$(awk -v a="$before_ns" -v b="$(cpu)" 'BEGIN { printf "%.2f", (b - a) / 5e7 }')

tm send-keys -t tutor Escape
wait_for "M a i n"
tm send-keys -t tutor Escape
tries=0
until [ -s "$work/after" ] || [ $tries -ge 100 ]; do sleep 0.1; tries=$((tries + 1)); done
status=$(cat "$work/status" 2>/dev/null || echo "still running")
[ "$status" = 0 ] || { fail "exit status $status; the screen shows:"; tm capture-pane -p -t tutor; }
cmp -s "$work/before" "$work/after" || fail "terminal settings not restored"
[ "$(tm display -p -t tutor '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
echo "storm of $seconds s: $sent keys and sequences, $resizes resizes; the keys typed ahead taken in $drain_seconds s more ($escapes ESC); CPU then on the art menu: $idle_percent % of a core; exit status $status"
[ $failures -eq 0 ]
