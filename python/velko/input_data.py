"""The input data file and the depth / cone-resistance profile file as Python data.

Both files are read with the engine's free-format rules: a group of numbers
starts on a new line, numbers are separated by blanks, commas or line ends,
numbers left over on a group's last line are ignored, ``,,`` (or a comma at the
start of a line) leaves an item at its default, ``3*0.5`` stands for three
equal values, ``r*`` for r null values, and a slash ends the group. An integer
item must be written without a decimal point; a real item may carry an E or D
exponent.

The objects hold the values exactly as the file holds them (before any unit
conversion or default the engine applies while reading), under the names the
file format uses. ``write`` produces a file that reads back to an equal object.
"""

from __future__ import annotations

import math
import os
import re
from dataclasses import dataclass, field, fields
from typing import List, Optional, Sequence

__all__ = [
    "InputFileError",
    "SoilRow",
    "InputData",
    "ProfileData",
    "read_input",
    "read_profile",
    "parse_input",
    "parse_profile",
]

# Capacities of the engine's data model.
MAX_LAYERS = 80
MAX_AUX = 100
MAX_TIP_MOVES = 23
MAX_CPT = 1000
MAX_COLUMNS = 50
TITLE_WIDTH = 72
PILE_LINE_WIDTH = 1000
PILE_LINE_MINIMUM = 7


class InputFileError(ValueError):
    """A file that does not follow the input format.

    ``file``, ``line`` (1-based) and ``item`` name where reading stopped; the
    message reads ``<file>, line <n>: <what was expected>``.
    """

    def __init__(self, file: str, line: int, item: str, message: str):
        super().__init__(f"{file}, line {line}: {message}")
        self.file = file
        self.line = line
        self.item = item


# --------------------------------------------------------------------------
# Free-format reading

_INT_RE = re.compile(r"[+-]?[0-9]+")
_REAL_RE = re.compile(r"[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[EeDd][+-]?[0-9]+)?")


def _parse_int(text: str) -> Optional[int]:
    if not _INT_RE.fullmatch(text):
        return None
    v = int(text)
    if v < -(2**31) or v > 2**31 - 1:
        return None
    return v


def _parse_real(text: str) -> Optional[float]:
    if not _REAL_RE.fullmatch(text):
        return None
    try:
        v = float(text.replace("D", "e").replace("d", "e"))
    except ValueError:  # pragma: no cover - the pattern admits only numbers
        return None
    return v if math.isfinite(v) else None


class _Field:
    __slots__ = ("kind", "repeat", "value", "raw")

    VALUE, NULL, SLASH, END = range(4)

    def __init__(self, kind, repeat=1, value="", raw=""):
        self.kind = kind
        self.repeat = repeat
        self.value = value
        self.raw = raw


class _LineScanner:
    """Splits one line into values, nulls, a slash or the end of the line.

    A comma right after a value (blanks allowed around it) only separates; any
    other comma is a null value, so ",," and a leading comma are nulls while a
    comma at the end of a line is not.
    """

    def __init__(self, line: str):
        self.s = line
        self.p = 0
        self.after_value = False

    def _skip_blanks(self):
        s, p = self.s, self.p
        while p < len(s) and s[p] in " \t":
            p += 1
        self.p = p

    def next(self) -> _Field:
        self._skip_blanks()
        if self.after_value:
            self.after_value = False
            if self.p < len(self.s) and self.s[self.p] == ",":
                self.p += 1
                self._skip_blanks()
        if self.p >= len(self.s):
            return _Field(_Field.END)
        c = self.s[self.p]
        if c == "/":
            return _Field(_Field.SLASH)
        if c == ",":
            self.p += 1
            return _Field(_Field.NULL)
        start = self.p
        while self.p < len(self.s) and self.s[self.p] not in " \t,/":
            self.p += 1
        raw = self.s[start : self.p]
        f = _Field(_Field.VALUE, 1, raw, raw)
        self.after_value = True
        star = raw.find("*")
        if star > 0 and raw[:star].isdigit() and raw[:star].isascii():
            r = int(raw[:star])
            if r >= 1:
                f.repeat = r
                f.value = raw[star + 1 :]
                if not f.value:
                    f.kind = _Field.NULL
        return f


def _parse_numbers(text: str, max_count: int):
    """Numbers of one line (nulls count as zero); returns (numbers, bad token)."""
    out: List[float] = []
    scan = _LineScanner(text)
    while len(out) < max_count:
        f = scan.next()
        if f.kind in (_Field.END, _Field.SLASH):
            break
        v = 0.0
        if f.kind == _Field.VALUE:
            parsed = _parse_real(f.value)
            if parsed is None:
                return out, f.raw
            v = parsed
        for _ in range(f.repeat):
            if len(out) >= max_count:
                break
            out.append(v)
    return out, ""


class _Reader:
    """Lines of one file and the position of the next line to read."""

    def __init__(self, name: str, text: str):
        self.name = name
        lines = text.split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        self.lines = [ln[:-1] if ln.endswith("\r") else ln for ln in lines]
        self.line = 0  # number of the last line read

    def fail(self, item: str, message: str):
        raise InputFileError(self.name, self.line, item, message)

    def _fail_at_end(self, item: str):
        msg = f"end of file while reading {item}"
        if not self.lines:
            msg += " (the file is empty)"
        raise InputFileError(self.name, len(self.lines) + 1, item, msg)

    def at_end(self) -> bool:
        return self.line >= len(self.lines)

    def read_line(self, item: str) -> str:
        if self.at_end():
            self._fail_at_end(item)
        self.line += 1
        return self.lines[self.line - 1]

    def read_group(self, items: Sequence[tuple], suffix: str = "") -> list:
        """Reads one group of (name, kind) items, kind int or float.

        Items that the group leaves unchanged (nulls, a slash) keep the value 0.
        """
        values = [kind(0) for _, kind in items]
        if not items:
            return values
        if self.at_end():
            self._fail_at_end(items[0][0] + suffix)
        scan = _LineScanner(self.read_line(items[0][0] + suffix))
        k = 0
        while k < len(items):
            f = scan.next()
            if f.kind == _Field.END:
                if self.at_end():
                    self._fail_at_end(items[k][0] + suffix)
                scan = _LineScanner(self.read_line(items[k][0] + suffix))
            elif f.kind == _Field.SLASH:
                break
            elif f.kind == _Field.NULL:
                k += f.repeat
            else:
                for _ in range(f.repeat):
                    if k >= len(items):
                        break
                    name, kind = items[k]
                    if kind is int:
                        v = _parse_int(f.value)
                        if v is None:
                            self.fail(name + suffix, f'expected {name}{suffix} (integer), found "{f.raw}"')
                    else:
                        v = _parse_real(f.value)
                        if v is None:
                            self.fail(name + suffix, f'expected {name}{suffix} (number), found "{f.raw}"')
                    values[k] = v
                    k += 1
        return values

    def check_count(self, name: str, count: int, capacity: int):
        if count < 0 or count > capacity:
            self.fail(name, f"{name} must be between 0 and {capacity}, found {count}")


# --------------------------------------------------------------------------
# Writing

def _fmt_real(value, name: str) -> str:
    try:
        v = float(value)
    except (TypeError, ValueError):
        raise ValueError(f"{name} must be a number, found {value!r}") from None
    if not math.isfinite(v):
        raise ValueError(f"{name} must be a finite number, found {v!r}")
    if v == int(v) and abs(v) < 1e15:
        return str(int(v))
    return repr(v)


def _fmt_int(value, name: str) -> str:
    if isinstance(value, float):
        if not value.is_integer():
            raise ValueError(f"{name} must be an integer, found {value!r}")
        value = int(value)
    if not isinstance(value, int):
        raise ValueError(f"{name} must be an integer, found {value!r}")
    if value < -(2**31) or value > 2**31 - 1:
        raise ValueError(f"{name} is outside the 32-bit integer range: {value}")
    return str(value)


def _fmt(value, kind, name: str) -> str:
    return _fmt_int(value, name) if kind is int else _fmt_real(value, name)


def _check_length(name: str, values: Sequence, count: int, count_name: str):
    if len(values) != count:
        raise ValueError(f"{name} holds {len(values)} values but {count_name} is {count}")


def _check_title(name: str, text: str):
    if not isinstance(text, str):
        raise ValueError(f"{name} must be text, found {text!r}")
    if "\n" in text or "\r" in text:
        raise ValueError(f"{name} must be one line")
    if len(text) > TITLE_WIDTH:
        raise ValueError(f"{name} is longer than {TITLE_WIDTH} characters")


# --------------------------------------------------------------------------
# The input data file

# The two groups of one soil row: the first, then the limits, strengths,
# factors and the five "use the default" switches.
_SOIL_FIRST = [("LDEPTH", float), ("LTYPE", float), ("LKLAT", float), ("LGAMMA", float), ("LPHI", float),
               ("LNQ", float)]
_SOIL_SECOND = [("LFMAX", float), ("LQMAX", float), ("LSU", float), ("LSUR", float), ("LNYSR", float),
                ("LPI", float), ("LQC", float), ("LUFRIC", float), ("LUBEAR", float), ("LLRFDF", float),
                ("LLRFDB", float), ("LZC", float), ("LZPEAK", float), ("LTRES", float), ("LFPEAK", float),
                ("LSENS", float), ("LZPEAKDEF", int), ("LFMAXDEF", int), ("LQMAXDEF", int), ("LTRESDEF", int),
                ("LZCDEF", int)]


@dataclass
class SoilRow:
    """One soil row as the file gives it (English: psf for the limits and
    strengths, lb/ft3; SI: kPa, kN/m3, mm for LZC and LZPEAK). For a sand or
    silt row (LTYPE 1 or 3) the field LSUR carries the blow count."""

    LDEPTH: float = 0.0
    LTYPE: float = 0.0
    LKLAT: float = 0.0
    LGAMMA: float = 0.0
    LPHI: float = 0.0
    LNQ: float = 0.0
    LFMAX: float = 0.0
    LQMAX: float = 0.0
    LSU: float = 0.0
    LSUR: float = 0.0
    LNYSR: float = 0.0
    LPI: float = 0.0
    LQC: float = 0.0
    LUFRIC: float = 0.0
    LUBEAR: float = 0.0
    LLRFDF: float = 0.0
    LLRFDB: float = 0.0
    LZC: float = 0.0
    LZPEAK: float = 0.0
    LTRES: float = 0.0
    LFPEAK: float = 0.0
    LSENS: float = 0.0
    LZPEAKDEF: int = 0
    LFMAXDEF: int = 0
    LQMAXDEF: int = 0
    LTRESDEF: int = 0
    LZCDEF: int = 0


# Positions of the named numbers of the pile-dimension line (COLUMNS, 1-based).
_PILE_POSITIONS = {"PERIMETER": 1, "TIPAREA": 2, "OD": 3, "ID": 4, "EMOD": 5, "TL": 6, "PSL": 7,
                   "ELEVOUT": 8, "GROUNDELEV": 9, "TIPAVG": 10}


def _pile_property(name: str):
    pos = _PILE_POSITIONS[name]

    def get(self):
        return self.COLUMNS[pos - 1] if pos <= len(self.COLUMNS) else 0.0

    def set_(self, value):
        cols = list(self.COLUMNS)
        while len(cols) < pos:
            cols.append(0.0)
        cols[pos - 1] = float(value)
        self.COLUMNS = cols

    return property(get, set_, doc=f"Position {pos} of the pile-dimension line (COLUMNS); 0 when absent.")


@dataclass
class InputData:
    """Every group of the input data file, in file order, under its format name.

    Counts (NLAYER, NTZCURVE, NAREA, NTZ, NTIPMOVE) are kept as written and
    must agree with the lists when the data is written. Groups that the file
    holds only under an option (e.g. NTIPMOVE and TIPMOVE when TIPMOVEOPT is 1)
    are 0 or empty otherwise. The pile-dimension line is COLUMNS (its numbers in
    order, at most 50); PERIMETER, TIPAREA, OD, ID, EMOD, TL, PSL, ELEVOUT,
    GROUNDELEV and TIPAVG read and set its positions 1 to 10.
    """

    TITLE: str = ""
    DESIGNER: str = ""
    JOBNUMBER: str = ""
    UNITS: int = 1
    NPRINT: int = 1
    NLAYER: int = 0
    CLOSEDEND: int = 0
    COLUMNS: List[float] = field(default_factory=list)
    ENDLEN: float = 0.0
    ENDID: float = 0.0
    ST: float = 0.0
    BATTER: float = 0.0
    ZFL: float = 0.0
    DZ: float = 0.0
    PILETYPE: int = 0
    TAPER: float = 0.0
    LTMETHOD: int = 0
    OFFSHORE: int = 0
    REDUCED: int = 0
    METHOD: List[int] = field(default_factory=lambda: [0] * 11)
    SOILDEPTH: float = 0.0
    AREAIN: float = 0.0
    SOIL: List[SoilRow] = field(default_factory=list)
    TZCURVEOPT: int = 0
    NTZCURVE: int = 0
    TZCURVEDEPTH: List[float] = field(default_factory=list)
    TENSION: int = 0
    TENSIONFACTOR: float = 0.0
    DRAINED: int = 0
    PLUG: int = 0
    LONGPILE: int = 0
    NAREA: int = 0
    AREAOPT: int = 0
    AREADIST: List[float] = field(default_factory=list)
    AREAVAL: List[float] = field(default_factory=list)
    CRITOPT: int = 0
    CRITDEPTH: float = 0.0
    TZOPT: int = 0
    NTZ: int = 0
    TZDEPTH: List[float] = field(default_factory=list)
    TZT: List[float] = field(default_factory=list)
    TZZ: List[float] = field(default_factory=list)
    TIPMOVEOPT: int = 0
    NTIPMOVE: int = 0
    TIPMOVE: List[float] = field(default_factory=list)
    QWOPT: int = 0
    QFACTOR: float = 0.0
    WFACTOR: float = 0.0

    PERIMETER = _pile_property("PERIMETER")
    TIPAREA = _pile_property("TIPAREA")
    OD = _pile_property("OD")
    ID = _pile_property("ID")
    EMOD = _pile_property("EMOD")
    TL = _pile_property("TL")
    PSL = _pile_property("PSL")
    ELEVOUT = _pile_property("ELEVOUT")
    GROUNDELEV = _pile_property("GROUNDELEV")
    TIPAVG = _pile_property("TIPAVG")

    def copy(self) -> "InputData":
        """A deep copy, to vary one case without touching another."""
        import copy

        return copy.deepcopy(self)

    # --- writing

    def to_text(self) -> str:
        """The file text; raises ValueError when a count disagrees with its
        list, a value is not finite, or a title does not fit its line."""
        out: List[str] = []

        def group(*pairs):
            out.append(" ".join(_fmt(v, kind, name) for name, kind, v in pairs))

        for name in ("TITLE", "DESIGNER", "JOBNUMBER"):
            _check_title(name, getattr(self, name))
            out.append(getattr(self, name))
        group(("UNITS", int, self.UNITS), ("NPRINT", int, self.NPRINT), ("NLAYER", int, self.NLAYER),
              ("CLOSEDEND", int, self.CLOSEDEND))
        if len(self.COLUMNS) > MAX_COLUMNS:
            raise ValueError(f"COLUMNS holds {len(self.COLUMNS)} numbers; the pile-dimension line takes {MAX_COLUMNS}")
        line = " ".join(_fmt_real(v, f"COLUMNS({i + 1})") for i, v in enumerate(self.COLUMNS))
        if len(line) > PILE_LINE_WIDTH:
            raise ValueError(f"the pile-dimension line is longer than {PILE_LINE_WIDTH} characters")
        out.append(line)
        group(("ENDLEN", float, self.ENDLEN), ("ENDID", float, self.ENDID), ("ST", float, self.ST),
              ("BATTER", float, self.BATTER))
        group(("ZFL", float, self.ZFL), ("DZ", float, self.DZ), ("PILETYPE", int, self.PILETYPE),
              ("TAPER", float, self.TAPER), ("LTMETHOD", int, self.LTMETHOD), ("OFFSHORE", int, self.OFFSHORE),
              ("REDUCED", int, self.REDUCED))
        _check_length("METHOD", self.METHOD, 11, "the number of methods")
        group(*[(f"METHOD({k + 1})", int, v) for k, v in enumerate(self.METHOD)])
        group(("SOILDEPTH", float, self.SOILDEPTH), ("AREAIN", float, self.AREAIN))
        _check_length("SOIL", self.SOIL, self.NLAYER, "NLAYER")
        for j, row in enumerate(self.SOIL, start=1):
            group(*[(f"{n} of soil row {j}", kind, getattr(row, n)) for n, kind in _SOIL_FIRST])
            group(*[(f"{n} of soil row {j}", kind, getattr(row, n)) for n, kind in _SOIL_SECOND])
        group(("TZCURVEOPT", int, self.TZCURVEOPT))
        if self.TZCURVEOPT == 1:
            group(("NTZCURVE", int, self.NTZCURVE))
            _check_length("TZCURVEDEPTH", self.TZCURVEDEPTH, self.NTZCURVE, "NTZCURVE")
            for i, v in enumerate(self.TZCURVEDEPTH, start=1):
                group((f"TZCURVEDEPTH({i})", float, v))
        else:
            self._check_absent("TZCURVEOPT", NTZCURVE=self.NTZCURVE, TZCURVEDEPTH=self.TZCURVEDEPTH)
        group(("TENSION", int, self.TENSION), ("TENSIONFACTOR", float, self.TENSIONFACTOR))
        group(("DRAINED", int, self.DRAINED), ("PLUG", int, self.PLUG), ("LONGPILE", int, self.LONGPILE))
        group(("NAREA", int, self.NAREA), ("AREAOPT", int, self.AREAOPT))
        _check_length("AREADIST", self.AREADIST, self.NAREA, "NAREA")
        _check_length("AREAVAL", self.AREAVAL, self.NAREA, "NAREA")
        for i, (d, v) in enumerate(zip(self.AREADIST, self.AREAVAL), start=1):
            group((f"AREADIST({i})", float, d), (f"AREAVAL({i})", float, v))
        group(("CRITOPT", int, self.CRITOPT), ("CRITDEPTH", float, self.CRITDEPTH))
        group(("TZOPT", int, self.TZOPT))
        if self.TZOPT == 1:
            group(("NTZ", int, self.NTZ))
            rows = self.NTZ if self.NTZ >= 2 else 0  # a single factor row is not written
            for name in ("TZDEPTH", "TZT", "TZZ"):
                _check_length(name, getattr(self, name), rows, "NTZ" if rows else "NTZ (below 2, no rows)")
            for i, (d, t, z) in enumerate(zip(self.TZDEPTH, self.TZT, self.TZZ), start=1):
                group((f"TZDEPTH({i})", float, d), (f"TZT({i})", float, t), (f"TZZ({i})", float, z))
        else:
            self._check_absent("TZOPT", NTZ=self.NTZ, TZDEPTH=self.TZDEPTH, TZT=self.TZT, TZZ=self.TZZ)
        group(("TIPMOVEOPT", int, self.TIPMOVEOPT))
        if self.TIPMOVEOPT == 1:
            group(("NTIPMOVE", int, self.NTIPMOVE))
            _check_length("TIPMOVE", self.TIPMOVE, self.NTIPMOVE, "NTIPMOVE")
            for i, v in enumerate(self.TIPMOVE, start=1):
                group((f"TIPMOVE({i})", float, v))
        else:
            self._check_absent("TIPMOVEOPT", NTIPMOVE=self.NTIPMOVE, TIPMOVE=self.TIPMOVE)
        group(("QWOPT", int, self.QWOPT))
        if self.QWOPT == 1:
            group(("QFACTOR", float, self.QFACTOR), ("WFACTOR", float, self.WFACTOR))
        else:
            self._check_absent("QWOPT", QFACTOR=self.QFACTOR, WFACTOR=self.WFACTOR)
        return "\n".join(out) + "\n"

    @staticmethod
    def _check_absent(option: str, **values):
        # Values of a group that the option leaves out of the file would be lost.
        for name, v in values.items():
            if (isinstance(v, list) and v) or (not isinstance(v, list) and v != 0):
                raise ValueError(f"{name} is set but {option} is not 1, so the file would not hold it")

    def write(self, path) -> None:
        """Writes the input data file to `path`."""
        text = self.to_text()
        with open(path, "w", encoding="latin-1", newline="\n") as f:
            f.write(text)


def parse_input(text: str, name: str = "<input>") -> InputData:
    """Reads input data from the text of a file; `name` names it in errors."""
    r = _Reader(name, text)
    d = InputData()
    d.TITLE = r.read_line("TITLE")[:TITLE_WIDTH].rstrip(" ")
    d.DESIGNER = r.read_line("DESIGNER")[:TITLE_WIDTH].rstrip(" ")
    d.JOBNUMBER = r.read_line("JOBNUMBER")[:TITLE_WIDTH].rstrip(" ")
    d.UNITS, d.NPRINT, d.NLAYER, d.CLOSEDEND = r.read_group(
        [("UNITS", int), ("NPRINT", int), ("NLAYER", int), ("CLOSEDEND", int)])
    r.check_count("NLAYER", d.NLAYER, MAX_LAYERS)

    line = r.read_line("the pile-dimension line")[:PILE_LINE_WIDTH]
    numbers, bad = _parse_numbers(line, MAX_COLUMNS)
    if bad:
        r.fail("COLUMNS", "expected a number on the pile-dimension line (PERIMETER, TIPAREA, OD, ID, EMOD, TL, "
                          f'PSL, ...), found "{bad}"')
    if len(numbers) < PILE_LINE_MINIMUM:
        r.fail("COLUMNS", f"the pile-dimension line holds {len(numbers)} numbers; expected at least 7 "
                          "(PERIMETER, TIPAREA, OD, ID, EMOD, TL, PSL)")
    d.COLUMNS = numbers

    d.ENDLEN, d.ENDID, d.ST, d.BATTER = r.read_group(
        [("ENDLEN", float), ("ENDID", float), ("ST", float), ("BATTER", float)])
    d.ZFL, d.DZ, d.PILETYPE, d.TAPER, d.LTMETHOD, d.OFFSHORE, d.REDUCED = r.read_group(
        [("ZFL", float), ("DZ", float), ("PILETYPE", int), ("TAPER", float), ("LTMETHOD", int),
         ("OFFSHORE", int), ("REDUCED", int)])
    d.METHOD = r.read_group([(f"METHOD({k})", int) for k in range(1, 12)])
    d.SOILDEPTH, d.AREAIN = r.read_group([("SOILDEPTH", float), ("AREAIN", float)])

    d.SOIL = []
    for j in range(1, d.NLAYER + 1):
        suffix = f" of soil row {j}"
        first = r.read_group(_SOIL_FIRST, suffix)
        second = r.read_group(_SOIL_SECOND, suffix)
        names = [n for n, _ in _SOIL_FIRST + _SOIL_SECOND]
        d.SOIL.append(SoilRow(**dict(zip(names, first + second))))

    (d.TZCURVEOPT,) = r.read_group([("TZCURVEOPT", int)])
    if d.TZCURVEOPT == 1:
        (d.NTZCURVE,) = r.read_group([("NTZCURVE", int)])
        r.check_count("NTZCURVE", d.NTZCURVE, MAX_AUX)
        d.TZCURVEDEPTH = [r.read_group([("TZCURVEDEPTH", float)], f"({i})")[0] for i in range(1, d.NTZCURVE + 1)]
    d.TENSION, d.TENSIONFACTOR = r.read_group([("TENSION", int), ("TENSIONFACTOR", float)])
    d.DRAINED, d.PLUG, d.LONGPILE = r.read_group([("DRAINED", int), ("PLUG", int), ("LONGPILE", int)])
    d.NAREA, d.AREAOPT = r.read_group([("NAREA", int), ("AREAOPT", int)])
    r.check_count("NAREA", d.NAREA, MAX_AUX)
    for i in range(1, d.NAREA + 1):
        dist, val = r.read_group([("AREADIST", float), ("AREAVAL", float)], f"({i})")
        d.AREADIST.append(dist)
        d.AREAVAL.append(val)
    d.CRITOPT, d.CRITDEPTH = r.read_group([("CRITOPT", int), ("CRITDEPTH", float)])
    (d.TZOPT,) = r.read_group([("TZOPT", int)])
    if d.TZOPT == 1:
        (d.NTZ,) = r.read_group([("NTZ", int)])
        r.check_count("NTZ", d.NTZ, MAX_AUX)
        if d.NTZ >= 2:  # a single t-z factor row is not given
            for i in range(1, d.NTZ + 1):
                z, t, w = r.read_group([("TZDEPTH", float), ("TZT", float), ("TZZ", float)], f"({i})")
                d.TZDEPTH.append(z)
                d.TZT.append(t)
                d.TZZ.append(w)
    (d.TIPMOVEOPT,) = r.read_group([("TIPMOVEOPT", int)])
    if d.TIPMOVEOPT == 1:
        (d.NTIPMOVE,) = r.read_group([("NTIPMOVE", int)])
        r.check_count("NTIPMOVE", d.NTIPMOVE, MAX_TIP_MOVES)
        d.TIPMOVE = [r.read_group([("TIPMOVE", float)], f"({i})")[0] for i in range(1, d.NTIPMOVE + 1)]
    (d.QWOPT,) = r.read_group([("QWOPT", int)])
    if d.QWOPT == 1:
        d.QFACTOR, d.WFACTOR = r.read_group([("QFACTOR", float), ("WFACTOR", float)])
    return d


def _read_text(path) -> str:
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def read_input(path) -> InputData:
    """Reads an input data file; raises InputFileError naming the file, the
    line and the item when it does not follow the format."""
    return parse_input(_read_text(path), os.fspath(path))


# --------------------------------------------------------------------------
# The depth / cone-resistance profile file


@dataclass
class ProfileData:
    """The profile file: a leading integer (which the engine ignores), the row
    count NCPT, and the depths CPTZ (ft / m, increasing) with the values CPTQC
    (cone tip resistance) at them. ``ProfileData()`` is the empty profile."""

    LEADING: int = 0
    NCPT: int = 0
    CPTZ: List[float] = field(default_factory=list)
    CPTQC: List[float] = field(default_factory=list)

    def to_text(self) -> str:
        _check_length("CPTZ", self.CPTZ, self.NCPT, "NCPT")
        _check_length("CPTQC", self.CPTQC, self.NCPT, "NCPT")
        out = [f"{_fmt_int(self.LEADING, 'the leading integer')} {_fmt_int(self.NCPT, 'NCPT')}"]
        for i, (z, q) in enumerate(zip(self.CPTZ, self.CPTQC), start=1):
            out.append(f"{_fmt_real(z, f'CPTZ({i})')} {_fmt_real(q, f'CPTQC({i})')}")
        return "\n".join(out) + "\n"

    def write(self, path) -> None:
        with open(path, "w", encoding="latin-1", newline="\n") as f:
            f.write(self.to_text())


def parse_profile(text: str, name: str = "<profile>") -> ProfileData:
    r = _Reader(name, text)
    p = ProfileData()
    p.LEADING, p.NCPT = r.read_group([("the leading integer", int), ("NCPT", int)])
    r.check_count("NCPT", p.NCPT, MAX_CPT)
    for i in range(1, p.NCPT + 1):
        z, q = r.read_group([("CPTZ", float), ("CPTQC", float)], f"({i})")
        p.CPTZ.append(z)
        p.CPTQC.append(q)
    return p


def read_profile(path) -> ProfileData:
    """Reads a profile file; raises InputFileError naming the file, the line
    and the item when it does not follow the format."""
    return parse_profile(_read_text(path), os.fspath(path))


def _field_names(cls) -> List[str]:
    return [f.name for f in fields(cls)]
