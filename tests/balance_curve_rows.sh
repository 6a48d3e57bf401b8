#!/usr/bin/env bash
# Each row of tests/balance_curve.sh holds its bound: run against a stand-in for morvanta-balance
# that wins the first W of a cell's draws (W from a table of figures, per protagonist and ending),
# the script passes with every figure inside its bound and fails, marking that row and no other,
# when one figure crosses it; every cell is played in full, bounded or not; the README check
# (--check-readme) takes the tables --table prints and refuses one figure changed, bounded or not,
# a cell not measured and a fight in the other kind's table, naming the cell (for a fight: the
# fight, the protagonist and the wins); --write-readme puts the measured tables in place of a
# README's, the lines around them kept.
#
#   tests/balance_curve_rows.sh CURVE_SCRIPT
#
# Exit status 0 when every case holds, 1 otherwise.
set -u
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 CURVE_SCRIPT" >&2
  exit 2
fi
curve="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The saved games the script looks for (the stand-in reads only their runs' names).
for run in route1 route2 route3 strength strength-route2 strength-route3; do
  mkdir -p "$work/saves/$run"
  : >"$work/saves/$run/QuorSave.100"
done
# The checkpoints the feud's row plays from.
for save in feud/date-195/QuorSave.300 route1/date-120/QuorSave.300; do
  mkdir -p "$work/saves/${save%/*}"
  : >"$work/saves/$save"
done

# The stand-in: the cell's protagonist from its arguments (--values N, else the run), for each
# --ending its figure W from $STANDIN_FIGURES ("PROTAGONIST ENDING W"), and the draws from --seed on
# of the first W won (the curve's first seed is 1).
cat >"$work/standin" <<'EOF'
#!/bin/bash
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
  figure="${figures["$who $ending"]:-}"
  [ -n "$figure" ] || { echo "stand-in: no figure for $who $ending" >&2; exit 1; }
  won=$((figure - (seed - 1)))
  [ "$won" -ge 0 ] || won=0
  [ "$won" -le "$draws" ] || won=$draws
  echo "$ending $won/$draws 0% 0/0 0"
done
EOF
chmod +x "$work/standin"

# Every figure inside its bound (the cells without a bound at 24: they do not count).
cat >"$work/inside" <<'EOF'
strength route1-trial 20
strength route1-tournament 20
strength route2 20
strength route3 20
values65 route1-trial 10
values65 route1-tournament 10
values65 route2 24
values65 route3 24
values80 route1-trial 10
values80 route1-tournament 24
values80 route2 24
values80 route3 24
values50 route1-trial 0
values50 route1-tournament 0
values50 route2 0
values50 route3 0
careless route1-trial 0
careless route1-tournament 0
careless route2 0
careless route3 0
EOF
# The fights: the strength protagonist inside his bound, the careless one losing every draw of
# those whose loss ends the game and winning every draw of route 1's series, which has no bound.
echo "strength route1-series 20" >>"$work/inside"
echo "careless route1-series 24" >>"$work/inside"
echo "strength feud 20" >>"$work/inside"
echo "careless feud 0" >>"$work/inside"
for fight in route2-decision night-131 map71-140 duel-133 duel-134 duel-135 duel-136 \
  duel-137 duel-138 duel-139 challenge-141 series-142 map75-147 ambush map110-127 map93-128 \
  map78-129 map93-148; do
  echo "strength $fight 20"
  echo "careless $fight 0"
done >>"$work/inside"

# The cases: PROTAGONIST ENDING FIGURE VERDICT (pass or fail): each bound at its edge and just
# past it, the other figures inside.
cases=(
  "strength route1-trial 16 pass" "strength route1-trial 15 fail"
  "strength route1-tournament 16 pass" "strength route1-tournament 15 fail"
  "strength route2 16 pass" "strength route2 15 fail"
  "strength route3 16 pass" "strength route3 15 fail"
  "values65 route1-trial 4 pass" "values65 route1-trial 3 fail"
  "values65 route1-trial 16 pass" "values65 route1-trial 17 fail"
  "values65 route1-tournament 4 pass" "values65 route1-tournament 3 fail"
  "values65 route1-tournament 16 pass" "values65 route1-tournament 17 fail"
  "values80 route1-trial 20 pass" "values80 route1-trial 21 fail"
  "values50 route1-trial 4 pass" "values50 route1-trial 5 fail"
  "values50 route1-tournament 4 pass" "values50 route1-tournament 5 fail"
  "values50 route2 4 pass" "values50 route2 5 fail"
  "values50 route3 4 pass" "values50 route3 5 fail"
  "careless route1-trial 2 pass" "careless route1-trial 3 fail"
  "careless route1-tournament 2 pass" "careless route1-tournament 3 fail"
  "careless route2 2 pass" "careless route2 3 fail"
  "careless route3 2 pass" "careless route3 3 fail"
  # Cells without a bound never fail: the values-80 protagonist who wins every draw elsewhere.
  "values80 route1-tournament 24 pass" "values65 route3 0 pass"
  # The fights: every one of the strength protagonist's at least 16, each of the careless one's
  # with a bound at most 2, the others (route 1's series, where the game goes on, and the fights
  # still left to him) unbounded.
  "strength route1-series 16 pass" "strength route1-series 15 fail"
  "strength route2-decision 16 pass" "strength route2-decision 15 fail"
  "strength duel-136 15 fail" "strength series-142 15 fail" "strength ambush 15 fail"
  "careless route2-decision 2 pass" "careless route2-decision 3 fail"
  "careless duel-135 2 pass" "careless duel-135 3 fail" "careless duel-139 3 fail"
  "careless map75-147 3 fail" "careless night-131 2 pass" "careless night-131 3 fail"
  "careless duel-133 3 fail" "careless duel-136 3 fail" "careless duel-138 2 pass"
  "careless duel-138 3 fail"
  "careless challenge-141 2 pass" "careless challenge-141 3 fail" "careless ambush 24 pass"
  "careless route1-series 0 pass" "careless map110-127 24 pass" "careless map78-129 2 pass"
  "careless map78-129 3 fail"
  "strength map93-128 15 fail" "strength map93-148 16 pass" "careless map93-128 2 pass"
  "careless map93-128 3 fail" "careless map93-148 3 fail"
  # The feud, from the checkpoints of its date: the strength calendar's protagonist bounded, the
  # careless one's figure pinned only.
  "strength feud 16 pass" "strength feud 15 fail" "careless feud 24 pass"
)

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

# Every cell is played in full: a bounded one settled after its first draws, an unbounded one,
# a fight's.
STANDIN_FIGURES="$work/inside" "$curve" --measured "$work/settled" "$work/standin" "$work/saves" \
  >/dev/null 2>&1
for cell in "strength route2-decision 20 24" "careless ambush 0 24" "strength route1-trial 20 24" \
  "values80 route3 24 24" "careless route1-series 24 24"; do
  grep -qx "$cell" "$work/settled" ||
    { echo "FAILED: no measured cell \"$cell\":"; cat "$work/settled"; failed=1; }
done
[ "$(grep -c . "$work/settled")" -eq 60 ] ||
  { echo "FAILED: not every cell measured:"; cat "$work/settled"; failed=1; }

# The README check: the tables --table prints agree with their own measurement; a figure changed,
# bounded or not, a cell not measured and a fight moved into the other table do not, named.
STANDIN_FIGURES="$work/inside" "$curve" --table --measured "$work/measured" "$work/standin" \
  "$work/saves" >"$work/table.out" 2>&1
sed -n '/^| protagonist/,$p' "$work/table.out" >"$work/readme"
[ "$(grep -c '^|' "$work/readme")" -eq 31 ] || { echo "FAILED: no tables printed"; failed=1; }
"$curve" --check-readme "$work/readme" "$work/measured" >"$work/check.out" ||
  { echo "FAILED: the printed tables do not agree with their measurement:"; cat "$work/check.out"
    failed=1; }
# refused CASE README MEASURED TEXT: the check refuses README against MEASURED, saying TEXT.
refused() {
  if "$curve" --check-readme "$2" "$3" >"$work/check.out"; then
    echo "FAILED: $1 passed the README check"
    failed=1
  elif ! grep -qF "$4" "$work/check.out"; then
    echo "FAILED: $1: the README check did not say \"$4\":"
    cat "$work/check.out"
    failed=1
  fi
}
# changed CASE SED_SCRIPT: README with the change made (which must change it).
changed() {
  sed "$2" "$work/readme" >"$work/readme.changed"
  cmp -s "$work/readme" "$work/readme.changed" && { echo "FAILED: $1: nothing changed"; failed=1; }
}
changed "a bounded cell" 's/^\(| trained for strength .*\) | 20 | 20 |$/\1 | 19 | 20 |/'
refused "a bounded cell changed" "$work/readme.changed" "$work/measured" \
  "trained for strength, route2: 19, measured 20/24"
changed "an unbounded cell" 's/^\(| every value 80.*\) | 24 |$/\1 | 23 |/'
refused "an unbounded cell changed" "$work/readme.changed" "$work/measured" \
  "every value 80, art 109, armour 1482, no medicine, route3: 23, measured 24/24"
changed "a fight" 's/^\(| route 2.s decisive fight (132) | `route2-decision` |\) 20 |/\1 17 |/'
refused "a fight's figure changed" "$work/readme.changed" "$work/measured" \
  "route 2's decisive fight (132), trained for strength: 17, measured 20/24"
changed "route 1's series" 's/^\(| route 1.s series .*\) 24 |$/\1 23 |/'
refused "an unbounded fight's figure changed" "$work/readme.changed" "$work/measured" \
  "route 1's series of single fights (118-125), careless: 23, measured 24/24"
grep -v '`ambush`' "$work/readme" >"$work/readme.short"
refused "a missing fight's row" "$work/readme.short" "$work/measured" \
  "no row for a band of the travel map's ambush (153)"
grep -v '^values65 route3 ' "$work/measured" >"$work/measured.short"
refused "a cell not measured" "$work/readme" "$work/measured.short" \
  "every value 65, art 109, armour 1482, 8 medicines 1253, route3: 24, not measured"
# Route 1's series among the fights whose loss ends the game.
awk '/`route1-series`/ { next } { print } /`route2-decision`/ { print series }' \
  series="$(grep '`route1-series`' "$work/readme")" "$work/readme" >"$work/readme.moved"
refused "a fight in the other table" "$work/readme.moved" "$work/measured" \
  "route 1's series of single fights (118-125) (\`route1-series\`) stands outside the table"

# --write-readme: a README whose tables hold other figures (and a fight in the wrong table) takes
# the measured ones, the lines around them as they were.
{
  echo "Before the tables."
  echo
  sed 's/| [0-9]* |$/| 7 |/' "$work/readme.moved"
  echo
  echo "After the tables."
} >"$work/readme.old"
cp "$work/readme.old" "$work/readme.new"
"$curve" --write-readme "$work/readme.new" "$work/measured" >"$work/write.out" ||
  { echo "FAILED: --write-readme:"; cat "$work/write.out"; failed=1; }
"$curve" --check-readme "$work/readme.new" "$work/measured" >"$work/check.out" ||
  { echo "FAILED: the written README does not agree with the measurement:"; cat "$work/check.out"
    failed=1; }
[ "$(head -2 "$work/readme.new")" = "$(head -2 "$work/readme.old")" ] &&
  [ "$(tail -2 "$work/readme.new")" = "$(tail -2 "$work/readme.old")" ] ||
  { echo "FAILED: --write-readme changed the lines around the tables:"; cat "$work/readme.new"
    failed=1; }
grep -v '^|' "$work/readme.new" | grep -c . | grep -qx 2 ||
  { echo "FAILED: --write-readme left other lines:"; cat "$work/readme.new"; failed=1; }
exit "$failed"
