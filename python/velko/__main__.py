"""python3 -m velko plot RESULT_JSON_OR_INPUT --out DIR"""

from __future__ import annotations

import argparse
import sys
from pathlib import Path


def _load(path: Path, out: Path):
    from . import load_result, run

    from .files import read_head

    head = read_head(path, 64).lstrip()
    if head.startswith(b"{"):
        return load_result(path)
    return run(path, workdir=out)  # the report and graphic data file go beside the pictures


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(prog="python3 -m velko", description="VELKO from Python.")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("plot", help="draw the results of one analysis as PNG and SVG",
                       description="Draws capacity against pile length, t-z curves, the q-w curve, the "
                                   "load-settlement curve and the load distribution (and the verification t-z "
                                   "curves when there are any) as PNG and SVG files. RESULT is the JSON written "
                                   "by 'velko run --json', or an input data file, which is run first (with the "
                                   "profile file of the same base name and extension .cpt when there is one; its "
                                   "report and graphic data file are written into the output folder too).")
    p.add_argument("result", metavar="RESULT_JSON_OR_INPUT", type=Path)
    p.add_argument("--out", required=True, type=Path, help="folder for the pictures (created when missing)")
    p.add_argument("--all-methods", action="store_true",
                   help="draw every computed method's capacity, not only the selected ones")
    args = parser.parse_args(argv)

    from .input_data import InputFileError
    from .plots import save_all

    try:
        result = _load(args.result, args.out)
    except (OSError, ValueError, InputFileError) as e:
        print(f"velko plot: {e}", file=sys.stderr)
        return 1
    if not result.completed:
        print(f"velko plot: the run stopped: {result.reason}", file=sys.stderr)
        return 1
    for path in save_all(result, args.out, all_methods=args.all_methods):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
