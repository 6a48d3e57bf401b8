#!/usr/bin/env bash
# Guards the two ends of the fights' balance curve: morvanta-balance plays the endings' fights
# (route1-trial, route1-tournament, route2, route3) on fixed seeds from the walkthrough's saved
# games, and the script fails when
#   - the careless calendar's protagonist (route 1's calendar, whose save at turn 100 stands for
#     him in all four endings) wins the trial in any draw, or more than CARELESS_MAX draws of the
#     tournament, route 2 or route 3;
#   - the protagonist trained for strength (the strength calendars' saves: route 1's for the trial
#     and the tournament, route 2's and route 3's for theirs) wins fewer than STRENGTH_MIN draws
#     of any ending;
#   - a synthetic protagonist of even values VALUES without medicine, built on the careless
#     calendars' saves (the route's own one for route 2 and route 3), wins every draw of every
#     ending: the content has no fight left that a fair player can lose.
# It prints a table of what it measured (ending, protagonist, wins/draws, the bound, and which
# bound a row breaks).
#
#   tests/balance_curve.sh BALANCE_PROGRAM SAVES_DIR
#
# BALANCE_PROGRAM is morvanta-balance (from a release build: under the sanitizers it plays a
# hundred times slower); SAVES_DIR is the walkthrough's walkthrough_saves, holding the runs
# route1, route2, route3, strength, strength-route2 and strength-route3, each with its
# QuorSave.100. Up to JOBS programs run at once. Exit status: 0 when the curve holds, 1 when an
# end moved or a run failed, 2 for a wrong command line.
set -u

# The fewest wins of the strength calendar's protagonist in any ending.
STRENGTH_MIN=16
# The most wins of the careless calendar's protagonist in the trial, and in the other endings.
CARELESS_TRIAL_MAX=0
CARELESS_MAX=2
# The synthetic protagonist's values.
VALUES=80
DRAWS=24
SEED=1
JOBS=4

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 BALANCE_PROGRAM SAVES_DIR" >&2
  exit 2
fi
program="$1"
saves="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# One run per row: NAME ENDING SAVE_RUN [ARGUMENT...]. Each plays a single ending, so that the
# rows spread evenly over the jobs.
runs=(
  "careless-trial route1-trial route1"
  "careless-tournament route1-tournament route1"
  "careless-route2 route2 route1"
  "careless-route3 route3 route1"
  "strength-trial route1-trial strength"
  "strength-tournament route1-tournament strength"
  "strength-route2 route2 strength-route2"
  "strength-route3 route3 strength-route3"
  "values-trial route1-trial route1 --values $VALUES --no-medicine"
  "values-tournament route1-tournament route1 --values $VALUES --no-medicine"
  "values-route2 route2 route2 --values $VALUES --no-medicine"
  "values-route3 route3 route3 --values $VALUES --no-medicine"
)

for run in "${runs[@]}"; do
  read -r name ending from args <<<"$run"
  save="$saves/$from/QuorSave.100"
  if [ ! -f "$save" ]; then
    echo "balance_curve: no saved game $save (the walkthrough run $from has not run)" >&2
    exit 1
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  # shellcheck disable=SC2086 # args is a list of words
  "$program" --save "$save" --ending "$ending" --draws "$DRAWS" --seed "$SEED" $args \
    >"$out/$name.txt" 2>&1 &
done
wait

# The wins of a finished run, or nothing when it failed to print its row.
wins_of() {
  awk -v e="$2" '$1 == e && $2 ~ /^[0-9]+\/[0-9]+$/ { split($2, w, "/"); print w[1] }' \
    "$out/$1.txt"
}

status=0
values_rows=0
values_swept=0
printf '%-18s %-38s %-10s %s\n' ending protagonist wins/draws bound
for run in "${runs[@]}"; do
  read -r name ending from _ <<<"$run"
  wins="$(wins_of "$name" "$ending")"
  case "$name" in
  careless-trial) who="careless (route1)" low=0 high=$CARELESS_TRIAL_MAX ;;
  careless-*) who="careless (route1)" low=0 high=$CARELESS_MAX ;;
  strength-*) who="strength ($from)" low=$STRENGTH_MIN high=$DRAWS ;;
  values-*) who="values $VALUES, no medicine ($from)" low=0 high=$DRAWS ;;
  esac
  if [[ "$name" == values-* ]]; then
    bound="not $DRAWS/$DRAWS in all four"
    values_rows=$((values_rows + 1))
    [ -n "$wins" ] && [ "$wins" -eq "$DRAWS" ] && values_swept=$((values_swept + 1))
  elif [ "$low" -gt 0 ]; then
    bound="at least $low"
  else
    bound="at most $high"
  fi
  mark=""
  if [ -z "$wins" ]; then
    mark="  <- the run failed"
  elif [ "$wins" -lt "$low" ] || [ "$wins" -gt "$high" ]; then
    mark="  <- moved"
  fi
  [ -n "$mark" ] && status=1
  printf '%-18s %-38s %-10s %s%s\n' "$ending" "$who" "${wins:-?}/$DRAWS" "$bound" "$mark"
done
if [ "$values_swept" -eq "$values_rows" ]; then
  echo "<- moved: the value-$VALUES protagonist without medicine won every draw of every ending"
  status=1
fi
for run in "${runs[@]}"; do
  read -r name ending _ <<<"$run"
  if [ -z "$(wins_of "$name" "$ending")" ]; then
    echo "--- $name:"
    cat "$out/$name.txt"
  fi
done
exit "$status"
