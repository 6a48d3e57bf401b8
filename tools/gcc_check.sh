#!/usr/bin/env bash
# Compiles every source that a build lists in its compile_commands.json with GCC, for GCC's
# diagnostics only (to assembly thrown away, or a syntax check where the optimiser does not run;
# warnings as errors): the sanitized build uses clang, the program's release build uses GCC, and
# both must stay free of warnings.
#   gcc_check.sh BUILD_DIR [GCC_BUILD_DIR TARGET...]
# With a second build that GCC has just built TARGETs in (./check's release build), a source that
# it compiled with the project's warnings as errors is not compiled again, and every other source
# is compiled as that build would compile it: with its build type's flags (CMake's release flags,
# -O3 -DNDEBUG, as a user's release build has them) and its target's own, so that the warnings
# that only optimisation brings, and those of the release's definitions, show for every source
# as a user's build of every target meets them. A source that build does not list (the fuzz
# targets, the program's own when it leaves the program out) gets the build type's flags.
# Without one, the sources get CMake's release flags for GCC.
set -euo pipefail
build="$(cd "$1" && pwd)"
pch_dir="$build/gcc_check"
rm -rf "$pch_dir"
mkdir -p "$pch_dir"
: > "$pch_dir/compiled"
gcc_build=""
# CMake's flags of a release build with GCC.
build_type_flags="-O3 -DNDEBUG"
if [ $# -ge 3 ]; then
  compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$2/CMakeCache.txt")"
  if [[ "$(readlink -f "$compiler")" == *g++* ]]; then
    gcc_build="$(cd "$2" && pwd)"
    type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$gcc_build/CMakeCache.txt")"
    build_type_flags="$(sed -n -e 's/^CMAKE_CXX_FLAGS:[A-Z]*=//p' \
                               -e "s/^CMAKE_CXX_FLAGS_${type^^}:[A-Z]*=//p" \
                               "$gcc_build/CMakeCache.txt" | tr '\n' ' ')"
    shift 2
    python3 - "$gcc_build" "$pch_dir/compiled" "$@" <<'PY'
import json, shlex, subprocess, sys
gcc_build, out, targets = sys.argv[1], sys.argv[2], sys.argv[3:]
inputs = subprocess.run(["ninja", "-C", gcc_build, "-t", "inputs"] + targets, check=True,
                        capture_output=True, text=True).stdout.split()
built = set(inputs)
with open(out, "w") as f:
    for entry in json.load(open(gcc_build + "/compile_commands.json")):
        args = shlex.split(entry["command"])
        if entry["file"] in built and all(w in args for w in ("-Wall", "-Wextra", "-Werror")):
            print(entry["file"], file=f)
PY
  fi
fi
# One file of commands, one per line: g++ with the build's include paths, definitions, language
# level and optimisation, every warning of the project as an error. A source compiled with a
# precompiled header includes its source form (GCC's own precompiled form of each, pch/N/pch.hxx,
# is made below, once per header, with the flags of the first source that includes it).
python3 - "$build" "$pch_dir" "$gcc_build" "$build_type_flags" > "$pch_dir/commands" <<'PY'
import json, os, re, shlex, sys
build, pch_dir, gcc_build, build_type_flags = sys.argv[1:5]
warnings = ["-Wall", "-Wextra", "-Werror", "-Wno-restrict"]
compiled = set(open(pch_dir + "/compiled").read().split())
pch_of = {}  # a build's header -> our copy

def target_of(entry):
    found = re.search(r"CMakeFiles/([^/]+)\.dir/", entry.get("output") or entry["command"])
    return found.group(1) if found else ""

# The GCC build's command of each target's source: its flags are those to check with.
gcc_entries = {}
if gcc_build:
    for entry in json.load(open(gcc_build + "/compile_commands.json")):
        gcc_entries.setdefault((target_of(entry), entry["file"]), entry)

def command(entry, own_flags):
    """g++ with the entry's include paths, definitions, language level, precompiled header and,
    with own_flags, its optimisation; else the build type's."""
    args = shlex.split(entry["command"])
    keep = [] if own_flags else shlex.split(build_type_flags)
    i = 1
    while i < len(args):
        a = args[i]
        if a in ("-I", "-isystem", "-D"):
            keep += [a, args[i + 1]]
            i += 2
            continue
        if a.startswith(("-I", "-isystem", "-D", "-std=")) or a == "-pthread":
            keep.append(a)
        if own_flags and a.startswith("-O"):
            keep.append(a)
        if a == "-include" or (a == "-Xclang" and i + 1 < len(args) and args[i + 1] == "-include"):
            header = args[i + 3] if a == "-Xclang" else args[i + 1]
            if header.endswith("cmake_pch.hxx"):
                if header not in pch_of:
                    n = len(pch_of)
                    os.makedirs(f"{pch_dir}/pch/{n}", exist_ok=True)
                    pch_of[header] = f"{pch_dir}/pch/{n}/pch.hxx"
                    open(f"{pch_dir}/pch/{n}/source", "w").write(header)
                keep += ["-include", pch_of[header]]
            i += 4 if a == "-Xclang" else 2
            continue
        i += 1
    # Without the optimiser (the suite's own sources, which their target compiles at -O0) the
    # syntax check finds what a compile would, at a fraction of its cost.
    levels = [a for a in keep if a.startswith("-O")]
    if levels and levels[-1] == "-O0":
        return ["g++"] + keep + warnings + ["-fsyntax-only", entry["file"]]
    return ["g++"] + keep + warnings + ["-S", "-o", "/dev/null", entry["file"]]

for entry in json.load(open(build + "/compile_commands.json")):
    if entry["file"] in compiled:
        continue
    # CMake's own sources of the precompiled headers (empty: the header comes in by -include) and
    # the link checks' one-line mains are generated, with no code of ours to warn of; each only
    # cost a load of its precompiled header.
    generated = entry["file"].endswith("/cmake_pch.hxx.cxx")
    if generated or entry["file"].startswith(build + "/link_check/"):
        continue
    gcc_entry = gcc_entries.get((target_of(entry), entry["file"]))
    cmd = command(gcc_entry, True) if gcc_entry else command(entry, False)
    print(shlex.join(cmd))
PY
# GCC's own precompiled form of each precompiled header, made once; the few headers at once.
# GCC reads a precompiled header whole at every source that uses it (clang reads what a source
# needs), so the standard headers that the build adds to a target's precompiled header for
# clang (MORVANTA_PCH_<target>) are left out of GCC's form, to be parsed where a source includes
# them: the test program's sources check about an eighth faster with the test framework alone.
# CMake's header marks itself a system header, which only a header that is included can be: GCC
# refuses the mark in the header it precompiles.
pch_builds=()
for source in "$pch_dir"/pch/*/source; do
  [ -e "$source" ] || continue
  header="$(dirname "$source")/pch.hxx"
  target="$(basename "$(dirname "$(cat "$source")")" .dir)"
  header_build="$(cat "$source")"
  header_build="${header_build%%/CMakeFiles/*}"
  common="$(sed -n "s/^MORVANTA_PCH_${target}:INTERNAL=//p" "$header_build/CMakeCache.txt")"
  grep -v "^#pragma \(clang\|GCC\) system_header" "$(cat "$source")" |
    awk -v common="$common" 'BEGIN { n = split(common, h, ";"); for (i = 1; i <= n; ++i) drop["#include " h[i]] = 1 }
                             !($0 in drop)' > "$header"
  flags=$(grep -m1 -- "-include $header " "$pch_dir/commands" | \
          sed -e "s# -include $header##" -e 's# -S -o /dev/null .*##' -e 's# -fsyntax-only .*##' \
              -e 's#^g++ ##')
  # shellcheck disable=SC2086
  g++ $flags -x c++-header "$header" -o "$header.gch" &
  pch_builds+=($!)
done
for pid in "${pch_builds[@]}"; do
  wait "$pid"
done
jobs="$(nproc)"
if ! xargs -d '\n' -P "$jobs" -I{} sh -c '{} || exit 255' < "$pch_dir/commands"; then
  echo "gcc_check: GCC reported the problems above"
  exit 1
fi
echo "gcc_check: $(wc -l < "$pch_dir/commands") sources clean with $(g++ -dumpfullversion)," \
     "$(wc -l < "$pch_dir/compiled") more compiled clean by the GCC build"
