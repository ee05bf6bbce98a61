#!/usr/bin/env bash
# Installs what is missing, builds the engine and runs one real analysis end to
# end: the English steel pipe pile in sand over clay of examples/. The report
# and the graphic data file are left in out/english_pipe_sand_over_clay/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build

name=${1:-english_pipe_sand_over_clay}
run="out/$name"
mkdir -p "$run"
cp "examples/$name.dat" "examples/$name.cpt" "$run/"
cat > "$run/names.dat" <<NAMES
example
command line run



scripts/example.sh
$name.dat
$name.dat
$name.out
$name.plt
$name.cpt
NAMES
status=0
(cd "$run" && ../../build/velko) || status=$?
echo
echo "status $status; report: $run/$name.out; graphic data: $run/$name.plt"
exit "$status"
