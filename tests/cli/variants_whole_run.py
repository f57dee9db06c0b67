#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Every variant of every four-digit faculty number, through veltara-report's
# answer key (--answer-key --variant K), the way a teacher makes it:
#   - variant 0, with and without --variant 0, is byte for byte the key the
#     program wrote before variants existed (its SHA-256 is kept below);
#   - every report of every variant runs to its end (status "ok");
#   - every value keeps its variant-0 range and shape: σx, τxy and α whole
#     numbers of magnitude 2…11, 4…13 and 20…56, σy of magnitude |σx| + 3 plus
#     an even number of tenths (5…15.8, at most one decimal);
#   - no variant of a faculty number is its variant 0;
#   - a faculty number's variants give many distinct exercises.
#
#   variants_whole_run.py REPORT_COMMAND [--sample]
# --sample runs a few variants (for an emulated build, where the 1000 runs of
# the whole key take too long); otherwise all of 0 … 999.
import hashlib
import re
import subprocess
import sys
import tempfile
import time
from array import array

# The answer key of the 10,000 faculty numbers 0000 … 9999 (seq -w 0 9999), as
# the program wrote it before variants: plain, and with --strength.
KEY_SHA256 = "80281d1037b85ed634b8c88882128813232d9402bc00a35e6408ca7878fda66c"
STRENGTH_KEY_SHA256 = "4ef52608cd8bbf85c8da4a67270d2b492e49b77d65bd315cdde306a1f28760db"
SAMPLE = [1, 2, 3, 7, 100, 500, 998, 999]
WHOLE = re.compile(r"-?[0-9]+")
ONE_DECIMAL = re.compile(r"-?[0-9]+(\.[0-9])?")


def key(report, numbers, *options):
    return subprocess.run([report, "--answer-key", *options, numbers], check=True, capture_output=True,
                          env={"LC_ALL": "C"}).stdout


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def code(fields):
    """The exercise as one number: σx, σy in tenths, τxy and α, each shifted to start at 0."""
    sigma_x, sigma_y, tau, alpha = fields
    tenths = round(float(sigma_y) * 10)
    return (((int(sigma_x) + 11) * 317 + tenths + 158) * 27 + int(tau) + 13) * 113 + int(alpha) + 56


def check_row(variant, fields, failures):
    number, sigma_x, sigma_y, tau, alpha, status = fields[0], fields[1], fields[2], fields[3], fields[4], fields[-1]
    where = f"{number} variant {variant}"
    if status != "ok":
        failures.append(f"{where}: status {status!r}")
        return
    if not all(WHOLE.fullmatch(t) for t in (sigma_x, tau, alpha)) or not ONE_DECIMAL.fullmatch(sigma_y):
        failures.append(f"{where}: values of another shape {sigma_x} {sigma_y} {tau} {alpha}")
        return
    sx, t, a = abs(int(sigma_x)), abs(int(tau)), abs(int(alpha))
    extra = round(abs(float(sigma_y)) * 10) - (sx + 3) * 10  # 2·c tenths, c a digit
    if not (2 <= sx <= 11 and 4 <= t <= 13 and 20 <= a <= 56 and 0 <= extra <= 18 and extra % 2 == 0):
        failures.append(f"{where}: out of range {sigma_x} {sigma_y} {tau} {alpha}")


def main():
    report = sys.argv[1]
    variants = SAMPLE if "--sample" in sys.argv[2:] else list(range(1, 1000))
    failures = []
    started = time.monotonic()
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as numbers:
        numbers.write("".join(f"{n:04d}\n" for n in range(10000)))
        numbers.flush()
        plain = key(report, numbers.name)
        for got, options, expected in ((plain, [], KEY_SHA256),
                                       (key(report, numbers.name, "--variant", "0"), ["--variant", "0"], KEY_SHA256),
                                       (key(report, numbers.name, "--strength"), ["--strength"], STRENGTH_KEY_SHA256),
                                       (key(report, numbers.name, "--strength", "--variant=0"), ["--strength", "--variant=0"],
                                        STRENGTH_KEY_SHA256)):
            if sha256(got) != expected:
                failures.append(f"the key {' '.join(options) or 'without options'} is not the key of before variants")
        base = array("I", (code(line.split(",")[1:5]) for line in plain.decode().splitlines()[1:]))
        codes = []  # per variant, each faculty number's exercise
        for variant in variants:
            lines = key(report, numbers.name, "--variant", str(variant)).decode().splitlines()
            if len(lines) != 10001:
                failures.append(f"variant {variant}: {len(lines) - 1} rows")
                continue
            column = array("I")
            for n, line in enumerate(lines[1:]):
                fields = line.split(",")
                before = len(failures)
                check_row(variant, fields, failures)
                column.append(code(fields[1:5]) if len(failures) == before else 0)
                if column[-1] == base[n]:
                    failures.append(f"{fields[0]} variant {variant}: the exercise of variant 0")
            codes.append(column)
            if len(failures) > 20:
                break
    distinct = [len({column[n] for column in codes} | {base[n]}) for n in range(10000)] if codes else [0]
    seconds = time.monotonic() - started
    print(f"{len(variants)} variants x 10000 faculty numbers: {len(variants) * 10000} reports in {seconds:.1f} s; "
          f"distinct exercises of a faculty number's {len(variants) + 1} variants: "
          f"fewest {min(distinct)}, on average {sum(distinct) / len(distinct):.1f}")
    # Of 592 000 exercises, the 1000 variants of one faculty number repeat one
    # about once; 990 leaves room for an unlucky number and catches a rule
    # that draws from a few values only.
    if min(distinct) < len(variants) + 1 - max(10, len(variants) // 100):
        failures.append(f"a faculty number has only {min(distinct)} distinct exercises")
    for failure in failures[:20]:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
