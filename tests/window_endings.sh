#!/usr/bin/env bash
# Every way the running program can be ended from outside ends it in order, under a private X
# server: no abort, no sanitizer report, and exit code 0. The ways: a close signal at the
# program's first moment, the window manager's close request sent the moment the window appears
# (three times), SIGTERM, SIGINT, SIGHUP (a logout),
# the window killed by another client (its connection cut), the window destroyed by another
# client, and the X server ended under the program.
#
# Then the window destroyed by another client (as `xdotool windowclose` does) at random moments,
# on one X server: while the program starts up (the window found by its title, which it takes
# once its renderer is made, shown or not, and destroyed 0 to 800 ms later), and while the title
# runs after the first frame (0 to 1.5 s later). Each try must end with code 0 and no report: no
# crash in the GL driver, no X error ending the program, no hang in the teardown, no game thread
# left running, and no watchdog cutting a hung ending short. Nothing is timed but the bounds on
# the waits, which a loaded two-core machine meets: the program's own watchdog ends a hung ending
# within 12 s of the destroy, and the bound of 30 s allows for the sanitized build's slow
# start-up (the ending begins once the start-up has handed over to the message loop).
# MORVANTA_DESTROY_TRIES (default 12) sets the start-up tries, a third of it the running ones;
# the delays are printed, to replay a failure.
#
# A close signal that the launcher ignored stays ignored: under `nohup` a hang-up leaves the
# program running (it then ends by the window manager's close request, in order). Every other
# start here hands the program the close signals at their defaults, whatever this script was
# handed (a shell without job control ignores SIGINT for what it starts in the background).
set -u
source "$(dirname "$0")/x_session.sh"
open_game "$1" "$2"

# The program's close signals at their defaults.
defaults=(env --default-signal=TERM,INT,HUP)

# run_until_ready LOG [LAUNCHER...]: starts the program (through LAUNCHER, when given, after the
# defaults); sets pid once its first frame is on the screen.
run_until_ready() {
  local log="$1"
  shift
  rm -f "$work/ready"
  MORVANTA_READY_FILE="$work/ready" "${defaults[@]}" "$@" "$program" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 1200); do
    [ -e "$work/ready" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# A close signal at the program's first moment: sent by the launcher to itself with the close
# signals blocked, it waits through the exec until the program takes the signals (before anything
# else of it runs); the program then ends in order, with code 0, instead of being killed by it.
start_x 800x600
for sig in SIGTERM SIGINT SIGHUP; do
  log="$work/first-$sig.log"
  "${defaults[@]}" /usr/bin/python3 -c '
import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT, signal.SIGHUP})
os.kill(os.getpid(), getattr(signal, sys.argv[1]))
os.execv(sys.argv[2], sys.argv[2:])' "$sig" "$program" >"$log" 2>&1 &
  finish "$sig at the first moment" "$!" "$log" 0
done
stop_x

for try in 1 2 3; do
  start_x 800x600
  log="$work/early-$try.log"
  "$program" >"$log" 2>&1 &
  pid=$!
  "$x_window" close Morvanta 120 || fail "early close $try" "no window appeared"
  finish "close request as the window appears ($try)" "$pid" "$log" 0
  stop_x
done

for how in SIGTERM SIGINT SIGHUP xkill destroy server; do
  start_x 800x600
  log="$work/$how.log"
  if ! run_until_ready "$log"; then
    fail "$how" "no frame was presented"
    sed 's/^/    /' "$log"
    kill -KILL "$pid" 2>/dev/null
    stop_x
    continue
  fi
  case "$how" in
  SIGTERM) kill -TERM "$pid" ;;
  SIGINT) kill -INT "$pid" ;;
  SIGHUP) kill -HUP "$pid" ;;
  xkill) xkill -id "$("$x_window" wait Morvanta 30)" >/dev/null ;;
  destroy) "$x_window" destroy Morvanta 30 ;;
  server) stop_x ;;
  esac
  finish "ended by $how" "$pid" "$log" 0
  stop_x
done

# Under nohup, SIGHUP is ignored from the start and stays so: the program still runs past the
# bound within which an ending that began has ended (the watchdog's 12 s), then the close request
# ends it in order.
start_x 800x600
log="$work/nohup.log"
if ! run_until_ready "$log" nohup; then
  fail "SIGHUP under nohup" "no frame was presented"
  sed 's/^/    /' "$log"
  kill -KILL "$pid" 2>/dev/null
else
  kill -HUP "$pid"
  if wait_gone "$pid" 15; then
    wait "$pid"
    fail "SIGHUP under nohup" "the hang-up ended the program (exit code $?)"
    sed 's/^/    /' "$log"
  else
    echo "ok   SIGHUP under nohup leaves the program running"
    "$x_window" close Morvanta 30 || fail "close after SIGHUP under nohup" "no window to close"
    finish "closed after SIGHUP under nohup" "$pid" "$log" 0
  fi
fi
stop_x

tries="${MORVANTA_DESTROY_TRIES:-12}"
start_x 800x600
for try in $(seq 1 "$tries"); do
  delay=$((RANDOM % 800))
  log="$work/destroy-made-$try.log"
  "$program" >"$log" 2>&1 &
  pid=$!
  "$x_window" destroy-made Morvanta 120 "$delay" || fail "destroy $try" "no window to destroy"
  finish "window destroyed ${delay} ms after it was made" "$pid" "$log" 0 30
done
for try in $(seq 1 $(((tries + 2) / 3))); do
  delay=$((RANDOM % 1500))
  log="$work/destroy-running-$try.log"
  if ! run_until_ready "$log"; then
    fail "destroy running $try" "no frame was presented"
    kill -KILL "$pid" 2>/dev/null
    continue
  fi
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  "$x_window" destroy-made Morvanta 30 0 || fail "destroy running $try" "no window to destroy"
  finish "window destroyed ${delay} ms after the first frame" "$pid" "$log" 0 30
done
stop_x
report
