#!/usr/bin/env bash
# Checks the formatting, builds the engine (warnings as errors, benchmarks
# built but not timed, Python package built) and runs every test: once in a
# normal build (then the Python tests and the tests of velko serve, HTTP and
# browser, with pytest), once under
# AddressSanitizer and UndefinedBehaviorSanitizer; the concurrent runs once
# more under ThreadSanitizer; then every fuzz target for a short while.
#
# Cheap where it can be: build/ has the flags of scripts/example.sh's build, so
# what the example compiled is reused; Ninja and ccache are used when present
# (scripts/install-deps.sh installs them), also by the fuzz build, so a second
# run recompiles only what changed; the tests run in parallel, the Python
# tests while the sanitizer build compiles; the TSan build compiles only the
# test program it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh
# New build folders (the fuzz build's too) use Ninja and ccache.
if command -v ninja >/dev/null 2>&1; then export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}; fi
if command -v ccache >/dev/null 2>&1; then export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}; fi
bash scripts/check-format.sh
bash scripts/check-layers.sh

bash scripts/build.sh build -DVELKO_TESTS=ON -DVELKO_BENCHMARKS=ON -DVELKO_PYTHON=ON
(cd build && ctest --output-on-failure -j "$jobs")

# The Python tests (the package was built into build/python above) run while
# the sanitizer build compiles; their output is shown when both are done.
# pytest's exit code 5 (no test collected) counts as a failure.
pytest_log=$(mktemp)
PYTHONPATH="$PWD/build/python" PYTHONDONTWRITEBYTECODE=1 MPLBACKEND=Agg \
  /usr/bin/python3 -m pytest -p no:cacheprovider -q python/tests >"$pytest_log" 2>&1 &
pytest_pid=$!
trap 'kill "$pytest_pid" 2>/dev/null || true; rm -f "$pytest_log"' EXIT

bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELKO_SANITIZE=ON

pytest_status=0
wait "$pytest_pid" || pytest_status=$?
trap 'rm -f "$pytest_log"' EXIT
cat "$pytest_log"
if [ "$pytest_status" -eq 5 ]; then
  echo "pytest collected no tests" >&2
  exit 1
elif [ "$pytest_status" -ne 0 ]; then
  exit "$pytest_status"
fi

# velko serve: the HTTP tests and the browser tests (headless Chromium; they
# skip, saying why, where no browser could be installed), after the builds so
# that their timings are not those of a loaded machine.
VELKO_CLI="$PWD/build/velko" PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 -m pytest -p no:cacheprovider -q -rs tests/web

(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")

bash scripts/build.sh --target velko_tests build-tsan -DVELKO_TSAN=ON
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -R 'ConcurrentRuns')

# Every fuzz target for 45 s under the sanitizers: any crash, hang, sanitizer
# report or broken promise of the engine fails.
bash scripts/fuzz.sh 45
