#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""veltara-report --grade's files read back as a spreadsheet reads CSV
(Python's csv module, the reader behind many a gradebook import script), for
a class file in each separator a spreadsheet writes.

Every key cell must come back exactly as the answers gave it (the gradebook
matches on it), Grade and Percent must be numbers, the feedback one line, and
no row that gave no exercise may reach the grades.

    grades_read_back.py VELTARA_REPORT
"""
import csv
import io
import subprocess
import sys
import tempfile
from pathlib import Path

# Keys a gradebook holds: a name with the separator and quotes in it, an
# e-mail, an ID with leading zeros that must stay text, Cyrillic.
STUDENTS = [
    # faculty number, name, e-mail, ID, Bn, T
    ("30861", 'Petrov, Ivan "Vanko"', "ivan@uni.bg", "00123", "13,51", "4,614"),
    ("30862", "Мария Иванова; II курс", "maria@uni.bg", "00124", "", "−4,6"),
    ("12ab", "Nobody", "nobody@uni.bg", "00125", "1", "2"),
    ("30865", "Ана\tТаб", "ana@uni.bg", "0042", "5.821", "9.228"),
]
HEADER = ["Факултетен номер", "Name", "Email address", "ID number", "Bn", "T(max/min)"]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def main():
    report = sys.argv[1]
    for separator in [",", ";", "\t"]:
        with tempfile.TemporaryDirectory() as folder:
            folder = Path(folder)
            answers = io.StringIO()
            writer = csv.writer(answers, delimiter=separator, lineterminator="\r\n")
            writer.writerow(HEADER)
            writer.writerows(STUDENTS)
            (folder / "answers.csv").write_bytes(b"\xef\xbb\xbf" + answers.getvalue().encode())
            run = subprocess.run(
                [report, "--grade", str(folder / "answers.csv"), "--grades", str(folder / "grades.csv"),
                 "--unmatched", str(folder / "unmatched.csv"), "--language", "en"],
                capture_output=True, env={"LC_ALL": "C"})
            name = {",": "comma", ";": "semicolon", "\t": "tab"}[separator]
            if run.returncode != 0:
                fail(f"{name}: exit {run.returncode}: {run.stderr.decode()}")

            with open(folder / "grades.csv", newline="", encoding="utf-8") as grades_file:
                grades = list(csv.reader(grades_file, delimiter=separator))
            if grades[0] != HEADER[:4] + ["Grade", "Percent", "Feedback"]:
                fail(f"{name}: header {grades[0]}")
            expected = [s for s in STUDENTS if s[0] != "12ab"]
            if [row[:4] for row in grades[1:]] != [list(s[:4]) for s in expected]:
                fail(f"{name}: keys {[row[:4] for row in grades[1:]]}")
            for row in grades[1:]:
                grade, percent, feedback = float(row[4]), float(row[5]), row[6]
                if not 0 <= grade <= 2 or not 0 <= percent <= 100 or not feedback or "\n" in feedback:
                    fail(f"{name}: row {row}")
            if grades[1][4:6] != ["2", "100"] or grades[1][6] != "all right":
                fail(f"{name}: the right student got {grades[1][4:]}")
            if grades[3][6] != "Bn: wrong — the sign of τxy is flipped; T: wrong — T(max/min) is the radius of " \
                               "Mohr's circle, not its diameter":
                fail(f"{name}: feedback {grades[3][6]!r}")

            with open(folder / "unmatched.csv", newline="", encoding="utf-8") as unmatched_file:
                unmatched = list(csv.reader(unmatched_file, delimiter=separator))
            if unmatched[0] != ["line", "reason", "text"] or len(unmatched) != 2 or unmatched[1][0] != "4" \
                    or "'12ab' is not a valid faculty number" not in unmatched[1][1] \
                    or not unmatched[1][2].startswith("12ab"):
                fail(f"{name}: unmatched {unmatched}")
            print(f"{name}: {len(grades) - 1} graded, {len(unmatched) - 1} unmatched, read back intact")


main()
