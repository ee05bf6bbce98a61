"""The calculation methods by name: the names the engine gives them, their
short names, and the other names an engineer may type."""

from __future__ import annotations

from typing import Dict, List, Tuple

__all__ = ["METHODS", "resolve_method", "method_names"]

# (input code, the engine's name, short name, other accepted names)
METHODS: List[Tuple[int, str, str, Tuple[str, ...]]] = [
    (1, "FHWA", "FHWA", ("FED. HWY. METHOD", "FEDERAL HIGHWAY")),
    (2, "USACE", "USACE", ("ARMY CORPS", "ARMY CORPS METHOD")),
    (3, "REVISED LAMBDA", "LAMBDA", ("LAMBDA 2", "LAMBDA 2 METHOD")),
    (4, "API RP-2A", "API", ("API RP-2A (2010)", "API RP2A")),
    (5, "GENERAL", "GENERAL", ("GENERAL METHOD",)),
    (6, "NGI", "NGI", ("NORWEGIAN GEOTECHNICAL INSTITUTE",)),
    (7, "ICP/MTD", "ICP", ("MTD", "ICP-05", "IMPERIAL COLLEGE")),
    (8, "FUGRO 2004", "FUGRO", ("FUGRO-04",)),
    (9, "UWA", "UWA", ("UWA-05", "UNIVERSITY OF WESTERN AUSTRALIA")),
    (10, "UCPT", "UCPT", ()),
    (11, "ALM AND HAMRE", "AH", ("A&H", "ALM & HAMRE")),
]


def _key(text: str) -> str:
    return " ".join(str(text).upper().split())


_BY_KEY: Dict[str, str] = {}
for _code, _name, _short, _others in METHODS:
    for _alias in (_name, _short) + _others:
        _BY_KEY[_key(_alias)] = _name


def method_names() -> str:
    """The accepted names, for messages: "FHWA, USACE, LAMBDA (REVISED LAMBDA), ..."."""
    return ", ".join(short if short == name else f"{short} ({name})" for _, name, short, _ in METHODS)


def resolve_method(name: str) -> str:
    """The engine's name of the method called `name` (a short or full name in
    any case); ValueError naming the accepted names when there is none."""
    found = _BY_KEY.get(_key(name))
    if found is None:
        raise ValueError(f"unknown method {name!r}; the methods are {method_names()}")
    return found
