#!/usr/bin/env bash
# Tries the command lines of the README's examples that are cheap to try, so that one that fails
# on a fresh clone fails here: a configure line is run into a scratch directory and the targets
# its build line names are looked up there (ninja's dry run); a program's filter must pick
# something (the suite's tests, the benchmarks, CTest's entries) and a walkthrough run must be
# one of CTest's. Lines that play, build or fuzz for long are only looked up, never run. A
# configure line's build must compile as ./check's release build does (the same compiler, the
# same flags of its build type), since that build and the GCC check of every other source with
# its flags are what stands for a user's build: a warning that only other flags bring (GCC's
# optimiser's at -O3, say) would stop the user's build and never ./check.
#
# usage: readme_commands.sh SOURCE_DIR CHECK_BUILD WALK_BUILD SCRATCH
set -euo pipefail
src="$1" check="$2" walk="$3" scratch="$4"
rm -rf "$scratch"
mkdir -p "$scratch"

# The log of the CTest run that runs this script, while it is written: a `ctest -N` in the check
# build itself would put an empty log of its own in its place, and the whole run's output would be
# lost. The lines that ask CTest are looked up in a copy of the check build's test file instead
# (ctest_list); the log must stand as it stood when the run ends.
running_log="$check/Testing/Temporary/LastTest.log.tmp"
running_log_id=""
[ -f "$running_log" ] && running_log_id="$(stat -c %d:%i "$running_log")"
ctest_list() {
  if [ ! -f "$scratch/ctest-list/CTestTestfile.cmake" ]; then
    mkdir -p "$scratch/ctest-list"
    cp "$check/CTestTestfile.cmake" "$scratch/ctest-list/"
  fi
  (cd "$scratch/ctest-list" && ctest -N "$@")
}

failures=0
fail() {
  echo "README line $line_no: $*" >&2
  echo "    $command" >&2
  failures=$((failures + 1))
}
# The build directory a README line names, where this run has it.
build_dir() {
  case "$1" in
  build-walk) echo "$walk" ;;
  build-check) echo "$check" ;;
  *) echo "$scratch/$1" ;;
  esac
}
# The compiler (its real path) and the C++ flags of its build type that a build directory
# compiles with.
compiles_with() {
  local cache="$1/CMakeCache.txt" type compiler
  type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")"
  compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")"
  # A compiler named without a path on the first configure's command line (./check's g++) stays
  # so in the cache: it is the one PATH finds.
  [[ "$compiler" == /* ]] || compiler="$(command -v "$compiler")"
  echo "$(readlink -f "$compiler") ${type:-(no build type)}:" \
    $(sed -n -e 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' -e "s/^CMAKE_CXX_FLAGS_${type^^}:[A-Z]*=//p" "$cache")
}
# One command of a line (no shell operators left in it).
try_one() {
  local -a w
  # The examples quote only with single quotes, around words without spaces.
  read -r -a w <<<"${1//\'/}"
  # Leading VAR=value words set the command's environment only.
  while [ ${#w[@]} -gt 0 ] && [[ ${w[0]} =~ ^[A-Z_]+= ]]; do w=("${w[@]:1}"); done
  [ ${#w[@]} -gt 0 ] || return 0
  local cmd="${w[0]}" arg dir filter out
  case "$cmd" in
  cmake)
    # A configure line, into a directory of this run's own (never into the builds the other
    # lines are looked up in, which the suite is running from).
    local -a args=()
    local i into="" user walk_flags
    for ((i = 1; i < ${#w[@]}; ++i)); do
      arg="${w[i]}"
      if [ "$arg" = -B ]; then
        into="$scratch/${w[i + 1]}"
        args+=(-B "$into")
        i=$((i + 1))
      elif [ "$arg" = -S ]; then
        args+=(-S "$src")
        i=$((i + 1))
      else
        args+=("$arg")
      fi
    done
    if ! cmake "${args[@]}" >"$scratch/cmake.log" 2>&1; then
      fail "the configure failed: $(tail -3 "$scratch/cmake.log")"
    elif [ -n "$into" ]; then
      user="$(compiles_with "$into")"
      walk_flags="$(compiles_with "$walk")"
      [ "$user" = "$walk_flags" ] ||
        fail "its build compiles with $user; ./check's release build, with $walk_flags"
    fi
    ;;
  ninja)
    [ "${w[1]}" = -C ] || { fail "a ninja line without -C"; return 0; }
    dir="$(build_dir "${w[2]}")"
    ninja -C "$dir" -n "${w[@]:3}" >"$scratch/ninja.log" 2>&1 ||
      fail "ninja does not build it: $(tail -2 "$scratch/ninja.log")"
    ;;
  ctest)
    filter=""
    for ((i = 1; i < ${#w[@]}; ++i)); do [ "${w[i]}" = -R ] && filter="${w[i + 1]}"; done
    out="$(ctest_list ${filter:+-R "$filter"})"
    [[ $out == *"Total Tests: "[1-9]* ]] || fail "CTest has no entry for it"
    ;;
  ./play | ./check) [ -x "$src/${cmd#./}" ] || fail "no such script" ;;
  *)
    local prog="${cmd##*/}"
    case "$cmd" in
    ./build-*/*) dir="$(build_dir "$(basename "$(dirname "$cmd")")")" ;;
    ./*) dir="$check" ;;
    *) return 0 ;;
    esac
    case "$prog" in
    morvanta_tests)
      filter="*"
      for arg in "${w[@]:1}"; do [[ $arg == --gtest_filter=* ]] && filter="${arg#*=}"; done
      out="$("$check/morvanta_tests" --gtest_list_tests --gtest_filter="$filter")"
      [[ $out == *$'\n  '[A-Za-z]* ]] || fail "no test matches the filter"
      ;;
    morvanta_bench)
      filter="."
      for arg in "${w[@]:1}"; do [[ $arg == --benchmark_filter=* ]] && filter="${arg#*=}"; done
      out="$("$walk/morvanta_bench" --benchmark_list_tests --benchmark_filter="$filter" 2>&1)" &&
        [ -n "$out" ] || fail "no benchmark matches the filter"
      ;;
    morvanta_walkthrough)
      out="$(ctest_list -R "^walkthrough_${w[1]}\$")"
      [[ $out == *": walkthrough_${w[1]}"$'\n'* ]] || fail "no walkthrough run is called ${w[1]}"
      ;;
    esac
    # A program the README runs from a build directory is one that directory's build makes.
    if [[ $cmd == ./build-*/* ]] && ! ninja -C "$dir" -n "$prog" >/dev/null 2>&1; then
      fail "no build line makes $prog in ${cmd%/*}"
    fi
    ;;
  esac
}

# The README's examples are its lines indented by four spaces; a line ending in a backslash goes
# on in the next. A placeholder in angle brackets marks a line as a pattern, not a command.
line_no=0 command="" start=0
while IFS= read -r text; do
  line_no=$((line_no + 1))
  if [ -z "$command" ]; then
    [[ $text == "    "[!\ ]* ]] || continue
    start=$line_no
  fi
  command+="${text#    }"
  if [[ $command == *\\ ]]; then
    command="${command%\\} "
    continue
  fi
  command="${command%%   #*}"
  command="${command%% # *}"
  saved_no=$line_no
  line_no=$start
  if [[ $command != *"<"* && $command != for\ * && $command != done* && $command != \#* ]]; then
    # Each part of a line joined by && or ; is a command of its own.
    rest="$command"
    while [ -n "$rest" ]; do
      part="${rest%%&&*}"
      part="${part%%;*}"
      rest="${rest:${#part}}"
      rest="${rest#&&}"
      rest="${rest#;}"
      try_one "$part"
    done
  fi
  line_no=$saved_no
  command=""
done <"$src/README.md"

if [ -n "$running_log_id" ] &&
   [ "$(stat -c %d:%i "$running_log" 2>/dev/null || true)" != "$running_log_id" ]; then
  echo "the running CTest's log $running_log was replaced: its output is lost" >&2
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  echo "$failures README command(s) fail" >&2
  exit 1
fi
echo "every README command tried works"
