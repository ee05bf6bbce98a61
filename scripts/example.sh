#!/usr/bin/env bash
# Installs what is missing, builds the library and the program (nothing else)
# and runs one real analysis end to end: the English steel pipe pile in sand
# over clay of examples/, or the example named by its base name. The report
# and the graphic data file are left in out/NAME/, and the summary (capacity
# per selected method and the pile-head settlement) is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:-english_pipe_sand_over_clay}
if [ ! -f "examples/$name.dat" ]; then
  echo "no example $name; the examples are:" $(cd examples && ls *.dat | sed 's/\.dat$//') >&2
  exit 2
fi
# The tests' build (scripts/test.sh) uses the same folder and flags, so it
# reuses everything compiled here.
bash scripts/build.sh --deps example --target velko_cli build -DVELKO_TESTS=OFF

run="out/$name"
mkdir -p "$run"
cp "examples/$name.dat" "$run/"
[ -f "examples/$name.cpt" ] && cp "examples/$name.cpt" "$run/"
# The program prints the run's messages, where the report and the graphic
# data file are, and the summary last; exit status 0 when the run completed.
cd "$run"
exec ../../build/velko run "$name.dat"
