#!/usr/bin/env bash
# The program's sound device, under a private X server. Where none can be opened (here alsa-lib
# with a configuration that defines no device, whatever the machine has) the start prints the one
# line that says the game plays without sound, and nothing of alsa-lib's own; where one opens
# (SDL's disk device, writing to a file) the game's sound plays into it and nothing is said.
# Either way the program ends in order at the close request.
set -u
source "$(dirname "$0")/x_session.sh"
open_game "$1" "$2"
start_x 800x600

# run NAME LOG ENV...: the program with ENV until its first frame, then the close request.
run() {
  local name="$1" log="$2"
  shift 2
  rm -f "$work/ready"
  env MORVANTA_READY_FILE="$work/ready" "$@" "$program" >"$log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 1200); do
    [ -e "$work/ready" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -e "$work/ready" ] || fail "$name" "no frame was presented"
  # The title's first frame comes before its sound has played a while.
  sleep 2
  kill -TERM "$pid" 2>/dev/null
  finish "$name" "$pid" "$log" 0
}

none="$work/no-device.log"
: >"$work/asound.conf"
run "no sound device" "$none" SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$work/asound.conf"
if [ "$(wc -l <"$none")" -ne 1 ] || ! grep -q "no sound device.*plays without sound" "$none"; then
  fail "no sound device" "the output is not the one line that says the game plays without sound:"
  sed 's/^/    /' "$none"
fi

disk="$work/disk.log"
run "sound to a file" "$disk" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
grep -q "no sound device" "$disk" && fail "sound to a file" "it said it has no sound device"
[ -s "$work/sound.raw" ] || fail "sound to a file" "nothing was played into the device"

report
