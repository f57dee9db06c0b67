#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A further language's report: the real catalogue with a tiny file "xx"
beside it (some of the report's rows, not all), made into the core's table,
and the whole core built against it. In xx the core says the file's forms
and falls back to the default row by row, never to an empty string; the
report and the sections have the default's lines, numbers and progress, in
English's notation, with xx's words where the file has them and the
default's where it does not."""

import concurrent.futures
import subprocess
import sys
import tempfile
from pathlib import Path

generator, source, compiler = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
catalogue = (source / "core" / "texts" / "catalogue.tsv").read_text(encoding="utf-8")
rows = {}
for line in catalogue.splitlines():
    if line and not line.startswith("#"):
        cells = line.split("\t")
        rows[cells[0]] = cells[1:]


def default_form(row):
    return f"{rows[row][0]} ({rows[row][1]})"


# Left out on purpose: the third heading, the principal note, the fault's
# cause, the strength theories' heading, "fails", so that each shape of
# fallback is met.
FURTHER = {
    "faculty_number": "Xaculty xumber",
    "report_heading_stresses": "Xtresses at {} °.",
    "report_sign_convention": "Xign.",
    "report_heading_principal_planes": "Xrincipal.",
    "report_check": "Xheck",
    "report_fault": "Xault !!!",
    "report_heading_space": "Xpace.",
    "report_space_note": "Xote.",
    "report_maximum_shear": "Xax {}.",
    "report_holds": "xolds",
}
for row in FURTHER:
    assert row in rows, f"the fixture's row {row} is not in the catalogue"

PROGRAM = r"""
#include <cstdio>
#include <string>
#include "core/stress_report.h"
#include "core/stress_space.h"
#include "core/texts.h"
using namespace veltara;
static_assert(kFurtherLanguageCount == 1 && kAllLanguages.size() == 3);
static void Print(const Report& report) {
  for (const ReportEvent& event : report) {
    if (event.isLine()) std::printf("L%s\n", event.text.c_str());
    else std::printf("P%d\n", event.position);
  }
  std::printf("=\n");
}
int main() {
  const Language xx = *LanguageOfCode("xx");
  std::printf("%s|%s|%s|%s|%d|%d\n", std::string(CodeOf(xx)).c_str(), std::string(NameOf(xx)).c_str(),
              Text(TextId::kFacultyNumber, xx).c_str(), Text(TextId::kTasks, xx).c_str(),
              LanguageOfCode("yy").has_value() ? 1 : 0, IsFurtherLanguage(xx) ? 1 : 0);
  std::printf("%s\n", SayIn("xx", TextId::kFacultyNumber).c_str());
  const auto headings = ReportSectionHeadings("37");
  std::printf("%s|%s|%s\n", headings[0].further[0].c_str(), headings[1].further[0].c_str(),
              headings[2].further[0].c_str());
  const InitialValues plane[] = {{"6500", "1700", "2750", "60"}, {"1e4000", "1e4000", "1e4000", "10"},
                                 {"0", "0", "0", "0"}};
  for (const InitialValues& values : plane) {
    for (Language language : {Language::kBulgarian, Language::kEnglish, xx}) Print(BuildStressReport(values, Presentation{language, U'.'}));
  }
  SpaceTexts space;
  space.sigmaX = "80"; space.sigmaY = "-20"; space.sigmaZ = "30"; space.tauXY = "25"; space.tauYZ = "0";
  space.tauZX = "-10"; space.allowable = "60";
  SpaceTexts repeated;
  repeated.sigmaX = "10"; repeated.sigmaY = "10"; repeated.sigmaZ = "10"; repeated.allowable = "5";
  for (const SpaceTexts& texts : {space, repeated}) {
    for (Language language : {Language::kBulgarian, Language::kEnglish, xx}) Print(BuildSpaceSections(texts, Presentation{language, U'.'}));
  }
}
"""

failures = []
with tempfile.TemporaryDirectory() as folder:
    folder = Path(folder)
    (folder / "texts").mkdir()
    (folder / "texts" / "catalogue.tsv").write_text(catalogue, encoding="utf-8")
    (folder / "texts" / "xx.tsv").write_text(
        "# SPDX-License-Identifier: GPL-3.0-or-later\n# name: Xxish\n"
        + "".join(f"{row}\t{text}\n" for row, text in FURTHER.items()), encoding="utf-8")
    header = folder / "include" / "core" / "texts" / "catalogue.h"
    made = subprocess.run([sys.executable, generator, folder / "texts" / "catalogue.tsv", "--header", header,
                           "--module", folder / "texts.js"], capture_output=True, text=True)
    if made.returncode != 0:
        sys.exit(f"the catalogue with a further language is refused: {made.stderr}")
    (folder / "main.cpp").write_text(PROGRAM, encoding="utf-8")
    # The software arithmetic: the lines are compared with each other, not
    # with the FPU's digits.
    units = [folder / "main.cpp"] + sorted(p for p in (source / "core").glob("*.cpp") if p.name != "x87_arithmetic.cpp")
    flags = ["-std=c++20", "-O1", "-Wall", "-Wextra", "-Werror", "-DVELTARA_SOFT_ARITHMETIC=1",
             f"-I{folder / 'include'}", f"-I{source}"]

    def compile_unit(unit):
        obj = folder / (unit.stem + ".o")
        done = subprocess.run([compiler, *flags, "-c", unit, "-o", obj], capture_output=True, text=True)
        return obj, done

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        compiled = list(pool.map(compile_unit, units))
    errors = [done.stderr for _, done in compiled if done.returncode != 0]
    if errors:
        sys.exit("the core does not build with a further language:\n" + "\n".join(errors))
    binary = folder / "report"
    subprocess.run([compiler, *[obj for obj, _ in compiled], "-o", binary], check=True)
    output = subprocess.run([binary], capture_output=True, text=True, check=True).stdout

first, said, headings, rest = output.split("\n", 3)
# A sheet states its tasks with these (a heading the file lacks: empty, and
# the sheet says the default's two lines).
if headings != "1. Xtresses at 37 °.|2. Xrincipal.|":
    failures.append(f"the report's headings in xx: {headings!r}")
if first != "xx|Xxish|Xaculty xumber|" + default_form("tasks") + "|0|1":
    failures.append(f"the core's xx: {first!r}")
if said != "Xaculty xumber":
    failures.append(f"SayIn('xx'): {said!r}")

reports = [block.split("\n") for block in rest.split("=\n")[:-1]]
reports = [[line for line in block if line] for block in reports]
plane, space = reports[:9], reports[9:]

# What xx writes where English writes a text of the file's rows (or of the
# rows it lacks, said in the default form); every other line is English's.
principal_note = "(" + default_form("report_principal_note") + ")"
fault_lines = ["LXault !!!", "L" + default_form("report_fault_cause")]


def expected_xx(default, english):
    expected = []
    for i, (d, e) in enumerate(zip(default, english)):
        text = e[1:]
        if text.startswith("1. ") and not text.startswith("1. " + "σ"):
            alpha = text.split("angle ", 1)[1].split(" °", 1)[0]
            expected.append(f"L1. Xtresses at {alpha} °.")
        elif text == "(" + rows["report_sign_convention"][2] + ")":
            expected.append("L(Xign.)")
        elif text == "2. " + rows["report_heading_principal_planes"][2]:
            expected.append("L2. Xrincipal.")
        elif text == "(" + rows["report_principal_note"][2] + ")":
            expected.append("L" + principal_note)
        elif text in ("3. " + rows["report_heading_extreme_shear"][2], "(" + rows["report_shear_note"][2] + ")"):
            expected.append(d)  # the heading the file lacks: the default's two lines
        elif text == rows["report_check"][2] + ":":
            expected.append("LXheck:")
        elif text == rows["report_fault"][2]:
            expected.append(fault_lines[0])
        elif text == rows["report_fault_cause"][2]:
            expected.append(fault_lines[1])
        elif text == "4. " + rows["report_heading_space"][2]:
            expected.append("L4. Xpace.")
        elif text == "(" + rows["report_space_note"][2] + ")":
            expected.append("L(Xote.)")
        elif text.startswith(rows["report_maximum_shear"][2].split("{}")[0]):
            expected.append("LXax " + text[len(rows["report_maximum_shear"][2].split("{}")[0]):])
        elif text in ("5. " + rows["report_heading_strength"][2], "(" + rows["report_strength_note"][2] + ")"):
            expected.append(d)
        elif text.endswith(" - " + rows["report_holds"][2]):
            expected.append(e[: -len(rows["report_holds"][2])] + "xolds")
        elif text.endswith(" - " + rows["report_fails"][2]):
            expected.append(e[: -len(rows["report_fails"][2])] + d[d.index(" - ") + 3:])
        elif text == "(" + rows["report_maximum_shear_note"][2] + ")":
            expected.append("L(" + default_form("report_maximum_shear_note") + ")")
        elif (text.startswith(rows["report_legend"][2]) or text.startswith(rows["report_repeated_principal"][2])
              or text == "(" + rows["report_repeated_principal_given"][2] + ")"
              or text.endswith(" " + rows["report_no_factor"][2])):
            expected.append(d)  # rows the file lacks: the default's lines
        else:
            expected.append(e)
    return expected


for name, group in (("plane", plane), ("space", space)):
    for case in range(0, len(group), 3):
        default, english, xx = group[case:case + 3]
        if not (len(default) == len(english) == len(xx)):
            failures.append(f"{name} case {case // 3}: {len(default)}, {len(english)} and {len(xx)} events")
            continue
        progress = [e for e in default if e.startswith("P")]
        if progress != [e for e in xx if e.startswith("P")]:
            failures.append(f"{name} case {case // 3}: xx's progress differs")
        for i, (got, want) in enumerate(zip(xx, expected_xx(default, english))):
            if got != want:
                failures.append(f"{name} case {case // 3} line {i}: {got!r}, expected {want!r}")

# The fixture meets each shape: a fault, the repeated principal stress, a
# failing theory (said "fails" in the default form).
joined = "\n".join("\n".join(block) for block in reports)
for needle in ("Xault !!!", "- xolds", rows["report_fails"][0]):
    if needle not in joined:
        failures.append(f"no report of the fixture says {needle!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
