#!/usr/bin/env bash
# The three speed targets in one run: builds the release and the web presets, runs window-bench,
# web-bench and soak-bench once each on their target cases (--targets), keeps what they print in
# build/targets.log, and ends with one table, a row per target, each with its figure, the target
# and "met" or "missed", beside the window's figures. Exit status 1 when a target is missed or a
# benchmark gave no figure for it.
#   bash bench/targets.sh             build, measure, print the table
#   bash bench/targets.sh --table LOG the table of the "figure NAME VALUE" lines of LOG alone
set -euo pipefail
cd "$(dirname "$0")/.."

# The table of the figure lines of the log $1.
table() {
  awk '
    $1 == "figure" && NF == 3 { figure[$2] = $3 }
    function has(name) { return name in figure && figure[name] != "" }
    function shown(name, format) { return has(name) ? sprintf(format, figure[name]) : "no figure" }
    # The figure against "below limit"; a missing figure misses.
    function verdict(name, limit) {
      if (has(name) && figure[name] + 0 < limit) return "met"
      missed = 1
      return "missed"
    }
    END {
      print "| measured | figure | beside it | target | met or missed |"
      print "|---|---|---|---|---|"
      printf "| SPACE WORMS at its fastest pace, the web page at 1920x1080: its renderer | %s | " \
             "its main thread %s; the window %s (at the start pace %s) | < 3 %% | %s |\n",
             shown("page_worms_1920x1080_fastest_renderer", "%.2f %%"),
             shown("page_worms_1920x1080_fastest_main_thread", "%.2f %%"),
             shown("window_worms_fastest_cpu", "%.2f %%"),
             shown("window_worms_start_cpu", "%.2f %%"),
             verdict("page_worms_1920x1080_fastest_renderer", 3)
      printf "| DRAW, the mouse moving 1000 times a second: the program in the window | %s | " \
             "the X server %s, %s presents a second; at 125 times a second %s, the X server " \
             "%s, %s presents a second | < 3 %% | %s |\n",
             shown("window_draw_1000hz_cpu", "%.2f %%"),
             shown("window_draw_1000hz_x_server_cpu", "%.2f %%"),
             shown("window_draw_1000hz_presents", "%.0f"),
             shown("window_draw_125hz_cpu", "%.2f %%"),
             shown("window_draw_125hz_x_server_cpu", "%.2f %%"),
             shown("window_draw_125hz_presents", "%.0f"), verdict("window_draw_1000hz_cpu", 3)
      printf "| the spelling editor on 1,000,000 records: ADD WORDS opens | %s | | < 1 s | %s |\n",
             shown("editor_add_words_open_s", "%.3f s"), verdict("editor_add_words_open_s", 1)
      printf "| the same: a word added | %s | | < 10 ms | %s |\n",
             shown("editor_word_added_ms", "%.2f ms"), verdict("editor_word_added_ms", 10)
      exit missed
    }' "$1"
}

if [ "${1:-}" = --table ]; then
  table "${2:?usage: bash bench/targets.sh [--table LOG]}"
  exit
fi

# A benchmark that fails leaves its figures out of the table, and the others still run.
run() {
  "$@" || echo "FAILED with status $?: $*"
}

jobs=${JOBS:-8}
log=build/targets.log
mkdir -p build
start=$SECONDS
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target window-bench soak-bench >/dev/null
cmake --workflow --preset web >/dev/null
# window-bench on an Xvfb of its own, so that the X server's share is measured.
{
  run env -u DISPLAY build/release/bench/window-bench --targets
  run node bench/web-bench.mjs --targets build/web/page
  run build/release/bench/soak-bench --targets
} 2>&1 | tee "$log"
echo
echo "Built and measured in $((SECONDS - start)) s; the benchmarks' output is in $log."
echo
table "$log"
