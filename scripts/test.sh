#!/usr/bin/env bash
# Checks the formatting, builds the engine (warnings as errors, benchmarks
# built but not timed, Python package built) and runs every test: once in a
# normal build (then the Python tests and the tests of velko serve, HTTP and
# browser, with pytest), once under
# AddressSanitizer and UndefinedBehaviorSanitizer; the concurrent runs once
# more under ThreadSanitizer; then every fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh

bash scripts/build.sh build -DVELKO_WERROR=ON -DVELKO_BENCHMARKS=ON -DVELKO_PYTHON=ON
(cd build && ctest --output-on-failure -j "$jobs")

# The Python package, built into build/python above. pytest's exit code 5
# (no test collected) counts as a failure.
pytest_status=0
PYTHONPATH="$PWD/build/python" PYTHONDONTWRITEBYTECODE=1 MPLBACKEND=Agg \
  /usr/bin/python3 -m pytest -p no:cacheprovider -q python/tests || pytest_status=$?
if [ "$pytest_status" -eq 5 ]; then
  echo "pytest collected no tests" >&2
  exit 1
elif [ "$pytest_status" -ne 0 ]; then
  exit "$pytest_status"
fi

# velko serve: the HTTP tests and the browser tests (headless Chromium; they
# skip, saying why, where no browser could be installed).
web_status=0
VELKO_CLI="$PWD/build/velko" PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 -m pytest -p no:cacheprovider -q -rs tests/web || web_status=$?
if [ "$web_status" -ne 0 ]; then
  exit "$web_status"
fi

bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELKO_SANITIZE=ON -DVELKO_WERROR=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")

bash scripts/build.sh build-tsan -DVELKO_TSAN=ON -DVELKO_WERROR=ON
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R 'ConcurrentRuns')

# Every fuzz target for 45 s under the sanitizers: any crash, hang, sanitizer
# report or broken promise of the engine fails.
bash scripts/fuzz.sh 45
