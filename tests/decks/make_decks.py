#!/usr/bin/env python3
"""Writes the small input decks of this folder, each a variation of three base
analyses that turns on one option (or one combination) of the input data file.
scripts/compare-outputs.sh runs them through two builds of the program.

    python3 tests/decks/make_decks.py      # rewrites tests/decks/*.dat and *.cpt
"""
import copy
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent


def soil(depth, kind, klat, gamma, phi, nq, rest):
    return [[depth, kind, klat, gamma, phi, nq], rest]


def base_analysis(items):
    """A base analysis: the items given, with no end section or batter, no t-z
    curves at verification depths, compression, default ICP and critical-depth
    options, no area table, t-z factors, tip movements, q-w factors or profile."""
    d = {
        "end": [0, 0, 0, 0],  # ENDLEN ENDID ST BATTER
        "tzcurve": [], "tension": [0, 1.0], "icp": [0, 0, 0], "area": [0, 0], "areas": [],
        "crit": [0, 0], "tz": None, "tipmove": None, "qw": None, "cpt": None,
    }
    d.update(items)
    return d


ENGLISH = base_analysis({
    "title": "English open-ended 24 in pipe in sand over clay",
    "units": 1, "nprint": 5, "closed": 0,
    # perimeter, tip area, OD, ID, E, TL, PSL, elevation switch, ground elevation, tip averaging
    "pile": [0, 0, 24, 22, 29000000, 60, 0, 0, 0, 1],
    "grid": [0, 1, 1, 0, 4, 0, 0],  # ZFL DZ PILETYPE TAPER LTMETHOD OFFSHORE REDUCED
    "methods": [0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0],
    "soildepth": [70, 0],
    "soil": [
        soil(0, 1, 0.8, 115, 32, 0, "0 0 0 12 0 0 0 0 0 0.8 0.7 0 0 0 0 1 1 1 1 1 1"),
        soil(25, 1, 0.8, 115, 34, 0, "0 0 0 25 0 0 0 0 0 0.8 0.7 0 0 0 0 1 1 1 1 1 1"),
        soil(25, 2, 0.8, 55, 0, 0, "0 0 1000 500 1.5 25 0 0 0 0.9 0.6 1 0 0 0 2.5 1 1 1 1 0"),
        soil(70, 2, 0.8, 55, 0, 0, "0 0 2500 1200 1.2 22 0 0 0 0.9 0.6 1 0 0 0 2.5 1 1 1 1 0"),
    ],
})

SI_CPT = base_analysis({
    "title": "SI open-ended 1524 mm pipe, sand over clay, cone profile",
    "units": 2, "nprint": 2, "closed": 0,
    "pile": [0, 0, 1524, 1448, 200000000, 30, 0, 0, 0, 1],
    "grid": [0, 1, 1, 0, 4, 1, 0],
    "methods": [0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1],
    "soildepth": [40, 0],
    "soil": [
        soil(0, 1, 0.8, 10, 32, 0, "0 0 0 12 0 0 0 0 0 1.0 1.0 0 0 0 0 1 1 1 1 1 1"),
        soil(15, 1, 0.8, 10.5, 36, 0, "0 0 0 35 0 0 0 0 0 1.0 1.0 0 0 0 0 1 1 1 1 1 1"),
        soil(15, 2, 0.8, 9, 0, 0, "0 0 90 45 2.5 28 0 0 0 1.0 1.0 0 0 0 0 2.0 1 1 1 1 0"),
        soil(40, 2, 0.8, 9.2, 0, 0, "0 0 160 80 1.8 24 0 0 0 1.0 1.0 0 0 0 0 2.0 1 1 1 1 0"),
    ],
    "cpt": ROOT / "examples" / "si_open_pipe_sand_over_clay_cpt.cpt",
})

SI_USER = base_analysis({
    "title": "SI closed-ended 610 mm pipe, unit values given by the user",
    "units": 2, "nprint": 2, "closed": 1,
    "pile": [0, 0, 610, 570, 200000000, 20, 1, 0, 0, 0],
    "grid": [0, 0.5, 1, 0, 5, 0, 0],
    "methods": [0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0],
    "soildepth": [25, 0],
    "soil": [
        soil(0, 2, 0.8, 18, 0, 0, "0 0 40 20 0 20 0 30 360 0.8 0.7 0 0 0 0 1 1 1 1 1 1"),
        soil(8, 2, 0.8, 18, 0, 0, "0 0 60 30 0 20 0 45 540 0.8 0.7 0 0 0 0 1 1 1 1 1 1"),
        soil(8, 1, 0.8, 19, 32, 0, "0 0 0 15 0 0 0 40 4000 0.8 0.7 0 0 0 0 1 1 1 1 1 1"),
        soil(25, 1, 0.8, 19, 34, 0, "0 0 0 25 0 0 0 80 6000 0.8 0.7 0 0 0 0 1 1 1 1 1 1"),
    ],
})


def num(v):
    return repr(v) if isinstance(v, float) else str(v)


def line(values):
    return " ".join(num(v) for v in values)


def render(d):
    if "text" in d:
        return d["text"](render({k: v for k, v in d.items() if k != "text"}))
    out = [d["title"][:72], "Deck designer", "DECK"]
    out.append(line([d["units"], d["nprint"], len(d["soil"]), d["closed"]]))
    out.append(line(d["pile"]))
    out.append(line(d["end"]))
    out.append(line(d["grid"]))
    out.append(line(d["methods"]))
    out.append(line(d["soildepth"]))
    for head, rest in d["soil"]:
        out.append(line(head))
        out.append(rest)
    if d["tzcurve"]:
        out += ["1", str(len(d["tzcurve"]))] + [num(z) for z in d["tzcurve"]]
    else:
        out.append("0")
    out.append(line(d["tension"]))
    out.append(line(d["icp"]))
    out.append(line([len(d["areas"]), d["area"][1]]))
    out += [line(r) for r in d["areas"]]
    out.append(line(d["crit"]))
    if d["tz"]:
        out += ["1", str(len(d["tz"]))] + [line(r) for r in d["tz"]]
    else:
        out.append("0")
    if d["tipmove"]:
        out += ["1", str(len(d["tipmove"]))] + [num(m) for m in d["tipmove"]]
    else:
        out.append("0")
    if d["qw"]:
        out += ["1", line(d["qw"])]
    else:
        out.append("0")
    return "\n".join(out) + "\n"


DECKS = {}


def deck(name, base, title, **changes):
    d = copy.deepcopy(base)
    d["title"] = title
    for key, value in changes.items():
        if callable(value) and key != "text":
            value(d)
        else:
            d[key] = value
    DECKS[name] = d


def line_items(key, names):
    """A change of some numbers of one line, each given by its name."""
    def change(**values):
        def apply(d):
            for k, v in values.items():
                d[key][names.index(k)] = v
        return apply
    return change


pile = line_items("pile", ["perimeter", "tiparea", "od", "id", "emod", "tl", "psl", "elevout", "groundelev", "tipavg"])
grid = line_items("grid", ["zfl", "dz", "piletype", "taper", "ltmethod", "offshore", "reduced"])


def methods(*codes):
    def apply(d):
        d["methods"] = [1 if k + 1 in codes else 0 for k in range(11)]
    return apply


CLASSIC = methods(1, 2, 3, 4)

# Pile types, closed and open ends, perimeters and tip areas.
deck("pile_steel_pipe_closed", ENGLISH, "Steel pipe, closed end, four classic methods", closed=1, methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0])
deck("pile_timber", ENGLISH, "Timber pile, 12 in, FHWA and USACE", methods=[1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0],
     pile=[0, 0, 12, 0, 1600000, 40, 0, 0, 0, 1], grid=[0, 1, 2, 0, 1, 0, 0])
deck("pile_concrete_square", ENGLISH, "Square precast concrete pile given by its perimeter", closed=1,
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], pile=[56, 196, 0, 0, 4000000, 50, 0, 0, 0, 1], grid=[0, 1, 3, 0, 2, 0, 0])
deck("pile_concrete_round", ENGLISH, "Circular precast concrete pile, closed", closed=1,
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], pile=[0, 0, 18, 0, 4000000, 50, 0, 0, 0, 1], grid=[0, 1, 3, 0, 3, 0, 0])
deck("pile_step_taper", ENGLISH, "Step-taper pile with a taper angle", closed=1,
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], pile=[0, 0, 14, 0, 4000000, 40, 0, 0, 0, 1], grid=[0, 1, 4, 0.4, 1, 0, 0])
deck("pile_uniform_taper", ENGLISH, "Uniform taper pile", closed=1,
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], pile=[0, 0, 16, 0, 4000000, 40, 0, 0, 0, 1], grid=[0, 1, 5, 0.6, 1, 0, 0])
deck("pile_h_pile", ENGLISH, "H-pile given by its perimeter and tip area",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], pile=[56, 15.5, 0, 0, 29000000, 50, 0, 0, 0, 1], grid=[0, 1, 6, 0, 4, 0, 0])
deck("pile_monotube_taper", ENGLISH, "Tapered portion of a monotube pile", closed=1,
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], pile=[0, 0, 18, 17, 29000000, 40, 0, 0, 0, 1], grid=[0, 1, 7, 0.3, 2, 0, 0])
deck("pile_enhanced_end", ENGLISH, "Enhanced end section over the lowest 5 ft",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], end=[5, 20, 0, 0])
deck("pile_batter_stickup", ENGLISH, "Battered pile with a stick-up, elevations in the tables",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], end=[0, 0, 0, 14], pile=[0, 0, 24, 22, 29000000, 60, 6, 1, 105.5, 1])
deck("pile_batter_depths", ENGLISH, "Battered open pipe, depths in the tables",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], end=[0, 0, 0, 14])
deck("pile_batter_tension", ENGLISH, "Tension loading of a battered pile",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], end=[0, 0, 0, 14], tension=[1, 0.8])
deck("pile_tension_taper", ENGLISH, "Tension loading of a tapered pile with a reduction factor",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], tension=[1, 0.8], closed=1,
     pile=[0, 0, 16, 0, 4000000, 40, 0, 0, 0, 1], grid=[0, 1, 5, 0.5, 3, 0, 0])
deck("pile_lrfd", ENGLISH, "Reduced (factored) unit resistances", methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0],
     grid=[0, 1, 1, 0, 4, 0, 1])
deck("tipavg_none", ENGLISH, "No tip-resistance averaging", pile=pile(tipavg=0))
deck("tipavg_three", ENGLISH, "Tip resistance averaged over three diameters", pile=pile(tipavg=2))
deck("tipavg_nine_numbers", ENGLISH, "A pile line of nine numbers", pile=lambda d: d["pile"].pop())
deck("tipavg_eleven_numbers", ENGLISH, "A pile line of eleven numbers", pile=lambda d: d["pile"].append(0))
for opt, depth in ((0, 0), (1, 0), (2, 18)):
    deck(f"critical_depth_{opt}", ENGLISH, f"USACE critical depth option {opt}", methods=[0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0],
         grid=grid(ltmethod=2), crit=[opt, depth], icp=[0, 0, 1 if opt == 1 else 0])

# Every method for unit load transfers.
for code in (1, 2, 3, 4):
    deck(f"ltmethod_{code}_english", ENGLISH, f"Classic methods, load transfers of code {code}",
         methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], grid=grid(ltmethod=code))
    deck(f"ltmethod_{code}_si", SI_CPT, f"SI, every method, load transfers of code {code}",
         methods=[1] * 11, grid=grid(ltmethod=code))
deck("ltmethod_5_general", SI_USER, "General method for load transfers")
for code in range(6, 12):
    deck(f"ltmethod_{code}_cpt", SI_CPT, f"CPT methods, load transfers of code {code}", grid=grid(ltmethod=code))
deck("cpt_drained_plugged", SI_CPT, "CPT methods, drained ICP clay, plugged", icp=[1, 1, 0])
deck("cpt_unplugged", SI_CPT, "CPT methods, unplugged", icp=[0, 2, 0])
deck("cpt_offshore_off", SI_CPT, "CPT methods selected with the offshore option off", grid=grid(offshore=0))
for tension, name in ((0, "general_batter"), (1, "general_batter_tension")):
    deck(name, SI_USER, "General method, battered pile" + (", tension" if tension else ""), end=[0, 0, 0, 10],
         tension=[tension, 0.8 if tension else 1.0])
deck("general_without_user_values", ENGLISH, "General method selected without user values",
     methods=[0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0])

# Load-settlement options.
deck("settle_tz_factors", ENGLISH, "t-z factors along depth", tz=[[0, 1.2, 0.8], [30, 1.0, 1.0], [60, 0.8, 1.3]])
deck("settle_tz_one_factor", ENGLISH, "A t-z factor count of one reads no row", tz=[[0, 1, 1]])
deck("settle_verification", ENGLISH, "t-z curves at verification depths", tzcurve=[5.0, 22.5, 40, 59])
deck("settle_tip_moves", SI_USER, "Assumed tip movements given by the user", tipmove=[0.5, 1, 2, 5, 10, 20, 40])
deck("settle_qw_factors", SI_CPT, "q-w factors at the tip", qw=[1.2, 0.9])
deck("settle_area_single", ENGLISH, "Cross-section area given as one value", soildepth=[70, 60.5], area=[0, 1])
deck("settle_area_table", SI_USER, "Cross-section area table along the pile", area=[0, 2],
     areas=[[0, 0.05], [10, 0.045], [20, 0.04]])
deck("all_options_english", ENGLISH, "Every option at once, English",
     methods=[1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], end=[4, 20, 0, 8],
     pile=[0, 0, 24, 22, 29000000, 60, 3, 1, 250, 2], grid=[0, 0.5, 1, 0, 2, 0, 1],
     crit=[2, 20], tz=[[0, 1.1, 0.9], [60, 0.9, 1.1]], tzcurve=[10, 30],
     tipmove=[0.1, 0.3, 1, 3], qw=[1.1, 1.05])

# Runs that stop: the stop text reaches the console, the report and the JSON.
deck("stop_soil_shallower_than_pile", ENGLISH, "Soil profile shallower than the pile", soildepth=[50, 0],
     soil=lambda d: [r[0].__setitem__(0, min(r[0][0], 50)) for r in d["soil"]])
deck("cpt_methods_without_profile", SI_CPT, "CPT methods without a cone profile", cpt=None)
deck("stop_bad_number", ENGLISH, "A friction angle that is not a number",
     text=lambda t: t.replace("0 1 0.8 115 32 0", "0 1 0.8 115 3O 0", 1))
deck("stop_first_rows_one_depth", ENGLISH, "The first two soil rows at one depth below the surface",
     soil=lambda d: [d["soil"][0][0].__setitem__(0, 5), d["soil"][1][0].__setitem__(0, 5)])
deck("stop_no_soil_rows", ENGLISH, "No soil rows", soil=[])
deck("stop_too_many_segments", ENGLISH, "Too many grid segments", grid=grid(dz=0.1))
deck("stop_segment_not_positive", ENGLISH, "Zero increment of pile length", grid=grid(dz=0))
deck("stop_taper_closes", ENGLISH, "A taper that closes the shaft above the tip", closed=1,
     methods=[1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], pile=[0, 0, 12, 0, 4000000, 60, 0, 0, 0, 1],
     grid=[0, 1, 5, 8, 1, 0, 0])
deck("stop_lambda_without_modulus", ENGLISH, "Revised Lambda with no modulus of elasticity",
     methods=[0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0], pile=pile(emod=0), grid=grid(ltmethod=3))
deck("stop_stickup_above_length", ENGLISH, "A stick-up longer than the pile", pile=pile(psl=70))

if __name__ == "__main__":
    for old in HERE.glob("*.dat"):
        old.unlink()
    for old in HERE.glob("*.cpt"):
        old.unlink()
    for name, d in DECKS.items():
        (HERE / f"{name}.dat").write_text(render(d))
        if d["cpt"]:
            (HERE / f"{name}.cpt").write_text(pathlib.Path(d["cpt"]).read_text())
    print(f"{len(DECKS)} decks")
