#!/usr/bin/env bash
# Builds the web page (the web preset: Debian's emscripten) and drives it in Debian's headless
# Chromium through the DevTools protocol (tests/web/page_test.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs
cmake --workflow --preset web >/dev/null
node tests/web/page_test.mjs build/web/page "$PWD"
