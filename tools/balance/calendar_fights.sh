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
#   calendar_fights.sh BALANCE_BINARY WALKTHROUGH_SAVES_DIR [--draws N] [--jobs N] [--full]
#                      [-- WHAT_IF...]
#
# --draws N (default 24) is the most draws a row plays: a row stops once the rest of its draws
# cannot change its verdict (below), and its figure is of the draws it played; --full plays every
# draw of every row, for a tuning that reads the figures. --jobs N (default 2) runs of the tool
# play at once.
# WHAT_IF, after --, is passed to every run of the tool as it is: what-if arguments such as
# --row C:RANK:ATK:DEF:SPD:MP:ART:LVL, which stand a roster row as a tuning would set it in the
# saved games too (they carry the roster of the game that made them).
# MORVANTA_PLACEHOLDER_CACHE is passed on to the tool as it is. Exit status 0 when no row breaks
# the rule, 1 when one does (the CTest entry calendar_fights: a fight that became a wall or a
# walk-over), 2 for bad arguments, a missing save or a run of the tool that failed.
set -euo pipefail

usage() {
    echo "usage: calendar_fights.sh BALANCE_BINARY WALKTHROUGH_SAVES_DIR [--draws N] [--jobs N]" \
         "[--full] [-- WHAT_IF...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
balance="$1"
saves="$2"
shift 2
draws=24
jobs=2
full=0
what_if=()
while [ $# -gt 0 ]; do
    case "$1" in
    --draws)
        [ $# -ge 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
        draws="$2"
        shift 2
        ;;
    --full)
        full=1
        shift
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
# checkpoint: grouped by checkpoint, up to --jobs groups at once. Draw k of a row plays on seed k
# however the rows are grouped and however its draws are cut into runs, so a group plays its rows
# a few draws at a time (1, 1, 2, 4, 8, ...: the draws played so far, at most) and a row leaves
# its group once its side's verdict is settled: the fresh one lost a draw, the trained one won a
# draw (or the rule does not look at the side for the row's aim: it then plays its first draw
# only). A side that breaks the rule plays every draw, so the verdicts are those of every draw
# played; the figure is of the draws played. The fresh protagonist's first draw of each row is
# the one the run that lists the rows played. --full plays every draw of every row.
# Each group writes "LABEL WINS/PLAYED" for its rows, and its exit status, beside its output.
play_group() { # SIDE K E:D:CHECKED...
    local side="$1" k="$2"
    shift 2
    local -a base=(--policy computer)
    [ "$side" = fresh ] || base=(--save "${checkpoint_saves[$k]}" --policy player)
    local -A wins=() played=() checked=()
    local -a keys=()
    local row e d checked_row key label ratio
    for row in "$@"; do
        IFS=: read -r e d checked_row <<<"$row"
        key="encounter-$e@$d"
        keys+=("$key")
        wins[$key]=0
        played[$key]=0
        checked[$key]="$checked_row"
        if [ "$side" = fresh ]; then
            ratio="$(awk -v e="$e" '{ split($1, a, "@") } a[1] == e { print $2; exit }' \
                "$work/labels")"
            wins[$key]="${ratio%%/*}"
            played[$key]=1
        fi
    done
    local out="$work/$side-$k"
    # Failed until the group ends well, whatever stops it before.
    echo 1 >"$out.status"
    while :; do
        local -a pending=()
        for key in "${keys[@]}"; do
            local w="${wins[$key]}" p="${played[$key]}"
            [ "$p" -lt "$draws" ] || continue
            if [ "$full" -eq 0 ] && [ "$p" -gt 0 ]; then
                [ "${checked[$key]}" = 1 ] || continue
                [ "$side" != fresh ] || [ "$w" -eq "$p" ] || continue
                [ "$side" != trained ] || [ "$w" -eq 0 ] || continue
            fi
            pending+=("$key")
        done
        [ ${#pending[@]} -gt 0 ] || break
        local p="${played[${pending[0]}]}"
        local n=$((p > 0 ? p : 1))
        [ $((p + n)) -le "$draws" ] || n=$((draws - p))
        local -a args=()
        for key in "${pending[@]}"; do
            e="${key#encounter-}"
            args+=(--calendar-fight "${e%@*}" --date "${key#*@}")
        done
        "$balance" "${base[@]}" --draws "$n" --seed $((p + 1)) "${args[@]}" "${what_if[@]}" \
            >"$out.chunk"
        local run_status=$?
        # The chunk added to the group's output as it is, without another process.
        local -a chunk=()
        mapfile chunk <"$out.chunk"
        printf '%s' "${chunk[@]}" >>"$out.out"
        [ "$run_status" -eq 0 ] || return
        local -A got=()
        while read -r label ratio; do
            if [[ "$ratio" =~ ^([0-9]+)/$n$ ]]; then got[$label]="${BASH_REMATCH[1]}"; fi
        done < <(rows "$out.chunk")
        for key in "${pending[@]}"; do
            [ -n "${got[$key]:-}" ] || return
            wins[$key]=$((wins[$key] + got[$key]))
            played[$key]=$((played[$key] + n))
        done
        unset got
    done
    for key in "${keys[@]}"; do echo "$key ${wins[$key]}/${played[$key]}"; done >"$out.rows"
    echo 0 >"$out.status"
}
# running counts the groups started and not yet waited for (wait -n reaps one finished group each
# time, one that ended before it was called included).
running=0
for k in "${!checkpoint_dates[@]}"; do
    fresh_rows=()
    trained_rows=()
    while read -r label _ && read -r e d kf kt t <&3; do
        aim="${label##*/}"
        checked=1
        [ "$aim" != companions ] && [ "$aim" != watched ] || checked=0
        [ "$kf" -ne "$k" ] || fresh_rows+=("$e:$d:$checked")
        checked=1
        [ "$aim" != sparring ] && [ "$aim" != watched ] || checked=0
        [ "$kt" -ne "$k" ] || trained_rows+=("$e:$t:$checked")
    done <"$work/labels" 3<"$work/turns"
    for side in fresh trained; do
        if [ "$side" = fresh ]; then set -- "${fresh_rows[@]}"; else set -- "${trained_rows[@]}"; fi
        [ $# -gt 0 ] || continue
        [ "$running" -lt "$jobs" ] || { wait -n || true; running=$((running - 1)); }
        play_group "$side" "$k" "$@" &
        running=$((running + 1))
    done
done
wait
for status in "$work"/*.status; do
    group_status=""
    read -r group_status <"$status"
    [ "$group_status" = 0 ] || { echo "calendar_fights.sh: a run of the tool failed" >&2; exit 2; }
done
cat "$work"/fresh-*.rows >"$work/fresh"
cat "$work"/trained-*.rows >"$work/trained"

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
echo "$broken of $(wc -l <"$work/labels") rows break the rule (up to $draws draws each)"
[ "$broken" -eq 0 ] || exit 1
