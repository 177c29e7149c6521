#!/usr/bin/env python3
"""The baseline of the CSV import row of `make bench`: what `vocamira import
TABLE.csv -o NAME.frn` does, done with the csv module. Reads a table of an
English and a foreign column under a header line and writes word lists of
200 pairs each (NAME1.frn, NAME2.frn, ...) in code page 437: records of a
text, a comma, a text and a comma, with a comma in a text written as ";".

Usage: import_csv.py TABLE.csv NAME.EXT
"""
import csv
import sys

PAIRS_PER_LIST = 200


def text(cell):
    return cell.replace(",", ";").replace("\r", " ").replace("\n", " ").strip()


def write_lists(stem, extension, pairs):
    count = (len(pairs) + PAIRS_PER_LIST - 1) // PAIRS_PER_LIST
    for number in range(count):
        chunk = pairs[number * PAIRS_PER_LIST:(number + 1) * PAIRS_PER_LIST]
        name = stem + (str(number + 1) if count > 1 else "") + extension
        with open(name, "wb") as out:
            out.write("".join(e + "," + f + "," for e, f in chunk).encode("cp437", "replace"))


def main():
    source, target = sys.argv[1], sys.argv[2]
    stem, dot, extension = target.rpartition(".")
    with open(source, newline="", encoding="utf-8-sig") as table:
        rows = csv.reader(table)
        next(rows)
        pairs = [(text(row[0]), text(row[1])) for row in rows if len(row) >= 2]
    write_lists(stem, dot + extension, pairs)


if __name__ == "__main__":
    main()
