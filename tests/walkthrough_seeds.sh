#!/usr/bin/env bash
# Plays the walkthrough's whole chain of runs (every game run among the walkthrough_* entries of
# CTest: the calendar runs, the endings and the saved games they hand on) once for each of several
# seeds, and tells how each run fared on each seed.
#
#   tests/walkthrough_seeds.sh [-j JOBS] [-o DIR] [-t MINUTES] [-R REGEX] WALK_BUILD SEED...
#
# WALK_BUILD is a build directory holding morvanta_walkthrough and morvanta-arc (a release build,
# as ./check's build-walk, or one the lines of docs/testing.md make). For each SEED the script configures a
# CTest directory of its own, DIR/seed-SEED (DIR: ./walkthrough-seeds unless -o names another), with
# MORVANTA_WALKTHROUGH_BUILD=WALK_BUILD and MORVANTA_WALKTHROUGH_SEED=SEED: the runs' programs come
# from WALK_BUILD, so nothing is built there. It then runs `ctest -R '^walkthrough_'` (or -R's
# REGEX; CTest adds the runs an entry goes on from) there with -j JOBS (default: nproc), bounded to
# MINUTES a seed (default 240; each entry has its own time-out too), and prints a table for the
# seed: each run, passed or how it failed, the plays its retries took, its wall seconds and field
# frames (the run's own last line; for a run that did not pass, CTest's seconds) and under the
# table the first lines of each failure. After the last seed, a summary over the seeds.
#
# The compilers' comparison (walkthrough_compilers) is left out, whatever REGEX says: it plays a run
# with the configured directory's own walkthrough program beside WALK_BUILD's, and that directory
# builds nothing (built there, it would be WALK_BUILD's compiler against itself). ./check runs it.
#
# Kept in DIR: seed-SEED.configure.log, seed-SEED.ctest.log (CTest's progress), seed-SEED.output.log
# (every run's output), seed-SEED.txt (the table) and summary.txt (every table and the summary).
# Exit status: 0 when every run passed on every seed, 1 otherwise, 2 for a wrong command line.
set -u

usage() {
  echo "usage: $0 [-j JOBS] [-o DIR] [-t MINUTES] [-R REGEX] WALK_BUILD SEED..." >&2
  echo "  plays the walkthrough's runs (REGEX: '^walkthrough_') on each SEED; the compilers'" >&2
  echo "  comparison, walkthrough_compilers, is left out (./check runs it)" >&2
  exit 2
}

# One line a run of CTest's progress log and its output log, tab-separated, in the order of the
# names: name, result, plays, wall seconds, field frames; and the failure's first lines after each
# failed run, each line starting with a tab. Reads the names (one a line), CTest's progress and
# the output log (the runs' output as LastTest.log keeps it).
parse_runs() {
  awk '
    FILENAME == ARGV[1] { order[++runs] = $0; next }
    FILENAME == ARGV[2] {
      # "12/34 Test #12: walkthrough_route1 .......***Failed  612.34 sec"
      if (!match($0, /Test +#[0-9]+: [^ ]+ /)) next
      line = $0
      sub(/^.*Test +#[0-9]+: /, "", line)
      name = line
      sub(/ .*/, "", name)
      rest = line
      sub(/^[^ ]+ \.* */, "", rest)
      sub(/^\*\*\*/, "", rest)
      secs = rest
      sub(/ sec$/, "", secs)
      sub(/.* /, "", secs)
      result = rest
      sub(/ +[0-9.]+ sec$/, "", result)
      status[name] = result
      ctest_secs[name] = secs
      next
    }
    # The output log: "N/M Test: NAME", "Output:", a rule, the output, "<end of output>".
    /^[0-9]+\/[0-9]+ Test: / { current = $3; inside = 0; next }
    /^Output:$/ { inside = 1; skip_rule = 1; seen = 0; failed_at = 0; next }
    inside && skip_rule { skip_rule = 0; next }
    /^<end of output>$/ {
      inside = 0
      for (i = seen > 3 ? 1 : 4 - seen; i <= 3; ++i)
        tail[current] = tail[current] "\t" (i == 1 ? l1 : i == 2 ? l2 : l3) "\n"
      l1 = l2 = l3 = ""
      next
    }
    inside {
      ++seen
      if ($0 ~ /^walkthrough [^ ]+: passed in [0-9.]+ s wall, [0-9]+ field frames/) {
        s = $0
        sub(/^.*passed in /, "", s)
        wall[current] = s
        sub(/ s wall.*/, "", wall[current])
        frames[current] = s
        sub(/^.* s wall, /, "", frames[current])
        sub(/ field frames.*/, "", frames[current])
        p = s
        sub(/^.*; plays: /, "", p)
        plays[current] = p
      }
      if ($0 ~ /^walkthrough [^ ]+ FAILED: /) failed_at = seen
      if (failed_at && seen - failed_at < 3) why[current] = why[current] "\t" $0 "\n"
      l1 = l2
      l2 = l3
      l3 = $0
    }
    END {
      for (i = 1; i <= runs; ++i) {
        name = order[i]
        result = (name in status) ? status[name] : "not finished"
        if (result == "Passed") result = "passed"
        if (result == "Not Run") result = "not run (an entry it needs failed)"
        pl = (name in plays) ? plays[name] : "-"
        w = (name in wall) ? wall[name] : ((name in ctest_secs) ? ctest_secs[name] : "-")
        f = (name in frames) ? frames[name] : "-"
        printf "%s\t%s\t%s\t%s\t%s\n", name, result, pl, w, f
        if (result == "passed" || result ~ /^not/) continue
        if (name in why) printf "%s", why[name]
        else if (name in tail && tail[name] != "") printf "\t(its last lines)\n%s", tail[name]
        else printf "\t(no output)\n"
      }
    }
  ' "$@"
}

# The table of one seed from parse_runs' lines.
print_table() {
  awk -F '\t' '
    BEGIN { fmt = "%-34s %-12s %9s %12s  %s\n" }
    $1 != "" && NF >= 5 { rows[++n] = $0 }
    END {
      printf fmt, "run", "result", "wall s", "field frames", "plays"
      for (i = 1; i <= n; ++i) {
        split(rows[i], c, "\t")
        run = c[1]
        sub(/^walkthrough_/, "", run)
        result = c[2]
        wall = c[4]
        if (result ~ /^not/) wall = "-"
        if (result == "Failed") result = "FAILED"
        else if (result == "Timeout") result = "TIMED OUT"
        else if (result ~ /^Exception/) result = "CRASHED"
        else if (result ~ /^not run/) result = "not run"
        else if (result == "not finished") result = "UNFINISHED"
        else if (result != "passed") result = "FAILED: " result
        printf fmt, run, result, wall, c[5], c[3]
      }
    }
  ' "$1"
  # The failures under the table.
  awk -F '\t' '
    $1 != "" && NF >= 5 { run = $1; sub(/^walkthrough_/, "", run); result = $2; next }
    $1 == "" {
      if (run != shown) { printf "%s (%s):\n", run, tolower(result); shown = run }
      printf "    %s\n", $2
    }
  ' "$1"
  awk -F '\t' '
    $1 == "" || NF < 5 { next }
    { run = $1; sub(/^walkthrough_/, "", run) }
    $2 ~ /^not run/ { not_run = not_run " " run }
    $2 == "not finished" { unfinished = unfinished " " run }
    END {
      if (not_run != "") printf "not run (an entry they go on from failed):%s\n", not_run
      if (unfinished != "") printf "not finished when CTest was stopped:%s\n", unfinished
    }
  ' "$1"
}

# The summary over the seeds from their tables (parse_runs' lines, one file a seed named
# seed-SEED.tsv): each run, on how many seeds it passed, the seeds it failed on, its wall seconds
# and field frames over the seeds it passed on, and the seeds on which a retry took more than one
# play. The plays are the run's "NAME N" for each retry, parted by " | " (no retry's name holds
# it), with a note in brackets after them when a retry went back further.
summarise() {
  awk -F '\t' '
    FNR == 1 { ++file; seed = FILENAME; sub(/^.*seed-/, "", seed); sub(/\.tsv$/, "", seed) }
    $1 == "" || NF < 5 { next }
    {
      run = $1
      if (!(run in known)) { known[run] = 1; order[++runs] = run }
      ++played[run]
      if ($2 == "passed") {
        ++passed[run]
        w = $4 + 0
        f = $5 + 0
        if (!(run in wmin) || w < wmin[run]) wmin[run] = w
        if (!(run in wmax) || w > wmax[run]) wmax[run] = w
        if ($5 ~ /^[0-9]+$/ && (!(run in fmin) || f < fmin[run])) fmin[run] = f
        if ($5 ~ /^[0-9]+$/ && (!(run in fmax) || f > fmax[run])) fmax[run] = f
        p = $3
        sub(/ \(after .*$/, "", p)
        n = split(p, parts, / [|] /)
        for (i = 1; i <= n; ++i) {
          k = parts[i]
          sub(/^.* /, "", k)
          if (k ~ /^[0-9]+$/ && k + 0 > 1) { again[run] = again[run] " " seed; break }
        }
      } else {
        failed[run] = failed[run] " " seed ($2 ~ /^not run/ ? "n" : "")
      }
    }
    END {
      fmt = "%-34s %-7s %-16s %-15s %-19s %s\n"
      printf fmt, "run", "passed", "failed on seeds", "wall s", "field frames", "played again on seeds"
      for (i = 1; i <= runs; ++i) {
        run = order[i]
        name = run
        sub(/^walkthrough_/, "", name)
        w = (run in wmin) ? sprintf("%.1f-%.1f", wmin[run], wmax[run]) : "-"
        f = (run in fmin) ? sprintf("%d-%d", fmin[run], fmax[run]) : "-"
        printf fmt, name, (passed[run] + 0) "/" played[run], (run in failed) ? substr(failed[run], 2) : "-", w, f, (run in again) ? substr(again[run], 2) : "-"
      }
    }
  ' "$@"
}

# Sourced (as tests/walkthrough_seeds_test.sh does), the script only defines its functions.
[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0

jobs="$(nproc)"
out="walkthrough-seeds"
minutes=240
filter='^walkthrough_'
# Never run here (see the top).
leave_out='^walkthrough_compilers$'
while getopts "j:o:t:R:" opt; do
  case "$opt" in
  j) jobs="$OPTARG" ;;
  o) out="$OPTARG" ;;
  t) minutes="$OPTARG" ;;
  R) filter="$OPTARG" ;;
  *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
[[ $jobs =~ ^[1-9][0-9]{0,3}$ ]] || { echo "$0: -j takes a number of jobs" >&2; usage; }
[[ $minutes =~ ^[1-9][0-9]{0,4}$ ]] || { echo "$0: -t takes a number of minutes" >&2; usage; }
walk="$1"
shift
for program in morvanta_walkthrough morvanta-arc; do
  if [ ! -x "$walk/$program" ]; then
    echo "$0: $walk has no $program; ./check makes it, or:" >&2
    [ -f "$walk/CMakeCache.txt" ] ||
      echo "    cmake -S . -B $walk -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTA_PROGRAM=OFF" >&2
    echo "    ninja -C $walk morvanta_walkthrough morvanta-arc" >&2
    exit 2
  fi
done
seeds=("$@")
for seed in "${seeds[@]}"; do
  # A tick count: the headless clock is 32 bits wide.
  if ! [[ $seed =~ ^[0-9]{1,10}$ ]] || [ "$((10#$seed))" -gt 4294967295 ]; then
    echo "$0: a seed is a tick count from 0 to 4294967295, not '$seed'" >&2
    exit 2
  fi
done
# MORVANTA_CHECK_ARGS set only checks the command line, as every program of ours does.
[ -z "${MORVANTA_CHECK_ARGS:-}" ] || exit 0

src="$(cd "$(dirname "$0")/.." && pwd)"
walk="$(cd "$walk" && pwd)"
mkdir -p "$out" || exit 2
out="$(cd "$out" && pwd)"
summary="$out/summary.txt"
: >"$summary"
say() { printf '%s\n' "$*" | tee -a "$summary"; }

# The source the walkthrough build was configured from should be this one: its runs are this
# tree's CTest entries.
built_from="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$walk/CMakeCache.txt" 2>/dev/null)"
if [ -n "$built_from" ] && [ "$built_from" != "$src" ]; then
  say "note: $walk was configured from $built_from; the runs are those of $src"
fi

status=0
tables=()
for seed in "${seeds[@]}"; do
  seed=$((10#$seed))
  dir="$out/seed-$seed"
  tsv="$out/seed-$seed.tsv"
  rm -f "$tsv"
  echo "seed $seed: configuring $dir" >&2
  if ! timeout -k 30 600 cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DMORVANTA_PROGRAM=OFF -DMORVANTA_WALKTHROUGH_BUILD="$walk" \
    -DMORVANTA_WALKTHROUGH_SEED="$seed" >"$out/seed-$seed.configure.log" 2>&1; then
    say "seed $seed: the CTest directory could not be configured:"
    tail -5 "$out/seed-$seed.configure.log" | sed 's/^/    /' | tee -a "$summary"
    status=1
    continue
  fi
  names="$(cd "$dir" && timeout -k 10 120 ctest -N -R "$filter" -E "$leave_out" |
    sed -n 's/^ *Test *#[0-9]*: //p')"
  if [ -z "$names" ]; then
    say "seed $seed: CTest has no entry matching $filter"
    status=1
    continue
  fi
  echo "seed $seed: running $(wc -l <<<"$names") entries with -j$jobs" >&2
  rm -f "$dir/Testing/Temporary/LastTest.log"
  started=$SECONDS
  (cd "$dir" && timeout -k 60 $((minutes * 60)) ctest -R "$filter" -E "$leave_out" -j "$jobs" \
    --test-output-size-passed 1048576 --test-output-size-failed 1048576) \
    >"$out/seed-$seed.ctest.log" 2>&1
  ctest_status=$?
  elapsed=$((SECONDS - started))
  touch "$dir/Testing/Temporary/LastTest.log"
  cp "$dir/Testing/Temporary/LastTest.log" "$out/seed-$seed.output.log"
  parse_runs <(printf '%s\n' "$names") "$out/seed-$seed.ctest.log" \
    "$out/seed-$seed.output.log" >"$tsv"
  runs=$(awk -F '\t' '$1 != ""' "$tsv" | wc -l)
  passed=$(awk -F '\t' '$1 != "" && $2 == "passed"' "$tsv" | wc -l)
  {
    echo "seed $seed: $passed of $runs runs passed ($elapsed s)"
    if [ "$ctest_status" -eq 124 ] || [ "$ctest_status" -eq 137 ]; then
      echo "CTest was stopped after $minutes minutes"
    fi
    print_table "$tsv"
    echo
  } >"$out/seed-$seed.txt"
  tee -a "$summary" <"$out/seed-$seed.txt"
  tables+=("$tsv")
  [ "$passed" -eq "$runs" ] && [ "$ctest_status" -eq 0 ] || status=1
done

if [ ${#tables[@]} -gt 0 ]; then
  {
    echo "summary over seeds ${seeds[*]} (a seed marked n: not run, as an entry it needs failed)"
    summarise "${tables[@]}"
  } | tee -a "$summary"
fi
if [ "$status" -eq 0 ]; then
  say "every run passed on every seed"
else
  say "not every run passed on every seed (the tables above; the runs' output in $out)"
fi
exit "$status"
