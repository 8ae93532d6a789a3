#!/usr/bin/env bash
# The programs as installed, met by a new user: `cmake --install` into a DESTDIR, the desktop
# entries (with their "Full screen" actions) and AppStream files checked by their validators
# (pedantically), each AppStream file's licence and newest release (the changelog's newest entry),
# the icons at their sizes, the command lines' help, version and usage errors, then the installed
# math-tutor and arts-tutor run from there with an empty HOME, in a window under Xvfb (when
# window-check is given; full screen too) and in tmux: arts-tutor makes the word folder and
# reaches SPELLING with the default words. A second run keeps a changed word file and puts back a
# deleted one; a class's own folder given on the command line is used as it stands, and one that
# cannot be entered is refused in one line. Where the user's word folder cannot be made, the
# launcher starts the program on the installed default words and says why.
#   install_test.sh <build-dir> <lsan-suppressions> [<window-check>]
# Exits 77 (skipped) when tmux, desktop-file-validate, appstreamcli or dpkg-parsechangelog is
# missing.
set -u
build=$1
suppressions=$2
check=${3:-}
for tool in tmux desktop-file-validate appstreamcli dpkg-parsechangelog; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is needed for the install test"; exit 77; }
done
if [ -n "$check" ] && { ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; }; then
  echo "SKIP: Xvfb and xdotool are needed for the window part of the install test"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tutor-install.XXXXXX") || exit 1
root=$work/root
bin=$root/usr/bin
share=$root/usr/share
socket=tutor-install-$$
tm() { tmux -u -L "$socket" -f /dev/null "$@"; }
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  tm kill-server >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

# wait_for COMMAND SECONDS: polls until the command succeeds, or gives up after that long.
wait_for() {
  local deadline=$((SECONDS + $2))
  until eval "$1"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

# No display unless the Xvfb part sets one; silent audio; sanitizer builds ignore what the system
# libraries hold until exit.
unset DISPLAY WAYLAND_DISPLAY TMUX XDG_DATA_HOME
export SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# --- The installed files.
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.out" 2>&1 ||
  { cat "$work/install.out"; fail "cmake --install failed"; }
for file in "$bin/math-tutor" "$bin/arts-tutor"; do
  [ -x "$file" ] || fail "$file is not installed"
done
defaults=$share/pippinwood
[ "$(ls "$defaults"/*.dat | wc -l)" -eq 10 ] || fail "not ten default word files in $defaults"
desktop-file-validate "$share"/applications/*.desktop >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate"
appstreamcli validate --pedantic --no-net --no-color "$share"/metainfo/*.metainfo.xml \
  >"$work/appstream.log" 2>&1 || fail "appstreamcli validate"
# Even pedantically, nothing but the capitals of the ids, which name the desktop entries too.
grep -E '^ +[EWIP]: ' "$work/appstream.log" | grep -v ' cid-contains-uppercase-letter ' &&
  fail "appstreamcli validate --pedantic"

# Each AppStream file gives the licence, and its newest release is the changelog's newest entry:
# the same version, date and words.
squeeze() { tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; }
zcat "$root/usr/share/doc/pippinwood/changelog.gz" >"$work/changelog" || fail "no changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
# The entry's words: its lines indented by two blanks or more, without the bullets.
changelog_words=$(dpkg-parsechangelog -l "$work/changelog" -S Changes |
  sed -n 's/^  *\* //p; s/^   *//p' | squeeze)
for metainfo in "$share"/metainfo/*.metainfo.xml; do
  name=$(basename "$metainfo")
  grep -qx ' *<project_license>GPL-3.0-or-later AND OFL-1.1</project_license>' "$metainfo" ||
    fail "$name does not give the licence"
  sed -n '/<release /,/<\/release>/{p;/<\/release>/q}' "$metainfo" >"$work/release"
  release=$(head -n 1 "$work/release" | sed 's/^ *//')
  [ "$release" = "<release version=\"$changelog_version\" date=\"$changelog_date\">" ] ||
    fail "$name: the newest release is $release;" \
      "the changelog's: $changelog_version, $changelog_date"
  words=$(tail -n +2 "$work/release" | sed 's/<[^>]*>//g' | squeeze)
  [ "$words" = "$changelog_words" ] ||
    fail "$name: the newest release says \"$words\", the changelog \"$changelog_words\""
done
# Each entry starts an installed program and shows an icon that exists at every size, at that size.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
for entry in "$share"/applications/*.desktop; do
  program=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Exec=//p' "$entry")
  [ -x "$bin/$program" ] || fail "$(basename "$entry") starts $program, which is not installed"
  # The "Full screen" action starts the same program full screen.
  grep -qx 'Actions=fullscreen;' "$entry" || fail "$(basename "$entry") offers no actions"
  [ "$(sed -n '/^\[Desktop Action fullscreen\]/,/^\[/p' "$entry" | grep -e '^Name=' -e '^Exec=')" = \
    "$(printf 'Name=Full screen\nExec=%s --fullscreen' "$program")" ] ||
    fail "$(basename "$entry"): no \"Full screen\" action starting $program --fullscreen"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in 16 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$icon.png
    [ "$(png_size "$png" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}x$size icon $icon"
  done
  gzip -t "$root/usr/share/man/man6/$program.6.gz" || fail "no manual page of $program"
done
# The two programs' icons differ at every size.
for size in 16 24 32 48 64 128 256; do
  ! cmp -s "$share/icons/hicolor/${size}x$size/apps/org.pippinwood.MathTutor.png" \
    "$share/icons/hicolor/${size}x$size/apps/org.pippinwood.ArtsTutor.png" ||
    fail "the two programs' ${size}x$size icons are the same"
done

# --- The command lines: help and version on standard output with status 0, a usage error in one
# line on standard error with status 2, a class's folder that cannot be entered refused in one
# line with status 2.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# expect_command STATUS STDOUT-FIRST-LINE STDERR COMMAND...
expect_command() {
  local want_status=$1 want_out=$2 want_err=$3 status=0
  shift 3
  "$@" </dev/null >"$work/command.out" 2>"$work/command.err" || status=$?
  [ "$status" = "$want_status" ] || fail "$*: status $status, want $want_status"
  [ "$(head -n 1 "$work/command.out")" = "$want_out" ] ||
    fail "$*: printed '$(cat "$work/command.out")', not '$want_out'"
  [ "$(cat "$work/command.err")" = "$want_err" ] ||
    fail "$*: said '$(cat "$work/command.err")', not '$want_err'"
}
math_usage="math-tutor [--fullscreen] [--help] [--version]"
arts_usage="arts-tutor [--fullscreen] [--help] [--version] [FOLDER]"
printf 'notes' >"$work/a-file"
mkdir -m 700 "$work/private"
for command in \
  "0|Usage: $math_usage||math-tutor --help" \
  "0|math-tutor (PIPPINWOOD) $version||math-tutor --version" \
  "2||usage: $math_usage|math-tutor --bogus" \
  "2||usage: $math_usage|math-tutor $work" \
  "0|Usage: $arts_usage||arts-tutor --help" \
  "0|arts-tutor (PIPPINWOOD) $version||arts-tutor --version" \
  "2||usage: $arts_usage|arts-tutor -x" \
  "2||usage: $arts_usage|arts-tutor $work $work" \
  "2||arts-tutor: no folder $work/none: No such file or directory|arts-tutor $work/none" \
  "2||arts-tutor: no folder $work/a-file: Not a directory|arts-tutor $work/a-file" \
  "0|arts-tutor (PIPPINWOOD) $version||../libexec/pippinwood/arts-tutor --version" \
  "2||usage: ${arts_usage% \[FOLDER\]}|../libexec/pippinwood/arts-tutor $work"; do
  IFS='|' read -r want_status want_out want_err words <<<"$command"
  read -r -a words <<<"$words"
  words[0]=$bin/${words[0]}
  expect_command "$want_status" "$want_out" "$want_err" "${words[@]}"
done
# A folder that cannot be entered: as another user (root enters every folder).
if [ "$(id -u)" -ne 0 ]; then
  chmod 000 "$work/private"
  expect_command 2 "" "arts-tutor: no folder $work/private: Permission denied" \
    "$bin/arts-tutor" "$work/private"
  chmod 700 "$work/private"
elif command -v setpriv >/dev/null; then
  chmod 755 "$work"
  expect_command 2 "" "arts-tutor: no folder $work/private: Permission denied" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$bin/arts-tutor" "$work/private"
fi

# --- In a window, under Xvfb: both programs with an empty HOME, arts-tutor up to SPELLING.
# run_in_window NAME COMMAND...: sets $window to the program's window, whose class must be the
# one its desktop entry names, so that a desktop shows the entry's icon for it, and whose title
# is the entry's name.
run_in_window() {
  local name=$1
  shift
  local entry title
  entry=$(grep -lx -- "StartupWMClass=$name" "$share"/applications/*.desktop) ||
    fail "no desktop entry names the window class $name"
  title=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^Name=//p' "$entry")
  "$@" >"$work/$name.log" 2>&1 &
  program_pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null |
    head -n 1)
  [ -n "$window" ] || fail "$name: no window titled $title"
  timeout 5 xdotool windowfocus --sync "$window" || fail "$name: cannot focus the window"
  xdotool search --class "^$name\$" | grep -qx -- "$window" ||
    fail "$name: the window's class is not $name"
}
keys() { timeout 10 xdotool key --delay 40 "$@" || fail "xdotool could not send $*"; }
expect_screen() { "$check" screen "$window" "$1" 15 || fail "screen $1 not shown"; }
expect_exit_0() {
  wait_for '! kill -0 "$program_pid" 2>/dev/null' 15 || fail "the program did not end"
  wait "$program_pid"
  local status=$?
  program_pid=
  [ "$status" = 0 ] || fail "exit status $status, want 0"
}

new_home() {
  export HOME=$work/$1
  mkdir "$HOME"
  folder=$HOME/.local/share/pippinwood
}

# The word folder holds exactly the default set, byte for byte.
expect_default_folder() {
  diff -r "$defaults" "$folder" >/dev/null || fail "$1: the word folder is not the default set"
}

if [ -n "$check" ]; then
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for '[ -s "$work/display" ]' 15 || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
  new_home home-window
  run_in_window math-tutor "$bin/math-tutor"
  expect_screen math-title
  keys Return
  expect_screen math-notice
  keys Return
  expect_screen math-menu
  keys Escape
  expect_exit_0
  [ -z "$(ls -A "$HOME")" ] || fail "math-tutor left files in HOME: $(ls -A "$HOME")"

  run_in_window arts-tutor sh -c 'cd / && exec "$0"' "$bin/arts-tutor"
  expect_screen arts-title
  keys Return
  expect_screen arts-notice
  keys Return
  expect_screen arts-menu
  keys Up Up
  expect_screen arts-menu-spelling
  # The level menu opens on END; Down wraps to LEVEL 1. The word shows for three seconds.
  keys Return Down Return
  expect_screen arts-spelling-question
  keys Escape Escape Escape
  expect_exit_0
  expect_default_folder "window"

  # Each desktop entry's "Full screen" action: the window covers the screen at once.
  for entry in "$share"/applications/*.desktop; do
    read -r -a action <<<"$(sed -n '/^\[Desktop Action fullscreen\]/,/^\[/s/^Exec=//p' "$entry")"
    run_in_window "${action[0]}" "$bin/${action[0]}" "${action[@]:1}"
    wait_for "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 1600x1200\$'" 15 ||
      fail "${action[*]}: the window is not full screen: $(xdotool getwindowgeometry "$window")"
    keys Return Return Escape
    expect_exit_0
  done
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
  unset DISPLAY
fi

# --- In the terminal, in tmux.
tm start-server \; set-option -s exit-empty off || fail "tmux could not start"
# run_in_tmux COMMAND...: runs it from / in an 80x25 pane; its status goes to $work/status.
run_in_tmux() {
  rm -f "$work/status"
  printf '%q ' "$@" >"$work/command"
  tm new-session -d -s tutor -x 80 -y 25 \
    "cd / && HOME=$(printf '%q' "$HOME") bash $(printf '%q' "$work/command"); \
     echo \$? > $(printf '%q' "$work/status"); exec sleep 60" || fail "tmux could not start a session"
}
screen() { tm capture-pane -p -t tutor; }
# The 40-column screens take two terminal columns a cell: the first of each pair.
halves() { screen | sed 's/\(.\)./\1/g'; }
wait_for_text() {
  wait_for "$1 | grep -qF -- \"$2\"" 15 || { screen; fail "no \"$2\" on the screen"; }
}
tmux_keys() { tm send-keys -t tutor "$@"; }
end_tmux_run() {
  wait_for '[ -s "$work/status" ]' 15 || { screen; fail "the program did not end"; }
  [ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"), want 0"
  tm kill-session -t tutor
}

# Title, notice and main menu of a program, in the terminal.
open_main_menu() {
  wait_for_text screen "Welcome to"
  tmux_keys Enter
  wait_for_text screen "$1"
  tmux_keys Enter
  wait_for_text halves "YOUR OPTIONS ARE:"
}

# SPELLING at level 1: sets $word to the word shown (row 8, from column 18), then spells it right.
spell_a_word() {
  tmux_keys Up Up Enter
  wait_for_text halves "Level Menu"
  tmux_keys Down Enter
  wait_for_text halves "Here's the word"
  local line
  line=$(halves | sed -n 8p)
  word=${line:17:3}
  wait_for_text halves "Now spell it!"
  tmux_keys -l "$word"
  tmux_keys Enter
  wait_for_text halves "SCORE - 10"
  tmux_keys Escape Escape
  wait_for_text halves "YOUR OPTIONS ARE:"
  tmux_keys Escape
}

new_home home-terminal
run_in_tmux "$bin/math-tutor"
open_main_menu "PIPPINWOOD Ver. 2.6b"
expect_on_menu=$(halves)
case "$expect_on_menu" in *ALGEBRA*) ;; *) fail "math-tutor's main menu has no ALGEBRA" ;; esac
tmux_keys Escape
end_tmux_run

run_in_tmux "$bin/arts-tutor"
open_main_menu "PIPPINWOOD Ver. 2.6a"
spell_a_word
end_tmux_run
expect_default_folder "terminal"
# The word is one of level 1's: at a multiple of three letters in the default file.
spelling_words=$(fold -w 3 "$defaults/spell_1.dat")
printf '%s\n' "$spelling_words" | grep -qxF -- "$word" || fail "\"$word\" is not a default word"

# --- The second run: a teacher's change stays, a deleted file comes back.
printf 'owl' >"$folder/spell_1.dat"
rm "$folder/noun1.dat"
run_in_tmux "$bin/arts-tutor"
open_main_menu "PIPPINWOOD Ver. 2.6a"
spell_a_word
end_tmux_run
[ "$word" = owl ] || fail "the changed spelling file was not read: the word was \"$word\""
[ "$(cat "$folder/spell_1.dat")" = owl ] || fail "the changed spelling file was overwritten"
cmp -s "$defaults/noun1.dat" "$folder/noun1.dat" || fail "the deleted noun file did not come back"

# --- A class's own folder, named on the command line (with a space in its name), as it stands.
class="$work/class 3b"
mkdir "$class"
cp "$defaults"/*.dat "$class"/
printf 'fox' >"$class/spell_1.dat"
rm "$class/spell_4.dat"
before=$(ls -l "$folder")
run_in_tmux "$bin/arts-tutor" "$class"
open_main_menu "PIPPINWOOD Ver. 2.6a"
spell_a_word
end_tmux_run
[ "$word" = fox ] || fail "the class's folder was not used: the word was \"$word\""
[ "$(ls -l "$folder")" = "$before" ] || fail "the class's run changed the user's word folder"
[ "$(cat "$class/spell_1.dat")" = fox ] || fail "the class's spelling file changed"
[ ! -s "$class/spell_4.dat" ] || fail "a default file was copied into the class's folder"

# --- The user's word folder cannot be made: the program starts all the same, in the installed
# default words, and the launcher says why; the first time up to a word of SPELLING.
# run_without_word_folder WHAT REASON SETTINGS...: the installed arts-tutor from / in an 80x25
# pane, with the `env` settings given; its messages must be REASON and the launcher's line.
run_without_word_folder() {
  local what=$1 reason=$2 pid
  shift 2
  # (where another user may write too)
  mkdir -p -m 1777 "$work/notes"
  rm -f "$work/status" "$work/notes/pid" "$work/notes/messages"
  printf '%q ' "$@" sh -c 'echo $$ >"$0"; exec "$1" 2>"$2"' "$work/notes/pid" "$bin/arts-tutor" \
    "$work/notes/messages" >"$work/command"
  tm new-session -d -s tutor -x 80 -y 25 \
    "cd / && bash $(printf '%q' "$work/command"); echo \$? > $(printf '%q' "$work/status"); \
     exec sleep 60" || fail "tmux could not start a session"
  open_main_menu "PIPPINWOOD Ver. 2.6a"
  pid=$(cat "$work/notes/pid")
  [ "$(readlink "/proc/$pid/cwd")" = "$(readlink -f "$defaults")" ] ||
    fail "$what: the program runs in $(readlink "/proc/$pid/cwd"), not in the default words"
  [ "$(cat "$work/notes/messages")" = "$(printf '%s\narts-tutor: %s %s, read-only' "$reason" \
    "starting on the default word files in" "$(readlink -f "$defaults")")" ] ||
    fail "$what: said '$(cat "$work/notes/messages")'"
}
before=$(ls -lR "$defaults")
run_without_word_folder "no HOME" "word-folder: HOME is not set" env -u HOME
spell_a_word
end_tmux_run
spelling_words=$(fold -w 3 "$defaults/spell_1.dat")
printf '%s\n' "$spelling_words" | grep -qxF -- "$word" || fail "no HOME: \"$word\" is not a default word"
run_without_word_folder "XDG_DATA_HOME a file" \
  "word-folder: cannot make $work/a-file/pippinwood: Not a directory" \
  env XDG_DATA_HOME="$work/a-file"
tmux_keys Escape
end_tmux_run
mkdir "$work/data"
printf 'notes' >"$work/data/pippinwood"
run_without_word_folder "the word folder a file" \
  "word-folder: cannot make $work/data/pippinwood: File exists" env XDG_DATA_HOME="$work/data"
tmux_keys Escape
end_tmux_run
if [ "$(id -u)" -ne 0 ] || command -v setpriv >/dev/null; then
  mkdir -m 555 "$work/locked-home"
  as_other_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    as_other_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  run_without_word_folder "an unwritable HOME" \
    "word-folder: cannot make $work/locked-home/.local/share/pippinwood: Permission denied" \
    "${as_other_user[@]}" env HOME="$work/locked-home"
  tmux_keys Escape
  end_tmux_run
fi
[ "$(ls -lR "$defaults")" = "$before" ] || fail "the default words changed"

echo "install: all checks passed"
