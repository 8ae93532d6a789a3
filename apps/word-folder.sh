#!/usr/bin/env bash
# Makes ready the folder in which arts-tutor keeps one user's word and sentence files and prints
# its path: $XDG_DATA_HOME/pippinwood, by default ~/.local/share/pippinwood. The folder is created
# when missing, and each default file it does not hold yet is copied in; a file that is there is
# never touched, so that a teacher's own words stay.
# Usage: word-folder.sh [DEFAULTS]   (DEFAULTS: the folder of default files; data/words of the
# source tree when not given)
set -euo pipefail
defaults=${1:-$(dirname "$0")/../data/words}
data_home=${XDG_DATA_HOME:-}
# Only an absolute path counts; an empty or relative one means the default.
if [[ $data_home != /* ]]; then
  : "${HOME:?word-folder: HOME is not set}"
  data_home=$HOME/.local/share
fi
shopt -s nullglob
defaults_found=("$defaults"/*.dat)
if ((${#defaults_found[@]} == 0)); then
  echo "word-folder: no default word files in $defaults" >&2
  exit 1
fi
folder=$data_home/pippinwood
mkdir -p -- "$folder"
temp=
trap '[[ -z $temp ]] || rm -f -- "$temp"' EXIT
for default in "${defaults_found[@]}"; do
  target=$folder/$(basename -- "$default")
  [[ -e $target || -L $target ]] && continue
  # Copied under a temporary name first, so that an interrupted copy never stands as the file.
  temp=$(mktemp -- "$target.XXXXXX")
  cp -- "$default" "$temp"
  chmod "$(printf '%o' $((0666 & ~$(umask))))" -- "$temp"
  mv -n -- "$temp" "$target"
  rm -f -- "$temp"  # still there only when a file of that name appeared meanwhile
  temp=
done
printf '%s\n' "$folder"
