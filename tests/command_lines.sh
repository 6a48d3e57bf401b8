#!/usr/bin/env bash
# The command lines of the programs and scripts a user starts: each prints its usage for --help
# (status 0, nothing started), and names an unknown option with the usage (status other than 0),
# wherever the option stands, the last word included; with MORVANTA_CHECK_ARGS set a good line
# only passes its check (status 0, nothing started) and a bad one fails it. Then `morvanta-arc
# list` on files that are no archive: each is refused, named, with the reason.
#
# usage: command_lines.sh NAME=PATH...   (NAME: the program or script, PATH: where it is)
set -u
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $1: $2"
  failed=1
}

# A good command line of each (after the program's name).
good_line() {
  case "$1" in
  morvanta | play) echo "--window" ;;
  morvanta-arc) echo "list $work/some-file" ;;
  morvanta-balance) echo "--draws 1 --ending route2" ;;
  morvanta_walkthrough) echo "opening --seed 3" ;;
  morvanta_first_day | check) echo "" ;;
  *) return 1 ;;
  esac
}

# run LOG PROGRAM ARGS...: the program in an empty directory of its own, bounded in time (a
# program that took --help for something else would start for real); its status.
run() {
  local log="$1"
  shift
  rm -rf "$work/dir"
  mkdir "$work/dir"
  (cd "$work/dir" && exec timeout 60 "$@") >"$log.out" 2>"$log.err" </dev/null
}

for pair in "$@"; do
  name="${pair%%=*}" program="$(realpath "${pair#*=}")"
  good="$(good_line "$name")" || { fail "$name" "no good command line is known for it"; continue; }
  # shellcheck disable=SC2086 # the good lines are words
  read -r -a words <<<"$good"

  run "$work/help" "$program" --help
  status=$?
  if [ $status -ne 0 ] || ! grep -q "usage:" "$work/help.out"; then
    fail "$name --help" "status $status; stdout: $(head -c 300 "$work/help.out")$(head -c 300 "$work/help.err")"
  else
    echo "ok   $name --help prints the usage"
  fi

  for at in first last; do
    if [ $at = first ]; then
      line=(--frobnicate "${words[@]}")
    else
      line=("${words[@]}" --frobnicate)
    fi
    run "$work/bad" "$program" "${line[@]}"
    status=$?
    # Named as unknown, not taken for an option that lacks its value.
    if [ $status -eq 0 ] || [ $status -eq 124 ] || ! grep -q -- "--frobnicate" "$work/bad.err" ||
       grep -q "missing value" "$work/bad.err" || ! grep -q "usage:" "$work/bad.err"; then
      fail "$name ${line[*]}" "status $status; stderr: $(head -c 400 "$work/bad.err")"
    else
      echo "ok   $name names an unknown option given $at"
    fi
    MORVANTA_CHECK_ARGS=1 run "$work/bad" "$program" "${line[@]}"
    status=$?
    [ $status -ne 0 ] && [ $status -ne 124 ] ||
      fail "$name ${line[*]}, only checked" "status $status"
  done

  MORVANTA_CHECK_ARGS=1 run "$work/good" "$program" "${words[@]}"
  status=$?
  if [ $status -ne 0 ] || [ -n "$(ls -A "$work/dir")" ]; then
    fail "$name $good, only checked" "status $status, left $(ls -A "$work/dir" | tr '\n' ' ');" \
      "stderr: $(head -c 300 "$work/good.err")"
  else
    echo "ok   $name checks a good command line and starts nothing"
  fi
done

# morvanta-arc list on files that are no archive.
arc=""
for pair in "$@"; do [ "${pair%%=*}" = morvanta-arc ] && arc="${pair#*=}"; done
if [ -n "$arc" ]; then
  printf 'plain text\n' >"$work/text"
  : >"$work/empty"
  # An archive's size with an empty index; and with one entry, whose data starts past the end of
  # the file (offset 0xFFFFFFF0; entry 0) or at its start (offset 0; image 32, named so in the
  # list as everywhere), 10 bytes long.
  index=$((0x400000))
  truncate -s 12582912 "$work/zeros"
  cp "$work/zeros" "$work/outside"
  printf '\360\377\377\377\012\000\000\000' |
    dd of="$work/outside" bs=1 seek=$index conv=notrunc status=none
  cp "$work/zeros" "$work/inside"
  printf '\000\000\000\000\012\000\000\000' |
    dd of="$work/inside" bs=1 seek=$((index + 8 * 0x80020)) conv=notrunc status=none
  mkdir "$work/folder"
  for row in "text|shorter than the 12582912" "empty|0 bytes, shorter" \
             "zeros|its index holds no entry" "outside|entry 0 starts past the end" \
             "folder|" "missing|"; do
    file="$work/${row%%|*}" why="${row#*|}"
    "$arc" list "$file" >"$work/list.out" 2>"$work/list.err"
    status=$?
    if [ $status -eq 0 ] || ! grep -q -F "$file" "$work/list.err" ||
       ! grep -q -F "$why" "$work/list.err"; then
      fail "morvanta-arc list ${row%%|*}" "status $status; stdout: $(head -c 200 "$work/list.out");" \
        "stderr: $(cat "$work/list.err")"
    else
      echo "ok   morvanta-arc list refuses ${row%%|*}: $(cat "$work/list.err")"
    fi
  done
  if ! "$arc" list "$work/inside" >"$work/list.out" 2>"$work/list.err" ||
     [ "$(tail -1 "$work/list.out")" != "1 entries" ] ||
     ! sed -n 2p "$work/list.out" | grep -qE '^image 32 +0x00000000 10$'; then
    fail "morvanta-arc list inside" "$(cat "$work/list.out" "$work/list.err")"
  else
    echo "ok   morvanta-arc list lists an archive's one entry"
  fi
fi
exit "$failed"
