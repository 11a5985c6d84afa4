#!/usr/bin/env python3
"""Writes the table of look-alike code points the PDF text layer corrects, from Unicode's own data.

A CJK font draws a radical and the ideograph it looks like (⻢ and 马), or two variants of one ideograph
(㬵 and 胶), with one glyph; the PDF writer then names the glyph by the lowest of its code points. The
table pairs each such lower code point with every higher ideograph it may stand for. It joins what
Unicode relates:

  - EquivalentUnifiedIdeograph.txt: every CJK radical and stroke and its equivalent unified ideograph;
  - decomps.txt (collation): the ideograph each radical is sorted as;
  - Unihan_Variants.txt: the spoofing and Z variants, which fonts draw alike;

and takes every pair of code points that these relations join, directly or through others (⼾ is the
equivalent of 戶, which has the Z variant 户, and a font for simplified Chinese draws ⼾ as 户). Only
pairs within the Basic Multilingual Plane count: the text layer names glyphs by four hex digits.

Usage: make_look_alike_ideographs.py EquivalentUnifiedIdeograph.txt decomps.txt Unihan_Variants.txt[.bz2]
       OUTPUT.cpp
"""

import bz2
import os
import re
import sys

VARIANT_KINDS = ("kSpoofingVariant", "kZVariant")
# Sanity bounds: the data names 300 and more radicals; far fewer means the wrong file was read.
FEWEST_RADICALS = 200


def code_points(field):
    """The code points of "2E8C..2E8D" or "2E81"."""
    first, _, last = field.strip().partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def data_lines(path):
    """The lines of a data file of the character database, without comments and blank lines."""
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if line:
                yield line


def radical_pairs(path):
    pairs = set()
    for line in data_lines(path):
        source, target = line.split(";")
        ideograph = int(target.strip(), 16)
        for radical in code_points(source):
            pairs.add((radical, ideograph))
    return pairs


def is_radical_or_stroke(code_point):
    return 0x2E80 <= code_point <= 0x2FDF or 0x31C0 <= code_point <= 0x31EF


def sorting_pairs(path):
    """Radicals and the ideograph their collation decomposition begins with."""
    pairs = set()
    for line in data_lines(path):
        source, _tag, decomposition = line.split(";")
        radical = int(source, 16)
        if is_radical_or_stroke(radical):
            pairs.add((radical, int(decomposition.split()[0], 16)))
    return pairs


def variant_pairs(path):
    pairs = set()
    opener = bz2.open if path.endswith(".bz2") else open
    with opener(path, "rt", encoding="utf-8") as data:
        for line in data:
            if line.startswith("#") or not line.strip():
                continue
            source, kind, values = line.rstrip("\n").split("\t")
            if kind not in VARIANT_KINDS:
                continue
            first = int(source[2:], 16)
            for value in re.findall(r"U\+([0-9A-F]+)", values):
                second = int(value, 16)
                if first != second:
                    pairs.add((min(first, second), max(first, second)))
    return pairs


def joined_pairs(relations):
    """Every pair (low, high) of code points within the Basic Multilingual Plane that the relations join,
    for each low code point its nearest relations first: a radical's own equivalent comes before the
    variants of that equivalent."""
    neighbours = {}
    for first, second in relations:
        neighbours.setdefault(first, set()).add(second)
        neighbours.setdefault(second, set()).add(first)
    pairs = []
    for low in sorted(c for c in neighbours if c <= 0xFFFF):
        distance = {low: 0}
        frontier = [low]
        while frontier:
            following = []
            for code_point in frontier:
                for neighbour in sorted(neighbours[code_point]):
                    if neighbour not in distance:
                        distance[neighbour] = distance[code_point] + 1
                        following.append(neighbour)
            frontier = following
        joined = sorted((steps, high) for high, steps in distance.items() if low < high <= 0xFFFF)
        pairs += [(low, high) for _steps, high in joined]
    return pairs


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    equivalents, sorting, variants, output = sys.argv[1:]
    relations = [radical_pairs(equivalents), sorting_pairs(sorting), variant_pairs(variants)]
    for read, name in zip(relations, ("radicals", "sorted radicals")):
        if len(read) < FEWEST_RADICALS:
            sys.exit("make_look_alike_ideographs: only %d %s read" % (len(read), name))
    pairs = joined_pairs(set().union(*relations))

    lines = [
        "// Written by tools/make_look_alike_ideographs.py from Unicode's data when the program is built.",
        '#include "print/look_alike_ideographs.h"',
        "",
        "namespace tavrin {",
        "",
        "std::span<const LookAlikeIdeograph> lookAlikeIdeographs() {",
        "    static constexpr LookAlikeIdeograph table[] = {",
    ]
    lines += ["        {0x%04X, 0x%04X}," % pair for pair in pairs]
    lines += ["    };", "    return table;", "}", "", "} // namespace tavrin", ""]
    with open(output + ".part", "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main()
