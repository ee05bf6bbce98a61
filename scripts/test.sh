#!/usr/bin/env bash
# Checks the formatting, builds the engine (warnings as errors, benchmarks
# built but not timed) and runs every test: once in a normal build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; the concurrent runs once
# more under ThreadSanitizer; then every fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/check-layers.sh

bash scripts/build.sh build -DVELKO_WERROR=ON -DVELKO_BENCHMARKS=ON
(cd build && ctest --output-on-failure -j "$jobs")

bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVELKO_SANITIZE=ON -DVELKO_WERROR=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")

bash scripts/build.sh build-tsan -DVELKO_TSAN=ON -DVELKO_WERROR=ON
(cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -R 'ConcurrentRuns')

# Every fuzz target for 45 s under the sanitizers: any crash, hang, sanitizer
# report or broken promise of the engine fails.
bash scripts/fuzz.sh 45
