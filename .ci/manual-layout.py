"""Checks a manual page as man shows it at a width: at 80 columns no line
is wider, and no table of the page is cut by a blank line.

    MANWIDTH=W man -E UTF-8 -l PAGE | col -b | python3 manual-layout.py PAGE W

Each table is found from its source: the rendered lines from its first
row's first cell to its last row's must all hold something."""
import re
import sys

page, width = sys.argv[1], int(sys.argv[2])
source = open(page, encoding="utf-8").read().splitlines()
rendered = [line.expandtabs() for line in sys.stdin.read().splitlines()]
bad = False
if width == 80:
    for n, line in enumerate(rendered, 1):
        if len(line) > 80:
            print(f"{page}: line {n} is wider than 80 columns: {line}")
            bad = True


def shown(cell):
    """What a cell of the source shows."""
    cell = re.sub(r"\\f[BRIP]", "", cell)
    for roff, text in (("\\-", "-"), ("\\(aq", "'"), ("\\e", "\\"), ("\\&", "")):
        cell = cell.replace(roff, text)
    return cell.strip()


# Each table, as the first cells of its first and last rows.
tables = []
n = 0
while n < len(source):
    if source[n] != ".TS":
        n += 1
        continue
    n += 1
    tab = "\t"
    while not source[n].rstrip().endswith("."):  # the options, then the formats
        if m := re.search(r"tab\((.)\)", source[n]):
            tab = m.group(1)
        n += 1
    n += 1
    firsts = []
    while source[n] != ".TE":
        line = source[n]
        n += 1
        if line in ("_", "=") or line.startswith("."):
            continue
        cell = line.split(tab)[0]
        firsts.append(shown(source[n] if cell == "T{" else cell))
        if line.endswith("T{"):  # a text block, to its T}
            while not source[n].startswith("T}"):
                n += 1
            n += 1
    tables.append((firsts[0], firsts[-1]))


def find(cell, start):
    """The first rendered line from `start` on that starts with the cell."""
    for k in range(start, len(rendered)):
        line = rendered[k].lstrip()
        if line == cell or line.startswith(cell + "  "):
            return k
    return None


at = 0
for number, (first, last) in enumerate(tables, 1):
    top = find(first, at)
    bottom = find(last, top) if top is not None else None
    if bottom is None:
        print(f"{page}: table {number} ({first} ... {last}) not found at {width} columns")
        bad = True
        continue
    if any(not rendered[k].strip() for k in range(top, bottom)):
        print(f"{page}: table {number} ({first} ... {last}) is cut by a blank line at {width} columns")
        bad = True
    at = bottom + 1
if not bad:
    print(f"{page} at {width} columns: no line too wide, {len(tables)} tables whole")
sys.exit(bad)
