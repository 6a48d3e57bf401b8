#!/usr/bin/env bash
# Window modes. First under a private 1024 x 768 X server without a window manager, where nothing
# can make the window full screen: the full-screen start leaves it at 640 x 480, and the picture
# fills it; resized by another client to 960 x 600, the picture is fitted into it (5/4, 80 pixels
# of border at each side). Clicks at window positions must reach the game at the picture's
# positions they lie on (the program's log of the presses it hands the game).
#
# Then under a private 1600 x 1200 X server with a window manager: the program starts full
# screen; "--window" starts it in a window of 640 x 480 times the largest whole factor that fits
# (2 here); Alt+Enter goes to full screen and a second Alt+Enter back to the same window.
set -u
source "$(dirname "$0")/x_session.sh"
open_game "$1" "$2"

# click WINDOW X Y EXPECTED: a left click at the window's (X, Y); the game must be handed a press
# at EXPECTED ("X Y" in the picture).
click() {
  local before got
  before=0
  [ -e "$work/presses" ] && before="$(wc -l <"$work/presses")"
  xdotool mousemove --window "$1" "$2" "$3" click 1
  for _ in $(seq 1 300); do
    got="$(sed -n "$((before + 1))p" "$work/presses" 2>/dev/null)"
    [ -n "$got" ] && break
    sleep 0.1
  done
  if [ "$got" = "left $4" ]; then
    echo "ok   click at ($2, $3) of the window: the game got $4"
  else
    fail "click at ($2, $3) of the window" "the game got '${got:-nothing}', not 'left $4'"
  fi
}

start_x 1024x768
rm -f "$work/presses" "$work/ready"
log="$work/bare.log"
MORVANTA_READY_FILE="$work/ready" MORVANTA_INPUT_LOG="$work/presses" "$program" >"$log" 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  [ -e "$work/ready" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
window="$("$x_window" wait Morvanta 30)"
if [ ! -e "$work/ready" ] || [ -z "$window" ]; then
  fail "full screen start without a window manager" "no frame was presented"
  sed 's/^/    /' "$log"
else
  size="$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
  [ "$size" = "640x480" ] && echo "ok   full screen start without a window manager: $size" ||
    fail "full screen start without a window manager" "size $size, not 640x480"
  # The picture's corners, its middle, and the name entry's strip along its foot.
  click "$window" 0 0 "0 0"
  click "$window" 200 300 "200 300"
  click "$window" 600 460 "600 460"
  click "$window" 639 479 "639 479"
  xdotool windowsize "$window" 960 600
  for _ in $(seq 1 50); do
    [ "$(xwininfo -id "$window" | awk '/Width:/ {print $2}')" = 960 ] && break
    sleep 0.1
  done
  click "$window" 80 0 "0 0"
  click "$window" 330 375 "200 300"
  click "$window" 830 575 "600 460"
  click "$window" 10 300 "0 240"
fi
kill -TERM "$pid" 2>/dev/null
finish "close without a window manager" "$pid" "$log" 0
stop_x

start_x 1600x1200
XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; cleanup' EXIT
# A window mapped while the window manager is still taking over the screen can wait for ever for
# its map (the display library blocks on it): start the program once the manager is in charge.
if ! "$x_window" wm - 120; then
  echo "FAIL the window manager did not take over the screen"
  exit 1
fi

size_of() {
  xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# settle WINDOW: prints the window's size once it has stayed the same for half a second.
settle() {
  local last="" size
  for _ in $(seq 1 40); do
    size="$(size_of "$1")"
    [ "$size" = "$last" ] && break
    last="$size"
    sleep 0.5
  done
  echo "$last"
}

# alt_enter WINDOW OLD_SIZE: presses Alt+Enter over the window until its size changes (the key
# is lost while the window does not have the focus yet); prints the settled new size.
alt_enter() {
  for _ in $(seq 1 10); do
    xdotool mousemove --window "$1" 320 240 keydown alt key Return keyup alt
    for _ in $(seq 1 10); do
      [ "$(size_of "$1")" != "$2" ] && break 2
      sleep 0.2
    done
  done
  settle "$1"
}

# start ARGS...: the program with these arguments; sets pid and window.
start() {
  log="$work/modes$#.log"
  "$program" "$@" >"$log" 2>&1 &
  pid=$!
  window="$("$x_window" wait Morvanta 120)"
}

start
if [ -z "$window" ]; then
  fail "full screen start" "no window appeared"
  sed 's/^/    /' "$log"
else
  size="$(settle "$window")"
  [ "$size" = "1600x1200" ] && echo "ok   full screen start: $size" ||
    fail "full screen start" "size $size, not 1600x1200"
fi
kill -TERM "$pid" 2>/dev/null
finish "close of the full screen" "$pid" "$log" 0

start --window
if [ -z "$window" ]; then
  fail "--window" "no window appeared"
  sed 's/^/    /' "$log"
else
  size="$(settle "$window")"
  [ "$size" = "1280x960" ] && echo "ok   --window: $size" || fail "--window" "size $size, not 1280x960"
  full="$(alt_enter "$window" "$size")"
  [ "$full" = "1600x1200" ] && echo "ok   Alt+Enter: full screen $full" ||
    fail "Alt+Enter" "size $full, not 1600x1200"
  back="$(alt_enter "$window" "$full")"
  [ "$back" = "1280x960" ] && echo "ok   Alt+Enter again: window $back" ||
    fail "Alt+Enter again" "size $back, not 1280x960"
fi
kill -TERM "$pid" 2>/dev/null
finish "close after the mode changes" "$pid" "$log" 0
report
