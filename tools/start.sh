#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: tools/start.sh [math-tutor|arts-tutor]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-math-tutor}
case "$program" in math-tutor|arts-tutor) ;; *) echo "usage: $0 [math-tutor|arts-tutor]" >&2; exit 2 ;; esac
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target "$program" >/dev/null
binary=$PWD/build/release/apps/$program
# arts-tutor works on the word files of the current directory: the user's own word folder.
if [ "$program" = arts-tutor ]; then
  word_folder=$(tools/word-folder.sh)
  cd "$word_folder"
fi
exec "$binary"
