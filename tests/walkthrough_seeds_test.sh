#!/usr/bin/env bash
# The reading of tests/walkthrough_seeds.sh: the logs of two seeds' CTest runs, as CTest writes
# them and with each run's last line as the walkthrough prints it, go through its parser and its
# summary, and the summary tells on which seeds a retry was played again. A retry's name may hold
# commas and numbers ("the caves' ambush on map 160, to be lost"): only the count after each name
# is a count of plays.
#
# usage: walkthrough_seeds_test.sh SOURCE_DIR SCRATCH
set -euo pipefail
src="$1" scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
# shellcheck source=walkthrough_seeds.sh
source "$src/tests/walkthrough_seeds.sh"

failures=0
expect() { # what, wanted, got
  if [ "$2" != "$3" ]; then
    echo "$1: wanted '$2', got '$3'" >&2
    failures=$((failures + 1))
  fi
}

names="$scratch/names"
printf '%s\n' walkthrough_city-ambush walkthrough_tournament walkthrough_route2 >"$names"

# One seed's logs: the plays of each run, in the order of the names.
logs() { # seed, plays of city-ambush, of tournament, of route2
  local seed="$1" i=0 name plays
  shift
  : >"$scratch/seed-$seed.ctest"
  : >"$scratch/seed-$seed.output"
  while read -r name; do
    plays="$1"
    shift
    i=$((i + 1))
    printf '%d/3 Test #%d: %s .......   Passed  61%d.34 sec\n' "$i" "$i" "$name" "$i" \
      >>"$scratch/seed-$seed.ctest"
    {
      printf '%d/3 Test: %s\nOutput:\n%s\n' "$i" "$name" "----------"
      printf 'walkthrough %s: passed in 60%d.5 s wall, 12%d45 field frames, 3456 frames ' \
        "${name#walkthrough_}" "$i" "$i"
      printf 'presented, 7 answers from the book; plays: %s\n<end of output>\n' "$plays"
    } >>"$scratch/seed-$seed.output"
  done <"$names"
  parse_runs "$names" "$scratch/seed-$seed.ctest" "$scratch/seed-$seed.output" \
    >"$scratch/seed-$seed.tsv"
}

# Seed 1: each retry won at its first play. Seed 2: the tournament's second retry took two plays,
# and route 2 went back further, then took two plays of its last retry. Seed 3: city-ambush took
# two.
logs 1 "the caves' ambush on map 160, to be lost 1" \
  "map 206's fights: the protagonist's, and person 9's when it is lost 1 | the final 1" \
  "none played again"
logs 2 "the caves' ambush on map 160, to be lost 1" \
  "map 206's fights: the protagonist's, and person 9's when it is lost 1 | the final 2" \
  "the decision's fight 2 (after the duel, day 12 3 lost: from turn 40 as \"route2, later\")"
logs 3 "the caves' ambush on map 160, to be lost 2" \
  "map 206's fights: the protagonist's, and person 9's when it is lost 1 | the final 1" \
  "none played again"

expect "seed 1's table: city-ambush's plays" "the caves' ambush on map 160, to be lost 1" \
  "$(awk -F '\t' '$1 == "walkthrough_city-ambush" { print $3 }' "$scratch/seed-1.tsv")"

summary="$(summarise "$scratch"/seed-{1,2,3}.tsv)"
# The last column of the run's row (the columns before it are padded to their widths).
again() { awk -v run="$1" '$1 == run' <<<"$summary" | cut -c97-; }
expect "city-ambush played again on" 3 "$(again city-ambush)"
expect "tournament played again on" 2 "$(again tournament)"
expect "route2 played again on" 2 "$(again route2)"
expect "city-ambush's wall seconds" "601.5-601.5" \
  "$(awk '$1 == "city-ambush" { print $4 }' <<<"$summary")"

if [ "$failures" -gt 0 ]; then
  echo "the summary read:" >&2
  echo "$summary" >&2
  exit 1
fi
echo "the seeds' summary reads every retry's plays"
