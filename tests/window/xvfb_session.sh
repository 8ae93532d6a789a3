# Sourced by the tests that run the programs' window under Xvfb: a scratch folder $work removed
# at exit together with the Xvfb server and the program still running, and the steps those tests
# share. Every wait has a time limit; none decides a result by how long something took.

# Exits 77 (skipped) when Xvfb or xdotool is missing; $1 names the test in the message.
skip_without_xvfb() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb and xdotool are needed for the $1"
    exit 77
  fi
}

work=$(mktemp -d)
unset WAYLAND_DISPLAY  # everything runs on the Xvfb server below
# Under the sanitizers: the memory system libraries hold until exit is not ours to free.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
xvfb_pid=
program_pid=

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Fails the test, showing the end of every log in $work.
fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log "$work"/*.err; do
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

# Xvfb chooses a free display and writes its number once it accepts clients. The screen is
# large enough for the window's default 2x size (1408x1056) and for a resize. The arguments are
# more options for Xvfb.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1440x24 -nolisten tcp "$@" 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for '[ -s "$work/display" ]' 15 || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# Sets $window to the program's window once it is shown, and focuses it.
find_window() {
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$window" ] || fail "no window named $1"
  timeout 5 xdotool windowfocus --sync "$window" || fail "cannot focus the window $1"
}

# Starts a program with SDL's silent audio driver; its output goes to $work/<name>.log, its
# messages to $work/<name>.err.
start_program() {
  local name=$1
  shift
  SDL_AUDIODRIVER=${AUDIO_DRIVER:-dummy} "$@" >"$work/$name.log" 2>"$work/$name.err" &
  program_pid=$!
}

# Waits up to $2 seconds (15 if not given) for the window to show the screen $1 (checked by the
# window-check program $check), saving the last grab in $shots.
expect_screen() {
  "$check" screen "$window" "$1" "${2:-15}" "$shots/$1.png" || fail "screen $1 not shown"
}

send_keys() {
  timeout 10 xdotool key --delay 40 "$@" || fail "xdotool could not send $*"
}

# Waits up to $2 seconds (15 if not given) for the program to end and checks that its exit
# status is $1.
expect_exit() {
  local want=$1
  wait_for '! kill -0 "$program_pid" 2>/dev/null' "${2:-15}" || fail "the program did not end"
  wait "$program_pid"
  local status=$?
  program_pid=
  [ "$status" = "$want" ] || fail "exit status $status, want $want"
}
