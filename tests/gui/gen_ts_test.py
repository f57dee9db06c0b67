#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""scripts/gen_ts.py: a window's Designer texts matched to their catalogue
rows in every shape the windows write them, and a Cyrillic text without a
row stopping the build, named.

  gen_ts_test.py scripts/gen_ts.py
"""

import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

CATALOGUE = """# a catalogue of four rows
solve_button\tРеши:\tRe6i:\tSolve:
initial_values\tНачални стойности\tNa4alni stoinosti\tInitial values
verdict_result\tрезултат\trezultat\tresult
save_picture\tЗапази картината\tZapazi kartinata\tSave the picture
copy\tКопирай\tKopirai\tCopy
construction\tПостроение\tPostroenie\tConstruction
"""

CASES = [
    # (the .ui's text, the English expected; None: no message)
    ("Реши:", "Solve:"),                                   # a Bulgarian form whole
    ("Re6i:", "Solve:"),                                   # a Latin form (a hint)
    ("Начални стойности: ", "Initial values: "),           # its colon and space kept
    ("Начални стойности (Na4alni stoinosti)", "Initial values"),  # bilingual
    ("Bn(α): резултат (rezultat)", "Bn(α): result"),      # a name before ": " kept
    ("&Запази картината…", "&Save the picture…"),          # mnemonic and ellipsis
    ("&Построение", "&Construction"),
    ("&Копирай", "C&opy"),                                 # "c" is taken: the next free letter
    ("σ&z:", None),                                        # no letter of a language: left as it is
]


def ui(texts):
    widgets = "".join(
        f'<widget class="QLabel" name="L{i}"><property name="text"><string>{escape(t)}</string></property></widget>'
        for i, t in enumerate(texts))
    return f'<?xml version="1.0"?><ui version="4.0"><class>W</class><widget class="QWidget" name="W">{widgets}</widget></ui>'


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;")


def run(script, folder, texts):
    (folder / "c.tsv").write_text(CATALOGUE, encoding="utf-8")
    (folder / "w.ui").write_text(ui(texts), encoding="utf-8")
    out = folder / "w_en.ts"
    if out.exists():
        out.unlink()
    result = subprocess.run([sys.executable, script, str(folder / "c.tsv"), str(folder / "w.ui"), "--output", str(out)],
                            capture_output=True, text=True)
    return result, out


def main():
    script = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        result, out = run(script, folder, [source for source, _ in CASES])
        if result.returncode != 0:
            print(result.stderr)
            return 1
        root = ElementTree.parse(out).getroot()
        found = {m.findtext("source"): m.findtext("translation") for m in root.iter("message")}
        if root.findtext("context/name") != "W":
            print("the context is not the window's class")
            failures += 1
        for source, expected in CASES:
            if found.get(source) != expected:
                print(f"{source!r}: {found.get(source)!r}, expected {expected!r}")
                failures += 1
        # A further language's file: its rows translated, a row it lacks
        # left to the default text (no message), never an empty one.
        (folder / "de.tsv").write_text("# name: Deutsch\nsolve_button\tLösen:\n", encoding="utf-8")
        out_de = folder / "w_de.ts"
        result = subprocess.run([sys.executable, script, str(folder / "c.tsv"), str(folder / "w.ui"), "--language", "de",
                                 "--output", str(out_de)], capture_output=True, text=True)
        german = {m.findtext("source"): m.findtext("translation")
                  for m in ElementTree.parse(out_de).getroot().iter("message")} if result.returncode == 0 else None
        if german != {"Реши:": "Lösen:", "Re6i:": "Lösen:"}:
            print(f"the further language: {german!r} {result.stderr!r}")
            failures += 1
        (folder / "de.tsv").unlink()
        result, out = run(script, folder, ["Реши:", "Непознат текст"])
        if result.returncode == 0 or "Непознат текст" not in result.stderr or out.exists():
            print(f"an unknown Cyrillic text was let through: {result.returncode} {result.stderr!r}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
