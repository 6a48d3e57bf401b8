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
# Beside the endings, the open world's other fights (FIGHTS), each for two protagonists: the one
# trained for strength (the strength calendars' saves, route 1's or route 2's) wins at least
# STRENGTH_MIN of each; the careless calendars' (route1's or route2's save) at most CARELESS_MAX of
# each fight whose loss ends the game (route 2's decisive fight, the night's fight 131, the fights
# 140 and 147, the duels 133 to 139, the challenge 141, the series 142-146 and route 2's story
# fights 128, 129-130 and 148; a band of the travel map's ambush and route 2's story fight 127 end
# it too, but have no bound yet, see FIGHTS). Route 1's series of single fights does not end the
# game when lost (it only cuts the series short; the tournament follows), so his figure there has
# no bound.
# Every cell is played in full, bounded or not, so that the README check sees any move of a
# figure, inside a bound or not.
# The script fails when a row breaks its bound, and prints what it measured: ending, protagonist,
# wins/draws, the bound, and "<- moved" on a row that breaks its bound.
#
#   tests/balance_curve.sh [--table] [--measured FILE] [--readme README] BALANCE_PROGRAM SAVES_DIR
#   tests/balance_curve.sh --check-readme README MEASURED_FILE
#   tests/balance_curve.sh --write-readme README MEASURED_FILE
#
# BALANCE_PROGRAM is morvanta-balance (from a release build: under the sanitizers it plays many
# times slower); SAVES_DIR is the walkthrough's walkthrough_saves, with the runs route1, route2,
# route3, strength, strength-route2 and strength-route3 in it. Draw k plays on seed SEED + k - 1
# whatever else is played. The cells that share a save and arguments play in runs of the program
# of up to GROUP endings each, up to JOBS runs at once.
# --table prints, after the verdicts, the README's three tables: the curve's, the fights' whose
# loss ends the game and the fight's whose loss does not (each from its heading to its last row,
# as the README holds them). --measured FILE writes what was played, a cell a line: "ROW ENDING
# WINS PLAYED". --readme README writes the measured tables into README in place of its own.
# --check-readme compares the README's tables with such a file, every cell: each must hold the
# figure measured, and each fight must stand in the table of its kind. It prints the cells that
# differ, naming them. --write-readme puts the file's tables into README in place of its own (the
# lines around them kept).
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
GROUP=4
JOBS=4

ENDINGS=(route1-trial route1-tournament route2 route3)
# The protagonists, as the README's table names them: ROW|WHO|RUNS (one per ending)|ARGS|BOUNDS
# (one per ending: LOW..HIGH, or - for none).
S=$STRENGTH_MIN..$DRAWS
C=0..$CARELESS_MAX
PROTAGONISTS=(
  "strength|trained for strength|strength strength strength-route2 strength-route3||$S $S $S $S"
  "values65|every value 65, art 109, armour 1482, 8 medicines 1253|route1 route1 route2 route3|--values 65 --give 1253:8|$VALUES65_MIN..$VALUES65_MAX $VALUES65_MIN..$VALUES65_MAX - -"
  "values80|every value 80, art 109, armour 1482, no medicine|route1 route1 route2 route3|--values 80|0..$VALUES80_TRIAL_MAX - - -"
  "values50|every value 50, art 109, 5 medicines 1250|route1 route1 route2 route3|--values 50 --give 1250:5|0..$VALUES50_MAX 0..$VALUES50_MAX 0..$VALUES50_MAX 0..$VALUES50_MAX"
  "careless|the careless route 1 calendar's|route1 route1 route1 route1||$C $C $C $C"
)
# The fights, as the README's fights' tables name them: KIND|ENDING|FIGHT|STRENGTH RUN|CARELESS
# RUN|CARELESS BOUND, KIND "over" for a fight whose loss ends the game or "on" for one whose loss
# does not; the careless protagonist's bound C or - for none (the strength protagonist's is S). A
# RUN names its QuorSave.100, or a file under SAVES when it holds a "/" (the feud, met after turn
# 195, is played from the feud run's checkpoint of that date, and the careless protagonist's from
# route 1's of date 120, the latest he keeps before it).
# The travel map's ambush and route 2's story fight 127 end the game when lost, but the careless
# protagonist still wins them (the ambush's weakest bands cannot outlast his rests beside route
# 2's companion, person 204, who also beats fighter 12 of 127 beside him: see
# data/roster_content.cpp): his figures there have no bound yet, and the README check pins them.
FIGHTS=(
  "over|route2-decision|route 2's decisive fight (132)|strength-route2|route2|C"
  "over|night-131|the night's fight after the aiming game (131)|strength-route2|route2|C"
  "over|map71-140|the fight on map 71 (140)|strength-route2|route2|C"
  "over|duel-133|route 2's duel on map 54 (133)|strength-route2|route2|C"
  "over|duel-134|route 2's duel on map 52 (134)|strength-route2|route2|C"
  "over|duel-135|route 2's duel on map 39 (135)|strength-route2|route2|C"
  "over|duel-136|route 2's duel on map 123 (136)|strength-route2|route2|C"
  "over|duel-137|route 2's duel on map 121 (137)|strength-route2|route2|C"
  "over|duel-138|route 2's duel on map 174 (138)|strength-route2|route2|C"
  "over|duel-139|route 2's duel on map 145 (139)|strength-route2|route2|C"
  "over|challenge-141|the challenge on map 6 (141)|strength-route2|route2|C"
  "over|series-142|the series on map 94 (142-146)|strength-route2|route2|C"
  "over|map75-147|the fight on map 75 (147)|strength-route2|route2|C"
  "over|ambush|a band of the travel map's ambush (153)|strength-route2|route2|-"
  "over|map110-127|route 2's opening: the companion's fight on map 110 (127)|strength-route2|route2|-"
  "over|map93-128|route 2's opening: the fight on map 93 (128)|strength-route2|route2|C"
  "over|map78-129|route 2's fight on map 78, then its second chance (129, 130)|strength-route2|route2|C"
  "over|map93-148|route 2's last scene: the fight on map 93 (148)|strength-route2|route2|C"
  "on|route1-series|route 1's series of single fights (118-125)|strength|route1|-"
  "on|feud|the feud's three fights back to back (80-82)|feud/date-195/QuorSave.300|route1/date-120/QuorSave.300|-"
)
# The tables' headings, as the README holds them.
CURVE_HEADING="| protagonist | RUN | ARGS | trial | tournament | route 2 | route 3 |"
declare -A FIGHTS_HEADING=(
  [over]="| fight whose loss ends the game | ENDING | trained for strength | careless |"
  [on]="| fight whose loss does not end the game | ENDING | trained for strength | careless |"
)
KINDS=(over on)

usage() {
  echo "usage: $0 [--table] [--measured FILE] [--readme README] BALANCE_PROGRAM SAVES_DIR" >&2
  echo "       $0 --check-readme README MEASURED_FILE" >&2
  echo "       $0 --write-readme README MEASURED_FILE" >&2
  exit 2
}

# The README's rows of the curve's table (the protagonist's cell first), as "WHO|T1|T2|T3|T4".
readme_rows() {
  awk -F'|' 'NF >= 9 && $2 ~ /[a-z]/ && $5 ~ /^ *[0-9]+ *$/ {
    for (i = 2; i <= 8; ++i) gsub(/^ +| +$/, "", $i)
    print $2 "|" $5 "|" $6 "|" $7 "|" $8
  }' "$1"
}

# The README's rows of the fights' tables, as "KIND|ENDING|STRENGTH|CARELESS" (KIND that of the
# heading the row stands under, "-" under none of the two).
readme_fight_rows() {
  awk -F'|' -v over="${FIGHTS_HEADING[over]}" -v on="${FIGHTS_HEADING[on]}" '
    $0 == over { kind = "over"; next }
    $0 == on { kind = "on"; next }
    !/^\|/ { kind = "-" }
    NF == 6 && $3 ~ /`/ && $4 ~ /^ *[0-9]+ *$/ {
      for (i = 2; i <= 5; ++i) gsub(/^ +| +$|`/, "", $i)
      print (kind == "" ? "-" : kind) "|" $3 "|" $4 "|" $5
    }' "$1"
}

# The measured wins of cell ROW ENDING of MEASURED, as "WINS PLAYED" (nothing when not played).
measured_cell() {
  awk -v r="$1" -v e="$2" '$1 == r && $2 == e { print $3, $4 }' "$3"
}

# A README figure against the measured cell ROW ENDING of MEASURED; prints what differs, naming
# the cell as WHAT. Status 1 when they differ or the cell was not measured in full.
check_cell() {
  local figure="$1" row="$2" ending="$3" measured="$4" what="$5" wins="" played=""
  read -r wins played < <(measured_cell "$row" "$ending" "$measured")
  if [ -z "$wins" ]; then
    echo "README: $what: $figure, not measured"
    return 1
  elif [ "$played" -ne "$DRAWS" ]; then
    echo "README: $what: $figure, measured on $played of $DRAWS draws only"
    return 1
  elif [ "$figure" != "$wins" ]; then
    echo "README: $what: $figure, measured $wins/$DRAWS"
    return 1
  fi
  return 0
}

# --check-readme README MEASURED: the README's figures against the measured ones.
check_readme() {
  local readme="$1" measured="$2" status=0 p row who k line
  if [ ! -f "$readme" ] || [ ! -f "$measured" ]; then usage; fi
  for p in "${PROTAGONISTS[@]}"; do
    IFS='|' read -r row who _ <<<"$p"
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
  local f kind ending fight strength careless under
  for f in "${FIGHTS[@]}"; do
    IFS='|' read -r kind ending fight _ <<<"$f"
    line="$(readme_fight_rows "$readme" | awk -F'|' -v e="$ending" '$2 == e { print; exit }')"
    if [ -z "$line" ]; then
      echo "README: no row for $fight (\`$ending\`) in the fights' tables"
      status=1
      continue
    fi
    IFS='|' read -r under _ strength careless <<<"$line"
    if [ "$under" != "$kind" ]; then
      echo "README: $fight (\`$ending\`) stands outside the table \"${FIGHTS_HEADING[$kind]}\""
      status=1
    fi
    check_cell "$strength" strength "$ending" "$measured" "$fight, trained for strength" ||
      status=1
    check_cell "$careless" careless "$ending" "$measured" "$fight, careless" || status=1
  done
  return "$status"
}

# The README's tables from MEASURED (a cell not measured shows "?"): the curve's, then each kind
# of fights', a blank line between them.
print_tables() {
  local measured="$1" p row who runs args r named cells ending wins kind f fight
  echo "$CURVE_HEADING"
  echo "|---|---|---|---|---|---|---|"
  for p in "${PROTAGONISTS[@]}"; do
    IFS='|' read -r row who runs args _ <<<"$p"
    named="" cells=""
    local -A seen=()
    for r in $runs; do
      [ -z "${seen[$r]:-}" ] || continue
      seen[$r]=1
      named="${named:+$named, }\`$r\`"
    done
    unset seen
    for ending in "${ENDINGS[@]}"; do
      read -r wins _ < <(measured_cell "$row" "$ending" "$measured")
      cells="$cells ${wins:-?} |"
    done
    echo "| $who | $named |${args:+ \`$args\`} |$cells"
  done
  for kind in "${KINDS[@]}"; do
    echo
    echo "${FIGHTS_HEADING[$kind]}"
    echo "|---|---|---|---|"
    for f in "${FIGHTS[@]}"; do
      IFS='|' read -r r ending fight _ <<<"$f"
      [ "$r" = "$kind" ] || continue
      cells=""
      for who in strength careless; do
        read -r wins _ < <(measured_cell "$who" "$ending" "$measured")
        cells="$cells ${wins:-?} |"
      done
      echo "| $fight | \`$ending\` |$cells"
    done
  done
}

# --write-readme README MEASURED: each of README's tables (its heading and the table's lines
# after it) replaced by the measured one; status 1 when README lacks one of the headings.
write_readme() {
  local readme="$1" measured="$2" tables heading status=0
  if [ ! -f "$readme" ] || [ ! -f "$measured" ]; then usage; fi
  tables="$(mktemp)"
  print_tables "$measured" >"$tables"
  for heading in "$CURVE_HEADING" "${FIGHTS_HEADING[@]}"; do
    grep -qxF "$heading" "$readme" || { echo "README: no table \"$heading\""; status=1; }
  done
  if [ "$status" -eq 0 ]; then
    # A table of the file: its heading, then every line that starts with "|".
    awk -v tables="$tables" '
      BEGIN {
        while ((getline line < tables) > 0) {
          if (line ~ /^\|/ && prev !~ /^\|/) { head = line; order[++n] = head }
          if (line ~ /^\|/) body[head] = body[head] line "\n"
          prev = line
        }
      }
      skipping && /^\|/ { next }
      { skipping = 0 }
      $0 in body { printf "%s", body[$0]; skipping = 1; next }
      { print }' "$readme" >"$readme.new" && mv "$readme.new" "$readme" || status=1
  fi
  rm -f "$tables"
  return "$status"
}

table=0
measured_file=""
readme_file=""
# MORVANTA_CHECK_ARGS set only checks the command line, as every program of ours does.
checked_only() { [ -z "${MORVANTA_CHECK_ARGS:-}" ] || exit 0; }
while [ $# -gt 0 ]; do
  case "$1" in
  --table) table=1; shift ;;
  --measured) [ $# -ge 2 ] || usage; measured_file="$2"; shift 2 ;;
  --readme) [ $# -ge 2 ] || usage; readme_file="$2"; shift 2 ;;
  --check-readme) [ $# -eq 3 ] || usage; checked_only; check_readme "$2" "$3"; exit $? ;;
  --write-readme) [ $# -eq 3 ] || usage; checked_only; write_readme "$2" "$3"; exit $? ;;
  *) break ;;
  esac
done
if [ $# -eq 2 ]; then checked_only; fi
if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -d "$2" ]; then
  usage
fi
program="$1"
saves="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# The cells: NAME ROW ENDING SAVE_RUN LOW HIGH [ARGUMENT...] (LOW - for no bound).
cells=()
for p in "${PROTAGONISTS[@]}"; do
  IFS='|' read -r row _ runs args bounds <<<"$p"
  read -r -a run_of <<<"$runs"
  read -r -a bound_of <<<"$bounds"
  for k in "${!ENDINGS[@]}"; do
    b="${bound_of[$k]}"
    if [ "$b" = - ]; then low=- high=-; else low="${b%..*}" high="${b#*..}"; fi
    cells+=("$row-${ENDINGS[$k]} $row ${ENDINGS[$k]} ${run_of[$k]} $low $high $args")
  done
done
for f in "${FIGHTS[@]}"; do
  IFS='|' read -r _ ending _ strong careless b <<<"$f"
  if [ "$b" = C ]; then low="${C%..*}" high="${C#*..}"; else low=- high=-; fi
  cells+=("strength-$ending strength $ending $strong $STRENGTH_MIN $DRAWS")
  cells+=("careless-$ending careless $ending $careless $low $high")
done

# save_of FROM: the saved game a cell plays from: a run's QuorSave.100, or FROM itself when it
# names a file under SAVES (a run's checkpoint, RUN/date-N/QuorSave.300).
save_of() {
  if [[ "$1" == */* ]]; then save="$saves/$1"; else save="$saves/$1/QuorSave.100"; fi
}

for cell in "${cells[@]}"; do
  read -r _ _ _ from _ <<<"$cell"
  save_of "$from"
  if [ ! -f "$save" ]; then
    echo "balance_curve: no saved game $save (has the run ${from%%/*} run?)" >&2
    exit 1
  fi
done

# ending_wins ENDING LINE...: sets the caller's got to WINS from the ending's row of the
# program's output ("ENDING WINS/DRAWS ...", the last such row); status 1 when there is none. The
# lines (as mapfile keeps them) are split as read would split them, without a process or a
# here-string.
ending_wins() {
  local ending="$1" line ws=$' \t\n'
  local words="^[$ws]*([^$ws]+)[$ws]+([^$ws]+)"
  shift
  got=""
  for line in "$@"; do
    # read leaves out a last line without its newline.
    [[ "$line" == *$'\n' ]] && [[ "$line" =~ $words ]] && [ "${BASH_REMATCH[1]}" = "$ending" ] &&
      [[ "${BASH_REMATCH[2]}" =~ ^([0-9]+)/$DRAWS$ ]] && got="${BASH_REMATCH[1]}"
  done
  [ -n "$got" ]
}

# Plays a group's cells (SAVE_RUN ARGS NAME:ENDING...; ARGS a word with "," for the spaces) in one
# run of the program, every draw of each (a draw plays alike whatever else the run plays), and
# writes each cell's NAME.result, "WINS DRAWS" (nothing when the run fails; its output is in each
# NAME.log).
play_group() {
  local from="$1" args="${2//,/ }" cell name ending id="$3"
  shift 3
  local -a endings=()
  for cell in "$@"; do endings+=(--ending "${cell#*:}"); done
  local save
  save_of "$from"
  # shellcheck disable=SC2086 # args is a list of words
  "$program" --save "$save" "${endings[@]}" --draws "$DRAWS" --seed "$SEED" \
    --policy player $args >"$out/$id.group" 2>&1
  local run_status=$?
  local -a lines=()
  mapfile lines <"$out/$id.group"
  for cell in "$@"; do
    name="${cell%%:*}" ending="${cell#*:}"
    printf '%s' "${lines[@]}" >"$out/$name.log"
    [ "$run_status" -eq 0 ] || continue
    ending_wins "$ending" "${lines[@]}" && echo "$got $DRAWS" >"$out/$name.result"
  done
}

# The cells grouped by their save and arguments, GROUP endings a run at most: group "SAVE_RUN
# ARGS#N" takes a cell once the groups before it of the same save and arguments are full.
declare -A groups=() group_size=()
order=()
for cell in "${cells[@]}"; do
  read -r name _ ending from _ _ args <<<"$cell"
  n=0
  g="$from ${args// /,}#$n"
  while [ "${group_size[$g]:-0}" -ge "$GROUP" ]; do
    n=$((n + 1))
    g="${g%#*}#$n"
  done
  [ -n "${group_size[$g]:-}" ] || order+=("$g")
  groups[$g]+=" $name:$ending"
  group_size[$g]=$((${group_size[$g]:-0} + 1))
done
# Up to JOBS runs at once: running counts the jobs started and not yet waited for (wait -n reaps
# one finished job each time, one that ended before it was called included).
running=0
for k in "${!order[@]}"; do
  key="${order[$k]}"
  read -r from args <<<"${key%#*}"
  [ "$running" -lt "$JOBS" ] || { wait -n; running=$((running - 1)); }
  # shellcheck disable=SC2086 # the group's cells are words
  play_group "$from" "$args" "group-$k" ${groups[$key]} &
  running=$((running + 1))
done
wait

status=0
measured="$out/measured"
: >"$measured"
printf '%-18s %-56s %-11s %s\n' ending protagonist wins/draws bound
for cell in "${cells[@]}"; do
  read -r name row ending from low high args <<<"$cell"
  mark=""
  who="$row"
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
    shown="$wins/$played"
    echo "$row $ending $wins $played" >>"$measured"
    if [ "$low" != - ] && { [ "$wins" -lt "$low" ] || [ "$wins" -gt "$high" ]; }; then
      mark="  <- moved"
    fi
  else
    shown="?"
    mark="  <- the run failed"
  fi
  [[ "$mark" == *"<-"* ]] && status=1
  printf '%-18s %-56s %-11s %s%s\n' "$ending" "$who" "$shown" "$bound" "$mark"
done
for cell in "${cells[@]}"; do
  read -r name _ <<<"$cell"
  if [ -f "$out/$name.log" ] && [ ! -f "$out/$name.result" ]; then
    echo "--- $name:"
    cat "$out/$name.log"
  fi
done
[ -z "$measured_file" ] || cp "$measured" "$measured_file"

if [ "$table" -eq 1 ]; then
  echo
  print_tables "$measured"
fi
if [ -n "$readme_file" ]; then
  write_readme "$readme_file" "$measured" || status=1
fi
exit "$status"
