#!/usr/bin/env bash
# The fights' balance curve: morvanta-balance plays the endings' fights (route1-trial,
# route1-tournament, route2, route3) on fixed seeds, with the game's own fight policy (--policy
# player), from the walkthrough's saved games of turn 100, for five protagonists; the rows and
# their bounds (wins of DRAWS draws):
#   - strength: the protagonist trained for strength (the strength calendars' saves: route 1's
#     for the trial and the tournament, route 2's and route 3's for theirs): at least
#     STRENGTH_MIN in every ending;
#   - values 65: a synthetic protagonist of even values 65 with 8 medicines 1253, built on the
#     careless calendars' saves (route 1's for the trial and the tournament, the route's own for
#     route 2 and route 3): between VALUES65_MIN and VALUES65_MAX on the trial and the
#     tournament;
#   - values 80: of even values 80 without medicine: at most VALUES80_TRIAL_MAX on the trial;
#   - values 50: of even values 50 with 5 medicines 1250: at most VALUES50_MAX anywhere;
#   - careless: the careless route 1 calendar's protagonist (its save stands for him in all four
#     endings): at most CARELESS_MAX anywhere.
# Beside the endings, every other fight whose loss ends the game (FIGHTS: route 1's series, route
# 2's decisive fight, the open world's fights 131, 140, 141 and 147, the duels 133-139, the series
# 142-146 and a band of the travel map's ambush), each for two protagonists: the one trained for
# strength (the strength calendars' saves, route 1's or route 2's) wins at least STRENGTH_MIN; the
# careless calendars' (route1's or route2's save) loses where the story wants him to (at most
# CARELESS_MAX of the decisive fight). These cells are always played in full, so that the README
# check sees any move of their figures, inside a bound or not.
# The script fails when a row breaks its bound, and prints what it measured: ending, protagonist,
# wins/draws played, the bound, and "<- moved" on a row that breaks its bound.
#
#   tests/balance_curve.sh [--table] [--measured FILE] BALANCE_PROGRAM SAVES_DIR
#   tests/balance_curve.sh --check-readme README MEASURED_FILE
#
# BALANCE_PROGRAM is morvanta-balance (from a release build: under the sanitizers it plays many
# times slower); SAVES_DIR is the walkthrough's walkthrough_saves, with the runs route1, route2,
# route3, strength, strength-route2 and strength-route3 in it. Draw k plays on seed SEED + k
# whatever else is played, so the draws are played CHUNK at a time and a row stops as soon as the
# rest of its DRAWS draws cannot change its verdict (a row with a lower bound that has reached
# it, an upper bound that the rest cannot pass or any bound already broken); a cell of the table
# without a bound is not played (a cell of FIGHTS always is, in full). Up to JOBS rows play at
# once.
# --table plays every cell's DRAWS draws (no early stop) and prints, after the verdicts, the
# README's two tables: the curve's and the fights' (the lines from the first's heading to the
# second's last row, as the README holds them). --measured FILE writes what was played, a cell a line: "ROW ENDING WINS PLAYED".
# --check-readme compares the README's table with such a file: a cell played in full must hold
# the figure measured, a cell stopped early a figure its played draws allow (from the wins to the
# wins and the draws left); a cell not played is not compared. It prints the cells that differ.
# Exit status: 0 when the curve holds (the tables agree), 1 when a row moved, a run failed (the
# tables differ), 2 for a wrong command line.
set -u

# The bounds: the fewest wins of the strength calendar's protagonist in any ending; the values-65
# protagonist's range on the trial and the tournament; the most wins of the values-80 one on the
# trial, of the values-50 one and of the careless calendar's anywhere.
STRENGTH_MIN=16
VALUES65_MIN=4
VALUES65_MAX=16
VALUES80_TRIAL_MAX=20
VALUES50_MAX=4
CARELESS_MAX=2
DRAWS=24
SEED=1
CHUNK=8
JOBS=4

ENDINGS=(route1-trial route1-tournament route2 route3)
# The protagonists, as the README's table names them: ROW|WHO|RUNS (one per ending)|ARGS|BOUNDS
# (one per ending: LOW..HIGH, or - for none).
S=$STRENGTH_MIN..$DRAWS
# The fights, as the README's second table names them: ENDING|FIGHT|STRENGTH RUN|CARELESS
# RUN|CARELESS BOUND (LOW..HIGH, or - for none; the strength protagonist's is always S).
FIGHTS=(
  "route1-series|route 1's series of single fights (118-125)|strength|route1|-"
  "route2-decision|route 2's decisive fight (132)|strength-route2|route2|0..$CARELESS_MAX"
  "night-131|the night's fight after the aiming game (131)|strength-route2|route2|-"
  "map71-140|the fight on map 71 (140)|strength-route2|route2|-"
  "duel-133|route 2's duel on map 54 (133)|strength-route2|route2|-"
  "duel-134|route 2's duel on map 52 (134)|strength-route2|route2|-"
  "duel-135|route 2's duel on map 39 (135)|strength-route2|route2|-"
  "duel-136|route 2's duel on map 123 (136)|strength-route2|route2|-"
  "duel-137|route 2's duel on map 121 (137)|strength-route2|route2|-"
  "duel-138|route 2's duel on map 174 (138)|strength-route2|route2|-"
  "duel-139|route 2's duel on map 145 (139)|strength-route2|route2|-"
  "challenge-141|the challenge on map 6 (141)|strength-route2|route2|-"
  "series-142|the series on map 94 (142-146)|strength-route2|route2|-"
  "map75-147|the fight on map 75 (147)|strength-route2|route2|-"
  "ambush|a band of the travel map's ambush (153)|strength-route2|route2|-"
)
PROTAGONISTS=(
  "strength|trained for strength|strength strength strength-route2 strength-route3||$S $S $S $S"
  "values65|every value 65, art 109, armour 1482, 8 medicines 1253|route1 route1 route2 route3|--values 65 --give 1253:8|$VALUES65_MIN..$VALUES65_MAX $VALUES65_MIN..$VALUES65_MAX - -"
  "values80|every value 80, art 109, armour 1482, no medicine|route1 route1 route2 route3|--values 80|0..$VALUES80_TRIAL_MAX - - -"
  "values50|every value 50, art 109, 5 medicines 1250|route1 route1 route2 route3|--values 50 --give 1250:5|0..$VALUES50_MAX 0..$VALUES50_MAX 0..$VALUES50_MAX 0..$VALUES50_MAX"
  "careless|the careless route 1 calendar's|route1 route1 route1 route1||0..$CARELESS_MAX 0..$CARELESS_MAX 0..$CARELESS_MAX 0..$CARELESS_MAX"
)

usage() {
  echo "usage: $0 [--table] [--measured FILE] BALANCE_PROGRAM SAVES_DIR" >&2
  echo "       $0 --check-readme README MEASURED_FILE" >&2
  exit 2
}

# The README's rows of the table (the protagonist's cell first), as "WHO|T1|T2|T3|T4".
readme_rows() {
  awk -F'|' 'NF >= 9 && $2 ~ /[a-z]/ && $5 ~ /^ *[0-9]+ *$/ {
    for (i = 2; i <= 8; ++i) gsub(/^ +| +$/, "", $i)
    print $2 "|" $5 "|" $6 "|" $7 "|" $8
  }' "$1"
}

# The README's rows of the fights' table, as "ENDING|STRENGTH|CARELESS".
readme_fight_rows() {
  awk -F'|' 'NF == 6 && $3 ~ /`/ && $4 ~ /^ *[0-9]+ *$/ {
    for (i = 2; i <= 5; ++i) gsub(/^ +| +$|`/, "", $i)
    print $3 "|" $4 "|" $5
  }' "$1"
}

# A README figure against the measured cell ROW ENDING of MEASURED; prints what differs, naming
# the cell as WHAT. Status 1 when they differ; 0 when they agree or the cell was not played.
check_cell() {
  local figure="$1" row="$2" ending="$3" measured="$4" what="$5" wins="" played=""
  read -r wins played < <(awk -v r="$row" -v e="$ending" '$1 == r && $2 == e { print $3, $4 }' \
    "$measured")
  [ -n "$wins" ] || return 0
  if [ "$played" -eq "$DRAWS" ] && [ "$figure" -ne "$wins" ]; then
    echo "README: $what: $figure, measured $wins/$DRAWS"
    return 1
  elif [ "$figure" -lt "$wins" ] || [ "$figure" -gt $((wins + DRAWS - played)) ]; then
    echo "README: $what: $figure, measured $wins of the first $played draws"
    return 1
  fi
  return 0
}

# --check-readme README MEASURED: the README's figures against the measured ones.
check_readme() {
  local readme="$1" measured="$2" status=0 p row who k ending wins played figure
  if [ ! -f "$readme" ] || [ ! -f "$measured" ]; then usage; fi
  for p in "${PROTAGONISTS[@]}"; do
    IFS='|' read -r row who _ <<<"$p"
    local line
    line="$(readme_rows "$readme" | awk -F'|' -v w="$who" '$1 == w { print; exit }')"
    if [ -z "$line" ]; then
      echo "README: no row \"$who\" in the curve's table"
      status=1
      continue
    fi
    local figures
    IFS='|' read -r -a figures <<<"${line#*|}"
    for k in "${!ENDINGS[@]}"; do
      check_cell "${figures[$k]}" "$row" "${ENDINGS[$k]}" "$measured" "$who, ${ENDINGS[$k]}" ||
        status=1
    done
  done
  local f ending fight strength careless
  for f in "${FIGHTS[@]}"; do
    IFS='|' read -r ending fight _ <<<"$f"
    line="$(readme_fight_rows "$readme" | awk -F'|' -v e="$ending" '$1 == e { print; exit }')"
    if [ -z "$line" ]; then
      echo "README: no row for $fight (\`$ending\`) in the fights' table"
      status=1
      continue
    fi
    IFS='|' read -r _ strength careless <<<"$line"
    check_cell "$strength" strength "$ending" "$measured" "$fight, trained for strength" ||
      status=1
    check_cell "$careless" careless "$ending" "$measured" "$fight, careless" || status=1
  done
  return "$status"
}

table=0
measured_file=""
while [ $# -gt 0 ]; do
  case "$1" in
  --table) table=1; shift ;;
  --measured) [ $# -ge 2 ] || usage; measured_file="$2"; shift 2 ;;
  --check-readme) [ $# -eq 3 ] || usage; check_readme "$2" "$3"; exit $? ;;
  *) break ;;
  esac
done
if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -d "$2" ]; then
  usage
fi
program="$1"
saves="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The rows, a cell each: NAME ENDING SAVE_RUN LOW HIGH FULL [ARGUMENT...] (LOW - for no bound;
# FULL 1 for a cell always played in full).
rows=()
for p in "${PROTAGONISTS[@]}"; do
  IFS='|' read -r row _ runs args bounds <<<"$p"
  read -r -a run_of <<<"$runs"
  read -r -a bound_of <<<"$bounds"
  for k in "${!ENDINGS[@]}"; do
    b="${bound_of[$k]}"
    if [ "$b" = - ]; then low=- high=-; else low="${b%..*}" high="${b#*..}"; fi
    rows+=("$row-${ENDINGS[$k]} ${ENDINGS[$k]} ${run_of[$k]} $low $high 0 $args")
  done
done
for f in "${FIGHTS[@]}"; do
  IFS='|' read -r ending _ strong careless b <<<"$f"
  if [ "$b" = - ]; then low=- high=-; else low="${b%..*}" high="${b#*..}"; fi
  rows+=("strength-$ending $ending $strong $STRENGTH_MIN $DRAWS 1")
  rows+=("careless-$ending $ending $careless $low $high 1")
done

# ending_wins ENDING N LINE...: sets the caller's got to WINS from the ending's row of the
# program's output ("ENDING WINS/N ...", the last such row); status 1 when there is none. The
# lines (as mapfile keeps them) are split as read would split them, without a process or a
# here-string.
ending_wins() {
  local ending="$1" n="$2" line ws=$' \t\n'
  local words="^[$ws]*([^$ws]+)[$ws]+([^$ws]+)"
  shift 2
  got=""
  for line in "$@"; do
    # read leaves out a last line without its newline.
    [[ "$line" == *$'\n' ]] && [[ "$line" =~ $words ]] && [ "${BASH_REMATCH[1]}" = "$ending" ] &&
      [[ "${BASH_REMATCH[2]}" =~ ^([0-9]+)/$n$ ]] && got="${BASH_REMATCH[1]}"
  done
  [ -n "$got" ]
}

# Plays one row until its verdict is settled (with --table, all its draws) and writes "WINS
# PLAYED" to NAME.result (nothing when a run fails; its output is in NAME.log).
play_row() {
  local name ending from low high args
  read -r name ending from low high _ args <<<"$1"
  local save="$saves/$from/QuorSave.100" wins=0 played=0 n got
  while [ "$played" -lt "$DRAWS" ]; do
    n=$((DRAWS - played < CHUNK ? DRAWS - played : CHUNK))
    # shellcheck disable=SC2086 # args is a list of words
    "$program" --save "$save" --ending "$ending" --draws "$n" --seed $((SEED + played)) \
      --policy player $args >"$out/$name.chunk" 2>&1
    local run_status=$?
    # The chunk's lines as they are (newlines kept), added to the log without another process.
    local -a lines=()
    mapfile lines <"$out/$name.chunk"
    printf '%s' "${lines[@]}" >>"$out/$name.log"
    [ "$run_status" -eq 0 ] || return
    ending_wins "$ending" "$n" "${lines[@]}" || return
    wins=$((wins + got))
    played=$((played + n))
    [ "$table" -eq 0 ] || continue
    local rest=$((DRAWS - played))
    # Settled: inside the bound whatever the rest gives, or out of it already.
    [ "$wins" -ge "$low" ] && [ $((wins + rest)) -le "$high" ] && break
    { [ "$wins" -gt "$high" ] || [ $((wins + rest)) -lt "$low" ]; } && break
  done
  echo "$wins $played" >"$out/$name.result"
}

for row in "${rows[@]}"; do
  read -r name ending from _ <<<"$row"
  if [ ! -f "$saves/$from/QuorSave.100" ]; then
    echo "balance_curve: no saved game $saves/$from/QuorSave.100 (has the run $from run?)" >&2
    exit 1
  fi
done
# Plays the cells of a group, all played in full from one save (SAVE_RUN NAME:ENDING...), in one
# run of the program (a draw plays alike whatever else the run plays), and writes each cell's
# NAME.result (nothing when the run fails; its output is in each NAME.log).
play_group() {
  local from="$1" cell name ending got
  shift
  local -a endings=()
  for cell in "$@"; do endings+=(--ending "${cell#*:}"); done
  "$program" --save "$saves/$from/QuorSave.100" "${endings[@]}" --draws "$DRAWS" --seed "$SEED" \
    --policy player >"$out/$from.group" 2>&1
  local run_status=$?
  local -a lines=()
  mapfile lines <"$out/$from.group"
  for cell in "$@"; do
    name="${cell%%:*}" ending="${cell#*:}"
    printf '%s' "${lines[@]}" >"$out/$name.log"
    [ "$run_status" -eq 0 ] || continue
    ending_wins "$ending" "$DRAWS" "${lines[@]}" && echo "$got $DRAWS" >"$out/$name.result"
  done
}

# The cells played in full, grouped by their save (they take no arguments).
declare -A groups=()
for row in "${rows[@]}"; do
  read -r name ending from _ _ full _ <<<"$row"
  [ "$full" -eq 1 ] && groups[$from]+=" $name:$ending"
done
# Up to JOBS of them at once: running counts the jobs started and not yet waited for (wait -n
# reaps one finished job each time, one that ended before it was called included).
running=0
for from in "${!groups[@]}"; do
  [ "$running" -lt "$JOBS" ] || { wait -n; running=$((running - 1)); }
  # shellcheck disable=SC2086 # the group's cells are words
  play_group "$from" ${groups[$from]} &
  running=$((running + 1))
done
for row in "${rows[@]}"; do
  read -r name _ _ low _ full _ <<<"$row"
  [ "$full" -eq 0 ] || continue
  [ "$low" != - ] || [ "$table" -eq 1 ] || continue
  [ "$running" -lt "$JOBS" ] || { wait -n; running=$((running - 1)); }
  play_row "$row" &
  running=$((running + 1))
done
wait

status=0
[ -z "$measured_file" ] || : >"$measured_file"
printf '%-18s %-56s %-11s %s\n' ending protagonist wins/draws bound
for row in "${rows[@]}"; do
  read -r name ending from low high _ args <<<"$row"
  mark=""
  who="${name%-"$ending"}"
  [ -z "$args" ] || who="$who ($args)"
  who="$who, $from"
  if [ "$low" = - ]; then
    bound="-"
  elif [ "$low" -gt 0 ]; then
    bound="at least $low/$DRAWS"
    [ "$high" -ge "$DRAWS" ] || bound="$low..$high of $DRAWS"
  else
    bound="at most $high/$DRAWS"
  fi
  if [ -f "$out/$name.result" ]; then
    read -r wins played <"$out/$name.result"
    measured="$wins/$played"
    [ -z "$measured_file" ] || echo "${name%-"$ending"} $ending $wins $played" >>"$measured_file"
    if [ "$low" != - ] && { [ "$wins" -lt "$low" ] || [ "$wins" -gt "$high" ]; }; then
      mark="  <- moved"
    fi
  elif [ "$low" = - ] && [ "$table" -eq 0 ] && [ ! -f "$out/$name.log" ]; then
    measured="-"
  else
    measured="?"
    mark="  <- the run failed"
  fi
  [[ "$mark" == *"<-"* ]] && status=1
  printf '%-18s %-56s %-11s %s%s\n' "$ending" "$who" "$measured" "$bound" "$mark"
done
for row in "${rows[@]}"; do
  read -r name _ <<<"$row"
  if [ -f "$out/$name.log" ] && [ ! -f "$out/$name.result" ]; then
    echo "--- $name:"
    cat "$out/$name.log"
  fi
done

# The README's table: a row per protagonist, its runs and arguments, and the wins in each ending.
if [ "$table" -eq 1 ]; then
  echo
  echo "| protagonist | RUN | ARGS | trial | tournament | route 2 | route 3 |"
  echo "|---|---|---|---|---|---|---|"
  for p in "${PROTAGONISTS[@]}"; do
    IFS='|' read -r row who runs args _ <<<"$p"
    named="" cells=""
    unset seen
    declare -A seen=()
    for r in $runs; do
      [ -z "${seen[$r]:-}" ] || continue
      seen[$r]=1
      named="${named:+$named, }\`$r\`"
    done
    for ending in "${ENDINGS[@]}"; do
      wins="?"
      [ -f "$out/$row-$ending.result" ] && read -r wins _ <"$out/$row-$ending.result"
      cells="$cells $wins |"
    done
    echo "| $who | $named |${args:+ \`$args\`} |$cells"
  done
  echo
  echo "| fight | ENDING | trained for strength | careless |"
  echo "|---|---|---|---|"
  for f in "${FIGHTS[@]}"; do
    IFS='|' read -r ending fight _ <<<"$f"
    cells=""
    for who in strength careless; do
      wins="?"
      [ -f "$out/$who-$ending.result" ] && read -r wins _ <"$out/$who-$ending.result"
      cells="$cells $wins |"
    done
    echo "| $fight | \`$ending\` |$cells"
  done
fi
exit "$status"
