#!/usr/bin/env bash
# One seed plays one game whatever the compiler: plays the same walkthrough run with two programs
# built by different compilers, from the same saved games, and compares their transcripts line for
# line (and the field frames and frames presented they count). An expression whose order of
# evaluation the language leaves open (two draws in the arguments of one call, say) shows here as
# the first line where the two plays part.
#
#   compilers_same_play.sh WORK_DIR NAME=PROGRAM NAME=PROGRAM -- RUN ARGUMENT...
#
# Each program runs `PROGRAM RUN ARGUMENT... --transcript WORK_DIR/NAME.txt` in WORK_DIR/NAME (a
# failed run leaves its last frame there).
set -u
if [ $# -lt 5 ] || [ "$4" != "--" ]; then
  echo "usage: $0 WORK_DIR NAME=PROGRAM NAME=PROGRAM -- RUN ARGUMENT..." >&2
  exit 2
fi
work="$1"
first="$2"
second="$3"
shift 4
rm -rf "$work"
mkdir -p "$work"

status=0
for build in "$first" "$second"; do
  name="${build%%=*}"
  program="${build#*=}"
  [[ "$program" == */* ]] && program="$(realpath "$program")"
  mkdir -p "$work/$name"
  if ! (cd "$work/$name" && "$program" "$@" --transcript "$work/$name.txt") \
      >"$work/$name.log" 2>&1; then
    echo "the $name build's run failed:"
    tail -n 30 "$work/$name.log"
    status=1
  fi
done
[ "$status" -eq 0 ] || exit 1

a="${first%%=*}"
b="${second%%=*}"
summary() { grep -o '[0-9]* field frames, [0-9]* frames presented' "$work/$1.log"; }
echo "$a: $(summary "$a"), $(wc -l <"$work/$a.txt") lines said"
echo "$b: $(summary "$b"), $(wc -l <"$work/$b.txt") lines said"
if ! cmp -s "$work/$a.txt" "$work/$b.txt"; then
  line=$(cmp "$work/$a.txt" "$work/$b.txt" 2>&1 | grep -o 'line [0-9]*' | head -1)
  echo "the transcripts part at ${line:-the end of the shorter one}:"
  diff "$work/$a.txt" "$work/$b.txt" | head -n 20
  exit 1
fi
if [ "$(summary "$a")" != "$(summary "$b")" ]; then
  echo "the transcripts agree but the frames counted do not"
  exit 1
fi
echo "the two builds played the same game"
