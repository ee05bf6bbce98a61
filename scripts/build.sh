#!/usr/bin/env bash
# Installs what is missing and builds the engine into build/ (or the folder
# given), passing any further arguments to CMake.
#
#   build.sh [--deps example] [--target T]... [DIR] [CMake arguments]
#
# Every build folder made here shares one flag set (RelWithDebInfo, warnings
# as errors), so that the example's build and the tests' build in build/
# compile each source once: an option such as VELKO_TESTS only adds targets.
# Ninja is the generator of a new folder when it is installed, and ccache the
# compiler launcher when it is. --deps example installs only what the library
# and the program need; --target builds those targets only (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."
deps=all
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --deps) deps=$2; shift 2 ;;
    --target) targets+=(--target "$2"); shift 2 ;;
    *) break ;;
  esac
done
bash scripts/install-deps.sh "$deps"
dir=${1:-build}
shift || true

settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKO_WERROR=ON)
# A folder keeps the generator it was made with.
if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then settings+=(-G Ninja); fi
if command -v ccache >/dev/null 2>&1; then settings+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$dir" "${settings[@]}" "$@" >/dev/null
cmake --build "$dir" -j "${VELKO_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}" "${targets[@]}"
