#!/usr/bin/env bash
# The program's start refuses a broken launch table: an id whose entry is missing, or one claimed
# a second time, is named on stderr and the program ends with 1 before the shell starts (no
# window, no archive read). MORVANTA_LAUNCH_BREAK breaks the table after every layer registered.
# An order naming no id changes nothing: the start goes on to the shell, which with neither
# display nor archive ends without a launch line.
set -u
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# run ORDER: the program's exit status in $status and its stderr in $work/err, started with
# MORVANTA_LAUNCH_BREAK=ORDER in an empty folder and without a display.
run() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY MORVANTA_LAUNCH_BREAK="$1" \
    timeout 120 "$program") >/dev/null 2>"$work/err"
  status=$?
}

while IFS='|' read -r order want; do
  run "$order"
  lines="$(grep -c '^morvanta: launch ' "$work/err")"
  if [ "$status" -ne 1 ]; then
    echo "FAIL $order: exit status $status, not 1"
    failed=1
  elif [ "$(head -1 "$work/err")" != "$want" ] || [ "$lines" -ne 1 ]; then
    echo "FAIL $order: stderr is not the one line \"$want\":"
    sed 's/^/    /' "$work/err"
    failed=1
  elif [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL $order: the start went on after its refusal:"
    sed 's/^/    /' "$work/err"
    failed=1
  else
    echo "ok   $order: $want"
  fi
done <<'CASES'
missing GAME_AIM|morvanta: launch GAME_AIM: no module registers it
missing SCREEN_ACTIVITY|morvanta: launch SCREEN_ACTIVITY: no module registers it
missing EPISODE_COMPANION_LEAVE|morvanta: launch EPISODE_COMPANION_LEAVE: no module registers it
doubled GAME_AIM|morvanta: launch GAME_AIM: claimed by MORVANTA_LAUNCH_BREAK, held by minigames
doubled SCREEN_RECIPES|morvanta: launch SCREEN_RECIPES: claimed by MORVANTA_LAUNCH_BREAK, held by calendar
doubled GAME_PORTRAIT_QUIZ|morvanta: launch GAME_PORTRAIT_QUIZ: claimed by MORVANTA_LAUNCH_BREAK, held by scripts
CASES

run "doubled NO_SUCH_ID"
if grep -q '^morvanta: launch ' "$work/err"; then
  echo "FAIL an order naming no id: the table was refused:"
  sed 's/^/    /' "$work/err"
  failed=1
else
  echo "ok   an order naming no id leaves the table whole (exit $status)"
fi
exit "$failed"
