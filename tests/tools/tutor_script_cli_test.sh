#!/bin/sh
# tutor-script as a command: scripts it cannot read and a transcript it cannot write end it with
# status 2 and a message, never with 0.
set -u
runner=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
printf 'program math-tutor\nscreen\n' > good.script
mkdir folder
failures=0

# expect_run STATUS STDERR-TEXT DESCRIPTION COMMAND...: runs the command and checks both.
expect_run() {
  want_status=$1 want_message=$2 description=$3
  shift 3
  "$@" 2> err.txt
  status=$?
  if [ "$status" -ne "$want_status" ] ||
    { [ -n "$want_message" ] && ! grep -qF -- "$want_message" err.txt; }; then
    echo "FAIL: $description: status $status, stderr: $(cat err.txt)"
    failures=$((failures + 1))
  fi
}

expect_run 0 "" "a good script" sh -c '"$0" good.script > out.txt' "$runner"
grep -q '^01|' out.txt || { echo "FAIL: no screen printed"; failures=$((failures + 1)); }
expect_run 2 "usage: tutor-script FILE" "no script named" "$runner"
expect_run 2 "folder is a folder, not a script" "a folder as the script" \
  sh -c '"$0" folder > out.txt' "$runner"
[ -s out.txt ] && { echo "FAIL: a folder printed a transcript"; failures=$((failures + 1)); }
expect_run 2 "cannot read missing/none.script" "a script that is not there" \
  "$runner" missing/none.script
# Scripts whose reading fails (a folder as standard input, a file that gives a read error): a
# script error, not success.
for source in '- < folder' /proc/self/mem; do
  expect_run 2 "" "reading $source fails" sh -c "\"\$0\" $source > out.txt" "$runner"
  grep -q '^script error: line 1: the script cannot be read$' out.txt ||
    { echo "FAIL: no message when reading $source fails"; failures=$((failures + 1)); }
done
if [ -w /dev/full ]; then
  expect_run 2 "cannot write the transcript" "standard output on a full disk" \
    sh -c '"$0" good.script > /dev/full' "$runner"
fi
expect_run 2 "standard output is closed" "standard output closed" \
  sh -c '"$0" good.script >&-' "$runner"

[ "$failures" -eq 0 ] || exit 1
echo "all cases passed"
