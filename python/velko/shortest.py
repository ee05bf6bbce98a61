"""Numbers as the engine holds them.

Some values come from single-precision constants of the engine (assumed tip
movements, curve points); widened to double they carry noise such as
0.10000000149011612. Every value that is exactly a single-precision number is
given as the shortest decimal that rounds to that single-precision value
(0.1), so that it compares equal to the number a person types.
"""

from __future__ import annotations

import numpy as np

__all__ = ["shortest_decimals"]


def shortest_decimals(values) -> np.ndarray:
    """A float64 array of `values` in which every value that is exactly a
    single-precision number is replaced by the shortest decimal that rounds
    to it; other values are unchanged."""
    a = np.array(values, dtype=np.float64)
    if a.size == 0:
        return a
    with np.errstate(over="ignore", invalid="ignore"):
        single = a.astype(np.float32)
    exact = np.isfinite(a) & (single.astype(np.float64) == a) & (a != np.round(a))
    if exact.any():
        found, where = np.unique(single[exact], return_inverse=True)
        # str() of a single-precision number is its shortest round-trip decimal.
        a[exact] = np.array([float(str(v)) for v in found])[where]
    return a
