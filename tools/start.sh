#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program with the options given (--fullscreen):
# tools/start.sh [math-tutor|arts-tutor] [OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-math-tutor}
case "$program" in math-tutor|arts-tutor) ;; *) echo "usage: $0 [math-tutor|arts-tutor] [OPTION...]" >&2; exit 2 ;; esac
shift $(($# > 0))
tools/install-deps.sh
cmake --preset release >/dev/null
echo "Building $program in build/release (about 20 seconds the first time, then only what changed)..."
# One line of progress at a time: make's own percentages, each written over the last.
status=0
cmake --build --preset release -j"$(nproc)" --target "$program" 2>&1 |
  while IFS= read -r line; do
    case "$line" in "["*"%]"*) printf '\r\033[K%s' "${line:0:78}" ;; esac
  done || status=$?
printf '\r\033[K'
[ "$status" -eq 0 ] || { echo "The build failed; run: cmake --build --preset release" >&2; exit "$status"; }
binary=$PWD/build/release/apps/$program
# arts-tutor works on the word files of the current directory: the user's own word folder.
if [ "$program" = arts-tutor ]; then
  word_folder=$(apps/word-folder.sh)
  echo "arts-tutor's words are in $word_folder (Alt+J on the main menu edits them)."
  cd "$word_folder"
fi
exec "$binary" "$@"
