#!/bin/sh
# check_setup_packages.sh SOURCE_DIR CXX_COMPILER GTEST_CONFIG
#
# Holds the README's set-up list (tools/setup/packages.txt) to what the
# build and the tests use on this machine: each file they read (the
# pkg-config modules, GoogleTest's CMake files, the compiler, the programs
# the tests run, every terminfo entry that a test names) must belong to a
# listed package, to one that a listed package pulls in, or to a package
# that every Debian system has (priority required or important). The
# README and .ci/run must both read the list. A machine set up from the
# README alone then has what `make test` needs; a new dependency that the
# list lacks fails here, on a machine that happens to have it.
set -eu
source_dir=$1
compiler=$2
gtest_config=$3
list="$source_dir/tools/setup/packages.txt"
faults=0

fault() {
  echo "$*"
  faults=$((faults + 1))
}

grep -qF 'apt-get install $(cat tools/setup/packages.txt)' "$source_dir/README.md" ||
  fault "README.md: the set-up line does not install tools/setup/packages.txt"
grep -qF 'cat tools/setup/packages.txt' "$source_dir/.ci/run" ||
  fault ".ci/run does not install tools/setup/packages.txt"

listed=$(cat "$list")
for package in $listed; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    fault "$package is listed but not installed: run the README's set-up first"
done

# Every installed package that a listed one pulls in, however deep.
pulled_in=$(dpkg-query -W -f='${Package} ${Depends}, ${Pre-Depends}\n' | awk -v roots="$listed" '
  {
    name = $1
    sub(/^[^ ]+ /, "")
    gsub(/\([^)]*\)/, "")
    gsub(/:[a-z0-9]+/, "")
    gsub(/[|,]/, " ")
    depends[name] = $0
  }
  END {
    n = split(roots, queue, /[ \n]+/)
    for (i = 1; i <= n; i++) seen[queue[i]] = 1
    for (i = 1; i <= n; i++) {
      m = split(depends[queue[i]], next_ones, / +/)
      for (j = 1; j <= m; j++) {
        if (next_ones[j] != "" && !(next_ones[j] in seen)) {
          seen[next_ones[j]] = 1
          queue[++n] = next_ones[j]
        }
      }
    }
    for (name in seen) print name
  }')

# The package that owns a path: dpkg knows each file under one spelling,
# so the path is tried as given, with its links resolved, and without the
# /usr that merged folders add.
owner_of() {
  real=$(readlink -f "$1")
  for spelling in "$1" "$real" "${real#/usr}"; do
    found=$(dpkg -S "$spelling" 2>/dev/null | head -n 1 | sed 's/:.*//; s/, .*//') || true
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
  done
}

covered() {
  owner=$(owner_of "$1")
  if [ -z "$owner" ]; then
    fault "$2: $1 belongs to no package"
    return
  fi
  if echo "$pulled_in" | grep -qx "$owner"; then
    return
  fi
  case "$(dpkg-query -W -f='${Priority}' "$owner" 2>/dev/null)" in
    required | important) return ;;
  esac
  fault "$2: $1 comes with $owner, which tools/setup/packages.txt does not install"
}

# Every module that a CMake file asks pkg-config for.
modules=$(find "$source_dir" -path "$source_dir/build" -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print |
  xargs grep -ohE 'pkg_check_modules\([A-Za-z0-9_]+ +REQUIRED +IMPORTED_TARGET +[a-z0-9+_-]+' |
  awk '{print $NF}' | sort -u)
[ -n "$modules" ] || fault "no pkg_check_modules found: the search for them is out of date"
for module in $modules; do
  path=$(pkg-config --path "$module" 2>/dev/null) || { fault "pkg-config finds no $module"; continue; }
  covered "$path" "pkg-config module $module"
done
covered "$gtest_config" "GoogleTest"
covered "$compiler" "the C++ compiler"
for program in cmake ninja make pkg-config dpkg-deb dpkg-shlibdeps lintian man readelf; do
  path=$(command -v "$program") || { fault "no $program on the PATH"; continue; }
  covered "$path" "the program $program"
done

# The terminfo entries that the tests, the fuzzers and the benchmarks name
# as string literals.
names=$(find "$source_dir/tests" "$source_dir/fuzz" "$source_dir/bench" "$source_dir/harness" \
  -name '*.cpp' -o -name '*.h' | xargs grep -ohE '"[a-z0-9][a-z0-9.+-]*"' | tr -d '"' | sort -u)
for name in $names; do
  first=$(printf '%s' "$name" | cut -c1)
  for folder in /etc/terminfo /lib/terminfo /usr/share/terminfo; do
    if [ -f "$folder/$first/$name" ]; then
      covered "$folder/$first/$name" "the terminfo entry $name"
      break
    fi
  done
done

if [ "$faults" -ne 0 ]; then
  echo "$faults faults"
  exit 1
fi
echo "tools/setup/packages.txt covers the build and the tests"
