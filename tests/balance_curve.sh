#!/usr/bin/env bash
# Guards the two ends of the fights' balance curve: morvanta-balance plays the endings' fights
# (route1-trial, route1-tournament, route2, route3) on fixed seeds from the walkthrough's saved
# games of turn 100, and the script fails when
#   - the careless calendar's protagonist (route 1's calendar: its save stands for him in all four
#     endings) wins the trial in any of DRAWS draws, or more than CARELESS_MAX of the tournament,
#     route 2 or route 3;
#   - the protagonist trained for strength (the strength calendars' saves: route 1's for the trial
#     and the tournament, route 2's and route 3's for theirs) wins fewer than STRENGTH_MIN of
#     DRAWS in any ending;
#   - a synthetic protagonist of even values VALUES without medicine, built on the careless
#     calendars' saves (the route's own one for route 2 and route 3), wins every draw of every
#     ending: then no fight is left that a fair player can lose.
# It prints a table of what it measured: ending, protagonist, wins/draws played, the bound, and
# "<- moved" on a row that breaks its bound.
#
#   tests/balance_curve.sh BALANCE_PROGRAM SAVES_DIR
#
# BALANCE_PROGRAM is morvanta-balance (from a release build: under the sanitizers it plays many
# times slower); SAVES_DIR is the walkthrough's walkthrough_saves, with the runs route1, route2,
# route3, strength, strength-route2 and strength-route3 in it. Draw k plays on seed SEED + k
# whatever else is played, so the draws are played CHUNK at a time and a row stops as soon as the
# rest of its DRAWS draws cannot change its verdict (a strength row that has won STRENGTH_MIN, a
# value row that has lost one); the value rows play one after another, the cheapest first, and
# the first that loses a draw settles them all. Up to JOBS rows play at once.
# Exit status: 0 when the curve holds, 1 when an end moved or a run failed, 2 for a wrong command
# line.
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
CHUNK=8
JOBS=4

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $0 BALANCE_PROGRAM SAVES_DIR" >&2
  exit 2
fi
program="$1"
saves="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The rows: NAME ENDING SAVE_RUN LOW HIGH [ARGUMENT...]; a row holds when its wins over DRAWS
# draws lie in LOW..HIGH. A value row's bound is its group's: LOW and HIGH are unused.
rows=(
  "strength-tournament route1-tournament strength $STRENGTH_MIN $DRAWS"
  "strength-route3 route3 strength-route3 $STRENGTH_MIN $DRAWS"
  "strength-route2 route2 strength-route2 $STRENGTH_MIN $DRAWS"
  "strength-trial route1-trial strength $STRENGTH_MIN $DRAWS"
  "careless-trial route1-trial route1 0 $CARELESS_TRIAL_MAX"
  "careless-route2 route2 route1 0 $CARELESS_MAX"
  "careless-tournament route1-tournament route1 0 $CARELESS_MAX"
  "careless-route3 route3 route1 0 $CARELESS_MAX"
  "values-trial route1-trial route1 - - --values $VALUES --no-medicine"
  "values-route3 route3 route3 - - --values $VALUES --no-medicine"
  "values-tournament route1-tournament route1 - - --values $VALUES --no-medicine"
  "values-route2 route2 route2 - - --values $VALUES --no-medicine"
)

# Plays one row until its verdict is settled and writes "WINS PLAYED" to NAME.result (nothing
# when a run fails; its output is in NAME.log).
play_row() {
  local name ending from low high args
  read -r name ending from low high args <<<"$1"
  local save="$saves/$from/QuorSave.100" wins=0 played=0 n got
  while [ "$played" -lt "$DRAWS" ]; do
    n=$((DRAWS - played < CHUNK ? DRAWS - played : CHUNK))
    # shellcheck disable=SC2086 # args is a list of words
    "$program" --save "$save" --ending "$ending" --draws "$n" --seed $((SEED + played)) \
      $args >"$out/$name.chunk" 2>&1
    local run_status=$?
    cat "$out/$name.chunk" >>"$out/$name.log"
    [ "$run_status" -eq 0 ] || return
    got="$(awk -v e="$ending" -v n="$n" '$1 == e && $2 ~ "^[0-9]+/" n "$" { print $2 + 0 }' \
      "$out/$name.chunk")"
    [ -n "$got" ] || return
    wins=$((wins + got))
    played=$((played + n))
    if [ "$low" = - ]; then
      [ "$wins" -lt "$played" ] && break
    else
      local rest=$((DRAWS - played))
      [ "$wins" -ge "$low" ] && [ $((wins + rest)) -le "$high" ] && break
      { [ "$wins" -gt "$high" ] || [ $((wins + rest)) -lt "$low" ]; } && break
    fi
  done
  echo "$wins $played" >"$out/$name.result"
}

# The value rows in turn, up to the first that loses a draw.
play_values() {
  local row name wins played
  for row in "${rows[@]}"; do
    read -r name _ <<<"$row"
    [[ "$name" == values-* ]] || continue
    play_row "$row"
    [ -f "$out/$name.result" ] || return
    read -r wins played <"$out/$name.result"
    [ "$wins" -lt "$played" ] && return
  done
}

for row in "${rows[@]}"; do
  read -r name ending from _ <<<"$row"
  if [ ! -f "$saves/$from/QuorSave.100" ]; then
    echo "balance_curve: no saved game $saves/$from/QuorSave.100 (has the run $from run?)" >&2
    exit 1
  fi
done
for row in "${rows[@]}"; do
  read -r name _ <<<"$row"
  [[ "$name" == values-* ]] && continue
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n; done
  play_row "$row" &
done
play_values &
wait

status=0
values_lost=""
values_rows=0
values_swept=0
printf '%-18s %-36s %-11s %s\n' ending protagonist wins/draws bound
for row in "${rows[@]}"; do
  read -r name ending from low high _ <<<"$row"
  mark=""
  case "$name" in
  careless-*) who="careless (route1)" ;;
  strength-*) who="strength ($from)" ;;
  values-*) who="values $VALUES, no medicine ($from)" ;;
  esac
  if [ "$low" = - ]; then
    values_rows=$((values_rows + 1))
    bound="not all four $DRAWS/$DRAWS"
  elif [ "$low" -gt 0 ]; then
    bound="at least $low/$DRAWS"
  else
    bound="at most $high/$DRAWS"
  fi
  if [ -f "$out/$name.result" ]; then
    read -r wins played <"$out/$name.result"
    measured="$wins/$played"
    if [ "$low" = - ]; then
      [ "$wins" -lt "$played" ] && values_lost="$ending"
      [ "$wins" -eq "$DRAWS" ] && values_swept=$((values_swept + 1))
    elif [ "$wins" -lt "$low" ] || [ "$wins" -gt "$high" ]; then
      mark="  <- moved"
    fi
  elif [ "$low" = - ] && [ -n "$values_lost" ]; then
    measured="-"
    mark="  (not played: $values_lost lost a draw)"
  elif [ -f "$out/$name.log" ]; then
    measured="?"
    mark="  <- the run failed"
  else
    measured="-"
    mark="  <- not played: an earlier value row's run failed"
  fi
  [[ "$mark" == *"<-"* ]] && status=1
  printf '%-18s %-36s %-11s %s%s\n' "$ending" "$who" "$measured" "$bound" "$mark"
done
if [ "$values_swept" -eq "$values_rows" ]; then
  echo "<- moved: the value-$VALUES protagonist without medicine won every draw of every ending"
  status=1
fi
for row in "${rows[@]}"; do
  read -r name _ <<<"$row"
  if [ -f "$out/$name.log" ] && [ ! -f "$out/$name.result" ]; then
    echo "--- $name:"
    cat "$out/$name.log"
  fi
done
exit "$status"
