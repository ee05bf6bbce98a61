"""One analysis through the compiled engine."""

from __future__ import annotations

import os
import tempfile
from pathlib import Path
from typing import Optional, Union

from .input_data import InputData, ProfileData, TITLE_WIDTH
from .results import Result, RunStopped

__all__ = ["run", "engine_version"]

InputLike = Union[InputData, str, os.PathLike]
ProfileLike = Union[ProfileData, str, os.PathLike, None]


def _engine():
    try:
        from . import _velko
    except ImportError as e:  # pragma: no cover - depends on the build
        raise ImportError(
            "the compiled part of velko (_velko) is not built: configure with -DVELKO_PYTHON=ON, build, and "
            "put build/python on PYTHONPATH") from e
    return _velko


def engine_version() -> str:
    return _engine().version()


def _title_of(path: Path) -> str:
    try:
        with open(path, "rb") as f:
            first = f.readline().decode("latin-1")
    except OSError:
        return ""
    return first.rstrip("\r\n")[:TITLE_WIDTH].rstrip(" ")


def run(input: InputLike, profile: ProfileLike = None, workdir=None, *, check: bool = False,
        fixed_time: bool = False, edition: str = "", run_by: str = "", json_path=None) -> Result:
    """Runs one analysis and returns its Result.

    `input` is an InputData object or the path of an input data file.
    `profile` is a ProfileData object, the path of a profile file, or None:
    then the profile file beside an input path with the same base name and the
    extension .cpt, when there is one, else an empty profile.
    `workdir` receives the report (.out), the graphic data file (.plt) and, for
    data objects, the input files written from them; when None, a new
    temporary directory is made and kept (its path is in the result's file
    names). The process's working directory is neither read nor changed.

    A run that stops on its input returns normally with status 1 and the
    reason in its messages; with check=True it raises RunStopped instead.
    fixed_time=True stamps the report with a fixed date so that two runs of
    the same input write identical reports. `json_path` also writes all
    results as the JSON document of the command line's ``--json``.
    """
    engine = _engine()
    if workdir is None:
        workdir = tempfile.mkdtemp(prefix="velko-")
    workdir = Path(workdir).resolve()
    workdir.mkdir(parents=True, exist_ok=True)

    if isinstance(input, InputData):
        stem = "input"
        input_path = workdir / "input.dat"
        input.write(input_path)
        title = input.TITLE
    else:
        input_path = Path(input).resolve()
        stem = input_path.stem
        title = _title_of(input_path)

    if isinstance(profile, ProfileData):
        profile_path = workdir / f"{stem}.cpt"
        profile.write(profile_path)
        profile_name = str(profile_path)
    elif profile is not None:
        profile_name = str(Path(profile).resolve())
    elif not isinstance(input, InputData) and input_path.with_suffix(".cpt").is_file():
        profile_name = str(input_path.with_suffix(".cpt"))
    else:
        profile_name = ""  # the engine reads no profile rows

    columns = engine.run(str(input_path), profile_name, f"{stem}.out", f"{stem}.plt", str(workdir),
                         edition=edition, run_by=run_by, fixed_time=fixed_time, json=json_path is not None)
    if json_path is not None:
        with open(json_path, "wb") as f:
            f.write(columns.pop("json"))
    result = Result.from_columns(columns, title=title)
    if check and not result.completed:
        raise RunStopped(result)
    return result
