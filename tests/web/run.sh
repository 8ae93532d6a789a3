#!/usr/bin/env bash
# Builds the web page (the web preset: Debian's emscripten, warnings as errors) and drives it in
# Debian's headless Chromium through the DevTools protocol (tests/web/page_test.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset web -DTUTOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset web
node tests/web/page_test.mjs build/web/page "$PWD"
