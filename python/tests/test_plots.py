"""Pictures of every curve kind, from a result, a JSON document and an
input file."""

import subprocess
from pathlib import Path
import sys

import matplotlib.pyplot as plt
import pytest

import velko
from velko import plots
from conftest import EXAMPLES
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
    (plots.plot_capacity, "Pile length = depth below ground (ft)", "(kip)"),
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
        assert vertical in [ax.get_ylabel() for ax in axes]
        data_axes = [ax for ax in axes if horizontal in ax.get_xlabel()]
        assert data_axes and all(ax.lines for ax in data_axes)
        assert fig._suptitle.get_text().startswith(result.title)
        if draw in (plots.plot_capacity, plots.plot_load_distribution, plots.plot_load_settlement):
            bottom, top = data_axes[0].get_ylim()
            assert bottom > top == 0.0  # downward from the pile head
    finally:
        plt.close(fig)


def lines_of(ax):
    return [line for line in ax.lines if line.get_label() and not line.get_label().startswith("_")]


@pytest.fixture(scope="module")
def offshore():
    return velko.run(EXAMPLES / "si_open_pipe_sand_over_clay_cpt.dat")


def test_capacity_shows_selected_methods_apart_beside_the_soil(offshore):
    fig = plots.plot_capacity(offshore)
    try:
        ultimate = next(ax for ax in fig.axes if ax.get_xlabel() == "Ultimate capacity (kN)")
        selected = [m["name"] for m in offshore.methods if m["selected"]]
        drawn = lines_of(ultimate)
        assert [line.get_label() for line in drawn] == selected and "FHWA" not in selected
        # No two methods share both line style and marker.
        assert len({(str(line.get_linestyle()), line.get_marker()) for line in drawn}) == len(drawn)
        # Largest ultimate capacity of a selected method sets the scale, not an unselected one.
        assert ultimate.get_xlim()[1] < 1.2 * offshore.capacity["ultimate_capacity"].max()
        soil = next(ax for ax in fig.axes if ax.get_xlabel() == "Soil")
        assert {t.get_text() for t in soil.texts} >= {"sand", "clay"}
        qc = next(ax for ax in fig.axes if ax.get_xlabel() == "Cone qc (MPa)")
        profile = velko.read_profile(EXAMPLES / "si_open_pipe_sand_over_clay_cpt.cpt")
        assert max(qc.lines[0].get_xdata()) == pytest.approx(max(profile.CPTQC) / 1000)
        bearing = next(ax for ax in fig.axes if ax.get_xlabel() == "End bearing (kN)")
        marked = [line for line in bearing.lines if line.get_marker() == "x"]
        unplugged = offshore.capacity[offshore.capacity["plug_state"] == "unplugged"]
        assert sum(len(line.get_xdata()) for line in marked) == len(unplugged) > 0
    finally:
        plt.close(fig)
    every = plots.plot_capacity(offshore, all_methods=True)
    try:
        ultimate = next(ax for ax in every.axes if ax.get_xlabel() == "Ultimate capacity (kN)")
        assert "FHWA" in [line.get_label() for line in lines_of(ultimate)]
    finally:
        plt.close(every)


def test_tz_curves_within_the_pile_labelled_by_depth_and_zoomed(result):
    fig = plots.plot_tz_curves(result)
    try:
        ax = fig.axes[0]
        depths = result.tz_curves.groupby("curve")["depth"].first()
        tip = velko.read_input(result.input_file).TL  # a vertical pile
        labels = [line.get_label() for line in lines_of(ax)]
        within = depths[depths <= tip + 1e-6]
        assert len(labels) == min(len(within), plots.MAX_CURVES) and all(label.endswith(" ft") for label in labels)
        assert max(float(label.split()[0]) for label in labels) <= tip
        if len(within) < len(depths):
            assert "below the pile tip" in " ".join(t.get_text() for t in fig.texts)
        peaks = result.tz_curves.loc[result.tz_curves.groupby("curve")["t"].idxmax(), "z"]
        assert ax.get_xlim()[1] <= max(2.5 * peaks.max(), result.tz_curves["z"].max()) + 1e-9
    finally:
        plt.close(fig)


def test_load_settlement_draws_davisson_and_reports_its_load(offshore):
    from velko.soil import pile_facts

    facts = pile_facts(offshore)
    # The example's pipe: 1524 mm OD, 38 mm wall, E 2e8 kPa, 36 m long.
    area = 0.7854 * (1.524 ** 2 - 1.448 ** 2)
    assert facts.flexibility == pytest.approx(36 / (area * 2e8), rel=1e-12)
    assert facts.davisson_offset == pytest.approx(0.00381 + 1.524 / 120)
    per_load, offset, _ = plots.davisson(offshore)
    assert per_load == pytest.approx(1000 * facts.flexibility) and offset == pytest.approx(1000 * facts.davisson_offset)

    # A pile that plunges at its largest load before its settlement reaches the
    # offset line has no Davisson load, though its falling branch crosses the line.
    def curve(points):  # (head load kN, settlement above the elastic line mm)
        plunging = velko.Result.from_columns({"status": 0, "units": offshore.units, "methods": offshore.methods,
                                              "settlement": offshore.settlement, "load_settlement": {
            "head_load": [p for p, _ in points], "tip_load": [0.0] * len(points), "tip_movement": [0.0] * len(points),
            "head_movement": [(per_load * p + extra) / 1000 for p, extra in points]}}, title="plunging",
            input_file=offshore.input_file)
        return plunging, plots.davisson(plunging)[2]

    plunging, failure = curve([(1000.0, 1.0), (2000.0, offset - 6.5), (1500.0, offset + 10)])
    assert failure is None
    fig = plots.plot_load_settlement(plunging)
    try:
        ax = fig.axes[0]
        assert ax.get_ylabel() == "Settlement (mm)" and "UWA load transfer" in fig._suptitle.get_text()
        assert "before its largest load, 2000.0 kN" in " ".join(fig.texts[-1].get_text().split())
    finally:
        plt.close(fig)
    # Rising on: the crossing between 2000 and 3000 kN, where the gap to the line goes from -6.5 to +3.5 mm.
    _, failure = curve([(1000.0, 1.0), (2000.0, offset - 6.5), (3000.0, offset + 3.5)])
    assert failure == pytest.approx(2650.0)


def test_davisson_load_where_the_rising_curve_crosses_the_offset_line(tmp_path):
    result = velko.run(EXAMPLES / "si_general_user_values.dat")
    per_load, offset, failure = plots.davisson(result)
    ls = result.load_settlement
    loads, moves = ls["head_load"].to_numpy(), 1000 * ls["head_movement"].to_numpy()
    k = next(i for i in range(len(loads)) if moves[i] >= per_load * loads[i] + offset)
    assert loads[k - 1] < failure < loads[k] and loads[k] <= loads.max()
    # On the crossing segment, the curve and the line meet at the reported load.
    t = (failure - loads[k - 1]) / (loads[k] - loads[k - 1])
    assert moves[k - 1] + t * (moves[k] - moves[k - 1]) == pytest.approx(per_load * failure + offset)
    fig = plots.plot_load_settlement(result)
    try:
        assert f"Davisson failure load {failure:.1f} kN" in [line.get_label() for line in fig.axes[0].lines]
    finally:
        plt.close(fig)


def test_tension_is_uplift_and_distribution_is_labelled_by_head_load(tmp_path):
    result = velko.run(EXAMPLES / "english_tension_lambda.dat")
    fig = plots.plot_load_settlement(result)
    try:
        assert fig.axes[0].get_ylabel() == "Uplift (in)" and "Load-uplift curve" in fig._suptitle.get_text()
        assert not any("Davisson" in line.get_label() for line in fig.axes[0].lines)
    finally:
        plt.close(fig)
    fig = plots.plot_load_distribution(result)
    try:
        labels = [line.get_label() for line in lines_of(fig.axes[0])]
        heads = result.load_settlement["head_load"]
        assert labels == [f"{h:.1f} kip" for h in heads]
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
    assert "Pile length = depth below ground (ft)" in svg and result.title[:20] in svg


def test_command_line_reports_a_bad_file(tmp_path):
    bad = tmp_path / "bad.dat"
    bad.write_text("title\n\n\n1 x\n")
    done = subprocess.run([sys.executable, "-m", "velko", "plot", str(bad), "--out", str(tmp_path)],
                          capture_output=True, text=True, check=False)
    assert done.returncode == 1 and "stopped" in done.stderr and not list(tmp_path.glob("*.png"))
