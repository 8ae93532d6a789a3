#!/bin/sh
# Runs one scenario script in a fresh scratch directory; fails on any failed expect or error.
set -eu
script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$TUTOR_SCRIPT" "$script"
