#!/usr/bin/env bash
# The fights' balance curve: morvanta-balance plays the endings' fights and the open world's other
# fights on fixed seeds, with the game's own fight policy (--policy player), from the walkthrough's
# saved games, for five protagonists. What is played comes from the tool's own table of endings
# (`morvanta-balance --endings`: NAME ROUTE ROLE FROM WHAT): the rows of ROLE "ending" are the
# curve's columns, those of ROLE "over" (a fight whose loss ends the game) and "on" (one whose loss
# does not) its fights. The protagonists and their bounds (wins of DRAWS draws):
#   - strength: the protagonist trained for strength (the strength calendar of the ending's route:
#     strength, strength-route2, strength-route3): at least STRENGTH_MIN in every ending;
#   - values 65: a synthetic protagonist of even values 65 with 8 medicines 1253, built on the
#     careless calendar of the ending's route (route1, route2, route3): between VALUES65_MIN and
#     VALUES65_MAX on the trial and the tournament;
#   - values 80: of even values 80 without medicine: at most VALUES80_TRIAL_MAX on the trial;
#   - values 50: of even values 50 with 5 medicines 1250: at most VALUES50_MAX anywhere;
#   - careless: the careless route 1 calendar's protagonist (its save stands for him in all four
#     endings): at most CARELESS_MAX anywhere.
# Each fight is played for two protagonists: the one trained for strength (the strength calendar
# of the fight's route) wins at least STRENGTH_MIN; the careless one (the careless calendar of the
# fight's route) at most CARELESS_MAX of each fight whose loss ends the game, but those of
# UNBOUNDED (he still wins them: no bound yet); a fight whose loss does not end the game has no
# bound for him.
# A fight or ending played on the endings' morning (FROM "morning") is played from the morning the
# game really reached, where the walkthrough keeps it (RUN-morning/QuorSave.100, for the runs and
# endings of MORNINGS), not from the open world's first morning with its nights modelled. The feud, met after
# turn 195, is played from the feud run's checkpoint of that date, and the careless protagonist's
# from route 1's of date 120, the latest he keeps before it.
# Every cell is played in full, bounded or not, so that the tables' check sees any move of a
# figure, inside a bound or not.
# The script fails when a row breaks its bound, and prints what it measured: ending, protagonist,
# wins/draws, the bound, and "<- moved" on a row that breaks its bound.
#
#   tests/balance_curve.sh [--table] [--measured FILE] [--write TABLES] BALANCE_PROGRAM SAVES_DIR
#   tests/balance_curve.sh --check TABLES MEASURED
#   tests/balance_curve.sh --write-from TABLES MEASURED
#
# BALANCE_PROGRAM is morvanta-balance (from a release build: under the sanitizers it plays many
# times slower); SAVES_DIR is the walkthrough's walkthrough_saves, with the runs route1, route2,
# route3, strength, strength-route2, strength-route3, feud and the mornings of MORNINGS in it.
# Draw k plays on seed SEED + k - 1 whatever else is played. The cells that share a save and
# arguments play in runs of the program of up to GROUP endings each, up to JOBS runs at once.
# The tables are the curve's (a row a protagonist, a column an ending) and the fights' of each
# kind, in markdown; the balance tables' data file (docs/balance_tables.md) holds them as last
# measured. --table prints them after the verdicts, --measured FILE writes them into FILE and
# --write TABLES writes them into the data file TABLES. --check compares TABLES with MEASURED cell
# by cell (every cell: the protagonist's or the fight's name, RUN, ARGS, ENDING and the figures) and
# prints each cell that differs, naming its table, row and column, each row missing or not
# measured and each row that stands twice. --write-from puts MEASURED into TABLES.
# Exit status: 0 when the curve holds (the tables agree), 1 when a row moved, a run failed (the
# tables differ), 2 for a wrong command line.
set -u

# The bounds, of DRAWS draws: the fewest wins of the strength calendar's protagonist in any ending;
# the values-65 protagonist's range on the trial and the tournament; the most wins of the values-80
# one on the trial, of the values-50 one and of the careless calendar's anywhere.
# The trained protagonist and the value-65 one part on the tournament at about two wins in three
# (71% and 56% over 192 draws from the saves of the walkthrough's seed 0): 48 draws spread by some
# 3 wins either way, so their bounds stand two spreads off that line (28 and 36), not on it, where
# any change to the runs' draws would cross it by chance.
STRENGTH_MIN=28
VALUES65_MIN=8
VALUES65_MAX=36
VALUES80_TRIAL_MAX=40
VALUES50_MAX=8
CARELESS_MAX=4
DRAWS=48
SEED=1
GROUP=4
JOBS=4

# The protagonists, as the curve's table names them: ROW|WHO|CALENDARS|ARGS|BOUNDS. CALENDARS:
# "strength" (the strength calendar of the ending's route), "careless" (the careless one of the
# route) or a run. BOUNDS: ENDING=LOW..HIGH words, "*" for every ending; an ending not named has no
# bound.
S=$STRENGTH_MIN..$DRAWS
C=0..$CARELESS_MAX
PROTAGONISTS=(
  "strength|trained for strength|strength||*=$S"
  "values65|every value 65, art 109, armour 1482, 8 medicines 1253|careless|--values 65 --give 1253:8|route1-trial=$VALUES65_MIN..$VALUES65_MAX route1-tournament=$VALUES65_MIN..$VALUES65_MAX"
  "values80|every value 80, art 109, armour 1482, no medicine|careless|--values 80|route1-trial=0..$VALUES80_TRIAL_MAX"
  "values50|every value 50, art 109, 5 medicines 1250|careless|--values 50 --give 1250:5|*=0..$VALUES50_MAX"
  "careless|the careless route 1 calendar's|route1||*=$C"
)
# The fights whose loss ends the game that the careless protagonist still wins: the ambush's
# weakest bands cannot outlast his rests beside route 2's companion, person 204, who also beats
# fighter 12 of 127 beside him (see data/roster_content.cpp). His figures there are pinned by the
# tables only.
UNBOUNDED=(ambush map110-127)
# The endings' mornings the walkthrough keeps (RUN-morning), as the game reached them after the open
# world's days, each as RUN:ENDING: the trial's runs keep it, so the trial plays from it (the
# tournament's protagonist spends his days otherwise, so route 1's other endings model them).
MORNINGS=(strength:route1-trial route1:route1-trial)
# The saves of the fights met in the calendar, which have no route: FIGHT|STRENGTH|CARELESS.
CALENDAR_SAVES=("feud|feud/date-195/QuorSave.300|route1/date-120/QuorSave.300")
# The tables' headings.
FIGHTS_HEADING_over="| fight whose loss ends the game | ENDING | trained for strength | careless |"
FIGHTS_HEADING_on="| fight whose loss does not end the game | ENDING | trained for strength | careless |"

usage() {
  echo "usage: $0 [--table] [--measured FILE] [--write TABLES] BALANCE_PROGRAM SAVES_DIR" >&2
  echo "       $0 --check TABLES MEASURED" >&2
  echo "       $0 --write-from TABLES MEASURED" >&2
  exit 2
}

# The tables of FILE, a row a line: "TABLE<TAB>ROW<TAB>COLUMN<TAB>CELL" for each cell past the
# row's first (TABLE the heading's first cell, ROW the row's, COLUMN the heading's cell above it),
# and "TABLE<TAB>ROW" alone for every row (a row that stands twice shows twice). A table is its
# heading, the line of dashes under it and the lines starting with "|" after them.
table_cells() {
  awk -F'|' '
    function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
    !/^\|/ { state = 0; next }
    state == 0 { n = NF; for (i = 2; i < NF; ++i) head[i] = trim($i); table = head[2]; state = 1; next }
    state == 1 { state = 2; next }
    {
      row = trim($2)
      print table "\t" row
      for (i = 3; i < NF; ++i) print table "\t" row "\t" head[i] "\t" trim($i)
    }' "$1"
}

# --check TABLES MEASURED: the data file's tables against the measured ones, every cell.
check_tables() {
  local tables="$1" measured="$2"
  if [ ! -f "$tables" ] || [ ! -f "$measured" ]; then usage; fi
  awk -F'\t' -v tables="$tables" '
    FNR == 1 { file++ }
    NF == 2 { rows[file, $1 "\t" $2]++; if (file == 1) order[++n] = $1 "\t" $2; else morder[++m] = $1 "\t" $2; next }
    { cell[file, $1 "\t" $2 "\t" $3] = $4; if (file == 2) cols[$1 "\t" $2] = cols[$1 "\t" $2] "\t" $3 }
    END {
      bad = 0
      for (k = 1; k <= n; ++k) {
        key = order[k]; split(key, p, "\t")
        if (rows[1, key] > 1 && !told[key]++) { print tables ": \"" p[2] "\" stands " rows[1, key] " times in \"" p[1] "\""; bad = 1 }
        if (!((2, key) in rows)) { print tables ": \"" p[2] "\" in \"" p[1] "\": no such row measured"; bad = 1 }
      }
      for (k = 1; k <= m; ++k) {
        key = morder[k]; split(key, p, "\t")
        if (!((1, key) in rows)) { print tables ": no row \"" p[2] "\" in \"" p[1] "\""; bad = 1; continue }
        c = split(substr(cols[key], 2), names, "\t")
        for (j = 1; j <= c; ++j) {
          ck = key "\t" names[j]
          if (!((1, ck) in cell)) { print tables ": " p[1] ", " p[2] ", " names[j] ": no such column"; bad = 1 }
          else if (cell[1, ck] != cell[2, ck]) {
            print tables ": " p[1] ", " p[2] ", " names[j] ": \"" cell[1, ck] "\", measured \"" cell[2, ck] "\""
            bad = 1
          }
        }
      }
      exit bad
    }' <(table_cells "$tables") <(table_cells "$measured")
}

# The data file's text before its tables.
tables_preamble() {
  cat <<EOF
# The balance tables

Wins of $DRAWS draws, seeds $SEED to $((SEED + DRAWS - 1)), from the walkthrough's saved games of its seed 0, as
\`tests/balance_curve.sh\` last measured them (docs/balance.md tells what they guard). A RUN named
RUN-morning is the endings' morning the game reached after the open world's days, which the
trial's walkthrough runs keep (\`--keep-morning\`). This file is written by the script, not by hand:

    tests/balance_curve.sh --write docs/balance_tables.md build-walk/morvanta-balance build-check/walkthrough_saves

or, from what a \`ctest\` run of \`balance_curve\` measured,
\`tests/balance_curve.sh --write-from docs/balance_tables.md build-check/balance_curve_measured\`.
The CTest entry \`balance_tables_measured\` fails when a cell here differs from what \`balance_curve\`
measured.

EOF
}

# --write-from TABLES MEASURED: TABLES made of the preamble and MEASURED's tables.
write_tables() {
  local tables="$1" measured="$2"
  if [ ! -f "$measured" ]; then usage; fi
  { tables_preamble; cat "$measured"; } >"$tables.new" && mv "$tables.new" "$tables"
}

table=0
measured_file=""
tables_file=""
# MORVANTA_CHECK_ARGS set only checks the command line, as every program of ours does.
checked_only() { [ -z "${MORVANTA_CHECK_ARGS:-}" ] || exit 0; }
while [ $# -gt 0 ]; do
  case "$1" in
  --table) table=1; shift ;;
  --measured) [ $# -ge 2 ] || usage; measured_file="$2"; shift 2 ;;
  --write) [ $# -ge 2 ] || usage; tables_file="$2"; shift 2 ;;
  --check) [ $# -eq 3 ] || usage; checked_only; check_tables "$2" "$3"; exit $? ;;
  --write-from) [ $# -eq 3 ] || usage; checked_only; write_tables "$2" "$3"; exit $? ;;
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

# The tool's table of endings: the curve's columns (ENDINGS) and its fights (FIGHTS, "KIND ENDING"),
# each ending's route, morning and name in the tables.
if ! "$program" --endings >"$out/endings" 2>&1; then
  echo "balance_curve: $program --endings failed:" >&2
  cat "$out/endings" >&2
  exit 1
fi
ENDINGS=()
FIGHTS=()
declare -A route_of=() from_of=() what_of=()
while IFS=$'\t' read -r name route role from what; do
  route_of[$name]="$route" from_of[$name]="$from" what_of[$name]="$what"
  case "$role" in
  ending) ENDINGS+=("$name") ;;
  over | on) FIGHTS+=("$role $name") ;;
  esac
done <"$out/endings"
if [ ${#ENDINGS[@]} -eq 0 ] || [ ${#FIGHTS[@]} -eq 0 ]; then
  echo "balance_curve: no endings or fights in $program --endings" >&2
  exit 1
fi

# run_of CALENDARS ENDING ("strength" or "careless" by the ending's route, or a run named): sets run.
run_of() {
  local r="${route_of[$2]}"
  case "$1" in
  strength) if [ "$r" = 1 ]; then run=strength; else run="strength-route$r"; fi ;;
  careless) run="route$r" ;;
  *) run="$1" ;;
  esac
}

# from_of RUN ENDING: sets from, what the cell plays from: RUN (its QuorSave.100), RUN's morning
# for an ending of the endings' morning when the walkthrough keeps it, or the calendar's save of a
# fight met in the calendar (strength or careless by RUN).
from_of() {
  local run="$1" ending="$2" m c name strong careless
  from="$run"
  for c in "${CALENDAR_SAVES[@]}"; do
    IFS='|' read -r name strong careless <<<"$c"
    [ "$name" = "$ending" ] || continue
    if [[ "$run" == strength* ]]; then from="$strong"; else from="$careless"; fi
    return
  done
  if [ "${route_of[$ending]}" = 0 ]; then
    echo "balance_curve: no saves for $ending, met in the calendar (CALENDAR_SAVES)" >&2
    exit 1
  fi
  [ "${from_of[$ending]}" = morning ] || return
  for m in "${MORNINGS[@]}"; do
    [ "$m" = "$run:$ending" ] && from="$run-morning/QuorSave.100"
  done
}

# bound_of BOUNDS ENDING: sets low and high (- for none).
bound_of() {
  local b
  low=- high=-
  for b in $1; do
    if [ -z "${route_of[${b%%=*}]:-}" ] && [ "${b%%=*}" != "*" ]; then
      echo "balance_curve: a bound for $b names no ending" >&2
      exit 1
    fi
    if [ "${b%%=*}" = "$2" ] || [ "${b%%=*}" = "*" ]; then
      b="${b#*=}"
      low="${b%..*}" high="${b#*..}"
    fi
  done
}

# The cells: NAME ROW ENDING FROM LOW HIGH [ARGUMENT...] (LOW - for no bound); each protagonist's
# runs, as the curve's table shows them (RUNS_row).
cells=()
declare -A runs_of=()
for p in "${PROTAGONISTS[@]}"; do
  IFS='|' read -r row _ calendars args bounds <<<"$p"
  for ending in "${ENDINGS[@]}"; do
    run_of "$calendars" "$ending"
    from_of "$run" "$ending"
    bound_of "$bounds" "$ending"
    [[ " ${runs_of[$row]:-} " == *" ${from%/QuorSave.100} "* ]] ||
      runs_of[$row]="${runs_of[$row]:-} ${from%/QuorSave.100}"
    cells+=("$row-$ending $row $ending $from $low $high $args")
  done
done
for f in "${FIGHTS[@]}"; do
  read -r kind ending <<<"$f"
  run_of strength "$ending"
  from_of "$run" "$ending"
  cells+=("strength-$ending strength $ending $from $STRENGTH_MIN $DRAWS")
  run_of careless "$ending"
  from_of "$run" "$ending"
  low=- high=-
  if [ "$kind" = over ] && [[ " ${UNBOUNDED[*]} " != *" $ending "* ]]; then
    low="${C%..*}" high="${C#*..}"
  fi
  cells+=("careless-$ending careless $ending $from $low $high")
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
# The tables from the cells measured (a cell not measured in full shows "?"): the curve's, then
# each kind of fights', a blank line between them.
print_tables() {
  local p row who args named cells ending kind f r wins played
  declare -A figure=()
  while read -r r ending wins played; do
    [ "$played" = "$DRAWS" ] && figure["$r $ending"]="$wins"
  done <"$measured"
  cells=""
  for ending in "${ENDINGS[@]}"; do cells="$cells ${what_of[$ending]} |"; done
  echo "| protagonist | RUN | ARGS |$cells"
  cells=""
  for ending in "${ENDINGS[@]}"; do cells="$cells---|"; done
  echo "|---|---|---|$cells"
  for p in "${PROTAGONISTS[@]}"; do
    IFS='|' read -r row who _ args _ <<<"$p"
    named="" cells=""
    for r in ${runs_of[$row]}; do named="${named:+$named, }\`$r\`"; done
    for ending in "${ENDINGS[@]}"; do cells="$cells ${figure["$row $ending"]:-?} |"; done
    echo "| $who | $named |${args:+ \`$args\`} |$cells"
  done
  for kind in over on; do
    echo
    r="FIGHTS_HEADING_$kind"
    echo "${!r}"
    echo "|---|---|---|---|"
    for f in "${FIGHTS[@]}"; do
      read -r r ending <<<"$f"
      [ "$r" = "$kind" ] || continue
      echo "| ${what_of[$ending]} | \`$ending\` | ${figure["strength $ending"]:-?} |" \
        "${figure["careless $ending"]:-?} |"
    done
  done
}

print_tables >"$out/tables"
[ -z "$measured_file" ] || cp "$out/tables" "$measured_file"
if [ "$table" -eq 1 ]; then
  echo
  cat "$out/tables"
fi
if [ -n "$tables_file" ]; then
  write_tables "$tables_file" "$out/tables" || status=1
fi
exit "$status"
