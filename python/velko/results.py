"""The result of one analysis: status, messages, files and DataFrames."""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Dict, List, Optional

import pandas as pd

__all__ = ["Result", "RunStopped", "COMPLETED", "STOPPED"]

COMPLETED = 0
STOPPED = 1

# Columns of every table, so that an empty table still has them.
CAPACITY_COLUMNS = ["method", "method_code", "selected", "tension", "row", "pile_length", "depth_or_elevation",
                    "length_or_elevation", "skin_friction", "end_bearing", "ultimate_capacity", "unit_friction",
                    "plug_length", "plug_state", "printed"]
CURVE_COLUMNS = ["curve", "depth", "valid", "point", "t", "z"]
QW_COLUMNS = ["point", "load", "movement"]
DISTRIBUTION_COLUMNS = ["tip_movement", "converged", "increment", "distance", "load", "movement"]
LOAD_SETTLEMENT_COLUMNS = ["head_load", "head_movement", "tip_load", "tip_movement"]

# The unit of every column, by the kind of quantity it holds.
_COLUMN_KINDS = {
    "pile_length": "length", "depth_or_elevation": "length", "length_or_elevation": "length",
    "plug_length": "length", "depth": "length", "distance": "length",
    "skin_friction": "force", "end_bearing": "force", "ultimate_capacity": "force", "load": "force",
    "head_load": "force", "tip_load": "force",
    "unit_friction": "unit_friction", "t": "unit_load_transfer",
    "z": "movement", "movement": "movement", "head_movement": "movement", "tip_movement": "movement",
}


class RunStopped(RuntimeError):
    """Raised by ``run(..., check=True)`` when the run stopped; ``result``
    holds the stopped run."""

    def __init__(self, result: "Result"):
        reason = result.reason or "the run stopped"
        super().__init__(reason)
        self.result = result


_BOOL_COLUMNS = {"selected", "tension", "printed", "valid", "converged"}
_INT_COLUMNS = {"method_code", "row", "curve", "point", "increment"}
_TEXT_COLUMNS = {"method", "plug_state"}


def _frame(columns: Optional[dict], names: List[str], units: Dict[str, str]) -> pd.DataFrame:
    df = pd.DataFrame(columns or {}, columns=names)
    # The same column types whether the table has rows or not.
    df = df.astype({c: (bool if c in _BOOL_COLUMNS else int if c in _INT_COLUMNS else object if c in _TEXT_COLUMNS
                        else float) for c in names})
    df.attrs["units"] = {c: units.get(_COLUMN_KINDS[c], "") for c in names if c in _COLUMN_KINDS}
    return df


@dataclass
class Result:
    """One analysis.

    ``status`` is 0 when the run reached its end and 1 when it stopped (the
    messages say why). Values are in the units the report prints them in,
    named in ``units`` (by kind: length, force, unit_friction,
    unit_load_transfer, movement) and, per column, in each DataFrame's
    ``attrs["units"]``.

    DataFrames:
      capacity: one row per computed method and pile-length row: method,
        method_code (its number in the input), selected, tension, row,
        pile_length, depth_or_elevation (first column of the report's table),
        length_or_elevation, skin_friction, end_bearing (self weight in
        tension), ultimate_capacity, unit_friction (unit skin friction at the
        tip), plug_length, plug_state ("plugged", "unplugged" or ""), printed
        (the report's table prints the row).
      tz_curves, verification_curves: curve, depth (below ground), valid,
        point, t, z.
      qw_curve: point, load, movement.
      load_distribution: tip_movement, converged, increment, distance (from
        the pile head), load, movement.
      load_settlement: head_load, head_movement, tip_load, tip_movement.
    """

    status: int
    messages: List[str]
    report_file: str
    graphic_file: str
    units: Dict[str, str]
    title: str = ""
    methods: List[dict] = field(default_factory=list)
    settlement: Dict[str, object] = field(default_factory=dict)
    capacity: pd.DataFrame = None
    tz_curves: pd.DataFrame = None
    qw_curve: pd.DataFrame = None
    load_distribution: pd.DataFrame = None
    load_settlement: pd.DataFrame = None
    verification_curves: pd.DataFrame = None

    @property
    def completed(self) -> bool:
        return self.status == COMPLETED

    @property
    def reason(self) -> str:
        """The message that says why a stopped run stopped ("" when it
        completed): the last non-blank console line."""
        if self.completed:
            return ""
        for line in reversed(self.messages):
            if line.strip():
                return line.strip()
        return ""

    @classmethod
    def from_columns(cls, d: dict, title: str = "") -> "Result":
        """Builds a result from the dict of columns that the engine binding
        (or a JSON result converted to the same shape) gives."""
        units = dict(d.get("units") or {})
        return cls(
            status=int(d["status"]),
            messages=list(d.get("messages") or []),
            report_file=d.get("report_file", ""),
            graphic_file=d.get("graphic_file", ""),
            units=units,
            title=title,
            methods=list(d.get("methods") or []),
            settlement=dict(d.get("settlement") or {}),
            capacity=_frame(d.get("capacity"), CAPACITY_COLUMNS, units),
            tz_curves=_frame(d.get("tz_curves"), CURVE_COLUMNS, units),
            qw_curve=_frame(d.get("qw_curve"), QW_COLUMNS, units),
            load_distribution=_frame(d.get("load_distribution"), DISTRIBUTION_COLUMNS, units),
            load_settlement=_frame(d.get("load_settlement"), LOAD_SETTLEMENT_COLUMNS, units),
            verification_curves=_frame(d.get("verification_curves"), CURVE_COLUMNS, units),
        )

    def method(self, name_or_code) -> pd.DataFrame:
        """The capacity rows of one method, by name or input code."""
        df = self.capacity
        key = "method_code" if isinstance(name_or_code, int) else "method"
        return df[df[key] == name_or_code].reset_index(drop=True)

    def __repr__(self) -> str:
        state = "completed" if self.completed else f"stopped: {self.reason}"
        names = ", ".join(m["name"] for m in self.methods)
        return f"<velko.Result {state}; methods: {names or 'none'}; report: {self.report_file}>"
