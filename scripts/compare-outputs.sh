#!/usr/bin/env bash
# Runs a set of input decks through two builds of the command-line program and
# compares every file they write (report, graphic data file, JSON) and their
# console text, byte for byte. The report's time-stamp line is the only text
# masked (it holds the wall-clock time of the run).
#
#   scripts/compare-outputs.sh OLD_VELKO NEW_VELKO [DECK.dat ...]
#
# Without decks: every example (examples/*.dat), every golden input
# (tests/run/golden/*.dat) and every deck of tests/decks/*.dat. A deck's
# profile is the .cpt file beside it when there is one, else none.
# Exit status 0 when every file is identical, 1 when any differs, 2 on usage.
set -u
shopt -s nullglob
if [[ $# -lt 2 ]]; then
  echo "usage: $0 OLD_VELKO NEW_VELKO [DECK.dat ...]" >&2
  exit 2
fi
old=$(readlink -f "$1")
new=$(readlink -f "$2")
shift 2
for exe in "$old" "$new"; do
  [[ -x $exe ]] || { echo "not an executable: $exe" >&2; exit 2; }
done
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -gt 0 ]]; then
  decks=("$@")
else
  decks=("$root"/examples/*.dat "$root"/tests/run/golden/*.dat "$root"/tests/decks/*.dat)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one deck in the same scratch directory for both programs (reports and
# JSON hold absolute paths), then moves what it wrote to DEST with the console
# text and the exit status.
run_one() {
  local exe=$1 dest=$2 deck=$3 base dir=$work/run
  base=$(basename "$deck" .dat)
  rm -rf "$dir" && mkdir -p "$dir/out"
  cp "$deck" "$dir/$base.dat"
  local args=(run "$base.dat" --out out --json "out/$base.json")
  if [[ -f ${deck%.dat}.cpt ]]; then
    cp "${deck%.dat}.cpt" "$dir/$base.cpt"
    args+=(--profile "$base.cpt")
  fi
  (cd "$dir" && "$exe" "${args[@]}" >out/console.txt 2>&1; echo "status $?" >>out/console.txt)
  # The time stamp of the report is the only text that differs from run to run.
  local f
  for f in "$dir"/out/*.out; do
    sed -i -E 's/Date:  [A-Za-z]+ [0-9]{2}, [0-9]{4}     Time:  [0-9:]{8}/Date:  (masked)/' "$f"
  done
  mkdir -p "$(dirname "$dest")" && mv "$dir/out" "$dest"
}

ndecks=0 nfiles=0 ndiff=0
for deck in "${decks[@]}"; do
  name=$(basename "$(dirname "$deck")")_$(basename "$deck" .dat)
  run_one "$old" "$work/old/$name/out" "$deck"
  run_one "$new" "$work/new/$name/out" "$deck"
  ndecks=$((ndecks + 1))
  # Every file either program wrote, compared by name.
  while IFS= read -r rel; do
    nfiles=$((nfiles + 1))
    if ! cmp -s "$work/old/$name/out/$rel" "$work/new/$name/out/$rel"; then
      ndiff=$((ndiff + 1))
      echo "DIFFERS: $deck: $rel"
      diff "$work/old/$name/out/$rel" "$work/new/$name/out/$rel" 2>&1 | head -20
    fi
  done < <( (cd "$work/old/$name/out" && find . -type f; cd "$work/new/$name/out" && find . -type f) | sort -u)
done
echo "compared $ndecks decks, $nfiles files: $ndiff differ"
[[ $ndiff -eq 0 ]]
