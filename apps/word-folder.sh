#!/usr/bin/env bash
# Makes ready the folder in which arts-tutor keeps one user's word and sentence files and prints
# its path: $XDG_DATA_HOME/pippinwood, by default ~/.local/share/pippinwood. The folder is created
# when missing, and each default file it does not hold yet is copied in; a file that is there is
# never touched, so that a teacher's own words stay.
# When the folder cannot be made ready (HOME not set, a file where a folder should be, a folder
# that cannot be written, a full disk) it says why in one line and exits with status 1, printing
# nothing: a folder that held no word file is then left holding none. A folder that holds words
# already and only cannot take a missing default file is used as it is, with a line saying so.
# No temporary file is left, even when set-ups run at once or one is killed: they take turns
# under a lock on the folder, and each removes what a killed one left.
# Usage: word-folder.sh [DEFAULTS]   (DEFAULTS: the folder of default files; data/words of the
# source tree when not given)
set -uo pipefail
defaults=${1:-$(dirname "$0")/../data/words}
temp_prefix=.word-folder-copy.

# say MESSAGE: one line on standard error.
say() { printf 'word-folder: %s\n' "$1" >&2; }
# The reason in a tool's message ("cp: cannot create regular file 'x': Permission denied").
reason() { printf '%s' "${1##*: }"; }

shopt -s nullglob
defaults_found=("$defaults"/*.dat)
if ((${#defaults_found[@]} == 0)); then
  say "no default word files in $defaults"
  exit 1
fi
data_home=${XDG_DATA_HOME:-}
# Only an absolute path counts; an empty or relative one means the default.
if [[ $data_home != /* ]]; then
  if [[ -z ${HOME:-} ]]; then
    say "HOME is not set"
    exit 1
  fi
  data_home=$HOME/.local/share
fi
folder=$data_home/pippinwood
if ! error=$(mkdir -p -- "$folder" 2>&1); then
  say "cannot make $folder: $(reason "$error")"
  exit 1
fi
if ! exec {lock}<"$folder"; then
  say "cannot open $folder"
  exit 1
fi
flock "$lock"

temp=
copied=()
trap '[[ -z $temp ]] || rm -f -- "$temp"' EXIT
trap 'exit 1' INT TERM HUP
# What a set-up that was killed while copying left behind.
rm -f -- "$folder/$temp_prefix"*

had_words=false
for default in "${defaults_found[@]}"; do
  target=$folder/$(basename -- "$default")
  [[ -e $target || -L $target ]] && had_words=true
done

# copy DEFAULT TARGET: copied under a temporary name first, so that an interrupted copy never
# stands as the file; TARGET is not replaced if it appeared meanwhile.
copy() {
  temp=$(mktemp -- "$folder/${temp_prefix}XXXXXX" 2>&1) || { error=$temp temp=; return 1; }
  error=$(cp -- "$1" "$temp" 2>&1 && chmod "$(printf '%o' $((0666 & ~$(umask))))" -- "$temp" 2>&1 &&
    mv -n -- "$temp" "$2" 2>&1) || return 1
  [[ -e $temp ]] || copied+=("$2")
  rm -f -- "$temp"
  temp=
}

for default in "${defaults_found[@]}"; do
  name=$(basename -- "$default")
  target=$folder/$name
  [[ -e $target || -L $target ]] && continue
  copy "$default" "$target" && continue
  [[ -z $temp ]] || rm -f -- "$temp"
  temp=
  if ! $had_words; then
    ((${#copied[@]} == 0)) || rm -f -- "${copied[@]}"
    say "cannot copy $name into $folder: $(reason "$error")"
    exit 1
  fi
  say "cannot copy $name into $folder ($(reason "$error")): the folder is used without it"
done
printf '%s\n' "$folder"
