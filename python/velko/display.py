"""Units as an engineer reads them in pictures and summaries: movements in
millimetres in SI (the report gives metres) and in inches in English units."""

from __future__ import annotations

from typing import Dict, Tuple

__all__ = ["movement_unit"]


def movement_unit(units: Dict[str, str]) -> Tuple[float, str]:
    """(factor, unit name) that turn a movement in the report's unit into the
    unit shown."""
    unit = (units or {}).get("movement", "")
    if unit == "m":
        return 1000.0, "mm"
    return 1.0, unit
