"""Pictures of a run's results with matplotlib.

Depth-like quantities (pile length, distance along the pile) run downward on
the vertical axis and loads along the horizontal axis; settlement runs
downward on the load-settlement curve. Every figure is titled with the
project name and carries the units on its axes.
"""

from __future__ import annotations

import os
from typing import Dict, List

import matplotlib

matplotlib.use("Agg")  # files only; no display needed
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib import cm  # noqa: E402
from matplotlib.colors import LogNorm, Normalize  # noqa: E402

__all__ = [
    "plot_capacity",
    "plot_tz_curves",
    "plot_qw_curve",
    "plot_load_settlement",
    "plot_load_distribution",
    "plot_verification_curves",
    "save_all",
]


def _units(result) -> Dict[str, str]:
    return result.units or {}


def _title(fig, result, what: str):
    name = (result.title or "").strip() or "VELKO analysis"
    fig.suptitle(f"{name}\n{what}", fontsize=11)


def _no_data(ax, text: str):
    ax.text(0.5, 0.5, text, ha="center", va="center", transform=ax.transAxes, color="0.4")


def plot_capacity(result):
    """Skin friction, end bearing (self weight in tension) and ultimate
    capacity against pile length, side by side, one line per method."""
    u = _units(result)
    df = result.capacity
    fig, axes = plt.subplots(1, 3, figsize=(13, 6.5), sharey=True)
    tension = bool(len(df)) and bool(df["tension"].any())
    panels = [
        ("skin_friction", "Skin friction"),
        ("end_bearing", "Self weight" if tension else "End bearing"),
        ("ultimate_capacity", "Ultimate capacity"),
    ]
    for ax, (column, label) in zip(axes, panels):
        for method, rows in df.groupby("method", sort=False):
            ax.plot(rows[column], rows["pile_length"], label=method, linewidth=1.4)
        ax.set_xlabel(f"{label} ({u.get('force', '')})")
        ax.grid(True, alpha=0.3)
        ax.set_xlim(left=min(0.0, float(df[column].min())) if len(df) else 0.0)
        ax.xaxis.set_label_position("top")
        ax.xaxis.tick_top()
    axes[0].set_ylabel(f"Pile length ({u.get('length', '')})")
    if len(df):
        axes[0].set_ylim(float(df["pile_length"].max()), 0.0)
        axes[-1].legend(loc="lower left", fontsize=8)
    else:
        for ax in axes:
            _no_data(ax, "no capacity rows")
    _title(fig, result, "Axial capacity against pile length")
    fig.tight_layout()
    return fig


def _curve_family(result, curves, what: str, empty: str):
    u = _units(result)
    fig, ax = plt.subplots(figsize=(8, 6))
    if len(curves):
        depths = curves.groupby("curve", sort=False)["depth"].first()
        norm = Normalize(vmin=float(depths.min()), vmax=float(depths.max()) or 1.0)
        cmap = matplotlib.colormaps["viridis_r"]
        for number, pts in curves.groupby("curve", sort=False):
            ax.plot(pts["z"], pts["t"], color=cmap(norm(depths[number])), linewidth=1.2)
        bar = fig.colorbar(cm.ScalarMappable(norm=norm, cmap=cmap), ax=ax)
        bar.set_label(f"Depth below ground ({u.get('length', '')})")
        bar.ax.invert_yaxis()
    else:
        _no_data(ax, empty)
    ax.set_xlabel(f"Pile movement z ({u.get('movement', '')})")
    ax.set_ylabel(f"Unit load transfer t ({u.get('unit_load_transfer', '')})")
    ax.set_xlim(left=0.0)
    ax.grid(True, alpha=0.3)
    _title(fig, result, what)
    fig.tight_layout()
    return fig


def plot_tz_curves(result):
    """The t-z curves of the report nodes, coloured by depth."""
    return _curve_family(result, result.tz_curves, "t-z curves", "no t-z curves")


def plot_verification_curves(result):
    """The t-z curves at the verification depths."""
    curves = result.verification_curves
    if len(curves):
        curves = curves[curves["valid"]]
    return _curve_family(result, curves, "Verification t-z curves", "no verification depths")


def plot_qw_curve(result):
    """The tip load against tip movement (q-w curve)."""
    u = _units(result)
    df = result.qw_curve
    fig, ax = plt.subplots(figsize=(8, 6))
    if len(df):
        ax.plot(df["movement"], df["load"], marker="o", markersize=3, linewidth=1.4)
    else:
        _no_data(ax, "no q-w curve")
    ax.set_xlabel(f"Tip movement w ({u.get('movement', '')})")
    ax.set_ylabel(f"Tip load q ({u.get('force', '')})")
    ax.set_xlim(left=0.0)
    ax.set_ylim(bottom=0.0)
    ax.grid(True, alpha=0.3)
    _title(fig, result, "q-w curve")
    fig.tight_layout()
    return fig


def plot_load_settlement(result):
    """Pile-head load against pile-head settlement, settlement downward; the
    tip movement is drawn dashed."""
    u = _units(result)
    df = result.load_settlement
    fig, ax = plt.subplots(figsize=(8, 6))
    if len(df):
        ax.plot(df["head_load"], df["head_movement"], marker="o", markersize=3, linewidth=1.5,
                label="pile head")
        ax.plot(df["head_load"], df["tip_movement"], linestyle="--", linewidth=1.0, label="pile tip")
        ax.legend(loc="lower left", fontsize=8)
        ax.set_ylim(max(float(df["head_movement"].max()), float(df["tip_movement"].max())) * 1.05 or 1.0, 0.0)
    else:
        _no_data(ax, "no load-settlement points")
        ax.invert_yaxis()
    ax.set_xlabel(f"Load at the pile head ({u.get('force', '')})")
    ax.set_ylabel(f"Settlement ({u.get('movement', '')})")
    ax.xaxis.set_label_position("top")
    ax.xaxis.tick_top()
    ax.set_xlim(left=0.0)
    ax.grid(True, alpha=0.3)
    _title(fig, result, "Load-settlement curve")
    fig.tight_layout()
    return fig


def plot_load_distribution(result):
    """Axial load along the pile for every assumed tip movement, distance
    from the pile head downward."""
    u = _units(result)
    df = result.load_distribution
    fig, ax = plt.subplots(figsize=(8, 7))
    if len(df):
        moves = df["tip_movement"].unique()
        low, high = float(moves.min()), float(moves.max())
        # Assumed tip movements usually span decades: a log scale keeps them apart.
        norm = LogNorm(vmin=low, vmax=high) if low > 0 and high > 10 * low else Normalize(vmin=low, vmax=high or 1.0)
        cmap = matplotlib.colormaps["plasma_r"]
        for move, pts in df.groupby("tip_movement", sort=False):
            pts = pts.sort_values("distance")
            ax.plot(pts["load"], pts["distance"], color=cmap(norm(move)), linewidth=1.2)
        bar = fig.colorbar(cm.ScalarMappable(norm=norm, cmap=cmap), ax=ax)
        bar.set_label(f"Assumed tip movement ({u.get('movement', '')})")
        ax.set_ylim(float(df["distance"].max()), 0.0)
    else:
        _no_data(ax, "no load distribution")
        ax.invert_yaxis()
    ax.set_xlabel(f"Axial load ({u.get('force', '')})")
    ax.set_ylabel(f"Distance from the pile head ({u.get('length', '')})")
    ax.xaxis.set_label_position("top")
    ax.xaxis.tick_top()
    ax.set_xlim(left=0.0)
    ax.grid(True, alpha=0.3)
    _title(fig, result, "Load distribution")
    fig.tight_layout()
    return fig


_FIGURES = [
    ("capacity", plot_capacity),
    ("tz_curves", plot_tz_curves),
    ("qw_curve", plot_qw_curve),
    ("load_settlement", plot_load_settlement),
    ("load_distribution", plot_load_distribution),
    ("verification_curves", plot_verification_curves),
]


def save_all(result, out_dir, formats=("png", "svg")) -> List[str]:
    """Writes every picture of `result` into `out_dir` (created when missing)
    as PNG and SVG; returns the paths written. The verification curves are
    drawn only when the run has verification depths."""
    os.makedirs(out_dir, exist_ok=True)
    written: List[str] = []
    for name, draw in _FIGURES:
        if name == "verification_curves" and not len(result.verification_curves):
            continue
        fig = draw(result)
        try:
            for fmt in formats:
                path = os.path.join(out_dir, f"{name}.{fmt}")
                fig.savefig(path, dpi=120)
                written.append(path)
        finally:
            plt.close(fig)
    return written
