# Sourced by the real-disk tests: the tutor-script lines that bring arts-tutor's editors to a
# write. Each function writes its script to file $1.

# The first lines of each script: the title and notice screens passed.
start='program arts-tutor
key ENTER
key ENTER'

# The level 1 spelling file in the editor ("cat", "sun"), with a new word typed, not yet entered.
write_spelling_add() {
  cat >"$1" <<SCRIPT
$start
key ALTJ
key DOWN ENTER
key UP UP ENTER
expect 4 1 " 2 sun "
type dog
SCRIPT
}

# A noun added to the first noun list ("dog", "cat") and the list saved, up to the save's end: an
# error's report, or the menu again.
write_noun_add() {
  cat >"$1" <<SCRIPT
$start
key ALTJ
key DOWN DOWN DOWN DOWN DOWN ENTER
key UP UP ENTER
expect 4 1 "Noun 2 = cat "
type fox
key ENTER
type s
after 0 key ENTER
until-wait
SCRIPT
}
