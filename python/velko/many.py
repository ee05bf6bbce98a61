"""Many analyses at once, on local processes or on a Dask cluster."""

from __future__ import annotations

import math
import multiprocessing
import os
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor, as_completed
from concurrent.futures.process import BrokenProcessPool
from dataclasses import dataclass
from pathlib import Path
from typing import Any, List, Optional

import pandas as pd

__all__ = ["Case", "run_many", "summarize", "SUMMARY_COLUMNS"]

SUMMARY_COLUMNS = ["case", "method", "method_code", "status", "pile_length", "skin_friction", "end_bearing",
                   "ultimate_capacity", "max_head_load", "settlement_at_max_load", "length_unit", "force_unit",
                   "movement_unit", "message"]


@dataclass
class Case:
    """One analysis of a study: a name, the input (data or path) and the
    profile (data, path or None as for ``velko.run``)."""

    name: str
    input: Any
    profile: Any = None


def _as_cases(cases) -> List[Case]:
    if isinstance(cases, dict):
        items = list(cases.items())
    else:
        items = list(enumerate(cases))
    out: List[Case] = []
    for key, value in items:
        if isinstance(value, Case):
            out.append(value)
            continue
        if isinstance(value, tuple) and len(value) == 2 and isinstance(value[0], str) and not isinstance(key, str):
            key, value = value  # (name, input) pairs in a list
        profile = None
        if isinstance(value, tuple):
            value, profile = value
        if isinstance(key, str):
            name = key
        elif isinstance(value, (str, os.PathLike)):
            name = Path(value).stem
        else:
            name = f"case-{key + 1}"
        out.append(Case(name, value, profile))
    return out


def summarize(result, case: str = "") -> List[dict]:
    """Summary rows of one run: one per selected method, with the capacity
    at the full pile length (its last row) and, on the row of the method
    chosen for unit load transfers, the pile-head settlement at the largest
    load. A run without such rows gives one row with its status."""
    units = result.units or {}
    status = "completed" if result.completed else "stopped"
    base = {"case": case, "status": status, "length_unit": units.get("length", ""),
            "force_unit": units.get("force", ""), "movement_unit": units.get("movement", ""),
            "message": result.reason}
    ls = result.load_settlement
    max_load = settle = math.nan
    if len(ls):
        top = ls.loc[ls["head_load"].idxmax()]
        max_load, settle = float(top["head_load"]), float(top["head_movement"])
    lt_code = (result.settlement or {}).get("method_code")
    rows = []
    cap = result.capacity
    for code, table in cap.loc[cap["selected"].astype(bool)].groupby("method_code", sort=False):
        last = table.loc[table["pile_length"].idxmax()]
        is_lt = code == lt_code
        rows.append({**base, "method": last["method"], "method_code": int(code),
                     "pile_length": float(last["pile_length"]), "skin_friction": float(last["skin_friction"]),
                     "end_bearing": float(last["end_bearing"]), "ultimate_capacity": float(last["ultimate_capacity"]),
                     "max_head_load": max_load if is_lt else math.nan,
                     "settlement_at_max_load": settle if is_lt else math.nan})
    if not rows:
        rows.append({**base, "method": None, "method_code": 0})
    return rows


def _error_rows(case: str, message: str) -> List[dict]:
    return [{"case": case, "method": None, "method_code": 0, "status": "error", "message": message}]


def _run_case(case: Case) -> List[dict]:
    """Runs one case in a directory of its own and returns its summary rows;
    never raises."""
    from .runner import run

    try:
        with tempfile.TemporaryDirectory(prefix="velko-case-") as tmp:
            rows = summarize(run(case.input, case.profile, workdir=tmp), case.name)
        # The case's folder is gone: messages name its files without it.
        for row in rows:
            row["message"] = row["message"].replace(tmp + os.sep, "")
        return rows
    except Exception as e:  # a bad case gives an error row; the others go on
        return _error_rows(case.name, f"{type(e).__name__}: {e}")


class _Progress:
    """A progress bar on standard error, shown only on a terminal."""

    def __init__(self, total: int, enabled: Optional[bool]):
        if enabled is None:
            enabled = sys.stderr.isatty()
        self.bar = None
        if enabled:
            try:
                from tqdm import tqdm

                self.bar = tqdm(total=total, file=sys.stderr, unit="run", desc="velko")
            except ImportError:  # pragma: no cover - tqdm is installed with the package's dependencies
                self.bar = None

    def step(self):
        if self.bar is not None:
            self.bar.update(1)

    def close(self):
        if self.bar is not None:
            self.bar.close()


def _run_local(cases: List[Case], workers: int, progress: _Progress) -> List[List[dict]]:
    results: List[Optional[List[dict]]] = [None] * len(cases)
    if workers <= 1:
        for i, case in enumerate(cases):
            results[i] = _run_case(case)
            progress.step()
        return results  # type: ignore[return-value]

    context = multiprocessing.get_context("spawn")
    crashed: List[int] = []
    with ProcessPoolExecutor(max_workers=workers, mp_context=context) as pool:
        futures = {pool.submit(_run_case, case): i for i, case in enumerate(cases)}
        for future in as_completed(futures):
            i = futures[future]
            try:
                results[i] = future.result()
                progress.step()
            except BrokenProcessPool:
                crashed.append(i)
    # A process that died took the pool with it: the cases it left unfinished
    # run again, each in a process of its own, so that only the culprit fails.
    for i in sorted(crashed):
        with ProcessPoolExecutor(max_workers=1, mp_context=context) as pool:
            try:
                results[i] = pool.submit(_run_case, cases[i]).result()
            except BrokenProcessPool:
                results[i] = _error_rows(cases[i].name, "the worker process running this case ended abnormally")
        progress.step()
    return results  # type: ignore[return-value]


def _run_dask(cases: List[Case], client, progress: _Progress) -> List[List[dict]]:
    from distributed import as_completed as dask_completed

    futures = client.map(_run_case, cases, pure=False)
    index = {f.key: i for i, f in enumerate(futures)}
    results: List[Optional[List[dict]]] = [None] * len(cases)
    for future in dask_completed(futures):
        i = index[future.key]
        try:
            results[i] = future.result()
        except Exception as e:  # a lost worker or a task that could not run
            results[i] = _error_rows(cases[i].name, f"{type(e).__name__}: {e}")
        progress.step()
    return results  # type: ignore[return-value]


def run_many(cases, workers: Optional[int] = None, client=None, progress: Optional[bool] = None) -> pd.DataFrame:
    """Runs many analyses in parallel and returns one summary DataFrame.

    `cases` is a list of inputs (InputData objects or input file paths, or
    (input, profile) tuples, or (name, input) pairs, or Case objects) or a
    dict from case name to input or (input, profile). Cases run on `workers`
    local processes (all cores when None; 1 runs them one after the other in
    this process) or, when `client` (a ``distributed.Client``) is given, on
    its cluster. A progress bar goes to standard error when it is a terminal
    (`progress` forces it on or off).

    One row per case and selected method, in case order: case, method,
    method_code, status ("completed", "stopped" or "error"), pile_length,
    skin_friction, end_bearing and ultimate_capacity at the full pile length,
    max_head_load and settlement_at_max_load (on the row of the method chosen
    for unit load transfers), the units, and the message of a case that did
    not complete. A case that stops or fails never stops the others.
    """
    items = _as_cases(cases)
    bar = _Progress(len(items), progress)
    try:
        if client is not None:
            per_case = _run_dask(items, client, bar)
        else:
            n = workers if workers is not None else (os.cpu_count() or 1)
            per_case = _run_local(items, max(1, min(n, len(items) or 1)), bar)
    finally:
        bar.close()
    rows = [row for case_rows in per_case for row in case_rows]
    return pd.DataFrame(rows, columns=SUMMARY_COLUMNS)
