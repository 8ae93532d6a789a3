# Sourced (by sh or bash) by the tests that run a program in a tmux pane: with $program set to
# the program's path, it skips with 77 when tmux is missing, takes the display away so that the
# program must choose the terminal, and gives a scratch folder $work and a tmux server of the
# test's own, driven by tm; both are removed at exit. wait_for_file FILE waits up to 10 s until
# FILE holds something (what the shell around a program writes: its process id, its status).
case "$program" in /*) ;; *) program=$(pwd)/$program ;; esac
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }

unset DISPLAY WAYLAND_DISPLAY TMUX
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/tutor-tmux.XXXXXX") || exit 1
socket="tutor-test-$$"
tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
cleanup() {
  socket_path=$(tm display -p '#{socket_path}' 2>/dev/null)
  tm kill-server >/dev/null 2>&1
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# The server outlives each program's session, so that the next one never meets it exiting.
tm start-server \; set-option -s exit-empty off || { echo "tmux could not start"; exit 1; }

wait_for_file() {
  tries=0
  while [ ! -s "$1" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  [ -s "$1" ]
}
