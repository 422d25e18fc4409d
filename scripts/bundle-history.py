#!/usr/bin/env python3
"""Builds the bundled draw history, data/ssq_history.csv, from the published
text history data/ssq_asc.txt.

    scripts/bundle-history.py        (run from anywhere; rewrites the CSV)

The text history gives every draw with its prize table; the first year's
lines carry 0 for sales, pool and prizes, so those draws keep the sales and
pool the CSV already has and an empty (unknown) prize table. A money field of
"-" (not published yet) is written empty, and so is an amount of 0 beside
winners (three draws of 2010-2011 list their fixed levels so: no amount a
bet can be 0). Columns:

    issue,date,r1..r6,b1,sales,pool,n1,m1,...,n7,m7

issue is the period without its century ("03001"); nK and mK are the winning
bets and the amount per bet of prize level K (7: 福运奖). The store's reader
checks every value again when it seeds from this file.
"""
import csv
import io
import pathlib
import sys

root = pathlib.Path(__file__).resolve().parent.parent
text_path = root / "data" / "ssq_asc.txt"
csv_path = root / "data" / "ssq_history.csv"

old = {}
with open(csv_path, newline="", encoding="utf-8") as f:
    for row in csv.DictReader(f):
        old[row["issue"]] = row

header = ["issue", "date", "r1", "r2", "r3", "r4", "r5", "r6", "b1", "sales", "pool"]
for level in range(1, 8):
    header += [f"n{level}", f"m{level}"]

out = io.StringIO()
writer = csv.writer(out, lineterminator="\n")
writer.writerow(header)
for number, line in enumerate(text_path.read_text(encoding="ascii").splitlines(), 1):
    f = line.split()
    if len(f) not in (17, 29, 31):
        sys.exit(f"{text_path}:{number}: {len(f)} fields")
    issue = f[0][2:]
    money = f[15:]
    reds = [str(int(n)) for n in f[2:8]]
    blue = str(int(f[8]))
    if all(v == "0" for v in money):  # the first year: not known
        kept = old.get(issue)
        if kept is None:
            sys.exit(f"{text_path}:{number}: no sales for {f[0]} in the old CSV")
        sales, pool, prizes = kept["sales"], kept["pool"], [""] * 14
    else:
        sales, pool = money[0], money[1]
        prizes = money[2:] + ["", ""] * ((31 - len(f)) // 2)
        for at in range(0, len(prizes), 2):
            if prizes[at + 1] == "0" and prizes[at] not in ("0", "-", ""):
                prizes[at + 1] = ""
    row = [issue, f[1]] + reds + [blue, sales, pool] + prizes
    writer.writerow(["" if v == "-" else v for v in row])

csv_path.write_text(out.getvalue(), encoding="utf-8")
print(f"wrote {csv_path} from {text_path}")
