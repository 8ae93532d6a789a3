#!/usr/bin/env bash
# Builds the web page (the web preset: Debian's emscripten, warnings as errors) and drives it in
# headless Chromium through the DevTools protocol (tests/web/page_test.mjs). Exits 77 when
# emscripten, Node or Chromium is not installed. The build's and the browser's logs are kept in
# build/web/logs; a failure prints the end of both.
set -euo pipefail
cd "$(dirname "$0")/../.."
chromium=${CHROMIUM:-chromium}
for tool in emcc node "$chromium"; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (bash tools/install-deps.sh --tests): the web page test is skipped"
    exit 77
  fi
done

logs=build/web/logs
mkdir -p "$logs"
show_log() {
  echo "--- the last lines of $1:"
  tail -n "$2" "$1"
}
if ! { cmake --preset web -DTUTOR_WARNINGS_AS_ERRORS=ON && cmake --build --preset web; } \
  >"$logs/build.log" 2>&1; then
  echo "FAILED: the web page did not build"
  show_log "$logs/build.log" 40
  exit 1
fi
if ! node tests/web/page_test.mjs build/web/page "$PWD" "$logs/chromium.log"; then
  show_log "$logs/chromium.log" 30
  exit 1
fi
