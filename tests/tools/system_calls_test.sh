#!/bin/sh
# usage: system_calls_test.sh TUTOR_SCRIPT
# The word files' system calls failing on a real disk, through strace's fault injection: the
# error handler's message for the error the disk gave, the main menu back, and the files as they
# were, with no file left behind. Skipped (status 77) without strace, or where it may not trace.
set -eu
tutor_script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v strace >/dev/null 2>&1 || ! strace -f -qq -o /dev/null true 2>/dev/null; then
  echo "skipped: needs strace, allowed to trace"
  exit 77
fi
# The leak checker of a sanitized build cannot run under a tracer.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/folder"
cd "$work/folder"

# The first lines of each script: the title and notice screens passed.
start='program arts-tutor
key ENTER
key ENTER'

# The level 1 spelling file in the editor: a new word, written as a record at once.
cat >"$work/spelling_add" <<SCRIPT
$start
key ALTJ
key DOWN ENTER
key UP UP ENTER
expect 4 1 " 2 sun "
type dog
after 0 key ENTER
until-wait
expect 12 17 "ERROR"
SCRIPT

# Runs script $1 (then the lines of $2) under strace with the options that follow, in a folder
# of fresh word files; fails on any failed expect.
run_with() {
  script=$1
  more=$2
  shift 2
  rm -rf ./* ./.[!.]*
  printf 'catsun' >spell_1.dat
  { cat "$work/$script"; printf '%b' "$more"; } >"$work/this.script"
  strace -f -qq -o "$work/trace" "$@" "$tutor_script" "$work/this.script" >"$work/transcript" \
    2>"$work/errors" ||
    { cat "$work/transcript" "$work/errors"; echo "$script with $* failed"; exit 1; }
}

# The names left in the folder are exactly $*.
names_are() {
  left=$(ls -A | tr '\n' ' ')
  [ "$left" = "$* " ] || { echo "left: $left, not $*"; exit 1; }
}

# A record written to a full disk: error 61 at its write.
run_with spelling_add 'expect 13 17 " 61 "\nrun\nexpect 2 16 "Main Menu"\n' \
  -P spell_1.dat -e trace=write -e inject=write:error=ENOSPC
[ "$(cat spell_1.dat)" = catsun ]
names_are spell_1.dat
echo "a record's write on a full disk: error 61"

# A record whose sync fails: the disk's error at once, at the word's Enter.
run_with spelling_add 'expect 13 12 "Disk not ready!"\nrun\nexpect 2 16 "Main Menu"\n' \
  -P spell_1.dat -e trace=fsync -e inject=fsync:error=EIO
names_are spell_1.dat
echo "a record's sync failing with EIO: Disk not ready!"
