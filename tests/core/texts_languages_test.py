#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A further language is a file: a tiny catalogue with a language "xx"
beside it, made into the core's table and the page's catalogue. The core's
own texts.cpp, compiled against that table, says each row in xx where the
file has it and in the default form where it does not (never an empty
string); the page's rows carry xx's form only where the file has one, and
both list the language."""

import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

generator, source, compiler = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]

CATALOGUE = (
    "tasks\tЗадачи\tZada4i\tTasks\n"
    "graded\tОценени: {}\tOceneni: {}\tGraded: {}\n"
    "both\t{} и {}\t{} i {}\t{} and {}\n"
)
# "graded" is missing: it falls back to the default form with its value.
FURTHER = "# SPDX-License-Identifier: GPL-3.0-or-later\n# name: Xxish\ntasks\tXasks\nboth\t{} xnd {}\n"

PROGRAM = r"""
#include <cstdio>
#include <string>
#include "core/texts.h"
using namespace veltara;
static_assert(texts::kLanguageCount == 3);
static_assert(texts::kLanguages[2].code == "xx" && texts::kLanguages[2].name == "Xxish");
static_assert(texts::kCatalogueXx[1].english.empty());  // the row the file lacks
int main() {
  const Words a = Words::Same("a"), b = Words::Same("b"), seven = Words::Same("7");
  const std::string said[] = {
      SayIn("xx", TextId::kTasks), SayIn("xx", TextId::kGraded, {seven}), SayIn("xx", TextId::kBoth, {a, b}),
      SayIn("en", TextId::kGraded, {seven}), SayIn("bg", TextId::kTasks), SayIn("yy", TextId::kBoth, {a, b}),
  };
  for (const std::string& text : said) std::printf("%s\n", text.c_str());
}
"""
EXPECTED = ["Xasks", "Оценени: 7 (Oceneni: 7)", "a xnd b", "Graded: 7", "Задачи (Zada4i)", "a и b (a i b)"]

failures = []
with tempfile.TemporaryDirectory() as folder:
    folder = Path(folder)
    (folder / "texts").mkdir()
    (folder / "texts" / "catalogue.tsv").write_text(CATALOGUE, encoding="utf-8")
    (folder / "texts" / "xx.tsv").write_text(FURTHER, encoding="utf-8")
    header, module = folder / "include" / "core" / "texts" / "catalogue.h", folder / "texts.js"
    made = subprocess.run([sys.executable, generator, folder / "texts" / "catalogue.tsv", "--header", header,
                           "--module", module], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"the catalogue with a further language is refused: {made.stderr}")

    page = module.read_text(encoding="utf-8")
    texts = json.loads(re.search(r"export const texts = (\{.*?\});\n", page, re.S).group(1))
    languages = json.loads(re.search(r"export const languages = (\[.*?\]);\n", page).group(1))
    if languages != [{"code": "bg", "name": "Български"}, {"code": "en", "name": "English"},
                     {"code": "xx", "name": "Xxish"}]:
        failures.append(f"the page's languages: {languages}")
    if texts["tasks"] != {"bg": "Задачи", "latin": "Zada4i", "en": "Tasks", "xx": "Xasks"}:
        failures.append(f"the page's row tasks: {texts['tasks']}")
    if "xx" in texts["graded"] or texts["graded"]["en"] != "Graded: {}":
        failures.append(f"the page's row graded, which xx lacks: {texts['graded']}")

    program = folder / "say.cpp"
    program.write_text(PROGRAM, encoding="utf-8")
    binary = folder / "say"
    built = subprocess.run([compiler, "-std=c++20", "-Wall", "-Wextra", "-Werror", f"-I{folder / 'include'}",
                            f"-I{source}", program, source / "core" / "texts.cpp", "-o", binary],
                           capture_output=True, text=True)
    if built.returncode != 0:
        failures.append(f"the core does not build with a further language:\n{built.stderr}")
    else:
        said = subprocess.run([binary], capture_output=True, text=True, check=True).stdout.split("\n")[:-1]
        for got, expected in zip(said, EXPECTED, strict=True):
            if got != expected:
                failures.append(f"said {got!r}, expected {expected!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
