#!/usr/bin/env bash
# A placeholder archive whose writing fails or is stopped leaves no VERORIRE behind: ./play, which
# makes an archive whenever the game directory has none, then makes a whole one at its next run.
# The write fails for real on a file size limit (the write answers "File too large"), and is
# stopped by a signal in the middle of writing: the limit's own SIGXFSZ, Ctrl+C's SIGINT and
# SIGKILL, each sent once the tool has its output file open. Each time the tool's archive
# directory holds nothing afterwards, and the tool's next run there writes the archive whole.
#
# usage: archive_write_cut.sh MORVANTA_ARC
set -u
arc="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $1: $2"
  failed=1
}

# The whole archive, from an undisturbed run (which also fills the placeholder content's cache,
# so that the runs below spend their time writing the archive).
mkdir "$work/whole"
if ! "$arc" placeholder "$work/whole" 2>"$work/err"; then
  fail "a plain run" "$(cat "$work/err")"
  exit 1
fi
whole_size="$(stat -c %s "$work/whole/VERORIRE")"
whole_entries="$("$arc" list "$work/whole/VERORIRE" | tail -1)"
echo "ok   a plain run writes the archive ($whole_size bytes, $whole_entries)"

# left_nothing NAME DIR [again]: DIR holds no file; with "again", the next run then writes the
# whole archive there (an empty directory is a new one to the tool: twice is enough to show it).
left_nothing() {
  local left
  left="$(ls -A "$2")"
  if [ -n "$left" ]; then
    fail "$1" "left behind: $(ls -lA "$2" | tail -n +2)"
    return
  fi
  echo "ok   $1 leaves no archive"
  [ "${3:-}" = again ] || return 0
  if ! "$arc" placeholder "$2" 2>"$work/err"; then
    fail "$1, the next run" "$(cat "$work/err")"
  elif [ "$(stat -c %s "$2/VERORIRE")" != "$whole_size" ] ||
    [ "$("$arc" list "$2/VERORIRE" | tail -1)" != "$whole_entries" ] ||
    ! cmp -s "$2/VERORIRE" "$work/whole/VERORIRE"; then
    fail "$1, the next run" "the archive it wrote is not the whole one"
  elif [ "$(ls -A "$2")" != VERORIRE ]; then
    fail "$1, the next run" "left more than the archive: $(ls -A "$2" | tr '\n' ' ')"
  else
    echo "ok   $1: the next run writes the whole archive"
  fi
}

# A limit of 20 MB on the files the tool writes, the limit's signal ignored: the write fails
# with the system's reason, and the tool says so and ends with 1.
mkdir "$work/limit"
(
  trap '' XFSZ
  ulimit -f 20480
  exec "$arc" placeholder "$work/limit"
) 2>"$work/err"
status=$?
if [ "$status" -ne 1 ]; then
  fail "a write past the file size limit" "exit status $status, not 1"
elif ! grep -qx "morvanta-arc: arcbuild: write $work/limit/VERORIRE: File too large" "$work/err"; then
  fail "a write past the file size limit" "stderr: $(cat "$work/err")"
else
  echo "ok   a write past the file size limit ends with 1: $(cat "$work/err")"
fi
left_nothing "a write past the file size limit" "$work/limit" again

# The same limit with its signal at the default: the tool is killed in the middle of the write.
mkdir "$work/xfsz"
(
  ulimit -f 20480
  exec env --default-signal=XFSZ "$arc" placeholder "$work/xfsz"
) 2>/dev/null
status=$?
[ "$status" -eq $((128 + 25)) ] || fail "SIGXFSZ in the write" "exit status $status, not killed"
left_nothing "SIGXFSZ in the middle of the write" "$work/xfsz"

# output_open PID DIR: whether process PID has a file in DIR open (named or not).
output_open() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    case "$(readlink "$fd" 2>/dev/null)" in "$2"/*) return 0 ;; esac
  done
  return 1
}

# SIGINT (Ctrl+C) and SIGKILL once the tool has its output file open. The tool is stopped
# (SIGSTOP) while its files are looked at, so that it cannot finish the write between the look and
# the signal, however slowly the look runs on a loaded machine; a tool that finishes between two
# looks all the same is started again, a few times.
for signal in INT KILL; do
  dir="$work/sig$signal"
  opened=0
  for attempt in 1 2 3 4 5; do
    rm -rf "$dir"
    mkdir "$dir"
    env --default-signal=INT "$arc" placeholder "$dir" 2>/dev/null &
    pid=$!
    for _ in $(seq 20000); do
      sleep 0.002
      kill -STOP "$pid" 2>/dev/null || break
      if output_open "$pid" "$dir"; then
        opened=1
        break
      fi
      kill -CONT "$pid"
    done
    [ "$opened" -eq 1 ] && break
    wait "$pid"
  done
  if [ "$opened" -eq 0 ]; then
    fail "SIG$signal in the write" "the tool never had its output open in $attempt runs"
    continue
  fi
  kill "-$signal" "$pid"
  kill -CONT "$pid" 2>/dev/null || true
  wait "$pid"
  status=$?
  if [ "$status" -eq 0 ]; then
    # The signal came after the last write: the archive must then be whole.
    cmp -s "$dir/VERORIRE" "$work/whole/VERORIRE" && echo "ok   SIG$signal came too late" ||
      fail "SIG$signal in the write" "the tool ended with 0 and a damaged archive"
    continue
  fi
  left_nothing "SIG$signal in the middle of the write" "$dir" "$([ "$signal" = KILL ] && echo again)"
done

[ "$failed" -eq 0 ] && echo "all passed"
exit "$failed"
