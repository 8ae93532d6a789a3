#!/usr/bin/env bash
# The terminal under stress: arts-tutor in a tmux pane on SPACE TUNNELS gets a short storm of
# random keys and escape sequences (a fixed seed; no lone ESC, which would leave the picture, and
# no Down, which slows the picture without bound) while the pane is resized, to sizes too small
# for the screen too. Then it must still show the picture, take the keys typed ahead (at most 15
# wait) and come back to the art menu on ESC, go back to the main menu, wait there on little
# processor time, end by END with status 0, and give the terminal back (its settings, the normal
# screen).
# Usage: tmux_stress_test.sh path/to/arts-tutor. Exits 77 when tmux is not installed.
set -u

program=$1
. "$(dirname "$0")/tmux_session.sh"

fail() {
  echo "FAIL: $*"
  echo "--- the pane shows:"
  tm capture-pane -p -t tutor 2>/dev/null
  exit 1
}

# The pane as text, then once more as the 40-column screens show it: every character followed by
# a second terminal column, of which only the first is kept.
views() {
  local pane
  pane=$(tm capture-pane -p -t tutor)
  printf '%s\n' "$pane"
  printf '%s\n' "$pane" | sed 's/\(.\)./\1/g'
}

# wait_for TEXT [SECONDS]: waits (10 s if not given) until the pane shows TEXT.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  until views | grep -qF -- "$1"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# The shell around the program notes the terminal's settings before and after, the program's
# process id and its status.
tm new-session -d -s tutor -x 80 -y 25 \
  "cd '$work' && ulimit -c 0; stty -g > before; \
   env -u SDL_AUDIODRIVER TERM=tmux-256color SDL_AUDIODRIVER=dummy \
     sh -c 'echo \$\$ > pid; exec \"\$0\"' '$program'; \
   echo \$? > status; stty -g > after; exec sleep 120" || { echo "tmux could not start"; exit 1; }
wait_for_file "$work/pid" || fail "the program did not start"
pid=$(cat "$work/pid")

wait_for "Press any key" || fail "no title screen"
tm send-keys -t tutor Space
wait_for "PIPPINWOOD Ver. 2.6a" || fail "no notice screen"
tm send-keys -t tutor Space
wait_for "Main Menu" || fail "no main menu"
tm send-keys -t tutor Up Up Up Enter  # from END to ART
wait_for "Art Menu" || fail "no art menu"
tm send-keys -t tutor Up Up Up Enter  # from END to SPACE TUNNELS
wait_for "(e)erase" || fail "no SPACE TUNNELS"

# The storm: rounds of random keys and escape sequences, each followed by a resize.
keys=(Up Left Right Home End PageUp PageDown Insert Delete Tab BSpace Enter F1 F2 F5 F10
  e c g r b x 1 9 Space M-g C-Right S-Left)
# Cursor keys in both forms, F1 in SS3 form, Insert, Ctrl+F5, an SGR mouse press and release,
# a sequence no key sends, UTF-8 letters, DEL and a lone control character.
sequences=(1b5b41 1b4f43 1b5b44 1b4f50 1b5b327e 1b5b31353b357e 1b5b3c303b31303b354d
  1b5b3c303b31303b356d 1b5b39397a c3a9 e29480 7f 01)
RANDOM=15
for round in 1 2 3 4 5 6 7 8 9 10; do
  for _ in 1 2 3; do tm send-keys -t tutor "${keys[RANDOM % ${#keys[@]}]}"; done
  for _ in 1 2 3; do
    sequence=${sequences[RANDOM % ${#sequences[@]}]}
    # shellcheck disable=SC2046  # one argument per byte
    tm send-keys -t tutor -H $(echo "$sequence" | sed 's/../& /g')
  done
  tm resize-window -t tutor -x $((20 + RANDOM % 120)) -y $((8 + RANDOM % 50))
  kill -0 "$pid" 2>/dev/null || fail "the program ended during the storm (round $round)"
done
tm resize-window -t tutor -x 80 -y 25
echo "storm: 10 rounds of 3 keys and 3 escape sequences, each with a resize"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the storm"
wait_for "(e)erase" || fail "the picture was left during the storm"

# At most 15 keys typed ahead wait, taken in order at the picture's pace; an ESC that comes while
# 15 wait is dropped like any other key. So one ESC leaves the picture once the keys before it are
# taken, or, when it was dropped, one more does (by then the 15 were long taken).
tm send-keys -t tutor Escape
start_s=$SECONDS
if ! wait_for "Art Menu" 10; then
  echo "the first ESC came while 15 keys waited"
  tm send-keys -t tutor Escape
  wait_for "Art Menu" 25 || fail "the art menu did not come back"
fi
echo "the keys typed ahead taken in $((SECONDS - start_s)) s"
tm send-keys -t tutor Escape
wait_for "YOUR OPTIONS ARE:" || fail "the main menu did not come back"

# Waiting on the main menu costs next to nothing: at most a fifth of a core (a check against a
# busy loop, generous for a loaded machine).
cpu_ns() { cut -d' ' -f1 "/proc/$pid/schedstat"; }
if [ -r "/proc/$pid/schedstat" ]; then
  before=$(cpu_ns)
  start=$(date +%s%N)
  sleep 2
  used_ms=$((($(cpu_ns) - before) / 1000000))
  elapsed_ms=$((($(date +%s%N) - start) / 1000000))
  echo "idle on the main menu: $used_ms ms of processor time in $elapsed_ms ms"
  [ $((used_ms * 5)) -lt "$elapsed_ms" ] || fail "idle on the main menu: $used_ms ms in $elapsed_ms ms"
fi

tm send-keys -t tutor Down Down Down Enter  # from ART to END
wait_for_file "$work/status" || fail "the program did not end"
status=$(cat "$work/status")
[ "$status" = 0 ] || fail "exit status $status, want 0"
wait_for_file "$work/after" || fail "no terminal settings after the program"
cmp -s "$work/before" "$work/after" || fail "terminal settings not restored"
[ "$(tm display -p -t tutor '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
[ "$(tm display -p -t tutor '#{cursor_flag}')" = 1 ] || fail "cursor still hidden"
echo "PASS"
