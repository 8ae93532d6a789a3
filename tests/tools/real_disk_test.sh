#!/bin/sh
# usage: real_disk_test.sh TUTOR_SCRIPT
# An editor's save on a real full disk and on a real read-only one: the error handler's message,
# the main menu back, and the old word file byte for byte, with no file left behind. The disk is
# a small tmpfs mounted over the working folder in a mount namespace of the test's own, so that
# nothing outside the test sees it. Needs root and unshare; skipped (status 77) otherwise.
set -eu
tutor_script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null 2>&1 ||
  ! unshare -m --propagation private true 2>/dev/null; then
  echo "skipped: needs root and mount namespaces"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk"
printf '"dog"\r\n"cat"\r\n' >"$work/noun1.dat"

# Adds a noun and saves: the save fails with error $1.
cat >"$work/save.script" <<'SCRIPT'
program arts-tutor
key ENTER
key ENTER
key ALTJ
key DOWN DOWN DOWN DOWN DOWN ENTER
key UP UP ENTER
expect 4 1 "Noun 2 = cat "
type fox
key ENTER
type s
after 0 key ENTER
until-wait
expect 12 17 "ERROR"
SCRIPT

unshare -m --propagation private sh -eu -s "$tutor_script" "$work" <<'INSIDE'
tutor_script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
disk=$work/disk
mount -t tmpfs -o size=64k,nr_inodes=64 tmpfs "$disk"
cd "$disk"

# Runs the save script expecting error $1 (as the number the handler shows), then checks the
# old file and that nothing else was left.
save_fails_with() {
  { cat "$work/save.script"; printf 'expect 13 17 " %s "\nrun\nexpect 2 16 "Main Menu"\n' "$1"; } \
    >"$work/this.script"
  "$tutor_script" "$work/this.script" >"$work/transcript"
  cmp noun1.dat "$work/noun1.dat"
  leftover=$(ls -A | grep -v -x -e noun1.dat -e filler || true)
  [ -z "$leftover" ] || { echo "left behind: $leftover"; exit 1; }
}

cp "$work/noun1.dat" noun1.dat
# A full disk: a filler takes every free block.
dd if=/dev/zero of=filler bs=1k 2>/dev/null || true
[ "$(df -k . | awk 'NR == 2 { print $4 }')" -eq 0 ]
save_fails_with 61
rm filler

# A read-only disk.
mount -o remount,ro "$disk"
save_fails_with 70
echo "full disk: error 61; read-only disk: error 70; the old file kept both times"
INSIDE
