#!/usr/bin/env bash
# The house rules, checked on the sources before anything is built; each
# breach is named by file and line, and any breach fails the check:
# - an include runs only down the floors of README.md: a folder includes its
#   own files and those of the folders it may use, each by its folder's name
#   ("measurement/Meres.h"), never by "../";
# - Qt is included only in platform/ (and in the bare Qt start-up probe);
# - every test is listed under the folder it tests (TESTS_OF_<folder> in
#   tests/CMakeLists.txt): the highest floor it includes, directly or through
#   the tests' support; a name listed there names an existing test.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

# Each folder and every folder it may use, itself first.
declare -A uses=(
  [platform]="platform"
  [resources]="resources platform"
  [common]="common platform"
  [link]="link common platform"
  [measurement]="measurement common platform"
  [report]="report measurement common platform"
  [diagram]="diagram measurement common platform"
  [editor]="editor link measurement common platform"
  [app]="app editor diagram report link measurement common platform resources"
)
floors="platform resources common link measurement report diagram editor app"

failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

# Every quoted include of the sources, read once: file, line, path.
declare -A included  # file -> the paths it includes, one a line
include_lines=()
while IFS=$'\t' read -r file line path; do
  include_lines+=("$file"$'\t'"$line"$'\t'"$path")
  included[$file]+="$path"$'\n'
done < <(find $floors tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
           xargs -0 grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
           sed -E 's/^([^:]*):([0-9]*):[^"]*"([^"]*)".*/\1\t\2\t\3/')

# 1. Includes run down.
for entry in "${include_lines[@]}"; do
  IFS=$'\t' read -r file line path <<<"$entry"
  dir=${file%/*}
  case "$dir" in
    platform/tests*) allowed="platform" ;;
    tests/support) case "${file##*/}" in
                     ProgramRun.*) allowed="support ${uses[app]}" ;;
                     *) allowed="support ${floors% app}" ;;  # fixtures of every floor but the program
                   esac ;;
    tests|bench|fuzz) continue ;;  # a test's floor is checked below; benchmarks run the program
    *) allowed=${uses[$dir]:-} ;;
  esac
  [ -n "$allowed" ] || continue
  if [[ $path == *..* ]]; then
    fail "$file:$line: #include \"$path\" climbs out of its folder; name the folder instead"
  elif [[ $path == */* && " $allowed " != *" ${path%%/*} "* ]]; then
    fail "$file:$line: #include \"$path\" runs up a floor: $dir/ may include only ${allowed// /, }"
  fi
done

# 2. Qt only in platform/.
while IFS=: read -r file line _; do
  case "$file" in
    platform/*|bench/startup_probe_bare.cpp) ;;
    *) fail "$file:$line: includes Qt; only platform/ includes Qt" ;;
  esac
done < <(grep -rHn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[A-Za-z]|q[a-z]+\.h)' \
           --include='*.h' --include='*.cpp' $floors tests bench fuzz || true)

# 3. Every test under its folder.
declare -A listed_under listed_line
# The names of one list in tests/CMakeLists.txt: "line folder names..." a list.
lists() {
  awk -v prefix="$1" '
    index($0, "set(" prefix) { inlist = 1; start = NR; line = substr($0, index($0, "set(" prefix) + 4 + length(prefix)); names = "" }
    inlist { if (start != NR) line = $0; closing = sub(/\).*/, "", line); names = names " " line
             if (closing) { print start, names; inlist = 0 } }' tests/CMakeLists.txt
}
while read -r lineno folder names; do
  for name in $names; do listed_under[$name]=$folder; listed_line[$name]=$lineno; done
done < <(lists TESTS_OF_)

# The folders a file includes, through the tests' support files it includes
# (a support header brings its source's includes too).
declare -A seen
folders_included() {
  [ -z "${seen[$1]:-}" ] || return 0
  seen[$1]=1
  local path
  while read -r path; do
    case "$path" in
      support/*) folders_included "tests/$path"; folders_included "tests/${path%.h}.cpp" ;;
      */*) [ -n "${uses[${path%%/*}]:-}" ] && echo "${path%%/*}" ;;
    esac
  done <<<"${included[$1]:-}"
  return 0
}

# The highest floor a test includes: the folder that may use all the others
# (none, as when two branches meet, means the whole program).
floor_of_test() {
  seen=()
  local used candidate folder covers
  used=" $(folders_included "$1" | sort -u | tr '\n' ' ')"
  [ -n "${used// /}" ] || { echo platform; return; }
  for candidate in $used; do
    covers=1
    for folder in $used; do [[ " ${uses[$candidate]} " == *" $folder "* ]] || covers=0; done
    if [ $covers -eq 1 ]; then echo "$candidate"; return; fi
  done
  echo app
}

for file in tests/*_test.cpp platform/tests/*_test.cpp; do
  [ -e "$file" ] || continue
  name=${file##*/}
  name=${name%.cpp}
  case "$file" in
    platform/tests/*) floor=platform ;;
    *) floor=$(floor_of_test "$file") ;;
  esac
  under=${listed_under[$name]:-}
  if [ -z "$under" ]; then
    fail "$file:1: $name is listed under no folder; list it in TESTS_OF_$floor (tests/CMakeLists.txt)"
  elif [ "$under" != "$floor" ]; then
    fail "$file:1: $name tests $floor/ (its highest include) but is listed in TESTS_OF_$under (tests/CMakeLists.txt:${listed_line[$name]})"
  fi
done
exists() { [ -e "tests/$1.cpp" ] || [ -e "platform/tests/$1.cpp" ]; }
for name in "${!listed_under[@]}"; do
  exists "$name" || fail "tests/CMakeLists.txt:${listed_line[$name]}: $name is listed but there is no $name.cpp"
done
while read -r lineno names; do
  for name in $names; do
    exists "$name" || fail "tests/CMakeLists.txt:$lineno: $name is listed but there is no $name.cpp"
  done
done < <(lists PROGRAM_FOLDER_TESTS)

if [ $failures -gt 0 ]; then
  echo "house check: $failures breach(es) of the rules in README.md"
  exit 1
fi
echo "house check: every include runs down, Qt only in platform/, every test under its folder"
