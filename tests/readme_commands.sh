#!/usr/bin/env bash
# Checks every command line the documents give, wherever it stands: the code blocks at the top
# level and in list items, and the inline `code` that is a command a user would type (a program of
# ours, a script of the tree, cmake, ninja or ctest with its arguments; a synopsis with [optional]
# parts is not one, nor a program named with one word, `morvanta-arc list`). Each line is run by bash as written, from a tree that stands for the source
# directory, so that its quoting, variables, loops and && chains are the shell's own; what it
# runs is checked, not done:
#   - a program of ours (./build-*/PROGRAM, or its bare name) and a script (./play, ./check,
#     tests/*.sh) reads its whole command line with its own option parser and stops there
#     (MORVANTA_CHECK_ARGS set in the environment): a misspelt flag or a bad value fails;
#   - morvanta_bench and morvanta_tests list what their filters pick (Google Benchmark's and
#     GoogleTest's own parsers; an unknown flag fails, an empty pick too); a fuzz target's flags go
#     to libFuzzer's parser, which must know every one, and the corpus it names must be there;
#   - a configure line is run into a scratch directory (never into the builds the other lines are
#     checked against, which the suite is running from), and its build must compile as ./check's
#     release build does (the same compiler, the same flags of its build type), since that build
#     and the GCC check of every other source with its flags are what stands for a user's build;
#   - a build line is looked up in its build directory (ninja's dry run), and a ./build-*/PROGRAM
#     must be one that directory's build makes;
#   - a ctest line must pick one of CTest's entries, with options CTest's help names (CTest takes
#     one it does not know without a word).
# build-check and build-walk stand for ./check's builds (CHECK_BUILD, WALK_BUILD); any other
# build directory is the scratch one its configure line made. A placeholder is expanded to each of
# its values: <target> to every fuzz target (fuzz/*.cpp), <corpus dir> to its seed corpus, and a
# word in capitals that heads a column of a table of the documents (ENDING, ARGS) to each value in
# that column. A line that fails is named with its document and line number.
#
# usage: readme_commands.sh SOURCE_DIR CHECK_BUILD WALK_BUILD SCRATCH [DOCUMENT.md...]
# (the documents default to SOURCE_DIR's README.md and docs/*.md)
set -euo pipefail

# Called back by the stand-ins of the programs (below): checks one program's command line.
if [ "${1:-}" = --program ]; then
  build="$2" prog="$3"
  shift 3
  real=""
  case "$build" in
  "") ;;
  build-check) real="$RC_CHECK" ;;
  build-walk) real="$RC_WALK" ;;
  *) real="$RC_SCRATCH/builds/$build" ;;
  esac
  # A program named in a build directory is one that directory's build makes.
  if [ -n "$real" ] && [ ! -x "$real/$prog" ] &&
     ! ninja -C "$real" -n "$prog" >/dev/null 2>&1; then
    echo "no build line makes $prog in $build" >&2
    exit 1
  fi
  bin=""
  for dir in $real "$RC_WALK" "$RC_CHECK"; do
    if [ -x "$dir/$prog" ]; then bin="$dir/$prog"; break; fi
  done
  [ -n "$bin" ] || { echo "$prog is built nowhere here" >&2; exit 1; }
  case "$prog" in
  morvanta_bench)
    out="$("$bin" "$@" --benchmark_list_tests=true)" || exit 1
    [ -n "$out" ] || { echo "no benchmark matches" >&2; exit 1; }
    ;;
  morvanta_tests)
    out="$("$bin" "$@" --gtest_list_tests)" || exit 1
    if [[ $out == *"This program contains tests written using"* ]]; then
      echo "GoogleTest does not know one of its flags: $*" >&2
      exit 1
    fi
    [[ $out == *$'\n  '[A-Za-z]* ]] || { echo "no test matches the filter" >&2; exit 1; }
    ;;
  *_fuzz)
    err="$(MORVANTA_CHECK_ARGS=1 "$bin" "$@" 2>&1 >/dev/null)" || { echo "$err" >&2; exit 1; }
    if grep "unrecognized flag\|^ERROR" <<<"$err" >&2; then exit 1; fi
    ;;
  *) MORVANTA_CHECK_ARGS=1 exec "$bin" "$@" ;;
  esac
  exit 0
fi

src="$(cd "$1" && pwd)" check="$(cd "$2" && pwd)" walk="$(cd "$3" && pwd)" scratch="$4"
shift 4
docs=("$@")
if [ ${#docs[@]} -eq 0 ]; then
  docs=("$src/README.md")
  for doc in "$src"/docs/*.md; do [ -f "$doc" ] && docs+=("$doc"); done
fi
rm -rf "$scratch"
mkdir -p "$scratch/builds" "$scratch/tree"
scratch="$(cd "$scratch" && pwd)"
export RC_CHECK="$check" RC_WALK="$walk" RC_SCRATCH="$scratch"
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

# The programs that stand in a build directory.
programs=(morvanta morvanta-arc morvanta-balance morvanta_walkthrough morvanta_first_day
          morvanta_bench morvanta_tests)
targets=()
for f in "$src"/fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
for t in "${targets[@]}"; do programs+=("$t" "${t}_seeds"); done

# The tree the lines run in: the source's own entries, and for every build directory the
# documents name a directory of stand-ins for its programs (each calls back this script), beside
# the build's other entries.
tree="$scratch/tree"
for entry in "$src"/* "$src"/.[!.]*; do
  name="$(basename "$entry")"
  [[ $name == build-* ]] || ln -s "$entry" "$tree/$name"
done
builds="$( (echo build-check; echo build-walk; cat "${docs[@]}" | grep -o 'build-[a-z0-9-]*[a-z0-9]' ||
           true) | sort -u)"
for b in $builds; do
  mkdir -p "$tree/$b"
  case "$b" in
  build-check) real="$check" ;;
  build-walk) real="$walk" ;;
  *) real="" ;;
  esac
  if [ -n "$real" ]; then
    for entry in "$real"/* fuzz_seeds fuzz_cache placeholder_cache walkthrough_saves; do
      name="$(basename "$entry")"
      [ -e "$tree/$b/$name" ] || [ -L "$tree/$b/$name" ] || ln -s "$real/$name" "$tree/$b/$name"
    done
  fi
  for p in "${programs[@]}"; do
    rm -f "$tree/$b/$p"
    printf '#!/bin/sh\nexec "%s" --program %s %s "$@"\n' "$self" "$b" "$p" >"$tree/$b/$p"
    chmod +x "$tree/$b/$p"
  done
done

# The log of the CTest run that runs this script, while it is written: a `ctest -N` in the check
# build itself would put an empty log of its own in its place, and the whole run's output would be
# lost. The lines that ask CTest are looked up in a copy of the check build's test file instead;
# the log must stand as it stood when the run ends.
running_log="$check/Testing/Temporary/LastTest.log.tmp"
running_log_id=""
[ -f "$running_log" ] && running_log_id="$(stat -c %d:%i "$running_log")"
mkdir -p "$scratch/ctest-list"
cp "$check/CTestTestfile.cmake" "$scratch/ctest-list/"

# What the lines' cmake, ninja and ctest do here, and the bare names of the programs; bash reads
# this before each line.
cat >"$scratch/prelude.sh" <<'EOF'
set -eo pipefail
export MORVANTA_CHECK_ARGS=1
# The directory a line's build directory stands for.
real_build() {
  case "$1" in
  build-check) echo "$RC_CHECK" ;;
  build-walk) echo "$RC_WALK" ;;
  *) echo "$RC_SCRATCH/builds/$1" ;;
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
cmake() {
  local -a args=()
  local into="" user walk_flags
  while [ $# -gt 0 ]; do
    case "$1" in
    -B) into="$RC_SCRATCH/builds/$2"; args+=(-B "$into"); shift 2 ;;
    -S) args+=(-S "$RC_SOURCE"); shift 2 ;;
    *) args+=("$1"); shift ;;
    esac
  done
  if ! command cmake "${args[@]}" >"$RC_SCRATCH/cmake.log" 2>&1; then
    echo "the configure failed: $(tail -3 "$RC_SCRATCH/cmake.log")" >&2
    return 1
  fi
  [ -n "$into" ] || return 0
  user="$(compiles_with "$into")"
  walk_flags="$(compiles_with "$RC_WALK")"
  if [ "$user" != "$walk_flags" ]; then
    echo "its build compiles with $user; ./check's release build, with $walk_flags" >&2
    return 1
  fi
}
ninja() {
  [ "${1:-}" = -C ] || { echo "a ninja line without -C" >&2; return 1; }
  local dir
  dir="$(real_build "$2")"
  shift 2
  command ninja -C "$dir" -n "$@" >"$RC_SCRATCH/ninja.log" 2>&1 ||
    { echo "ninja does not build it: $(tail -2 "$RC_SCRATCH/ninja.log")" >&2; return 1; }
}
ctest() {
  local out arg name help
  # CTest takes an option it does not know without a word: each must be one its help names.
  help="$(command ctest --help)"
  for arg in "$@"; do
    [[ $arg == -* ]] || continue
    if [[ $arg == --* ]]; then name="${arg%%=*}"; else name="${arg:0:2}"; fi
    grep -qE -e "^ *(-[^ ]* [^,]*, )*$name( |,|$)" <<<"$help" ||
      { echo "CTest has no option $name" >&2; return 1; }
  done
  out="$(cd "$RC_SCRATCH/ctest-list" && command ctest -N "$@" 2>&1)" || { echo "$out" >&2; return 1; }
  [[ $out == *"Total Tests: "[1-9]* ]] || { echo "CTest has no entry for it" >&2; return 1; }
}
EOF
for p in morvanta morvanta-arc morvanta-balance morvanta_walkthrough morvanta_first_day; do
  printf '%s() { "%s" --program "" %s "$@"; }\n' "$p" "$self" "$p" >>"$scratch/prelude.sh"
done
export RC_SOURCE="$src"

# The command lines of the documents, expanded: a record of its document, line and text each.
python3 - "$scratch/lines" "${targets[*]}" "${docs[@]}" <<'PY'
import re, sys

out_path, targets, docs = sys.argv[1], sys.argv[2].split(), sys.argv[3:]
PROGRAMS = {"morvanta", "morvanta-arc", "morvanta-balance", "morvanta_walkthrough",
            "morvanta_first_day", "morvanta_bench", "morvanta_tests", "cmake", "ninja", "ctest"}
records = []

def indent(line):
    return len(line) - len(line.lstrip(" "))

def is_command(text):
    words = text.split()
    while words and re.match(r"^[A-Z_]+=", words[0]):
        words = words[1:]
    # A program named with a word of its own (`morvanta-arc list`) is mentioned, not given.
    if len(words) < 2 or "[" in text or "..." in text:
        return False
    if len(words) == 2 and not words[1].startswith("-"):
        return False
    first = words[0]
    return (first.startswith("./") or first.startswith("tests/") or first.startswith("tools/")
            or first in PROGRAMS)

def column_values(lines):
    """Words in capitals heading a table's column, with the values of that column."""
    values = {}
    header = None
    for line in lines + [""]:
        if not line.startswith("|"):
            header = None
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if header is None:
            header = cells
            continue
        if all(re.fullmatch(r"-+", c) for c in cells):
            continue
        for name, cell in zip(header, cells):
            if not re.fullmatch(r"[A-Z][A-Z_]+", name):
                continue
            found = re.findall(r"`([^`]*)`", cell)
            for v in (found if found else ([""] if cell == "" else [])):
                values.setdefault(name, [])
                if v not in values[name]:
                    values[name].append(v)
    return values

def expansions(text, columns):
    """The command with every placeholder replaced by each of its values."""
    if "<corpus dir>" in text:
        text = text.replace("<corpus dir>", "build-check/fuzz_seeds/<target>")
    if "<target>" in text:
        return [x for t in targets for x in expansions(text.replace("<target>", t), columns)]
    unknown = re.findall(r"<[a-z][a-z ]*>", text)
    if unknown:
        return ["echo 'no values for the placeholder %s' >&2; false" % unknown[0]]
    used = [n for n in columns if re.search(r"\b%s\b" % n, text)]
    if not used:
        return [text]
    first = {n: columns[n][0] for n in used}
    result = []
    for n in used:
        for v in columns[n]:
            x = text
            for m in used:
                x = re.sub(r"\b%s\b" % m, v if m == n else first[m], x)
            if x not in result:
                result.append(x)
    return result

texts = {doc: open(doc, encoding="utf-8").read().split("\n") for doc in docs}
columns = column_values([line for doc in docs for line in texts[doc] + [""]])
for doc in docs:
    lines = texts[doc]
    context = 0       # where the text of the paragraph or list item stands
    previous_blank = True
    in_code = False
    code = []         # (line number, text) of the code block read
    paragraph = []    # (line number, text) of the prose read

    def flush_code():
        unit, start, depth = "", 0, 0
        for no, text in code:
            if not unit:
                if not text.strip() or text.lstrip().startswith("#"):
                    continue
                start = no
            unit += text + "\n"
            if text.rstrip().endswith("\\"):
                continue
            first = text.split()
            if first and first[0] in ("for", "while"):
                depth += 1
            if first and first[0] == "done":
                depth -= 1
            if depth > 0:
                continue
            for x in expansions(unit, columns):
                records.append((doc, start, x))
            unit = ""
        code.clear()

    def flush_paragraph():
        if not paragraph:
            return
        text = "\n".join(t for _, t in paragraph)
        for m in re.finditer(r"`([^`]+)`", text):
            span = " ".join(m.group(1).split())
            if is_command(span):
                no = paragraph[0][0] + text.count("\n", 0, m.start())
                for x in expansions(span, columns):
                    records.append((doc, no, x))
        paragraph.clear()

    for no, line in enumerate(lines, 1):
        if not line.strip():
            if in_code:
                code.append((no, ""))
            else:
                flush_paragraph()
            previous_blank = True
            continue
        if in_code and indent(line) >= context + 4:
            code.append((no, line[context + 4:]))
            continue
        if in_code:
            flush_code()
            in_code = False
        if previous_blank and indent(line) >= context + 4 and not line.lstrip().startswith("|"):
            flush_paragraph()
            in_code = True
            code.append((no, line[context + 4:]))
            previous_blank = False
            continue
        previous_blank = False
        item = re.match(r"^( *)([-*]|\d+\.) ", line)
        if item:
            flush_paragraph()
            context = len(item.group(0))
        elif indent(line) < context or indent(line) == 0:
            context = indent(line)
        if line.lstrip().startswith("|") or line.startswith("#"):
            flush_paragraph()
            continue
        paragraph.append((no, line))
    if in_code:
        flush_code()
    flush_paragraph()

with open(out_path, "wb") as out:
    for doc, no, text in records:
        out.write(("%s\0%d\0%s\0" % (doc, no, text)).encode())
PY

failures=0 tried=0
while IFS= read -r -d '' doc && IFS= read -r -d '' line_no && IFS= read -r -d '' command; do
  tried=$((tried + 1))
  # A line run in build-check (the suite's own program, `./morvanta_tests`) runs there.
  dir="$tree"
  first="$(sed -E 's/^([A-Z_]+=[^ ]* +)*//; s/ .*//' <<<"${command%%$'\n'*}")"
  if [[ $first == ./* ]] && [ ! -e "$tree/${first#./}" ] && [ -e "$tree/build-check/${first#./}" ]; then
    dir="$tree/build-check"
  fi
  # A script of the tree a line runs must only check its command line, not do its work.
  unchecked=""
  for word in $command; do
    file="$src/${word#./}"
    if [ -f "$file" ] && [ -x "$file" ] && [ "$(head -c 2 "$file")" = "#!" ] &&
       ! grep -q MORVANTA_CHECK_ARGS "$file"; then
      unchecked="${word#./}"
    fi
  done
  ok=1
  if [ -n "$unchecked" ]; then
    err="$unchecked does not only check its command line when MORVANTA_CHECK_ARGS is set"
    ok=0
  elif ! err="$(cd "$dir" && bash -c "source \"$scratch/prelude.sh\"
$command" 2>&1 >/dev/null </dev/null)"; then
    ok=0
  fi
  if [ $ok = 0 ]; then
    echo "$(basename "$doc") line $line_no fails:" >&2
    sed 's/^/    /' <<<"$command" >&2
    [ -z "$err" ] || head -10 <<<"$err" | sed 's/^/  | /' >&2
    failures=$((failures + 1))
  fi
done <"$scratch/lines"

if [ -n "$running_log_id" ] &&
   [ "$(stat -c %d:%i "$running_log" 2>/dev/null || true)" != "$running_log_id" ]; then
  echo "the running CTest's log $running_log was replaced: its output is lost" >&2
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  echo "$failures of $tried command line(s) of the documents fail" >&2
  exit 1
fi
echo "all $tried command line(s) of the documents work"
