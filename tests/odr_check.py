#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when the objects linked into one program define one function twice.

    odr_check.py SOURCE_ROOT OBJECT_OR_ARCHIVE...

A function defined out of line in one file and inline in a header that
another file includes, or inline in two headers with different bodies, links
without a word: the linker keeps one body and every call gets it, or gets
the other one wherever the compiler inlined it. Which one depends on the
optimiser, so such a program passes in one build and fails in another. The
compiler does not see it (GCC's -Wodr under -flto compares types, not
function bodies), so this reads the symbol tables instead:

- a function defined strongly (out of line) in one object and weakly
  (inline, or a template) in another is always two definitions;
- a weak function defined in several objects must come from one place in the
  source: its debug information names the same file and line everywhere.

Only functions of our own source tree (SOURCE_ROOT) are judged: nm names
the wrong file for some of the standard library's local classes, and those
are not ours to mend. A function that every file inlined leaves no symbol,
so the objects are best compiled with -fno-inline (the sanitizer build's
tests are). Prints each duplicate with its places and exits 1; exits 0 when
there is none. Needs binutils' nm, and debug information (-g).
"""

import collections
import os
import subprocess
import sys

FUNCTION_TYPES = {"T": "strong", "W": "weak"}


def defined_functions(path, with_lines):
    """(member, kind, symbol, place) for every external function of path."""
    command = ["nm", "--defined-only", "--extern-only"]
    if with_lines:
        command.append("--line-numbers")
    output = subprocess.run(command + [path], check=True, capture_output=True, text=True).stdout
    member = path
    for line in output.splitlines():
        if not line.strip():
            continue
        if line.endswith(":") and " " not in line:  # an archive's member
            member = f"{path}({line[:-1]})"
            continue
        head, _, place = line.partition("\t")
        fields = head.split()
        if len(fields) != 3 or fields[1] not in FUNCTION_TYPES:
            continue
        symbol = fields[2]
        yield member, FUNCTION_TYPES[fields[1]], symbol, normalised(place)


def normalised(place):
    """A source place without the differences that mean nothing."""
    place = place.strip()
    if not place:
        return ""
    path, _, line = place.rpartition(":")
    return f"{os.path.realpath(path)}:{line}" if path else place


def demangled(symbol):
    result = subprocess.run(["c++filt", symbol], capture_output=True, text=True)
    return result.stdout.strip() or symbol


def ours(places, root):
    """Whether every definition of a symbol comes from the source tree."""
    return all(place.startswith(root) for _, _, place in places)


def duplicates(paths, root):
    # A first pass without line numbers finds the names defined more than
    # once; only the files that hold them are read again with lines, which
    # spares reading the debug information of every symbol.
    definitions = collections.defaultdict(list)
    for path in paths:
        for member, kind, symbol, _ in defined_functions(path, with_lines=False):
            definitions[symbol].append((member, kind))
    repeated = {symbol for symbol, places in definitions.items() if len(places) > 1}
    if not repeated:
        return []

    holders = sorted({path for path in paths
                      for member, _ in sum((definitions[s] for s in repeated), [])
                      if member == path or member.startswith(path + "(")})
    located = collections.defaultdict(list)
    for path in holders:
        for member, kind, symbol, place in defined_functions(path, with_lines=True):
            if symbol in repeated:
                located[symbol].append((member, kind, place))

    found = []
    for symbol in sorted(repeated):
        places = located[symbol]
        if not ours(places, root):
            continue
        kinds = {kind for _, kind, _ in places}
        lines = {place for _, _, place in places if place}
        if "strong" in kinds or len(lines) > 1:
            found.append((symbol, places))
    return found


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 64
    root = os.path.realpath(arguments[0]) + os.sep
    # CMake hands a target's objects over as one ';'-separated argument.
    arguments = [path for argument in arguments[1:] for path in argument.split(";") if path]
    paths = [path for path in arguments if os.path.exists(path)]
    missing = sorted(set(arguments) - set(paths))
    if missing:
        print("odr_check: no such file: " + ", ".join(missing), file=sys.stderr)
        return 2
    found = duplicates(paths, root)
    for symbol, places in found:
        print(f"{demangled(symbol)} is defined more than once:")
        for member, kind, place in places:
            print(f"  {kind:6} in {member}" + (f" at {place}" if place else ""))
    if found:
        print(f"odr_check: {len(found)} function(s) with more than one definition", file=sys.stderr)
        return 1
    print(f"odr_check: {len(paths)} files, every function defined once")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
