#!/usr/bin/env bash
# Each row of tests/balance_curve.sh holds its bound: run against a stand-in for morvanta-balance
# that wins the first W of a cell's draws (W from a table of figures, per protagonist and ending),
# the script passes with every figure inside its bound and fails, marking that row and no other,
# when one figure crosses it; the fights' cells are played in full even when their verdict is
# settled early; the README check (--check-readme) takes the tables --table prints and refuses one
# figure changed, naming the cell (for a fight: the fight, the protagonist and the wins).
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
run="${save%/*}"
run="${run##*/}"
[ -n "$who" ] || { [[ "$run" == strength* ]] && who=strength || who=careless; }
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
# The fights: the strength protagonist inside his bound, the careless one losing every draw.
for fight in route1-series route2-decision night-131 map71-140 duel-133 duel-134 duel-135 duel-136 \
  duel-137 duel-138 duel-139 challenge-141 series-142 map75-147 ambush; do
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
  # The fights: every one of the strength protagonist's at least 16, the careless one's decisive
  # fight at most 2, his other fights unbounded.
  "strength route1-series 16 pass" "strength route1-series 15 fail"
  "strength route2-decision 16 pass" "strength route2-decision 15 fail"
  "strength duel-136 15 fail" "strength series-142 15 fail" "strength ambush 15 fail"
  "careless route2-decision 2 pass" "careless route2-decision 3 fail"
  "careless night-131 24 pass" "careless ambush 24 pass"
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

# A fight's cell is played in full though its verdict is settled after the first chunk; an
# ending's cell stops there.
STANDIN_FIGURES="$work/inside" "$curve" --measured "$work/settled" "$work/standin" "$work/saves" \
  >/dev/null 2>&1
for cell in "strength route2-decision 20 24" "careless ambush 0 24" "strength route1-trial 16 16"; do
  grep -qx "$cell" "$work/settled" ||
    { echo "FAILED: no measured cell \"$cell\":"; cat "$work/settled"; failed=1; }
done

# The README check: the table --table prints agrees with its own measurement, a figure changed
# does not, and a cell stopped early allows the figures its draws left can reach.
STANDIN_FIGURES="$work/inside" "$curve" --table --measured "$work/measured" "$work/standin" \
  "$work/saves" >"$work/table.out" 2>&1
sed -n '/^| protagonist/,$p' "$work/table.out" >"$work/readme"
[ "$(grep -c '^|' "$work/readme")" -eq 24 ] || { echo "FAILED: no tables printed"; failed=1; }
"$curve" --check-readme "$work/readme" "$work/measured" >"$work/check.out" ||
  { echo "FAILED: the printed table does not agree with its measurement"; failed=1; }
sed 's/^| trained for strength \(.*\) | 20 | 20 | 20 |$/| trained for strength \1 | 20 | 19 | 20 |/' \
  "$work/readme" >"$work/readme.changed"
cmp -s "$work/readme" "$work/readme.changed" && { echo "FAILED: the table was not changed"; failed=1; }
if "$curve" --check-readme "$work/readme.changed" "$work/measured" >"$work/check.out"; then
  echo "FAILED: a changed figure passed the README check"
  failed=1
fi
grep -q 'trained for strength, route2: 19, measured 20/24' "$work/check.out" ||
  { echo "FAILED: the README check did not name the cell:"; cat "$work/check.out"; failed=1; }
# A fight's figure changed: the fight, the protagonist and the wins named.
sed 's/^\(| route 2.s decisive fight (132) | `route2-decision` |\) 20 |/\1 17 |/' "$work/readme" \
  >"$work/readme.fight"
cmp -s "$work/readme" "$work/readme.fight" && { echo "FAILED: the fight was not changed"; failed=1; }
if "$curve" --check-readme "$work/readme.fight" "$work/measured" >"$work/check.out"; then
  echo "FAILED: a changed fight's figure passed the README check"
  failed=1
fi
grep -q "route 2's decisive fight (132), trained for strength: 17, measured 20/24" \
  "$work/check.out" ||
  { echo "FAILED: the README check did not name the fight:"; cat "$work/check.out"; failed=1; }
# A fight's row missing from the README is named too.
grep -v '`ambush`' "$work/readme" >"$work/readme.short"
"$curve" --check-readme "$work/readme.short" "$work/measured" >"$work/check.out" &&
  { echo "FAILED: a missing fight's row passed the README check"; failed=1; }
grep -q 'no row for a band of the travel map.s ambush (153)' "$work/check.out" ||
  { echo "FAILED: the missing fight was not named:"; cat "$work/check.out"; failed=1; }
# Stopped early: 3 wins of the first 16 allow 3..11.
echo "values80 route1-trial 3 16" >"$work/partial"
for figure in 3 11 2 12; do
  sed "s/^\(| every value 80[^|]*|[^|]*|[^|]*|\) [0-9]* |/\1 $figure |/" "$work/readme" \
    >"$work/readme.partial"
  "$curve" --check-readme "$work/readme.partial" "$work/partial" >/dev/null
  status=$?
  want=$([ "$figure" -ge 3 ] && [ "$figure" -le 11 ] && echo 0 || echo 1)
  [ "$status" -eq "$want" ] ||
    { echo "FAILED: a figure of $figure for 3 of the first 16 draws: exit $status"; failed=1; }
done
exit "$failed"
