#!/usr/bin/env python3
"""The baseline of the KVTML 2 import row of `make bench`: what `vocamira
import DOCUMENT.kvtml -o NAME.frn` does, done with xml.etree's iterparse.
Takes the text of translation 0 (English) and translation 1 (the foreign
language) of each entry, clearing each entry once read, and writes word
lists of 200 pairs each as import_csv.py does.

Usage: import_kvtml.py DOCUMENT.kvtml NAME.EXT
"""
import sys
import xml.etree.ElementTree as ElementTree

from import_csv import text, write_lists


def main():
    source, target = sys.argv[1], sys.argv[2]
    stem, dot, extension = target.rpartition(".")
    pairs = []
    root = None
    for event, element in ElementTree.iterparse(source, events=("start", "end")):
        if root is None:
            root = element
        if event != "end" or element.tag != "entry":
            continue
        texts = {}
        for translation in element.iter("translation"):
            found = translation.find("text")
            texts[translation.get("id")] = found.text or "" if found is not None else ""
        if "0" in texts and "1" in texts:
            pairs.append((text(texts["0"]), text(texts["1"])))
        element.clear()
        root.clear()
    write_lists(stem, dot + extension, pairs)


if __name__ == "__main__":
    main()
