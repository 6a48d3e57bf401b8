#!/usr/bin/env bash
# readme_commands.sh against documents of its own: each holds one command line where a document
# may give it (a code block at the top level or in a list item, inline code in prose or in a list
# item, a placeholder to expand), once as it works and once broken as a user's typing breaks it.
# The working one must pass, the broken one fail, naming the document's line and the word broken.
#
# usage: readme_commands_test.sh SOURCE_DIR CHECK_BUILD WALK_BUILD SCRATCH
set -u
src="$1" check="$2" walk="$3" scratch="$4"
rm -rf "$scratch"
mkdir -p "$scratch"
failed=0

# case NAME LINE WORD GOOD BAD: GOOD and BAD are whole documents; BAD's line LINE is broken, by
# WORD. The documents are checked together, the working ones in one run and the broken ones in
# another: a broken line is told apart by its document's name.
names=() lines=() words=()
case_() {
  local n=${#names[@]}
  names+=("$1") lines+=("$2") words+=("$3")
  printf '%s\n' "$4" >"$scratch/good_$n.md"
  printf '%s\n' "$5" >"$scratch/broken_$n.md"
}
case_ "a code block: a walkthrough's option misspelt" 3 checkpiont "Text.

    ./build-walk/morvanta_walkthrough opening --archive DIR --keep-saves S --checkpoint 36" "Text.

    ./build-walk/morvanta_walkthrough opening --archive DIR --keep-saves S --checkpiont 36"

case_ "a code block in a list item: a walkthrough's option cut short" 4 archiv "- An item
  that goes on:

      ./build-walk/morvanta_walkthrough route1 --archive DIR" "- An item
  that goes on:

      ./build-walk/morvanta_walkthrough route1 --archiv DIR"

case_ "inline code in a list item: an ending misspelt" 2 "no ending named al" "- The tool
  (\`./build-walk/morvanta-balance --draws 24 --ending all\`) plays." "- The tool
  (\`./build-walk/morvanta-balance --draws 24 --ending al\`) plays."

case_ "a column's placeholder: a value of the table misspelt" 1 "no ending named rout2" \
  "    morvanta-balance --ending ENDING --draws 24

| fight | ENDING |
|---|---|
| the trial | \`route1-trial\` |
| route 2 | \`route2\` |" "    morvanta-balance --ending ENDING --draws 24

| fight | ENDING |
|---|---|
| the trial | \`route1-trial\` |
| route 2 | \`rout2\` |"

case_ "a script's option mistyped" 1 "illegal option\|invalid option" \
  "    tests/walkthrough_seeds.sh -j4 -o seeds build-walk 1 2 3 4" \
  "    tests/walkthrough_seeds.sh -x4 -o seeds build-walk 1 2 3 4"

case_ "a benchmark's flag misspelt" 2 benchmark_filtre "
    ./build-walk/morvanta_bench --benchmark_filter='BM_FieldFrame|BM_HubPass'   # some" "
    ./build-walk/morvanta_bench --benchmark_filtre='BM_FieldFrame|BM_HubPass'   # some"

case_ "the suite's flag misspelt" 1 "does not know" \
  "    ./morvanta_tests --gtest_filter='BattleTest.*'" \
  "    ./morvanta_tests --gtest_filtre='BattleTest.*'"

case_ "CTest's option misspelt" 1 "no option --output-on-falure" \
  "    ctest -R morvanta_tests_3 --output-on-failure" \
  "    ctest -R morvanta_tests_3 --output-on-falure"

case_ "the game's option misspelt, inline in prose" 2 "unknown option '--windw'" "It starts
in a window with \`./play --window\`." "It starts
in a window with \`./play --windw\`."

case_ "a placeholder without values" 1 "no values for the placeholder <run>" \
  "    ./build-walk/morvanta_walkthrough opening" \
  "    ./build-walk/morvanta_walkthrough <run>"

# The fuzz targets are the sanitized clang build's.
if [ -x "$check/gisk_fuzz" ]; then
  case_ "a fuzz target's flag misspelt, for every target" 2 "max_totl_time" "
    MORVANTA_PLACEHOLDER_CACHE=\$PWD/build-check/fuzz_cache/<target> \\
        ./build-check/<target> -max_total_time=600 <corpus dir>" "
    MORVANTA_PLACEHOLDER_CACHE=\$PWD/build-check/fuzz_cache/<target> \\
        ./build-check/<target> -max_totl_time=600 <corpus dir>"
fi

if ! out="$("$src/tests/readme_commands.sh" "$src" "$check" "$walk" "$scratch/run" \
            "$scratch"/good_*.md 2>&1)"; then
  echo "FAIL the working lines fail"
  sed 's/^/    /' <<<"$out"
  failed=1
fi
out="$("$src/tests/readme_commands.sh" "$src" "$check" "$walk" "$scratch/run" \
       "$scratch"/broken_*.md 2>&1)"
status=$?
for ((n = 0; n < ${#names[@]}; ++n)); do
  # The document's report: from its line's heading to the next heading.
  report="$(awk -v head="broken_$n.md line ${lines[n]} fails:" \
    '$0 == head { on = 1; print; next } /^[^ ]/ { on = 0 } on' <<<"$out")"
  if [ $status -eq 0 ] || [ -z "$report" ] || ! grep -q -e "${words[n]}" <<<"$report"; then
    echo "FAIL ${names[n]}: the broken line ${lines[n]} is not named with '${words[n]}'"
    failed=1
  else
    echo "ok   ${names[n]}"
  fi
done
[ $failed -eq 0 ] || sed 's/^/    /' <<<"$out"
exit "$failed"
