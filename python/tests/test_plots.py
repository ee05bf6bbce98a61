"""Pictures of every curve kind, from a result, a JSON document and an
input file."""

import subprocess
from pathlib import Path
import sys

import matplotlib.pyplot as plt
import pytest

import velko
from velko import plots
from test_input_data import OPTIONAL_TAIL, base_head

KINDS = ["capacity", "tz_curves", "qw_curve", "load_settlement", "load_distribution", "verification_curves"]


@pytest.fixture(scope="module")
def result(tmp_path_factory):
    # An input with verification depths, so that every kind of curve exists.
    folder = tmp_path_factory.mktemp("plots")
    path = folder / "deck.dat"
    path.write_text(base_head() + OPTIONAL_TAIL)
    return velko.run(path, workdir=folder, json_path=folder / "deck.json")


@pytest.mark.parametrize("draw,vertical,horizontal", [
    (plots.plot_capacity, "Pile length (ft)", "(kip)"),
    (plots.plot_tz_curves, "Unit load transfer t (psi)", "Pile movement z (in)"),
    (plots.plot_verification_curves, "Unit load transfer t (psi)", "Pile movement z (in)"),
    (plots.plot_qw_curve, "Tip load q (kip)", "Tip movement w (in)"),
    (plots.plot_load_settlement, "Settlement (in)", "Load at the pile head (kip)"),
    (plots.plot_load_distribution, "Distance from the pile head (ft)", "Axial load (kip)"),
], ids=lambda v: getattr(v, "__name__", None))
def test_every_figure_has_units_title_and_data(result, draw, vertical, horizontal):
    fig = draw(result)
    try:
        axes = [ax for ax in fig.axes if ax.get_label() != "<colorbar>"]
        assert axes[0].get_ylabel() == vertical
        assert all(horizontal in ax.get_xlabel() for ax in axes)
        assert fig._suptitle.get_text().startswith(result.title)
        assert all(ax.lines for ax in axes)
        if draw in (plots.plot_capacity, plots.plot_load_distribution, plots.plot_load_settlement):
            bottom, top = axes[0].get_ylim()
            assert bottom > top == 0.0  # downward from the pile head
    finally:
        plt.close(fig)


def test_save_all_writes_png_and_svg_for_every_kind(result, tmp_path):
    written = velko.plot(result, tmp_path / "pictures")
    assert sorted(written) == sorted(str(tmp_path / "pictures" / f"{k}.{e}") for k in KINDS for e in ("png", "svg"))
    for path in written:
        data = Path(path).read_bytes()
        assert len(data) > 2000
        if path.endswith(".png"):
            assert data.startswith(b"\x89PNG")


@pytest.mark.parametrize("source", ["json", "input"])
def test_command_line_plots_a_json_result_or_an_input(result, source, tmp_path):
    given = result.report_file.replace(".out", ".json" if source == "json" else ".dat")
    out = tmp_path / "out"
    done = subprocess.run([sys.executable, "-m", "velko", "plot", given, "--out", str(out)],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == [str(out / f"{k}.{e}") for k in KINDS for e in ("png", "svg")]
    svg = (out / "capacity.svg").read_text()
    assert "Pile length (ft)" in svg and result.title[:20] in svg


def test_command_line_reports_a_bad_file(tmp_path):
    bad = tmp_path / "bad.dat"
    bad.write_text("title\n\n\n1 x\n")
    done = subprocess.run([sys.executable, "-m", "velko", "plot", str(bad), "--out", str(tmp_path)],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 1 and "stopped" in done.stderr and not list(tmp_path.glob("*.png"))
