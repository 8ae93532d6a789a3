#!/usr/bin/env bash
# Installs the Debian packages that are missing: those that build and run the programs, and with
# --tests also those the test suite, the Debian package and the web page need.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libsdl2-dev libx11-dev)
if [ "${1:-}" = --tests ]; then
  # emscripten, node-acorn and chromium build the web page and drive it in a browser; clang and
  # libclang-rt-14-dev build the fuzzers; x11-utils (xprop) reads the window's title;
  # libxdamage-dev lets window-bench count the window's presents.
  packages+=(xvfb xdotool x11-utils tmux clang-format dpkg-dev file desktop-file-utils appstream
    lintian emscripten node-acorn chromium clang libclang-rt-14-dev libxdamage-dev)
  # npm installs the web page's zip library; a Node.js from elsewhere may bring its own.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
