#!/usr/bin/env bash
# tools/balance/calendar_fights.sh stops a row once its verdict is settled, and the verdicts are
# still those of every draw: run against a stand-in for morvanta-balance whose rows win the draws
# a table names (per protagonist, fight and seed), a fresh side that wins every draw but the last
# or a trained side that wins only the last is no break, one that wins (loses) every draw breaks
# the rule and fails the script, a side the rule does not look at plays one draw, and every row's
# draws are seeds 1, 2, ... played once each (--full: all of them).
#
#   tests/calendar_fights_rows.sh CALENDAR_FIGHTS_SCRIPT
#
# Exit status 0 when every case holds, 1 otherwise.
set -u
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 CALENDAR_FIGHTS_SCRIPT" >&2
  exit 2
fi
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The checkpoints' saved games the script looks for (the stand-in reads only --save's presence).
for d in 36 40 45 50 55 60 65 70 75 78; do
  mkdir -p "$work/saves/contest-won/date-$d" && : >"$work/saves/contest-won/date-$d/QuorSave.300"
done
for d in 85 90 95 98 100 105 109 112; do
  mkdir -p "$work/saves/strength-dates/date-$d"
  : >"$work/saves/strength-dates/date-$d/QuorSave.300"
done
for d in 120 150 180 210; do
  mkdir -p "$work/saves/strength/date-$d" && : >"$work/saves/strength/date-$d/QuorSave.300"
done
mkdir -p "$work/saves/strength-route2" && : >"$work/saves/strength-route2/QuorSave.100"

# The stand-in: five fights; the fresh side (no --save) wins no draw and the trained one every
# draw, but where $STANDIN_WINS ("SIDE:E:FIRST-LAST ...") names the seeds a side wins of a fight.
# Every draw it plays is logged to $STANDIN_LOG as "SIDE E SEED".
cat >"$work/standin" <<'EOF'
#!/bin/bash
side=fresh draws=1 seed=1 list=0 fights=()
while [ $# -gt 0 ]; do
  case "$1" in
  --save) side=trained; shift 2 ;;
  --draws) draws="$2"; shift 2 ;;
  --seed) seed="$2"; shift 2 ;;
  --calendar-fights) list=1; shift ;;
  --calendar-fight) fights+=("$2"); shift 2 ;;
  --date) dates+=("$2"); shift 2 ;;
  *) shift ;;
  esac
done
labels=("1@35:one/won" "2@40-74:two/won" "3@90:three/won" "4@130:four/won" "5@150:five/sparring")
wins_of() { # E: w, the wins of the draws seed .. seed + draws - 1, each logged
  local e="$1" k spec first last range
  w=0
  for ((k = seed; k < seed + draws; k++)); do
    echo "$side $e $k" >>"$STANDIN_LOG"
    won=0
    [ "$side" = trained ] && won=1
    for spec in ${STANDIN_WINS:-}; do
      # SIDE:E:FIRST-LAST
      [ "${spec%%:*}" = "$side" ] || continue
      range="${spec#*:}"
      [ "${range%%:*}" = "$e" ] || continue
      range="${range#*:}"
      won=0
      first="${range%-*}" last="${range#*-}"
      [ "$k" -ge "$first" ] && [ "$k" -le "$last" ] && won=1
    done
    w=$((w + won))
  done
}
echo "protagonist played by the stand-in"
echo "ending                 wins/draws  percent  battles won   growth"
if [ "$list" = 1 ]; then
  for l in "${labels[@]}"; do wins_of "${l%%@*}"; echo "$l $w/$draws 0% 0/1 0"; done
else
  for i in "${!fights[@]}"; do
    wins_of "${fights[$i]}"
    echo "encounter-${fights[$i]}@${dates[$i]} $w/$draws 0% 0/1 0"
  done
fi
EOF
chmod +x "$work/standin"

failures=0
# NAME|WINS|ARGUMENTS|STATUS|the lines the table must hold ("FIGHT FRESH TRAINED [BREAKS]", ;-separated)
cases=(
  "settled at once||--|0|one 0/1 1/1;two 0/1 1/1;five 0/1 1/1"
  "fresh wins all but the last|fresh:2:1-23||0|two 23/24 1/1"
  "fresh wins every draw|fresh:2:1-24||1|two 24/24 1/1 BREAKS"
  "trained wins only the last|trained:3:24-24||0|three 0/1 1/24"
  "trained loses every draw|trained:3:0-0||1|three 0/1 0/24 BREAKS"
  "sparring is not checked for him|trained:5:0-0||0|five 0/1 0/1"
  "a breaking row among others|fresh:1:1-24 trained:4:0-0||1|one 24/24 1/1 BREAKS;four 0/1 0/24 BREAKS;two 0/1 1/1"
  "every draw with --full||--full|0|one 0/24 24/24;five 0/24 24/24"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name wins args want_status lines <<<"$c"
  : >"$work/log"
  # shellcheck disable=SC2086 # args is a list of words
  STANDIN_WINS="$wins" STANDIN_LOG="$work/log" "$script" "$work/standin" "$work/saves" $args \
    >"$work/out" 2>&1
  status=$?
  ok=1
  [ "$status" = "$want_status" ] || ok=0
  IFS=';' read -ra want <<<"$lines"
  for l in "${want[@]}"; do
    read -r fight fresh trained breaks <<<"$l"
    awk -v f="$fight" -v a="$fresh" -v b="$trained" -v br="${breaks:-}" \
      '$1 == f && $5 == a && $8 == b && (br == "" ? $9 !~ /BREAKS/ : $9 ~ /BREAKS/) { found = 1 }
       END { exit !found }' "$work/out" || ok=0
  done
  # Each row's draws, side by side: seeds 1, 2, ... once each (the listing run's first draw of
  # the fresh side included).
  sort "$work/log" | uniq -d | grep -q . && ok=0
  awk '{ n[$1 " " $2]++; if ($3 > max[$1 " " $2]) max[$1 " " $2] = $3 }
       END { for (k in n) if (n[k] != max[k]) exit 1 }' "$work/log" || ok=0
  if [ "$ok" = 1 ]; then
    echo "ok: $name"
  else
    echo "FAILED: $name (status $status, want $want_status)"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done
echo "$failures case(s) failed"
[ "$failures" -eq 0 ]
