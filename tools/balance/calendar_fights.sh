#!/usr/bin/env bash
# The calendar phase's fights and the open world's fight 140 (morvanta-balance --calendar-fights)
# for the two protagonists the balance rule is about, side by side:
# - fresh: the new game's protagonist, his turns played by the computer (--policy computer);
# - trained: the walkthrough's protagonist trained to the row's turn as a strong player trains
#   him, played by the fight policy: the dashboard's autosave (QuorSave.300) of the latest
#   checkpoint at or before the row's turn of the calendar that trains for strength (contest-won's
#   every five turns from 36 to 75 and at 78, date-36's for the rows before 36, then the strength
#   calendar's, which goes on from contest-won's turn 78: date-85, 90, 95, 98, 100, 105, 109 and
#   112 of the strength-dates run (the strength calendar played again to keep them), which stand
#   at or just before the turns of the fights between the contest and turn 120, then the strength
#   run's date-120, date-150, date-180 and date-210;
#   for the open world's fight, route 2's strength calendar's save of the open world's first
#   morning, QuorSave.100 of strength-route2), grown from its turn to the row's. A fight met by
#   drawing a pool's entry (the row's turns "D-LAST": the first and the last the entry can be
#   drawn) is his at the latest checkpoint of that window instead, drawn on the checkpoint's
#   turn: the entry waits in its pool, and a player who means to win the fight draws the pool once
#   he is ready. The fresh protagonist meets every fight at its row's first turn.
# A row breaks the rule when the fresh protagonist wins every draw (unless the companions are
# meant to win it) or the trained one loses every draw (unless it is a sparring bout); a bout he
# watches and whose result nothing reads breaks neither. A row the rule would flag, but whose
# scene makes the break harmless, is allowed by ALLOWED below, which says why; the table prints
# the reason in the rule's column.
#
#   calendar_fights.sh BALANCE_BINARY WALKTHROUGH_SAVES_DIR [--draws N] [--jobs N] [-- WHAT_IF...]
#
# --jobs N (default 2) runs of the tool play at once.
# WHAT_IF, after --, is passed to every run of the tool as it is: what-if arguments such as
# --row C:RANK:ATK:DEF:SPD:MP:ART:LVL, which stand a roster row as a tuning would set it in the
# saved games too (they carry the roster of the game that made them).
# MORVANTA_PLACEHOLDER_CACHE is passed on to the tool as it is. Exit status 0 when no row breaks
# the rule, 1 when one does (the CTest entry calendar_fights: a fight that became a wall or a
# walk-over), 2 for bad arguments, a missing save or a run of the tool that failed.
set -euo pipefail

usage() {
    echo "usage: calendar_fights.sh BALANCE_BINARY WALKTHROUGH_SAVES_DIR [--draws N] [--jobs N]" \
         "[-- WHAT_IF...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
balance="$1"
saves="$2"
shift 2
draws=24
jobs=2
what_if=()
while [ $# -gt 0 ]; do
    case "$1" in
    --draws)
        [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
        draws="$2"
        shift 2
        ;;
    --jobs)
        [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
        jobs="$2"
        shift 2
        ;;
    --)
        shift
        what_if=("$@")
        break
        ;;
    *) usage ;;
    esac
done
[ -x "$balance" ] || { echo "calendar_fights.sh: $balance is not a program" >&2; exit 2; }

# The checkpoints, earliest first: the turn and the saved game (contest-won's to the contest's
# end, then the strength calendar's, which goes on from contest-won's turn 78: the strength-dates
# run's to turn 112, the strength run's from 120).
checkpoint_dates=(36 40 45 50 55 60 65 70 75 78 85 90 95 98 100 105 109 112 120 150 180 210 235)
checkpoint_saves=()
for d in "${checkpoint_dates[@]}"; do
    run=contest-won
    [ "$d" -le 78 ] || run=strength-dates
    [ "$d" -lt 120 ] || run=strength
    if [ "$d" -eq 235 ]; then
        checkpoint_saves+=("$saves/strength-route2/QuorSave.100")
    else
        checkpoint_saves+=("$saves/$run/date-$d/QuorSave.300")
    fi
done
for s in "${checkpoint_saves[@]}"; do
    [ -f "$s" ] || { echo "calendar_fights.sh: no saved game $s" >&2; exit 2; }
done

# The breaks the rule would flag that their scenes allow, by encounter and break ("E:fresh" for the
# fresh protagonist winning every draw, "E:trained" for the trained one losing every draw): why the
# break is harmless.
declare -A ALLOWED=(
    # The morning's closing fight: his companions against the intruders, he stands aside. Its loss
    # brings fight 22, his own beside 203 and 204 (a row of its own, which the rule checks); a
    # win only makes 22 needless.
    [21:trained]="the companions' loss brings his own fight 22"
    # The outpost's second fight: the mate alone, met only when he has lost fight 67 (a row of
    # its own, which the rule checks); the protagonist trained to turn 112 wins 67 and never meets
    # it.
    [68:trained]="met only after fight 67 is lost"
    # Two quarrels in which he picks a side: beside one of the two he fights two against one (12
    # beside 87 against 81, 88 beside 236 against 233), beside the other one against one (13, 89:
    # rows of their own, which the rule checks), and alone against both (87).
    [12:fresh]="the side he picks, two against one; 13 is the other side"
    [88:fresh]="the side he picks, two against one; 89 is the other side"
)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The rows of a run's table (after its heading line "ending ..."), as "LABEL WINS/DRAWS".
rows() {
    awk 'seen { print $1, $2 } $1 == "ending" { seen = 1 }' "$1"
}

# The rows, one draw each: only their labels "E@D:NAME/AIM" or "E@D-LAST:NAME/AIM" are read (the
# turns each row is played at, its name and aim).
"$balance" --calendar-fights --policy computer --draws 1 "${what_if[@]}" >"$work/labels.out" ||
    { echo "calendar_fights.sh: the run that lists the rows failed" >&2; exit 2; }
rows "$work/labels.out" >"$work/labels"
[ -s "$work/labels" ] || { echo "calendar_fights.sh: the tool listed no rows" >&2; exit 2; }

# Each row's turns: the fresh protagonist's (the row's date) and the trained one's checkpoint and
# turn. A fight the player meets when he draws its pool entry (its last turn after its date) is the
# trained protagonist's at the latest checkpoint of its window, drawn on that checkpoint's turn: a
# player who means to win it draws the pool once he is ready. Any other fight is his at the latest
# checkpoint at or before its date, fought on its date.
checkpoint_at() { # the index of the latest checkpoint at or before turn $1 (the first one before it)
    local k=0 i
    for i in "${!checkpoint_dates[@]}"; do
        [ "$1" -ge "${checkpoint_dates[$i]}" ] && k=$i
    done
    echo "$k"
}
while read -r label _; do
    e="${label%%@*}"
    rest="${label#*@}"
    turns="${rest%%:*}"
    d="${turns%%-*}"
    last="${turns#*-}"
    if [ "$last" -gt "$d" ]; then
        k="$(checkpoint_at "$last")"
        t="${checkpoint_dates[$k]}"
        [ "$t" -ge "$d" ] || t="$d"
    else
        k="$(checkpoint_at "$d")"
        t="$d"
    fi
    echo "$e $d $(checkpoint_at "$d") $k $t"
done <"$work/labels" >"$work/turns"

# Both protagonists play their rows (--calendar-fight E --date D: as the row says, through the
# party rule where its scene fights so), the fresh one from the new game, the trained one from his
# checkpoint: grouped by checkpoint, up to --jobs groups at once (a draw plays alike however the
# rows are grouped). Each run leaves its exit status beside its output.
play() { # OUTPUT ARGUMENT...
    local out="$1"
    shift
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    { if "$balance" "$@" >"$out"; then echo 0; else echo 1; fi >"$out.status"; } &
}
for k in "${!checkpoint_dates[@]}"; do
    fresh_args=()
    trained_args=()
    while read -r e d kf kt t; do
        [ "$kf" -ne "$k" ] || fresh_args+=(--calendar-fight "$e" --date "$d")
        [ "$kt" -ne "$k" ] || trained_args+=(--calendar-fight "$e" --date "$t")
    done <"$work/turns"
    if [ ${#fresh_args[@]} -gt 0 ]; then
        play "$work/fresh-$k.out" --policy computer --draws "$draws" "${fresh_args[@]}" \
            "${what_if[@]}"
    fi
    if [ ${#trained_args[@]} -gt 0 ]; then
        play "$work/trained-$k.out" --save "${checkpoint_saves[$k]}" --policy player \
            --draws "$draws" "${trained_args[@]}" "${what_if[@]}"
    fi
done
wait
for status in "$work"/*.out.status; do
    [ "$(cat "$status")" = 0 ] || { echo "calendar_fights.sh: a run of the tool failed" >&2; exit 2; }
done
cat "$work"/fresh-*.out >"$work/fresh.out"
rows "$work/fresh.out" >"$work/fresh"
cat "$work"/trained-*.out >"$work/trained.out"
rows "$work/trained.out" >"$work/trained"

printf '%-20s %4s %4s %-10s %8s %-12s %4s %8s  %s\n' fight enc date aim fresh checkpoint turn \
    trained "rule"
broken=0
while read -r label _ && read -r e d _ kt t <&3; do
    rest="${label#*@}"
    name="${rest#*:}"
    aim="${name##*/}"
    name="${name%/*}"
    fresh="$(awk -v l="encounter-$e@$d" '$1 == l { print $2; exit }' "$work/fresh")"
    trained="$(awk -v l="encounter-$e@$t" '$1 == l { print $2; exit }' "$work/trained")"
    [ -n "$fresh" ] && [ -n "$trained" ] ||
        { echo "calendar_fights.sh: no row for $label" >&2; exit 2; }
    note=""
    if [ "${fresh%%/*}" = "${fresh#*/}" ] && [ "$aim" != companions ] && [ "$aim" != watched ]; then
        note="fresh wins every draw"
    fi
    if [ "${trained%%/*}" = 0 ] && [ "$aim" != sparring ] && [ "$aim" != watched ]; then
        note="${note:+$note; }trained loses every draw"
    fi
    allowed=""
    if [ "$note" = "fresh wins every draw" ] && [ -n "${ALLOWED[$e:fresh]:-}" ]; then
        note="" allowed="allowed: ${ALLOWED[$e:fresh]}"
    elif [ "$note" = "trained loses every draw" ] && [ -n "${ALLOWED[$e:trained]:-}" ]; then
        note="" allowed="allowed: ${ALLOWED[$e:trained]}"
    fi
    [ -z "$note" ] || broken=$((broken + 1))
    printf '%-20s %4s %4s %-10s %8s %-12s %4s %8s  %s\n' "$name" "$e" "$d" "$aim" "$fresh" \
        "date-${checkpoint_dates[$kt]}" "$t" "$trained" "${note:+BREAKS: $note}$allowed"
done <"$work/labels" 3<"$work/turns"
echo "$broken of $(wc -l <"$work/labels") rows break the rule ($draws draws each)"
[ "$broken" -eq 0 ] || exit 1
