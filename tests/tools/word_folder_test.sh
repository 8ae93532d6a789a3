#!/usr/bin/env bash
# apps/word-folder.sh with a HOME of its own: the folder is made and filled, a file that is there
# is never overwritten, and XDG_DATA_HOME counts only when it is an absolute path. Where the
# folder cannot be made ready it fails with one line saying why and leaves nothing behind; no
# temporary file stays, with eight set-ups at once and with set-ups killed halfway. The cases of
# an unwritable HOME and a full disk need root (a mount namespace, another user) or, for the
# first, an ordinary user; each is skipped where it cannot be made.
# Usage: word_folder_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
script=$source_dir/apps/word-folder.sh
defaults=$source_dir/data/words
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The folder holds exactly the default set, byte for byte, and nothing else.
expect_default_set() {
  diff -r "$defaults" "$1" >/dev/null || fail "$2: the folder does not hold the default set"
  [ "$(ls -A "$1" | wc -l)" -eq 10 ] || fail "$2: files other than the ten: $(ls -A "$1")"
}

# A new user: the whole default set, byte for byte, and the folder's path on standard output.
export HOME=$scratch/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder=$HOME/.local/share/pippinwood
printed=$("$script")
[ "$printed" = "$folder" ] || fail "printed '$printed', not '$folder'"
expect_default_set "$folder" "a new user"
[ "$(ls "$defaults" | wc -l)" -eq 10 ] || fail "the default set is not ten files"

# A teacher's changed file stays, a deleted one comes back, and nothing else is left there.
printf '"owl"\r\n' >"$folder/noun1.dat"
: >"$folder/spell_2.dat"
rm "$folder/verb2.dat"
rm "$folder/adverb1.dat"
ln -s nowhere "$folder/adverb1.dat"
"$script" >/dev/null
[ "$(cat "$folder/noun1.dat")" = "$(printf '"owl"\r\n')" ] || fail "a changed word file was overwritten"
[ ! -s "$folder/spell_2.dat" ] || fail "an emptied spelling file was overwritten"
[ -L "$folder/adverb1.dat" ] || fail "a dangling link was replaced"
cmp -s "$defaults/verb2.dat" "$folder/verb2.dat" || fail "a missing file was not copied in"
[ "$(ls -A "$folder" | wc -l)" -eq 10 ] || fail "files other than the ten in the folder: $(ls -A "$folder")"

# The temporary files of a set-up that was killed while copying are gone after the next one.
touch "$folder/.word-folder-copy.AbC123" "$folder/.word-folder-copy.xyz789"
"$script" >/dev/null
[ "$(ls -A "$folder" | wc -l)" -eq 10 ] || fail "stale temporary files stayed: $(ls -A "$folder")"

# XDG_DATA_HOME when absolute; an empty or relative one means the default.
export XDG_DATA_HOME=$scratch/data
[ "$("$script")" = "$scratch/data/pippinwood" ] || fail "XDG_DATA_HOME was not used"
[ -f "$scratch/data/pippinwood/sentence.dat" ] || fail "nothing copied into XDG_DATA_HOME"
for ignored in "" "relative/data"; do
  [ "$(cd "$scratch" && XDG_DATA_HOME=$ignored "$script")" = "$folder" ] ||
    fail "XDG_DATA_HOME '$ignored' was not ignored"
done
[ ! -e "$scratch/relative" ] || fail "a relative XDG_DATA_HOME made a folder"
unset XDG_DATA_HOME

# expect_refused WHAT MESSAGE COMMAND...: the set-up fails with status 1, prints no folder, and
# says MESSAGE in one line.
expect_refused() {
  local what=$1 message=$2 status=0
  shift 2
  "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" = 1 ] || fail "$what: status $status, want 1"
  [ ! -s "$scratch/out" ] || fail "$what: printed $(cat "$scratch/out")"
  [ "$(wc -l <"$scratch/err")" = 1 ] && grep -qF -- "$message" "$scratch/err" ||
    fail "$what: said '$(cat "$scratch/err")', not '$message'"
}

# A wrong defaults folder is refused before anything is made.
expect_refused "no defaults" "word-folder: no default word files in $scratch/nothing" \
  env HOME="$scratch/other" "$script" "$scratch/nothing"
[ ! -e "$scratch/other" ] || fail "no defaults: a folder was made"

# No HOME, a file where the data folder or the word folder should be: nothing is made or changed.
expect_refused "no HOME" "word-folder: HOME is not set" env -u HOME "$script"
printf 'notes' >"$scratch/a-file"
expect_refused "XDG_DATA_HOME a file" "word-folder: cannot make $scratch/a-file/pippinwood: " \
  env XDG_DATA_HOME="$scratch/a-file" "$script"
mkdir "$scratch/data-with-a-file"
printf 'notes' >"$scratch/data-with-a-file/pippinwood"
expect_refused "the word folder a file" \
  "word-folder: cannot make $scratch/data-with-a-file/pippinwood: File exists" \
  env XDG_DATA_HOME="$scratch/data-with-a-file" "$script"
[ "$(cat "$scratch/a-file")$(cat "$scratch/data-with-a-file/pippinwood")" = notesnotes ] ||
  fail "a file in the word folder's way was changed"

# An unwritable HOME, as another user (root may write anywhere) or, for an ordinary user, by
# its mode.
mkdir -m 555 "$scratch/locked-home"
if [ "$(id -u)" -ne 0 ]; then
  expect_refused "an unwritable HOME" "Permission denied" env HOME="$scratch/locked-home" "$script"
elif command -v setpriv >/dev/null; then
  chmod 755 "$scratch"
  expect_refused "an unwritable HOME" "Permission denied" setpriv --reuid=65534 --regid=65534 \
    --clear-groups env HOME="$scratch/locked-home" "$script" "$defaults"
else
  echo "skipped: an unwritable HOME (root without setpriv)"
fi

# Eight set-ups at once into a new folder: the default set, no temporary file.
export HOME=$scratch/eight
mkdir "$HOME"
for _ in 1 2 3 4 5 6 7 8; do "$script" >/dev/null & done
wait
expect_default_set "$HOME/.local/share/pippinwood" "eight at once"

# Eight at once, each killed at some point of its set-up (SIGTERM or SIGKILL), ten times over:
# the next set-up that runs to its end leaves the default set and no temporary file.
export HOME=$scratch/killed
mkdir "$HOME"
RANDOM=23
for round in 1 2 3 4 5 6 7 8 9 10; do
  rm -rf "$HOME/.local"
  pids=()
  # (bash's notes of the killed ones go nowhere)
  {
    for _ in 1 2 3 4 5 6 7 8; do
      "$script" >/dev/null 2>&1 &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do
      sleep "0.00$((RANDOM % 10))"
      kill -"$( ((RANDOM % 2)) && echo TERM || echo KILL)" "$pid" || true
    done
    wait || true
  } 2>/dev/null
  "$script" >/dev/null
  expect_default_set "$HOME/.local/share/pippinwood" "killed set-ups, round $round"
done

# A full disk, in a mount namespace of the test's own: at the first start the set-up fails and
# leaves the new folder holding nothing; a folder with words of its own is used without the file
# that does not fit, and keeps its words.
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null &&
  unshare -m --propagation private true 2>/dev/null; then
  mkdir "$scratch/disk"
  full_disk_failures=$(unshare -m --propagation private bash -s "$script" "$defaults" \
    "$scratch/disk" <<'INSIDE'
script=$1 defaults=$2 disk=$3
err=$disk.err  # beside the full disk
mount -t tmpfs -o size=64k,nr_inodes=64 tmpfs "$disk"
export HOME=$disk
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
folder=$disk/.local/share/pippinwood
if printed=$("$script" 2>"$err"); then echo "full disk at the first start: success"; fi
[ -z "$printed" ] || echo "full disk at the first start: printed $printed"
grep -q "No space left on device" "$err" || echo "full disk: said $(cat "$err")"
[ -z "$(ls -A "$folder")" ] || echo "full disk at the first start: left $(ls -A "$folder")"
rm "$disk/filler"
printf '"owl"\r\n' >"$folder/noun1.dat"
dd if=/dev/zero of="$disk/filler" bs=1k 2>/dev/null || true
printed=$("$script" 2>"$err") || echo "full disk, words there: failed"
[ "$printed" = "$folder" ] || echo "full disk, words there: printed $printed"
[ "$(cat "$folder/noun1.dat")" = "$(printf '"owl"\r\n')" ] || echo "full disk: the words changed"
ls -A "$folder" | grep -q '^\.' && echo "full disk: left $(ls -A "$folder")"
grep -q "the folder is used without it" "$err" || echo "full disk: said $(cat "$err")"
INSIDE
  )
  [ -z "$full_disk_failures" ] || fail "$full_disk_failures"
else
  echo "skipped: a full disk (needs root and mount namespaces)"
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "word folder: all checks passed"
