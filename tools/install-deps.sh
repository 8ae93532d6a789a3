#!/usr/bin/env bash
# Installs the Debian packages the build, the programs, the Debian package and the tests need, if
# any is missing.
set -euo pipefail
# emscripten, node-acorn and chromium build the web page and drive it in a browser.
packages=(cmake g++ make libgtest-dev libsdl2-dev libx11-dev xvfb xdotool tmux clang-format
  dpkg-dev file desktop-file-utils appstream lintian emscripten node-acorn chromium)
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
