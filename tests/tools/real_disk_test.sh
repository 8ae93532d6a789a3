#!/bin/sh
# usage: real_disk_test.sh TUTOR_SCRIPT
# The word files on a real full disk, on a real read-only one, and in a folder that the user may
# not write. An editor's save: the error handler's message, the main menu back, and the old word
# file byte for byte, with no file left behind. SPELLING from a read-only folder: the words asked
# as usual, the spelling editor's new word refused with error 70 at its write. The disk is a small
# tmpfs mounted over the working folder in a mount namespace of the test's own, so that nothing
# outside the test sees it; the other user is nobody (65534), through setpriv. Needs root and
# unshare; skipped (status 77) otherwise.
set -eu
tutor_script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null 2>&1 ||
  ! unshare -m --propagation private true 2>/dev/null; then
  echo "skipped: needs root and mount namespaces"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk" "$work/scripts"
printf '"dog"\r\n"cat"\r\n' >"$work/noun1.dat"
printf 'catsun' >"$work/spell_1.dat"

. "$here/editor_scripts.sh"

# Adds a noun and saves: the save fails (the rest of the script names the error).
write_noun_add "$work/scripts/save"
echo 'expect 12 17 "ERROR"' >>"$work/scripts/save"

# SPELLING at level 1 asks "cat" and takes the right answer; level 4, whose file is missing, has
# no words yet.
cat >"$work/scripts/drill" <<SCRIPT
$start
key UP UP ENTER
key UP UP UP UP
rnd 0.0
after 0 key ENTER
until-wait
expect 8 18 "cat"
run
expect 6 14 "Now spell it!"
type cat
after 0 key ENTER
until-wait
expect 15 17 "│RIGHT│"
after 0 key ESC
run
key UP ENTER
expect 6 7 "No words for this level yet!"
SCRIPT

# The level 1 spelling file in the editor: its words listed, a new one refused with error 70.
write_spelling_add "$work/scripts/spelling_add"
cat >>"$work/scripts/spelling_add" <<SCRIPT
after 0 key ENTER
until-wait
expect 12 17 "ERROR"
expect 13 17 " 70 "
run
expect 2 16 "Main Menu"
SCRIPT

# Checks run in the folder under test, with $runner (tutor-script, or the same as another user).
cat >"$work/checks.sh" <<'CHECKS'
# Runs script $1 of $work/scripts; fails on any failed expect.
passes() {
  "$runner" "$work/scripts/$1" >"$work/transcript" ||
    { cat "$work/transcript"; echo "$1 failed"; exit 1; }
}

# Runs the save script expecting error $1 (as the number the handler shows), then checks the
# old file and that nothing else was left.
save_fails_with() {
  { cat "$work/scripts/save"; printf 'expect 13 17 " %s "\nrun\nexpect 2 16 "Main Menu"\n' "$1"; } \
    >"$work/scripts/this_save"
  passes this_save
  cmp noun1.dat "$work/noun1.dat"
  leftover=$(ls -A | grep -v -x -e noun1.dat -e spell_1.dat -e filler || true)
  [ -z "$leftover" ] || { echo "left behind: $leftover"; exit 1; }
}

# SPELLING and its editor in a folder that refuses writing.
spelling_reads_and_refuses_writes() {
  passes drill
  passes spelling_add
  cmp spell_1.dat "$work/spell_1.dat"
  [ ! -e spell_4.dat ] || { echo "spell_4.dat was made"; exit 1; }
}
CHECKS

export work
runner=$tutor_script unshare -m --propagation private sh -eu <<'INSIDE'
. "$work/checks.sh"
disk=$work/disk
mount -t tmpfs -o size=64k,nr_inodes=64 tmpfs "$disk"
cd "$disk"
cp "$work/noun1.dat" "$work/spell_1.dat" .
# A full disk: a filler takes every free block.
dd if=/dev/zero of=filler bs=1k 2>/dev/null || true
[ "$(df -k . | awk 'NR == 2 { print $4 }')" -eq 0 ]
save_fails_with 61
rm filler

# A read-only disk.
mount -o remount,ro "$disk"
save_fails_with 70
spelling_reads_and_refuses_writes
echo "full disk: error 61; read-only disk: error 70, SPELLING as usual; the old files kept"
INSIDE

# A folder of mode 555 with files of mode 444, used by nobody.
if ! command -v setpriv >/dev/null 2>&1; then
  echo "no setpriv: the read-only folder of another user is not tried"
  exit 0
fi
mkdir "$work/bin" "$work/class"
cp "$tutor_script" "$work/bin/tutor-script"
printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s" "$@"\n' \
  "$work/bin/tutor-script" >"$work/bin/as_nobody"
chmod 755 "$work" "$work/bin/as_nobody"
chmod -R a+rX "$work/scripts"
cp "$work/noun1.dat" "$work/spell_1.dat" "$work/class/"
chmod 444 "$work/class/noun1.dat" "$work/class/spell_1.dat"
chmod 555 "$work/class"
cd "$work/class"
runner=$work/bin/as_nobody
. "$work/checks.sh"
save_fails_with 70
spelling_reads_and_refuses_writes
echo "a folder of mode 555 used by nobody: error 70, SPELLING as usual; the old files kept"
