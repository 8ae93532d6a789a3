#!/bin/sh
# Runs one scenario script in a fresh scratch directory; fails on any failed expect or error.
# The files of a folder named like the script without ".script", if there is one, are copied
# into the scratch directory first: the word files that script reads. A folder named like the
# script with ".after" in place of ".script", if there is one, holds every file the directory
# must hold afterwards, byte for byte, and nothing else.
set -eu
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fixtures=${script%.script}
expected=${script%.script}.after
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ -d "$fixtures" ]; then
  cp -R "$fixtures"/. "$scratch"
fi
cd "$scratch"
"$TUTOR_SCRIPT" "$script"
if [ -d "$expected" ]; then
  diff -r "$expected" "$scratch"
fi
