#!/usr/bin/env python3
"""The baseline of the import rows of `make bench`.

  import_baseline.py make-csv FILE     a CSV table of 100,000 pairs (2.7 MB)
  import_baseline.py make-kvtml FILE   a KVTML 2 document of about 20 MB
  import_baseline.py make-kvtml-doctype FILE
                                       the same with the usual DOCTYPE line
  import_baseline.py csv FILE          the lists of FILE, as the csv module reads it
  import_baseline.py kvtml FILE        the lists of FILE, as iterparse reads it
  import_baseline.py measure CMD...    runs CMD, its output thrown away, and prints
                                       its CPU seconds, user seconds and peak KB

The two readers write the lists the import writes from these inputs into the
current folder (NAME1.frn ... each of 200 pairs, code page 437, a text in
normal form C with its blanks trimmed), so the program and the script do the
same work from the same bytes.
"""

import csv
import os
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ElementTree

PAIRS_PER_LIST = 200
NAME_LENGTH = 8
ROWS = 100_000

# English and French words; some French ones carry accents, as real lists do.
ENGLISH = ["house", "coffee", "the tree", "to eat", "a street", "the sea", "summer", "bread"]
FRENCH = ["la maison", "le caf\u00e9", "l'arbre", "manger", "une rue", "la mer", "l'\u00e9t\u00e9",
          "le pain"]


def pair(i):
    return ENGLISH[i % len(ENGLISH)] + f" {i}", FRENCH[i % len(FRENCH)] + f" {i}"


def make_csv(path):
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("English,French\n")
        for i in range(ROWS):
            english, french = pair(i)
            out.write(f"{english},{french}\n")


DOCTYPE = '<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">\n'


def make_kvtml(path, target=20 * 1000 * 1000, doctype=False):
    # Laid out as the desktop trainers write it: two identifiers, an entry a
    # pair, one lesson holding every entry; the trainers also write the
    # document type line after the XML declaration.
    entries = []
    size = 0
    i = 0
    while size < target:
        english, french = pair(i)
        entry = (f'    <entry id="{i}">\n'
                 f'      <translation id="0">\n        <text>{english}</text>\n'
                 f'      </translation>\n'
                 f'      <translation id="1">\n        <text>{french}</text>\n'
                 f'      </translation>\n    </entry>\n')
        entries.append(entry)
        size += len(entry.encode("utf-8")) + len(f'      <entry id="{i}"/>\n')
        i += 1
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        if doctype:
            out.write(DOCTYPE)
        out.write('<kvtml version="2.0">\n')
        out.write("  <information>\n    <title>bench</title>\n  </information>\n")
        out.write("  <identifiers>\n")
        out.write('    <identifier id="0">\n      <name>English</name>\n'
                  "      <locale>en</locale>\n    </identifier>\n")
        out.write('    <identifier id="1">\n      <name>French</name>\n'
                  "      <locale>fr</locale>\n    </identifier>\n")
        out.write("  </identifiers>\n  <entries>\n")
        out.writelines(entries)
        out.write("  </entries>\n  <lessons>\n    <container>\n      <name>bench</name>\n")
        for n in range(i):
            out.write(f'      <entry id="{n}"/>\n')
        out.write("    </container>\n  </lessons>\n</kvtml>\n")


def list_text(text):
    text = unicodedata.normalize("NFC", text).strip()
    text = text.replace("\r\n", " ").replace("\n", " ").replace("\t", " ").replace(",", ";")
    return text.encode("cp437")


def write_lists(stem, pairs):
    count = (len(pairs) + PAIRS_PER_LIST - 1) // PAIRS_PER_LIST
    digits = len(str(count))
    for n in range(count):
        name = stem if count == 1 else stem[:NAME_LENGTH - digits] + str(n + 1)
        chunk = pairs[n * PAIRS_PER_LIST:(n + 1) * PAIRS_PER_LIST]
        with open(name + ".frn", "wb") as out:
            out.write(b"".join(english + b"," + french + b"," for english, french in chunk))


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as source:
        rows = csv.reader(source)
        next(rows)
        return [(list_text(row[0]), list_text(row[1])) for row in rows if row]


def read_kvtml(path):
    pairs = []
    texts = {}
    for event, element in ElementTree.iterparse(path, events=("end",)):
        if element.tag == "translation":
            texts[element.get("id")] = element.findtext("text", "")
        elif element.tag == "entry" and texts:
            pairs.append((list_text(texts.get("0", "")), list_text(texts.get("1", ""))))
            texts = {}
            element.clear()
    return pairs


def measure(command):
    # The child's own figures, as the kernel counts them when it is reaped.
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(command, stdout=null, stderr=null)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    print(f"{usage.ru_utime + usage.ru_stime:.3f} {usage.ru_utime:.3f} {usage.ru_maxrss}")


def main():
    if sys.argv[1] == "measure":
        measure(sys.argv[2:])
        return
    command, path = sys.argv[1], sys.argv[2]
    if command == "make-csv":
        make_csv(path)
    elif command == "make-kvtml":
        make_kvtml(path)
    elif command == "make-kvtml-doctype":
        make_kvtml(path, doctype=True)
    elif command == "csv":
        write_lists("pairs", read_csv(path))
    elif command == "kvtml":
        write_lists("pairs", read_kvtml(path))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
