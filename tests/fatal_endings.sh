#!/usr/bin/env bash
# The fatal ending of the program, under a private X server: with no archive the fatal box comes
# up; SIGTERM or SIGINT then end the program with code 1 and take the box with them, and so does
# killing the program outright. The message on stderr is followed by one line saying where the
# archive was looked for and that ./play makes a placeholder, and the box shows that sentence too,
# in lines under the message; an archive that is too short is named, and so is one of full size
# whose index is zeroed, before anything is drawn. A fatal error met by the game thread (an
# archive whose index names entries everywhere, all of them nonsense; one whose text table runs
# past the end of the file) behaves the same while the window thread goes on, and its box says
# in words that the archive is damaged, where, and what to do. A FIFO at an archive's name counts as
# no archive, without waiting for a writer. Without a display the program says so and ends with
# code 1 instead of running unseen. Started under nohup, the program and its box keep the
# hang-up ignored.
set -u
program="$(realpath "$1")"
source "$(dirname "$0")/x_session.sh"
empty="$work/empty"
mkdir -p "$empty"
garbage="$work/garbage"
mkdir -p "$garbage"
# Every index entry: offset 0, 16,843,009 bytes; a chain of the first block over and over.
python3 -c 'import sys; sys.stdout.buffer.write(b"\0\0\0\0\1\1\1\1" * 1625000)' >"$garbage/VERORIRE"
zeroed="$work/zeroed"
mkdir -p "$zeroed"
head -c 13000000 /dev/zero >"$zeroed/VERORIRE"
# A damaged archive that the start's check lets through: the text table's first block lies in
# the file but links to a block past its end (as in an archive cut short); a glyph of each style
# the start looks for.
damaged="$work/damaged"
mkdir -p "$damaged"
python3 - "$damaged/VERORIRE" <<'PY'
import struct, sys
data = bytearray(13000000)
def index(entry, offset, size):
    struct.pack_into("<Ii", data, 0x400000 + 8 * entry, offset, size)
index(63, 0xC00000, 300)
struct.pack_into("<I", data, 0xC00000 + 252, 0xFFFFFF00)
for glyph in (64, 64 + 2 * 13816):
    index(glyph, 0xC00100, 10)
open(sys.argv[1], "wb").write(data)
PY

# expect_box BOX LOG MESSAGE: the box's text (as the box mode wrote it to BOX) is MESSAGE, an empty
# line, and the sentence printed on stderr after the message, cut into lines of at most 64 bytes
# (compared without the spaces: a line may end at a space, which goes, or after a slash).
expect_box() {
  local help shown
  help="$(grep -A1 -x "錯誤: $3" "$2" | sed -n 2p)"
  if [ ! -s "$1" ]; then
    fail "box of \"$3\"" "the box's text was not written"
    return
  fi
  shown="$(sed -n '3,$p' "$1" | tr -d ' \n')"
  if [ "$(sed -n 1p "$1")" != "$3" ] || [ -n "$(sed -n 2p "$1")" ]; then
    fail "box of \"$3\"" "the message is not on its own first line: $(head -c 200 "$1")"
  elif [ -z "$help" ] || [ "$shown" != "$(printf '%s' "$help" | tr -d ' ')" ]; then
    fail "box of \"$3\"" "shows \"$shown\", stderr says \"$help\""
  elif awk 'length($0) > 64 { long = 1 } END { exit !long }' "$1"; then
    fail "box of \"$3\"" "a line longer than 64 bytes"
  else
    echo "ok   the box shows \"$3\" and the sentence under it"
  fi
}

# expect_help LOG MESSAGE PATTERN: the line after the system's message matches PATTERN.
expect_help() {
  local next
  next="$(grep -A1 -x "錯誤: $2" "$1" | sed -n 2p)"
  if printf '%s\n' "$next" | grep -qE "$3"; then
    echo "ok   help after \"$2\""
  else
    fail "help after \"$2\"" "got: $next"
  fi
}

for case in empty:SIGTERM empty:SIGINT empty:SIGKILL zeroed:SIGTERM garbage:SIGTERM damaged:SIGTERM; do
  dir="$work/${case%:*}"
  how="${case#*:}"
  start_x 800x600
  log="$work/box-${case%:*}-$how.log"
  box="$work/box-${case%:*}-$how.txt"
  ready="$work/ready-${case%:*}-$how"
  # The close signals at their defaults: a shell without job control ignores SIGINT for what it
  # starts in the background, and the program keeps an ignored signal ignored.
  (cd "$dir" && MORVANTA_FATAL_BOX_FILE="$box" MORVANTA_READY_FILE="$ready" \
    exec env --default-signal=TERM,INT,HUP "$program") >"$log" 2>&1 &
  pid=$!
  if ! "$x_window" wait "錯誤" 120 >/dev/null; then
    fail "box then $how" "no fatal box appeared"
    sed 's/^/    /' "$log"
    kill -KILL "$pid" 2>/dev/null
    stop_x
    continue
  fi
  # Input keeps arriving at the window meanwhile.
  xdotool mousemove 100 100 click 1 mousemove 200 200 2>/dev/null
  kill "-${how#SIG}" "$pid"
  if [ "$how" = SIGKILL ]; then
    wait_gone "$pid" 30
    wait "$pid" 2>/dev/null
    echo "ok   program killed under its box"
  else
    finish "box then $how (${case%:*})" "$pid" "$log" 1
  fi
  if [ "$case" = "empty:SIGTERM" ] || [ "$case" = "empty:SIGINT" ]; then
    expect_help "$log" "gisk init" "looked for notavaliasble and VERORIRE in $empty\. .*\./play.*placeholder"
    expect_box "$box" "$log" "gisk init"
  fi
  if [ "$case" = "zeroed:SIGTERM" ]; then
    expect_help "$log" "gisk empty" "archive $zeroed/VERORIRE has no entries.*\./play"
    expect_box "$box" "$log" "gisk empty"
    [ ! -e "$ready" ] && echo "ok   the zeroed index is refused before a frame is shown" ||
      fail "zeroed index" "a frame was shown before the box"
  fi
  if [ "$case" = "garbage:SIGTERM" ]; then
    expect_help "$log" "text: table(16843009) too large" \
      "archive $garbage/VERORIRE is damaged: its text table .* is 16843009 bytes.*\./play"
    expect_box "$box" "$log" "text: table(16843009) too large"
  fi
  if [ "$case" = "damaged:SIGTERM" ]; then
    want="archive $damaged/VERORIRE is damaged: the text table \(entry 63\) cannot be read: its"
    want+=" data lies past the end of the file\. Copy the archive again, or remove it .*\./play"
    expect_help "$log" "gisk lf(sznm) 63" "$want"
    expect_box "$box" "$log" "gisk lf(sznm) 63"
  fi
  "$x_window" gone "錯誤" 30 && echo "ok   the box went with the program ($how)" ||
    fail "box then $how" "the box outlived the program"
  stop_x
done

# Under nohup the hang-up is ignored by the program and by its box alike (sent to both, as a
# closing terminal may): the box stays up until a close signal that the launcher did not ignore
# ends them both.
start_x 800x600
log="$work/box-nohup.log"
(cd "$empty" && exec env --default-signal=TERM,INT,HUP nohup "$program") >"$log" 2>&1 &
pid=$!
if ! "$x_window" wait "錯誤" 120 >/dev/null; then
  fail "box under nohup" "no fatal box appeared"
  sed 's/^/    /' "$log"
  kill -KILL "$pid" 2>/dev/null
else
  kill -HUP "$pid" $(pgrep -P "$pid")
  if wait_gone "$pid" 5; then
    fail "box under nohup" "the hang-up ended the program"
  elif ! "$x_window" wait "錯誤" 1 >/dev/null; then
    fail "box under nohup" "the hang-up took the box"
  else
    echo "ok   the program and its box stay under nohup after a hang-up"
  fi
  kill -TERM "$pid" 2>/dev/null
  finish "box under nohup then SIGTERM" "$pid" "$log" 1
  "$x_window" gone "錯誤" 30 && echo "ok   the box went with the program (nohup)" ||
    fail "box under nohup" "the box outlived the program"
fi
stop_x

# A short archive, on a driver the user chose that shows nothing: no box, the message and the
# help naming the file.
short="$work/short"
mkdir -p "$short"
head -c 4096 /dev/zero >"$short/VERORIRE"
log="$work/short.log"
(cd "$short" && SDL_VIDEODRIVER=offscreen exec "$program") >"$log" 2>&1 &
finish "archive too short" "$!" "$log" 1
expect_help "$log" "gisk<=12mb" "archive $short/VERORIRE is shorter than 12 MB.*\./play"

# A FIFO at an archive's name is no archive, and opening it does not wait for a writer: with FIFOs
# at both names the archive is missing; with one at the first name and a short file at the other,
# the short file is the one named.
fifos="$work/fifos"
mkdir -p "$fifos"
mkfifo "$fifos/notavaliasble" "$fifos/VERORIRE"
log="$work/fifos.log"
(cd "$fifos" && SDL_VIDEODRIVER=offscreen exec "$program") >"$log" 2>&1 &
finish "FIFOs at the archive's names" "$!" "$log" 1 30
expect_help "$log" "gisk init" "looked for notavaliasble and VERORIRE in $fifos\."
rm "$fifos/VERORIRE"
head -c 4096 /dev/zero >"$fifos/VERORIRE"
log="$work/fifo-short.log"
(cd "$fifos" && SDL_VIDEODRIVER=offscreen exec "$program") >"$log" 2>&1 &
finish "a FIFO before a short archive" "$!" "$log" 1 30
expect_help "$log" "gisk<=12mb" "archive $fifos/VERORIRE is shorter than 12 MB"

# No display at all, and no driver chosen.
log="$work/nodisplay.log"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" >"$log" 2>&1 &
finish "no display" "$!" "$log" 1
grep -q "no display" "$log" && echo "ok   no display is reported" || fail "no display" "not reported"
report
