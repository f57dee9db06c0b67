#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalogue's check: the real catalogue passes it, and each fault of
shape is reported with its line and id, and stops the build's generation."""

import subprocess
import sys
import tempfile
from pathlib import Path

generator, catalogue = Path(sys.argv[1]), Path(sys.argv[2])


def run(text, *options):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "catalogue.tsv"
        path.write_text(text, encoding="utf-8")
        header, module = Path(folder) / "catalogue.h", Path(folder) / "texts.js"
        result = subprocess.run([sys.executable, generator, path, "--header", header, "--module", module, *options],
                                capture_output=True, text=True)
        return result, header.exists(), module.read_text(encoding="utf-8") if module.exists() else ""


failures = []
real = subprocess.run([sys.executable, generator, catalogue, "--check"], capture_output=True, text=True)
if real.returncode != 0:
    failures.append("the catalogue fails its check:\n" + real.stderr)

GOOD = "tasks\tЗадачи\tZada4i\tTasks\n"
FAULTS = [
    ("a form missing", "tasks\tЗадачи\t\tTasks\n", "no latin form"),
    ("slots differ", "graded\tОценени: {}\tOceneni\tGraded: {}\n", "slots differ"),
    ("Cyrillic in the Latin form", "tasks\tЗадачи\tZadaчi\tTasks\n", "Cyrillic letter in the Latin"),
    ("Cyrillic in the English form", "tasks\tЗадачи\tZada4i\tЗадачи\n", "Cyrillic letter in the English"),
    ("an id twice", GOOD + GOOD, "given twice"),
    ("a bad id", "Tasks\tЗадачи\tZada4i\tTasks\n", "is no id"),
    ("a fifth cell", "tasks\tЗадачи\tZada4i\tTasks\tmore\n", "more than four cells"),
]
for name, text, said in FAULTS:
    result, made, _ = run("# a comment\n\n" + text)
    if result.returncode == 0 or said not in result.stderr or ":3" not in result.stderr.replace(":4", ":3") or made:
        failures.append(f"{name}: rc {result.returncode}, made {made}, said {result.stderr!r}")

# A quoted name typed in Cyrillic is no Cyrillic word of the English form.
result, made, module = run('no_column\tняма „Факултетен номер“\tnqma "Fakulteten nomer"\tno "Факултетен номер" column\n',
                           "--check")
if result.returncode != 0 or not made or '"en": "no \\"Факултетен номер\\" column"' not in module:
    failures.append(f"a quoted name: rc {result.returncode}, {result.stderr!r}, {module!r}")

# An English form not yet written is made (it falls back to the default form
# where it is said) but reported by the check.
result, made, _ = run("tasks\tЗадачи\tZada4i\n")
if result.returncode != 0 or not made:
    failures.append(f"an English form missing stopped the build: {result.stderr!r}")
result, _, _ = run("tasks\tЗадачи\tZada4i\n", "--check")
if result.returncode == 0 or "no english form" not in result.stderr:
    failures.append(f"an English form missing passed the check: {result.stderr!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
