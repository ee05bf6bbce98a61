#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/ from
the examples, the golden inputs of the tests and the layouts of the engine.
Run it again after new examples or layouts; the files it writes are
committed."""
import pathlib
import re
import struct

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"


def put(target, name, data):
    d = corpus / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data if isinstance(data, bytes) else data.encode())


examples = sorted((root / "examples").glob("*.dat"))
golden = sorted((root / "tests" / "run" / "golden").glob("*.dat"))
profiles = sorted((root / "examples").glob("*.cpt"))

# A deck with every optional table present: t-z curve depths, areas, t-z
# factors, tip movements and q-w factors, written with nulls, repeats and a
# slash.
full_deck = """Open pipe, every table
Tester
JOB-2
1 2 3 0
0 0 24 22 29000000 40 0 1 100.5 2
5 23 0.5 0
0 0.5 1 0 4 1 0
1 1 1 1 0 1 1 1 1 0 1
60 0
0 1 0.8 115 32 0
0 0 0 12 0 0 0 0 0 1.0 1.0 0 0 0 0 1 1 1 1 1 1
20,2 0.8 55 0 0
0 0 1000 500 1.5 25 0 0 0 1.0 1.0 1 0 0 0 2.5 1 1 1 1 0
60 3 0.8 50 28 0
0 0 ,, 20 0 0 0 0 0 2*1.0 0 0 0 0 1 5*1
1
2
5.0
10.0
0 1.0
0 1 0
2 1
0 100
40 120
1 30.0
1
3
0 1 1
20 1 1
40 1 1
1
3
0.1
0.5
1.0
1
1.0 1.0
"""

for f in examples + golden:
    put("input_file", f.name, f.read_text())
    put("run", f.stem + ".txt", f.read_text() + "%%\n" + (f.with_suffix(".cpt").read_text() if f.with_suffix(".cpt").exists() else "0 0\n"))
put("input_file", "every_table.dat", full_deck)
put("run", "every_table.txt", full_deck + "%%\n" + (root / "examples" / "si_open_pipe_cpt.cpt").read_text())

for f in profiles:
    put("profile_file", f.name, f.read_text())
put("profile_file", "nulls_and_repeats.cpt", "1 4\n0 ,\n2*1.5 2e1 2.5D1\n10, 30 / ignored\n20 40\n")

# Free-format groups: the first byte gives the items per group (1 + b % 8),
# the second which of them are integers (one bit each).
put("free_format", "example_deck", b"\x05\x0f" + examples[0].read_bytes())
put("free_format", "profile", b"\x01\x03" + profiles[-1].read_bytes())
put("free_format", "lines_and_groups", b"\x00\x00" + b"title\n1\nline 3\n2.5\n")
put("free_format", "nulls_repeats_slash", b"\x06\x05" + b"1,,3*2.5e0, 7 /\n,4*\n-1 +2 .5 5. 1D-3\n2*7 1 2 3 4 5\n")

names = "EDITION\nfront 1\nfront 2\nfront 3\nfront 4\nTester\ndata/pile.dat\npile.dat\npile.out\npile.plt\npile.cpt\n"
put("names_dat", "complete", names)
put("names_dat", "six_records", "\n".join(names.split("\n")[:6]) + "\n")
put("names_dat", "eight_records_crlf", "\r\n".join(names.split("\n")[:8]) + "\r\n")
put("names_dat", "long_records", "E" * 20 + "\n" + ("x" * 300 + "\n") * 5 + "C:\\work\\data\\pile1.inputfile\npile.dat\nr.out\ng.plt\npile.cpt\n")
# Names with directories and links, and outputs named like inputs. The fuzz
# body's directory holds pile.dat, pile.cpt, hard.dat (a hard link to
# pile.dat), sub/ and link (a symbolic link to the directory itself).
head = "EDITION\nfront 1\nfront 2\nfront 3\nfront 4\nTester\npile.dat\n"
put("names_dat", "names_in_directories", head + "./pile.dat\nsub/pile.out\nlink/sub/pile.plt\nlink/link/pile.cpt\n")
put("names_dat", "report_is_input", head + "pile.dat\nlink/pile.dat\npile.plt\npile.cpt\n")
put("names_dat", "graphic_is_hard_link", head + "pile.dat\npile.out\nhard.dat\npile.cpt\n")
put("names_dat", "outputs_alike", head + "pile.dat\nsub/x.out\nlink/sub/x.out\npile.cpt\n")
put("names_dat", "output_is_names_dat", head + "pile.dat\npile.out\nnames.dat\npile.cpt\n")
put("names_dat", "output_is_directory", head + "pile.dat\nsub\nlink/\npile.cpt\n")
put("names_dat", "tabs_and_cr", head.replace("\n", "\r\n") + "pile.dat\t\r\r\npile.out \t\r\npile.plt\r\r\npile.cpt\r\n")
put("names_dat", "name_too_long", head + "pile.dat\n" + "r" * 256 + "\npile.plt\npile.cpt\n")
put("names_dat", "ten_records", head + "pile.dat\npile.out\npile.plt\n")

# Layouts of the engine, each with items of the kinds its descriptors take.
layouts = set()
for src in (root / "src").rglob("*.cpp"):
    for m in re.finditer(r'"(\((?:[^"\\]|\\.)*\))"', src.read_text()):
        layouts.add(m.group(1).replace('\\"', '"'))


def item(kind, k):
    if kind == "F" or kind == "E":
        return b"\x00" + struct.pack("<d", [12.345, -0.5, 98765.4321, 1e-7, 0.0][k % 5])
    if kind == "I":
        return b"\x01" + struct.pack("<q", [7, -42, 123456, 0][k % 4])
    return b"\x02" + bytes([3]) + b"ABC"


for n, layout in enumerate(sorted(layouts)):
    kinds = re.findall(r"(?<![A-Za-z'])\d*([FEIA])\d*", re.sub(r"'(?:[^']|'')*'", "", layout))
    data = layout.encode() + b"\x00" + b"".join(item(k, i) for i, k in enumerate(kinds))
    put("format", "layout_%02d" % n, data)
