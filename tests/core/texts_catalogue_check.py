#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalogue's check: the real catalogue (with every further language's
file and every students' guide) passes it; each fault of shape is reported
with its line and id, and stops the build's generation; each text missing
from a language (a row its file lacks, a language without its guide) fails
the check but not the build, where it is said in the default form."""

import subprocess
import sys
import tempfile
from pathlib import Path

generator, catalogue, docs = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])


def run(text, *options, further=None):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "catalogue.tsv"
        path.write_text(text, encoding="utf-8")
        for name, rows in (further or {}).items():
            (Path(folder) / name).write_text(rows, encoding="utf-8")
        header, module = Path(folder) / "catalogue.h", Path(folder) / "texts.js"
        result = subprocess.run([sys.executable, generator, path, "--header", header, "--module", module, *options],
                                capture_output=True, text=True)
        return result, header.exists(), module.read_text(encoding="utf-8") if module.exists() else ""


failures = []
real = subprocess.run([sys.executable, generator, catalogue, "--check", "--docs", docs], capture_output=True, text=True)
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

# A further language's file, each fault named by its file, line and id.
TWO = "tasks\tЗадачи\tZada4i\tTasks\ngraded\tОценени: {}\tOceneni: {}\tGraded: {}\n"
LANGUAGE_FAULTS = [
    # name, the file's name, its text, what is said, whether the build stops
    ("a row missing", "xx.tsv", "tasks\tAufgaben\n", "xx.tsv: no text for the catalogue's row 'graded' (line 2)", False),
    ("a slot missing", "xx.tsv", "tasks\tAufgaben\ngraded\tBewertet\n",
     "xx.tsv:2 (graded): 0 slots, where the catalogue's forms have 1", True),
    ("a slot too many", "xx.tsv", "tasks\tAufgaben {}\ngraded\tBewertet: {}\n",
     "xx.tsv:1 (tasks): 1 slots, where the catalogue's forms have 0", True),
    ("an unknown id", "xx.tsv", "tasks\tAufgaben\ngraded\tBewertet: {}\ntask\tAufgabe\n",
     "xx.tsv:3 (task): no row 'task' in the catalogue", True),
    ("an id twice", "xx.tsv", "tasks\tAufgaben\ngraded\tBewertet: {}\ntasks\tAufgaben\n",
     "xx.tsv:3 (tasks): 'tasks' is given twice", True),
    ("an empty text", "xx.tsv", "tasks\t\ngraded\tBewertet: {}\n", "xx.tsv:1 (tasks): no text", True),
    ("one cell", "xx.tsv", "tasks Aufgaben\ngraded\tBewertet: {}\n", "xx.tsv:1: 1 cells, not two", True),
    ("three cells", "xx.tsv", "tasks\tAufgaben\tmehr\ngraded\tBewertet: {}\n", "xx.tsv:1: 3 cells, not two", True),
    ("a file of a built-in language", "en.tsv", "tasks\tTasks\ngraded\tGraded: {}\n", "'en' is no code", True),
    ("a file named as no code", "German.tsv", "tasks\tAufgaben\ngraded\tBewertet: {}\n", "'German' is no code", True),
]
for name, file, text, said, stops in LANGUAGE_FAULTS:
    built, made, _ = run(TWO, further={file: text + "# name: Xx\n"})
    checked, _, _ = run(TWO, "--check", further={file: text + "# name: Xx\n"})
    if checked.returncode == 0 or said not in checked.stderr:
        failures.append(f"{name}: the check gave rc {checked.returncode}, said {checked.stderr!r}")
    if stops != (built.returncode != 0) or stops == made:
        failures.append(f"{name}: the build gave rc {built.returncode}, made {made}, said {built.stderr!r}")
    elif stops and said not in built.stderr:
        failures.append(f"{name}: the build said {built.stderr!r}")
# A whole file passes the check and the build.
whole = {"xx.tsv": "# name: Xx\ntasks\tAufgaben\ngraded\tBewertet: {}\n"}
for options in ((), ("--check",)):
    result, made, _ = run(TWO, *options, further=whole)
    if result.returncode != 0 or not made:
        failures.append(f"a whole further language {options}: rc {result.returncode}, {result.stderr!r}")

# Every language has its students' guide (the help F1 shows), not empty.
with tempfile.TemporaryDirectory() as folder:
    guides = Path(folder)
    (guides / "students.md").write_text("# Guide\n", encoding="utf-8")
    (guides / "students.bg.md").write_text("# Ръководство (Rykovodstvo)\n", encoding="utf-8")
    for present, said in ((("students.xx.md",), None), ((), "students.xx.md: no students' guide for the language 'xx'")):
        for name in present:
            (guides / name).write_text("# Xx\n", encoding="utf-8")
        result, _, _ = run(TWO, "--check", "--docs", str(guides), further=whole)
        if (said is None) != (result.returncode == 0) or (said and said not in result.stderr):
            failures.append(f"the guides {present}: rc {result.returncode}, said {result.stderr!r}")
        for name in present:
            (guides / name).unlink()
    (guides / "students.bg.md").write_text("\n", encoding="utf-8")
    result, _, _ = run(TWO, "--check", "--docs", str(guides))
    if result.returncode == 0 or "students.bg.md: no students' guide for the language 'bg'" not in result.stderr:
        failures.append(f"an empty Bulgarian guide: rc {result.returncode}, said {result.stderr!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
