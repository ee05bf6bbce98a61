#!/usr/bin/env python3
"""Parametric study: the example steel pipe pile in sand over clay, with its
embedded length and its diameter varied. Every combination is run (in
parallel, on local processes) and the ultimate capacity at full length is
charted against pile length, one line per diameter.

    PYTHONPATH=build/python /usr/bin/python3 examples/parametric_study.py --out out/parametric_study
"""

import argparse
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import velko  # noqa: E402

HERE = Path(__file__).resolve().parent
LENGTHS_FT = list(range(40, 85, 5))
DIAMETERS_IN = [18, 24, 30, 36]
WALL_IN = 1.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, default=Path("out/parametric_study"), help="folder for the results")
    parser.add_argument("--workers", type=int, default=None, help="local processes (default: all cores)")
    args = parser.parse_args()

    base = velko.read_input(HERE / "english_pipe_sand_over_clay.dat")
    profile = velko.read_profile(HERE / "english_pipe_sand_over_clay.cpt")
    cases, plan = {}, {}
    for diameter in DIAMETERS_IN:
        for length in LENGTHS_FT:
            data = base.copy()
            data.OD, data.ID, data.TL = diameter, diameter - 2 * WALL_IN, length
            name = f"D{diameter}-L{length}"
            cases[name] = (data, profile)
            plan[name] = (diameter, length)

    summary = velko.run_many(cases, workers=args.workers)
    summary["diameter"] = summary["case"].map(lambda c: plan[c][0])
    summary["length"] = summary["case"].map(lambda c: plan[c][1])
    args.out.mkdir(parents=True, exist_ok=True)
    summary.to_csv(args.out / "summary.csv", index=False)

    failed = summary[summary["status"] != "completed"]
    for _, row in failed.iterrows():
        print(f"{row['case']}: {row['status']}: {row['message']}")

    done = summary[(summary["status"] == "completed") & (summary["method_code"] == base.LTMETHOD)]
    force, length_unit = done["force_unit"].iloc[0], done["length_unit"].iloc[0]
    fig, ax = plt.subplots(figsize=(7, 6))
    for diameter, rows in done.groupby("diameter"):
        rows = rows.sort_values("length")
        ax.plot(rows["ultimate_capacity"], rows["length"], marker="o", label=f"{diameter} in pipe")
    ax.set_ylim(max(LENGTHS_FT) + 5, 0)
    ax.set_xlim(left=0)
    ax.xaxis.set_label_position("top")
    ax.xaxis.tick_top()
    ax.set_xlabel(f"Ultimate capacity ({force})")
    ax.set_ylabel(f"Embedded pile length ({length_unit})")
    ax.grid(True, alpha=0.3)
    ax.legend(title=done["method"].iloc[0])
    fig.suptitle(f"Open-ended steel pipe piles, {WALL_IN:g} in wall, in sand over clay (study of {base.JOBNUMBER})\n"
                 "Ultimate capacity against embedded length, by diameter", fontsize=10)
    fig.tight_layout()
    chart = args.out / "capacity_by_length_and_diameter.png"
    fig.savefig(chart, dpi=120)
    print(done.pivot(index="length", columns="diameter", values="ultimate_capacity").round(1).to_string())
    print(f"chart: {chart}\nsummary: {args.out / 'summary.csv'}")
    return 0 if failed.empty else 1


if __name__ == "__main__":
    raise SystemExit(main())
