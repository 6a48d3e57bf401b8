#!/usr/bin/env bash
# Each row of tests/balance_curve.sh holds its bound: run against a stand-in for morvanta-balance
# that wins the first W of a cell's draws (W from a table of figures, per protagonist and ending),
# the script passes with every figure inside its bound and fails, marking that row and no other,
# when one figure crosses it; every fight of the tool's table of endings is played and bounded;
# the trial is played from the morning the walkthrough kept; every cell is played in
# full, bounded or not; the tables' check (--check) takes the tables --measured writes and refuses
# any cell changed (a figure, bounded or not, a name, RUN, ARGS), a row missing, one standing
# twice, a cell not measured and a fight in the other kind's table, naming the cell;
# --write-from makes the data file of the measured tables.
#
#   tests/balance_curve_rows.sh CURVE_SCRIPT BALANCE_PROGRAM
#
# BALANCE_PROGRAM gives the table of endings (--endings) only: nothing is played.
# Exit status 0 when every case holds, 1 otherwise.
set -u
if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
  echo "usage: $0 CURVE_SCRIPT BALANCE_PROGRAM" >&2
  exit 2
fi
curve="$1"
tool="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The saved games the script looks for (the stand-in reads only their runs' names).
for run in route1 route2 route3 strength strength-route2 strength-route3; do
  mkdir -p "$work/saves/$run"
  : >"$work/saves/$run/QuorSave.100"
done
# The checkpoints the feud's row plays from, and the endings' mornings the walkthrough keeps.
for save in feud/date-195/QuorSave.300 route1/date-120/QuorSave.300 \
  strength-morning/QuorSave.100 route1-morning/QuorSave.100; do
  mkdir -p "$work/saves/${save%/*}"
  : >"$work/saves/$save"
done

# The stand-in: the cell's protagonist from its arguments (--values N, else the run), for each
# --ending its figure W from $STANDIN_FIGURES ("PROTAGONIST ENDING W"), and the draws from --seed on
# of the first W won (the curve's first seed is 1); each ending's save is noted in $STANDIN_SAVES
# ("PROTAGONIST ENDING SAVE", SAVE under saves/) when it is set. --endings is the real tool's.
printf '#!/bin/bash\n[ "$*" != --endings ] || exec "%s" --endings\n' "$tool" >"$work/standin"
cat >>"$work/standin" <<'EOF'
save="" endings=() draws="" seed="" who=""
while [ $# -gt 0 ]; do
  case "$1" in
  --save) save="$2"; shift 2 ;;
  --ending) endings+=("$2"); shift 2 ;;
  --draws) draws="$2"; shift 2 ;;
  --seed) seed="$2"; shift 2 ;;
  --values) who="values$2"; shift 2 ;;
  *) shift ;;
  esac
done
# The run is the save's first folder under saves/ (the feud's run is the strength calendar's).
run="${save#*/saves/}"
run="${run%%/*}"
[ -n "$who" ] || { [[ "$run" == strength* || "$run" == feud ]] && who=strength || who=careless; }
# The figures, read once: "PROTAGONIST ENDING" -> W (the last line of a cell wins).
declare -A figures=()
while read -r w e f; do figures["$w $e"]="$f"; done <"$STANDIN_FIGURES"
echo "ending                 wins/draws  percent  battles won   growth"
for ending in "${endings[@]}"; do
  [ -z "${STANDIN_SAVES:-}" ] || echo "$who $ending ${save#*/saves/}" >>"$STANDIN_SAVES"
  figure="${figures["$who $ending"]:-}"
  [ -n "$figure" ] || { echo "stand-in: no figure for $who $ending" >&2; exit 1; }
  won=$((figure - (seed - 1)))
  [ "$won" -ge 0 ] || won=0
  [ "$won" -le "$draws" ] || won=$draws
  echo "$ending $won/$draws 0% 0/0 0"
done
EOF
chmod +x "$work/standin"
# The curve's bounds and draws, as the curve sets them.
bound() {
  local v
  v="$(sed -n "s/^$1=\([0-9][0-9]*\)\$/\1/p" "$curve")"
  [ -n "$v" ] || { echo "FAILED: no $1 in $curve" >&2; exit 1; }
  echo "$v"
}
D=$(bound DRAWS) || exit 1
SMIN=$(bound STRENGTH_MIN) || exit 1
V65MIN=$(bound VALUES65_MIN) || exit 1
V65MAX=$(bound VALUES65_MAX) || exit 1
V80MAX=$(bound VALUES80_TRIAL_MAX) || exit 1
V50MAX=$(bound VALUES50_MAX) || exit 1
CMAX=$(bound CARELESS_MAX) || exit 1
S_IN=$(((SMIN + D) / 2)) V65_IN=$(((V65MIN + V65MAX) / 2)) V80_IN=$((V80MAX / 2))
# Every figure inside its bound (the cells without a bound at D: they do not count).
cat >"$work/inside" <<EOF
strength route1-trial $S_IN
strength route1-tournament $S_IN
strength route2 $S_IN
strength route3 $S_IN
values65 route1-trial $V65_IN
values65 route1-tournament $V65_IN
values65 route2 $D
values65 route3 $D
values80 route1-trial $V80_IN
values80 route1-tournament $D
values80 route2 $D
values80 route3 $D
values50 route1-trial 0
values50 route1-tournament 0
values50 route2 0
values50 route3 0
careless route1-trial 0
careless route1-tournament 0
careless route2 0
careless route3 0
EOF
# The fights are the tool's (KIND ENDING, KIND "over" or "on"): the strength protagonist inside
# his bound, the careless one losing every draw of those whose loss ends the game and winning
# every draw of those whose loss does not, which have no bound.
"$tool" --endings | awk -F'\t' '$3 == "over" || $3 == "on" { print $3, $1 }' >"$work/fights"
[ "$(grep -c . "$work/fights")" -gt 0 ] || { echo "FAILED: no fights in $tool --endings"; exit 1; }
while read -r kind fight; do
  echo "strength $fight $S_IN"
  if [ "$kind" = on ]; then echo "careless $fight $D"; else echo "careless $fight 0"; fi
done <"$work/fights" >>"$work/inside"
# The fights the careless protagonist still wins, without a bound, as the curve names them.
unbounded=" $(sed -n 's/^UNBOUNDED=(\(.*\))$/\1/p' "$curve") "
[ "$unbounded" != "  " ] || { echo "FAILED: no UNBOUNDED in $curve"; exit 1; }

# The cases: PROTAGONIST ENDING FIGURE VERDICT (pass or fail): each bound at its edge and just
# past it, the other figures inside.
cases=(
  "strength route1-trial $SMIN pass" "strength route1-trial $((SMIN - 1)) fail"
  "strength route1-tournament $SMIN pass" "strength route1-tournament $((SMIN - 1)) fail"
  "strength route2 $SMIN pass" "strength route2 $((SMIN - 1)) fail"
  "strength route3 $SMIN pass" "strength route3 $((SMIN - 1)) fail"
  "values65 route1-trial $V65MIN pass" "values65 route1-trial $((V65MIN - 1)) fail"
  "values65 route1-trial $V65MAX pass" "values65 route1-trial $((V65MAX + 1)) fail"
  "values65 route1-tournament $V65MIN pass" "values65 route1-tournament $((V65MIN - 1)) fail"
  "values65 route1-tournament $V65MAX pass" "values65 route1-tournament $((V65MAX + 1)) fail"
  "values80 route1-trial $V80MAX pass" "values80 route1-trial $((V80MAX + 1)) fail"
  "values50 route1-trial $V50MAX pass" "values50 route1-trial $((V50MAX + 1)) fail"
  "values50 route1-tournament $V50MAX pass" "values50 route1-tournament $((V50MAX + 1)) fail"
  "values50 route2 $V50MAX pass" "values50 route2 $((V50MAX + 1)) fail"
  "values50 route3 $V50MAX pass" "values50 route3 $((V50MAX + 1)) fail"
  "careless route1-trial $CMAX pass" "careless route1-trial $((CMAX + 1)) fail"
  "careless route1-tournament $CMAX pass" "careless route1-tournament $((CMAX + 1)) fail"
  "careless route2 $CMAX pass" "careless route2 $((CMAX + 1)) fail"
  "careless route3 $CMAX pass" "careless route3 $((CMAX + 1)) fail"
  # Cells without a bound never fail: the values-80 protagonist who wins every draw elsewhere.
  "values80 route1-tournament $D pass" "values65 route3 0 pass"
  # The fights: every one of the strength protagonist's at least SMIN, each of the careless
  # one's with a bound at most CMAX, the others (route 1's series, where the game goes on, and the fights
  # still left to him) unbounded.
  "strength route1-series $SMIN pass" "strength route1-series $((SMIN - 1)) fail"
  "strength route2-decision $SMIN pass" "strength route2-decision $((SMIN - 1)) fail"
  "strength duel-136 $((SMIN - 1)) fail" "strength series-142 $((SMIN - 1)) fail" "strength ambush $((SMIN - 1)) fail"
  "careless route2-decision $CMAX pass" "careless route2-decision $((CMAX + 1)) fail"
  "careless duel-135 $CMAX pass" "careless duel-135 $((CMAX + 1)) fail" "careless duel-139 $((CMAX + 1)) fail"
  "careless map75-147 $((CMAX + 1)) fail" "careless night-131 $CMAX pass" "careless night-131 $((CMAX + 1)) fail"
  "careless duel-133 $((CMAX + 1)) fail" "careless duel-136 $((CMAX + 1)) fail" "careless duel-138 $CMAX pass"
  "careless duel-138 $((CMAX + 1)) fail"
  "careless challenge-141 $CMAX pass" "careless challenge-141 $((CMAX + 1)) fail" "careless ambush $D pass"
  "careless route1-series 0 pass" "careless map110-127 $D pass" "careless map78-129 $CMAX pass"
  "careless map78-129 $((CMAX + 1)) fail"
  "strength map93-128 $((SMIN - 1)) fail" "strength map93-148 $SMIN pass" "careless map93-128 $CMAX pass"
  "careless map93-128 $((CMAX + 1)) fail" "careless map93-148 $((CMAX + 1)) fail"
  # The feud, from the checkpoints of its date: the strength calendar's protagonist bounded, the
  # careless one's figure pinned only.
  "strength feud $SMIN pass" "strength feud $((SMIN - 1)) fail" "careless feud $D pass"
)
# And every fight of the tool's table: the strength protagonist's bound, and the careless one's
# where his loss ends the game (but for the fights still left to him).
while read -r kind fight; do
  cases+=("strength $fight $((SMIN - 1)) fail")
  if [ "$kind" = on ] || [[ "$unbounded" == *" $fight "* ]]; then
    cases+=("careless $fight $D pass")
  else
    cases+=("careless $fight $((CMAX + 1)) fail")
  fi
done <"$work/fights"

# One case in its own directory CASE_DIR: the figures, the curve's output and its verdict (CASE_DIR/ok
# when the case holds, else CASE_DIR/report with what failed); without a process beyond the curve's.
run_case() {
  local dir="$1" who ending figure verdict w e f status line moved=0 marked="" named=0
  read -r who ending figure verdict <<<"$2"
  mkdir -p "$dir"
  while read -r w e f; do
    [ "$w" = "$who" ] && [ "$e" = "$ending" ] && f="$figure"
    echo "$w $e $f"
  done <"$work/inside" >"$dir/figures"
  STANDIN_FIGURES="$dir/figures" "$curve" "$work/standin" "$work/saves" >"$dir/out" 2>&1
  status=$?
  local -a lines=()
  mapfile -t lines <"$dir/out"
  for line in "${lines[@]}"; do
    [[ "$line" == *'<- '* ]] && moved=$((moved + 1))
    [[ "$line" == *'<- moved'* ]] || continue
    marked="${marked:+$marked }${line%% *}"
    [[ "$line" =~ ^$ending\ *$who ]] && named=1
  done
  if [ "$verdict" = pass ]; then
    [ "$status" -eq 0 ] && [ "$moved" -eq 0 ] && : >"$dir/ok"
  else
    [ "$status" -eq 1 ] && [ "$moved" -eq 1 ] && [ "$marked" = "$ending" ] && [ "$named" -eq 1 ] &&
      : >"$dir/ok"
  fi
  if [ ! -f "$dir/ok" ]; then
    echo "FAILED: $who $ending at $figure should $verdict (exit $status):" >"$dir/report"
    printf '%s\n' "${lines[@]}" >>"$dir/report"
  fi
}

# The cases side by side, as many at once as there are processors.
failed=0
cores="$(nproc)"
running=0
for k in "${!cases[@]}"; do
  [ "$running" -lt "$cores" ] || { wait -n; running=$((running - 1)); }
  run_case "$work/case-$k" "${cases[$k]}" &
  running=$((running + 1))
done
wait
for k in "${!cases[@]}"; do
  [ -f "$work/case-$k/ok" ] && continue
  if [ -f "$work/case-$k/report" ]; then
    printf '%s\n' "$(<"$work/case-$k/report")"
  else
    echo "FAILED: case \"${cases[$k]}\" gave no verdict"
  fi
  failed=1
done

# Every cell is played in full (a bounded one settled after its first draws, an unbounded one, a
# fight's), and the trial from the morning kept, the others from their calendar's saves.
: >"$work/saves.log"
STANDIN_SAVES="$work/saves.log" STANDIN_FIGURES="$work/inside" "$curve" --measured \
  "$work/measured" "$work/standin" "$work/saves" >"$work/curve.out" 2>&1 ||
  { echo "FAILED: the curve inside its bounds:"; cat "$work/curve.out"; failed=1; }
for cell in "| trained for strength | \`strength-morning\`, \`strength\`, \`strength-route2\`, \`strength-route3\` | | $S_IN | $S_IN | $S_IN | $S_IN |" \
  "| every value 80, art 109, armour 1482, no medicine | \`route1-morning\`, \`route1\`, \`route2\`, \`route3\` | \`--values 80\` | $V80_IN | $D | $D | $D |" \
  "| route 2's decisive fight (132) | \`route2-decision\` | $S_IN | 0 |" \
  "| a band of the travel map's ambush (153) | \`ambush\` | $S_IN | 0 |" \
  "| route 1's series of single fights (118-125) | \`route1-series\` | $S_IN | $D |"; do
  grep -qxF "$cell" "$work/measured" ||
    { echo "FAILED: no measured row \"$cell\":"; cat "$work/measured"; failed=1; }
done
grep -q '?' "$work/measured" && { echo "FAILED: not every cell measured:"; cat "$work/measured"
  failed=1; }
for played in "strength route1-trial strength-morning/QuorSave.100" \
  "careless route1-trial route1-morning/QuorSave.100" \
  "values65 route1-tournament route1/QuorSave.100" \
  "strength route1-series strength/QuorSave.100" \
  "strength route2 strength-route2/QuorSave.100" "values50 route3 route3/QuorSave.100" \
  "careless route2 route1/QuorSave.100" "careless duel-133 route2/QuorSave.100" \
  "strength feud feud/date-195/QuorSave.300" "careless feud route1/date-120/QuorSave.300"; do
  grep -qxF "$played" "$work/saves.log" ||
    { echo "FAILED: not played as \"$played\":"; grep "^${played% *} " "$work/saves.log"
      failed=1; }
done

# The tables' check: the measured tables agree with themselves; any cell changed, a row missing or
# standing twice, a cell not measured and a fight moved into the other table do not, named.
"$curve" --check "$work/measured" "$work/measured" >"$work/check.out" ||
  { echo "FAILED: the measured tables do not agree with themselves:"; cat "$work/check.out"
    failed=1; }
# refused CASE TABLES MEASURED TEXT: the check refuses TABLES against MEASURED, saying TEXT.
refused() {
  if "$curve" --check "$2" "$3" >"$work/check.out"; then
    echo "FAILED: $1 passed the tables' check"
    failed=1
  elif ! grep -qF "$4" "$work/check.out"; then
    echo "FAILED: $1: the tables' check did not say \"$4\":"
    cat "$work/check.out"
    failed=1
  fi
}
# changed CASE SED_SCRIPT TEXT: the tables with the change made (which must change them) are
# refused, saying TEXT.
changed() {
  sed "$2" "$work/measured" >"$work/tables.changed"
  if cmp -s "$work/measured" "$work/tables.changed"; then
    echo "FAILED: $1: nothing changed"
    failed=1
  fi
  refused "$1" "$work/tables.changed" "$work/measured" "$3"
}
changed "a bounded cell" "s/^\(| trained for strength .*\) | $S_IN | $S_IN |\$/\1 | $((S_IN - 1)) | $S_IN |/" \
  "protagonist, trained for strength, route 2: \"$((S_IN - 1))\", measured \"$S_IN\""
changed "an unbounded cell" "s/^\(| every value 80.*\) | $D |\$/\1 | $((D - 1)) |/" \
  "protagonist, every value 80, art 109, armour 1482, no medicine, route 3: \"$((D - 1))\", measured \"$D\""
changed "a fight's figure" "s/^\(| route 2.s decisive fight (132) | \`route2-decision\` |\) $S_IN |/\1 $((S_IN - 3)) |/" \
  "fight whose loss ends the game, route 2's decisive fight (132), trained for strength: \"$((S_IN - 3))\", measured \"$S_IN\""
changed "an unbounded fight's figure" "s/^\(| route 1.s series .*\) $D |\$/\1 $((D - 1)) |/" \
  "fight whose loss does not end the game, route 1's series of single fights (118-125), careless: \"$((D - 1))\", measured \"$D\""
changed "a fight's ending" 's/`duel-134`/`duel-133`/' \
  "route 2's duel on map 52 (134), ENDING: \"\`duel-133\`\", measured \"\`duel-134\`\""
changed "a RUN" 's/`strength-morning`, //' \
  "trained for strength, RUN: \"\`strength\`, \`strength-route2\`, \`strength-route3\`\", measured"
changed "an ARGS" 's/--values 65 --give 1253:8/--values 65 --give 1253:9/' \
  "ARGS: \"\`--values 65 --give 1253:9\`\", measured \"\`--values 65 --give 1253:8\`\""
changed "a fight's name" 's/the challenge on map 6 (141)/the challenge on map 7 (141)/' \
  "no row \"the challenge on map 6 (141)\" in \"fight whose loss ends the game\""
changed "a row twice" '/`duel-135`/p' \
  "\"route 2's duel on map 39 (135)\" stands 2 times in \"fight whose loss ends the game\""
changed "a missing row" '/`ambush`/d' \
  "no row \"a band of the travel map's ambush (153)\" in \"fight whose loss ends the game\""
# Route 1's series among the fights whose loss ends the game.
awk '/`route1-series`/ { next } { print } /`route2-decision`/ { print series }' \
  series="$(grep '`route1-series`' "$work/measured")" "$work/measured" >"$work/tables.moved"
refused "a fight in the other table" "$work/tables.moved" "$work/measured" \
  "no row \"route 1's series of single fights (118-125)\" in \"fight whose loss does not end the game\""
refused "a fight in the other table" "$work/tables.moved" "$work/measured" \
  "\"route 1's series of single fights (118-125)\" in \"fight whose loss ends the game\": no such row measured"
# A cell the run did not measure: the stand-in has no figure for it.
grep -v '^values65 route3 ' "$work/inside" >"$work/inside.short"
STANDIN_FIGURES="$work/inside.short" "$curve" --measured "$work/measured.short" "$work/standin" \
  "$work/saves" >/dev/null 2>&1
refused "a cell not measured" "$work/measured" "$work/measured.short" \
  "every value 65, art 109, armour 1482, 8 medicines 1253, route 3: \"$D\", measured \"?\""

# --write-from: the data file made of the measured tables, whatever it held; it then agrees with
# them, and names how it is written.
{ echo "Stale text."; sed 's/| [0-9]* |$/| 7 |/' "$work/tables.moved"; } >"$work/data.md"
"$curve" --write-from "$work/data.md" "$work/measured" >"$work/write.out" ||
  { echo "FAILED: --write-from:"; cat "$work/write.out"; failed=1; }
"$curve" --check "$work/data.md" "$work/measured" >"$work/check.out" ||
  { echo "FAILED: the written tables do not agree with the measurement:"; cat "$work/check.out"
    failed=1; }
grep -q "Stale text" "$work/data.md" && { echo "FAILED: --write-from kept the old text"; failed=1; }
grep -qF "tests/balance_curve.sh --write" "$work/data.md" ||
  { echo "FAILED: the data file does not say how it is written:"; cat "$work/data.md"; failed=1; }
exit "$failed"
