#!/usr/bin/env bash
# apps/word-folder.sh with a HOME of its own: the folder is made and filled, a file that is there
# is never overwritten, and XDG_DATA_HOME counts only when it is an absolute path.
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

# A new user: the whole default set, byte for byte, and the folder's path on standard output.
export HOME=$scratch/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder=$HOME/.local/share/pippinwood
printed=$("$script")
[ "$printed" = "$folder" ] || fail "printed '$printed', not '$folder'"
diff -r "$defaults" "$folder" >/dev/null || fail "the new folder does not hold the default set"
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

# XDG_DATA_HOME when absolute; an empty or relative one means the default.
export XDG_DATA_HOME=$scratch/data
[ "$("$script")" = "$scratch/data/pippinwood" ] || fail "XDG_DATA_HOME was not used"
[ -f "$scratch/data/pippinwood/sentence.dat" ] || fail "nothing copied into XDG_DATA_HOME"
for ignored in "" "relative/data"; do
  [ "$(cd "$scratch" && XDG_DATA_HOME=$ignored "$script")" = "$folder" ] ||
    fail "XDG_DATA_HOME '$ignored' was not ignored"
done
[ ! -e "$scratch/relative" ] || fail "a relative XDG_DATA_HOME made a folder"

# A wrong defaults folder is refused before anything is made.
if HOME=$scratch/other "$script" "$scratch/nothing" 2>/dev/null; then fail "no defaults: success"; fi
[ ! -e "$scratch/other" ] || fail "no defaults: a folder was made"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "word folder: all checks passed"
