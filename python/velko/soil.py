"""What the pictures need to know of the pile and the soil that the results do
not carry: the soil column, the cone profile, the pile tip's depth and the
pile's axial flexibility, taken from the input data that was run (the data
object, or the input file read again)."""

from __future__ import annotations

import math
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

__all__ = ["PileFacts", "SoilColumn", "pile_facts", "soil_column", "input_of"]

_SOIL_NAMES = {1: "SAND", 2: "CLAY", 3: "SILT"}


@dataclass
class SoilColumn:
    layers: List[Tuple[float, float, str]]  # (top, bottom, "SAND" / "CLAY" / "SILT" / "MIXED"), depth below ground
    bottom: float
    water_depth: Optional[float]
    batter: float
    qc_depth: List[float] = field(default_factory=list)
    qc: List[float] = field(default_factory=list)
    qc_unit: str = ""


@dataclass
class PileFacts:
    tip_depth: float  # depth of the pile tip below ground (length unit)
    flexibility: float  # head movement per unit head load of the pile as a free column, L / (A E)
    davisson_offset: float  # 0.15 in + D / 120, in the report's movement unit


def input_of(result):
    """(InputData, ProfileData or None) of the run, or (None, None) when the
    input is not at hand."""
    from .input_data import InputFileError, read_input, read_profile

    data, profile = getattr(result, "input", None), getattr(result, "profile", None)
    try:
        if data is None and getattr(result, "input_file", ""):
            data = read_input(result.input_file)
        if profile is None and getattr(result, "profile_file", ""):
            profile = read_profile(result.profile_file)
    except (OSError, ValueError, InputFileError):
        pass
    return data, profile


def soil_column(result) -> Optional[SoilColumn]:
    data, profile = input_of(result)
    if data is None or not data.SOIL:
        return None
    english = data.UNITS == 1
    rows = data.SOIL
    layers = []
    # Every pair of consecutive rows with different depths is a layer.
    for upper, lower in zip(rows, rows[1:]):
        if lower.LDEPTH - upper.LDEPTH > 1e-6:
            a, b = int(upper.LTYPE), int(lower.LTYPE)
            layers.append((upper.LDEPTH, lower.LDEPTH, _SOIL_NAMES.get(a, "MIXED") if a == b else "MIXED"))
    water = None
    for row in rows:
        if row.LGAMMA < (75.0 if english else 12.0):
            water = row.LDEPTH
            break
    column = SoilColumn(layers=layers, bottom=rows[-1].LDEPTH, water_depth=water, batter=float(data.BATTER))
    if profile is not None and profile.NCPT > 0:
        # The profile holds qc in psf (English) or kPa (SI): shown in ksf or MPa.
        column.qc_depth = list(profile.CPTZ)
        column.qc = [q / 1000.0 for q in profile.CPTQC]
        column.qc_unit = "ksf" if english else "MPa"
    return column


def pile_facts(result) -> Optional[PileFacts]:
    """The pile's tip depth, axial flexibility and Davisson offset, with the
    engine's rules for the cross-section: the given area, else the tip area,
    else the ring of OD and ID (a perimeter gives an equivalent diameter);
    a table of areas along the pile when one is given."""
    data, _ = input_of(result)
    if data is None:
        return None
    try:
        english = data.UNITS == 1
        tl, psl, e = float(data.TL), float(data.PSL or 0.0), float(data.EMOD)
        od, idia = float(data.OD), float(data.ID)
        if float(data.PERIMETER) > 1e-10:
            od, idia = float(data.PERIMETER) / 3.1416, 0.0
    except (IndexError, TypeError, ValueError):
        return None
    tip_depth = tl * math.cos(math.radians(float(data.BATTER)))
    length = (tl + psl) * (12.0 if english else 1.0)  # in / m
    d = od if english else od / 1000.0  # in / m
    inner = idia if english else idia / 1000.0
    if english:
        offset = 0.15 + d / 120.0
    else:
        offset = 0.00381 + d / 120.0
    if not e > 0 or not length > 0:
        return PileFacts(tip_depth, math.nan, offset)
    if data.AREAOPT >= 2 and data.NAREA >= 1:
        s = [v * (12.0 if english else 1.0) for v in data.AREADIST[:data.NAREA]]
        ae = [v * e for v in data.AREAVAL[:data.NAREA]]
        flexibility = _integral_of_inverse(s, ae, length)
    else:
        if data.AREAIN > 1e-5:
            area = float(data.AREAIN)
        elif float(data.TIPAREA) > 1e-5:
            area = float(data.TIPAREA)
        else:
            area = 0.7854 * (d * d - inner * inner)
        flexibility = length / (area * e) if area > 0 else math.nan
    if english:
        flexibility *= 1000.0  # loads in kip, stiffness in lb
    return PileFacts(tip_depth, flexibility, offset)


def _integral_of_inverse(s: List[float], ae: List[float], length: float, steps: int = 2000) -> float:
    """The integral of 1 / AE(s) from 0 to `length`, AE read from the table as
    the solver reads it (linear between points, the last value beyond)."""

    def at(x: float) -> float:
        if len(s) == 1:
            return ae[0]
        for k in range(1, len(s)):
            if s[k] >= x:
                span = s[k] - s[k - 1]
                return ae[k] if span == 0 else ae[k - 1] + (x - s[k - 1]) / span * (ae[k] - ae[k - 1])
        return ae[-1]

    h = length / steps
    total = 0.0
    for k in range(steps):
        value = at((k + 0.5) * h)
        if not value > 0:
            return math.nan
        total += h / value
    return total
