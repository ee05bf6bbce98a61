"""The design answer of one run for a pile-head load Q.

Per selected method, the capacity compared with Q is the ultimate capacity,
the allowable capacity ultimate / F (safety factor F), or the factored
capacity PHI x ultimate (resistance factor PHI). The penetration is the pile
length at which that capacity first reaches Q, interpolated linearly between
the two capacity rows around it; it is "not reached" when no row reaches Q.
The head settlement is that of the pile as analysed (its full length), at the
working load Q, on the load-transfer method's load-settlement curve
(interpolated linearly, from zero movement at zero load); it is "not reached"
when the curve stops below Q.
"""

from __future__ import annotations

import math
from dataclasses import dataclass
from typing import TYPE_CHECKING, List, Optional

import numpy as np

from .display import movement_unit

if TYPE_CHECKING:  # pandas is imported only when a DataFrame is made
    import pandas as pd

__all__ = ["Design", "design", "first_reaching"]

NOT_REACHED = "not reached"


def first_reaching(x, y, target: float) -> Optional[float]:
    """The x at which y first reaches `target`, interpolated linearly between
    the two points around it; None when no point reaches it."""
    x = np.asarray(x, dtype=float)
    y = np.asarray(y, dtype=float)
    hits = np.nonzero(y >= target)[0]
    if hits.size == 0:
        return None
    k = int(hits[0])
    if k == 0 or y[k] == y[k - 1]:
        return float(x[k])
    return float(x[k - 1] + (target - y[k - 1]) / (y[k] - y[k - 1]) * (x[k] - x[k - 1]))


@dataclass
class Design:
    """The answer of ``Result.design``.

    ``table``: one row per selected method: method, method_code, capacity
    (the basis: "ultimate", "ultimate / F" or "PHI x ultimate"), penetration
    (NaN when not reached), reached, capacity_at_full_length (on that basis).
    ``settlement``: the head settlement at the load (None when the
    load-settlement curve does not reach it or was not computed), in
    ``movement_unit`` (mm in SI, in in English units), on
    ``settlement_method``."""

    load: float
    basis: str
    table: pd.DataFrame
    settlement: Optional[float]
    settlement_method: str
    length_unit: str
    force_unit: str
    movement_unit: str

    def __str__(self) -> str:
        lines = [f"Design load {self.load:g} {self.force_unit}; capacity: {self.basis}"]
        width = max([len(m) for m in self.table["method"]] + [6])
        for _, row in self.table.iterrows():
            where = (f"{row['penetration']:.2f} {self.length_unit}" if row["reached"] else
                     f"{NOT_REACHED} ({row['capacity_at_full_length']:.1f} {self.force_unit} at full length)")
            lines.append(f"  {row['method']:<{width}}  penetration {where}")
        if self.settlement_method:
            value = (f"{self.settlement:.3f} {self.movement_unit}" if self.settlement is not None else NOT_REACHED)
            lines.append(f"  head settlement at {self.load:g} {self.force_unit} ({self.settlement_method}, pile as "
                         f"analysed): {value}")
        return "\n".join(lines)


def design(result, load: float, safety_factor: Optional[float] = None,
           resistance_factor: Optional[float] = None) -> Design:
    import pandas as pd

    for name, value in (("load", load), ("safety_factor", safety_factor), ("resistance_factor", resistance_factor)):
        if value is not None and not (isinstance(value, (int, float)) and math.isfinite(value) and value > 0):
            raise ValueError(f"{name} must be a positive number, not {value!r}")
    if safety_factor is not None and resistance_factor is not None:
        raise ValueError("give a safety factor or a resistance factor, not both")
    # The same rule as the command line: a factor on the wrong side of 1 would
    # give an unsafe answer when the two kinds are mixed up.
    if safety_factor is not None and safety_factor < 1.0:
        raise ValueError(f"safety_factor: a safety factor is a number of at least 1, not {safety_factor!r}")
    if resistance_factor is not None and resistance_factor > 1.0:
        raise ValueError(f"resistance_factor: a resistance factor is a number above 0 and at most 1, "
                         f"not {resistance_factor!r}")
    if not result.completed:
        raise ValueError(f"the run stopped: {result.reason}")
    if safety_factor is not None:
        scale, basis = 1.0 / safety_factor, f"ultimate / {safety_factor:g}"
    elif resistance_factor is not None:
        scale, basis = resistance_factor, f"{resistance_factor:g} x ultimate"
    else:
        scale, basis = 1.0, "ultimate"

    cap = result.columns["capacity"]
    names = np.asarray(cap.get("method", []), dtype=object)
    lengths = np.asarray(cap.get("pile_length", []), dtype=float)
    ultimate = np.asarray(cap.get("ultimate_capacity", []), dtype=float)
    rows: List[dict] = []
    for m in result.methods:
        if not m["selected"]:
            continue
        mine = names == m["name"]
        order = np.argsort(lengths[mine], kind="stable")
        x, y = lengths[mine][order], ultimate[mine][order] * scale
        at = first_reaching(x, y, float(load))
        rows.append({"method": m["name"], "method_code": m["code"], "capacity": basis,
                     "penetration": at if at is not None else math.nan, "reached": at is not None,
                     "capacity_at_full_length": float(y[-1]) if y.size else math.nan})
    table = pd.DataFrame(rows, columns=["method", "method_code", "capacity", "penetration", "reached",
                                        "capacity_at_full_length"])

    factor, shown = movement_unit(result.units)
    ls = result.columns["load_settlement"]
    settlement, lt_name = None, ""
    if (result.settlement or {}).get("computed") and len(ls.get("head_load", [])):
        lt_name = result.settlement.get("method", "")
        loads = np.concatenate([[0.0], np.asarray(ls["head_load"], dtype=float)])
        moves = np.concatenate([[0.0], np.asarray(ls["head_movement"], dtype=float)])
        # Movement against load: the first point at which the load reaches Q.
        hits = np.nonzero(loads >= load)[0]
        if hits.size:
            k = int(hits[0])
            t = (load - loads[k - 1]) / (loads[k] - loads[k - 1])
            settlement = float(moves[k - 1] + t * (moves[k] - moves[k - 1])) * factor
    units = result.units or {}
    return Design(load=float(load), basis=basis, table=table, settlement=settlement, settlement_method=lt_name,
                  length_unit=units.get("length", ""), force_unit=units.get("force", ""), movement_unit=shown)
