#!/bin/sh
# usage: system_calls_test.sh TUTOR_SCRIPT
# The word files' system calls failing on a real disk, through strace's fault injection: the
# error handler's message for the error the disk gave, the main menu back, and the files as they
# were, with no file left behind. Skipped (status 77) without strace, or where it may not trace.
set -eu
tutor_script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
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

. "$here/editor_scripts.sh"
write_spelling_add "$work/spelling_add"
# ... and its Enter, which writes it.
enter='after 0 key ENTER\nuntil-wait\n'
write_noun_add "$work/noun_add"

# ENGLISH, LEVEL 1: the nouns read for the first column.
cat >"$work/english" <<SCRIPT
$start
key UP ENTER
key UP UP
after 0 key ENTER
until-wait
SCRIPT

# The report of error 71 and the main menu after it.
disk_not_ready='expect 12 17 "ERROR"\nexpect 13 12 "Disk not ready!"\nrun\nexpect 2 16 "Main Menu"\n'

# The word files of every test, fresh.
words='noun1.dat spell_1.dat'
fresh_words() {
  rm -rf ./* ../shared
  printf 'catsun' >spell_1.dat
  printf '"dog"\r\n"cat"\r\n' >noun1.dat
}

# Runs script $1 (then the lines of $2) under strace with the options that follow, in the folder
# as it is; fails on any failed expect.
run_with() {
  script=$1
  more=$2
  shift 2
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
fresh_words
run_with spelling_add "${enter}expect 13 17 \" 61 \"\nrun\nexpect 2 16 \"Main Menu\"\n" \
  -P spell_1.dat -e trace=write -e inject=write:error=ENOSPC
[ "$(cat spell_1.dat)" = catsun ]
names_are $words
echo "a record's write on a full disk: error 61"

# A record whose sync fails: the disk's error at once, at the word's Enter.
fresh_words
run_with spelling_add "$enter$disk_not_ready" -P spell_1.dat -e trace=fsync -e inject=fsync:error=EIO
names_are $words
echo "a record's sync failing with EIO: Disk not ready!"

# The spelling file's close at END.
fresh_words
run_with spelling_add "key ENTER\ntype s\nkey ENTER\nafter 0 key ESC\nuntil-wait\n$disk_not_ready" \
  -P spell_1.dat -e trace=close -e inject=close:error=EIO
[ "$(cat spell_1.dat)" = catsundog ]
echo "a spelling file's close failing with EIO: Disk not ready!"

# A word list read in an exercise.
fresh_words
run_with english "$disk_not_ready" -P noun1.dat -e trace=read -e inject=read:error=EIO
echo "a word list's read failing with EIO: Disk not ready!"

# A save: the new file's data synced before the rename, its folder after it; for a link, beside
# the file it leads to.
here=$(pwd -P)
for noun_file in noun1.dat ../shared/noun1.dat; do
  fresh_words
  if [ "$noun_file" != noun1.dat ]; then
    mkdir ../shared
    mv noun1.dat ../shared/
    ln -s ../shared/noun1.dat noun1.dat
  fi
  run_with noun_add 'expect 6 15 "Choose one."\n' -y -e trace=fsync
  folder=$(cd "$(dirname "$noun_file")" && pwd -P)
  synced=$(grep -o 'fsync([0-9]*<[^>]*>)' "$work/trace" | sed 's/^fsync([0-9]*<//; s/>)$//' |
    sed "s|^$folder/noun1\.dat\.new-[A-Za-z0-9]\{6\}\$|new file|; s|^$folder\$|its folder|" |
    tr '\n' ' ')
  [ "$synced" = "new file its folder " ] || { echo "$noun_file: synced $synced"; exit 1; }
  [ "$(tail -n 1 "$noun_file")" = "$(printf '"fox"\r')" ]
  (cd "$here" && names_are $words)
done
rm -rf ../shared
echo "a save syncs its new file, then the new file's folder (for a link, the target's)"

# Each step of a save failing: the old file kept and no temporary file left.
for step in fchmod fsync rename,renameat,renameat2; do
  fresh_words
  run_with noun_add "$disk_not_ready" -e trace="$step" -e inject="$step":error=EIO
  [ "$(cat noun1.dat)" = "$(printf '"dog"\r\n"cat"\r\n')" ]
  names_are $words
  echo "a save's $step failing with EIO: Disk not ready!, the old file kept"
done
