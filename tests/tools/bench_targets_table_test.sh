#!/usr/bin/env bash
# The table that bench/targets.sh makes of the benchmarks' "figure NAME VALUE" lines, on canned
# output: each case gives figure lines, the verdicts of the four rows and the exit status. A
# figure is compared as a number (12.5 misses 3), a figure at its target misses it, a figure that
# no benchmark gave misses with "no figure", and prose among the lines is left alone.
# Usage: bench_targets_table_test.sh SOURCE_DIR
set -euo pipefail
script=$1/bench/targets.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The figure lines of every row, with the page's renderer, DRAW at 1000 Hz and the editor's two
# figures replaced by the case's.
figures() {
  cat <<EOF
window console, own Xvfb 1920x1440 (SDL audio: dummy)
figure window_draw_125hz_cpu 0.700
figure window_draw_125hz_x_server_cpu 0.600
figure window_draw_125hz_presents 56.000
figure window_draw_1000hz_cpu $2
figure window_draw_1000hz_x_server_cpu 1.800
figure window_draw_1000hz_presents 49.000
figure window_worms_start_cpu 0.250
figure window_worms_fastest_cpu 0.400
  1920x1080, fastest pace: renderer 1.20 % (its main thread 0.60 %), all of Chromium 2.50 %
figure page_worms_1920x1080_fastest_renderer $1
figure page_worms_1920x1080_fastest_main_thread 0.600
EOF
  [ "$3" = none ] || echo "figure editor_add_words_open_s $3"
  [ "$4" = none ] || echo "figure editor_word_added_ms $4"
}

# name | renderer | DRAW at 1000 Hz | ADD WORDS opens | a word added | verdicts | exit status
while IFS='|' read -r name renderer draw open added verdicts status; do
  figures "$renderer" "$draw" "$open" "$added" >"$scratch/log"
  actual_status=0
  bash "$script" --table "$scratch/log" >"$scratch/table" || actual_status=$?
  actual=$(awk -F'|' 'NR > 2 { gsub(/ /, "", $6); printf "%s%s", sep, $6; sep = " " }' \
    "$scratch/table")
  if [ "$actual" != "$verdicts" ] || [ "$actual_status" != "$status" ]; then
    echo "FAIL: $name: '$actual' with status $actual_status, not '$verdicts' with $status" >&2
    cat "$scratch/table" >&2
    failures=$((failures + 1))
  fi
done <<'EOF'
all met|1.200|0.950|0.0130|0.330|met met met met|0
each at its target|3.000|3|1.0000|10.000|missed missed missed missed|1
compared as numbers, not text|12.5|25.000|0.5|9.5|missed missed met met|1
the editor's run failed|1.200|0.950|none|none|met met missed missed|1
EOF

# The figures and the X server's share are shown in their rows.
figures 1.234 0.950 0.0130 0.330 >"$scratch/log"
bash "$script" --table "$scratch/log" >"$scratch/table"
for shown in '| 1.23 % |' 'the window 0.40 % (at the start pace 0.25 %)' \
  'the X server 1.80 %, 49 presents a second' '| 0.013 s |' '| 0.33 ms |'; do
  grep -qF -- "$shown" "$scratch/table" || {
    echo "FAIL: the table does not show '$shown'" >&2
    cat "$scratch/table" >&2
    failures=$((failures + 1))
  }
done
[ "$failures" -eq 0 ]
