#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a normal build with warnings
# as errors, and a build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
for config in debug sanitize; do
  options=(-DCMAKE_BUILD_TYPE=Debug -DTUTOR_WARNINGS_AS_ERRORS=ON)
  [ "$config" = sanitize ] && options+=(-DTUTOR_SANITIZE=ON)
  cmake -S . -B "build/$config" "${options[@]}" >/dev/null
  cmake --build "build/$config" -j"$jobs"
  (cd "build/$config" && ctest --output-on-failure -j"$jobs" --timeout 300)
done
