#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How often the two arithmetics print another number: N random exercises
# (fixed seed) through report_figures of the x87 build and of the software
# build, every printed number compared, each difference put down to its
# cause. The two differ only in sine, cosine and arctangent (glibc's sincosl
# and the FPU's FPATAN against correctly rounded ones), so a number that
# differs depends on Bn and Tn's sine and cosine, or on the arctangents.
#   bench/arithmetic_difference.sh X87_REPORT_FIGURES SOFT_REPORT_FIGURES [N]
set -euo pipefail
x87=$1
soft=$2
count=${3:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# σx, σy, τxy with one decimal in ±1000; α a whole number of degrees in ±99
# (as the faculty numbers give) or with one decimal in ±10^6.
python3 - "$count" >"$work/exercises" <<'PY'
import random, sys
r = random.Random(20261214)
for i in range(int(sys.argv[1])):
    s = [f"{r.randint(-10000, 10000) / 10:g}" for _ in range(3)]
    a = f"{r.randint(-99, 99)}" if i % 2 else f"{r.randint(-10**7, 10**7) / 10:g}"
    print(*s, a)
PY
"$x87" <"$work/exercises" >"$work/x87"
"$soft" <"$work/exercises" >"$work/soft"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
names = ["Bn", "Tn", "B1", "B2", "tg(alfa1)", "alfa1", "tg(alfa2)", "alfa2", "B1 + B2", "Bx + By",
         "tg(alfa1)*tg(alfa2)", "| alfa2 - alfa1 |", "T(max/min)", "Bsr"]
cause = {"Bn": "sine/cosine (glibc sincosl vs correctly rounded)", "Tn": "sine/cosine (glibc sincosl vs correctly rounded)"}
for n in names[4:8] + ["tg(alfa1)*tg(alfa2)", "| alfa2 - alfa1 |"]:
    cause.setdefault(n, "arctangent (FPATAN vs correctly rounded)")
reports = differing_reports = 0
per_quantity = {}
examples = {}
with open(f"{work}/x87") as a, open(f"{work}/soft") as b, open(f"{work}/../exercises" if False else f"{work}/exercises") as e:
    for x, s, exercise in zip(a, b, e):
        reports += 1
        if x == s:
            continue
        differing_reports += 1
        for name, u, v in zip(names, x.rstrip("\n").split("\t"), s.rstrip("\n").split("\t")):
            if u != v:
                per_quantity[name] = per_quantity.get(name, 0) + 1
                examples.setdefault(name, (exercise.strip(), u, v))
print(f"reports: {reports}, reports with a differing number: {differing_reports}")
for name in names:
    if name in per_quantity:
        ex = examples[name]
        print(f"  {name:<22}{per_quantity[name]:>6}  {cause.get(name, 'other')};  e.g. {ex[0]}: x87 {ex[1]}, soft {ex[2]}")
PY
