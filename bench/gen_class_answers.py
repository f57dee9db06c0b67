#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A large class's answers, as a course system exports them, for grading's
benchmark: a semicolon-separated UTF-8 file with a byte-order mark, CRLF line
ends, Cyrillic names, e-mails, decimal commas and U+2212 minus signs.

The answers come from the program's own answer key (veltara-report
--answer-key for every four-digit beginning), rounded as students round them,
then spoiled as students do: a wrong sign, a wrong value, an empty cell, a
word. About one row in a hundred gives no exercise (a faculty number without
four leading digits, a row with more cells than the header, a line that is
not UTF-8), and one in two hundred is a student who sent the quiz again. The
same seed gives the same file.

    bench/gen_class_answers.py build/src/cli/veltara-report 60 answers.csv   # about 60 MB
    bench/gen_class_answers.py --bare build/src/cli/veltara-report 60 answers.csv

With --bare a row holds the faculty number and the answers only, as a quiz
exported without names does: the most rows a megabyte, grading's worst case.
"""
import random
import subprocess
import sys

FIRST = ["Иван", "Мария", "Петър", "Елена", "Георги", "Десислава", "Николай", "Цветелина", "Стоян", "Йорданка"]
LAST = ["Иванов", "Петрова", "Георгиев", "Димитрова", "Христов", "Стоянова", "Тодоров", "Николова", "Костадинов"]
HEADER = "faculty_number;Name;E-mail;Bn;Tn;B1;B2;alfa1;alfa2;T;Bsr"
BARE_HEADER = "faculty_number;Bn;Tn;B1;B2;alfa1;alfa2;T;Bsr"


def answer_key(report):
    numbers = "".join(f"{i:04d}\n" for i in range(10000))
    out = subprocess.run([report, "--answer-key"], input=numbers, capture_output=True, text=True, check=True).stdout
    key = {}
    for line in out.splitlines()[1:]:
        cells = line.split(",")
        if cells[-1] == "ok":
            key[cells[0]] = cells[5:13]
    return key


def student_answer(exact, rng):
    roll = rng.random()
    if roll < 0.06:
        return ""
    value = float(exact)
    if roll < 0.12:
        value = -value  # the sign reversed
    elif roll < 0.20:
        value = value * rng.uniform(0.5, 1.5) + 1
    elif roll < 0.21:
        return rng.choice(["не знам", "?", "1e", "13.5.1"])
    text = f"{value:.{rng.choice([2, 3, 4])}f}".replace(".", ",")
    return text.replace("-", "\u2212") if rng.random() < 0.3 else text


def rows(key, rng, bare):
    beginnings = sorted(key)
    serial = 0
    while True:
        serial += 1
        number = rng.choice(beginnings) + f"{serial:05d}"
        name = f"{rng.choice(LAST)} {rng.choice(FIRST)} {rng.choice(LAST)}"
        mail = f"s{number}@students.uni.bg"
        answers = [student_answer(exact, rng) for exact in key[number[:4]]]
        keys = [number] if bare else [number, name, mail]
        line = ";".join(keys + answers)
        roll = rng.random()
        if roll < 0.004:
            line = "12ab" + line[4:]
        elif roll < 0.007:
            line += ";излишна клетка"
        elif roll < 0.010:
            line = line.encode("utf-8")[:-1].decode("utf-8", "ignore") + "\udce9"  # a Windows-1251 "й"
        yield line.encode("utf-8", "surrogateescape") + b"\r\n"
        if rng.random() < 0.005:  # sent again, with other answers
            answers = [student_answer(exact, rng) for exact in key[number[:4]]]
            yield ";".join(keys + answers).encode("utf-8") + b"\r\n"


def main():
    arguments = sys.argv[1:]
    bare = arguments[:1] == ["--bare"]
    if bare:
        arguments = arguments[1:]
    if len(arguments) != 3:
        sys.exit("usage: gen_class_answers.py [--bare] PATH/TO/veltara-report MEGABYTES OUTPUT")
    report, megabytes, output = arguments[0], float(arguments[1]), arguments[2]
    rng = random.Random(36)
    limit = int(megabytes * 1_000_000)
    with open(output, "wb") as out:
        written = out.write(b"\xef\xbb\xbf" + (BARE_HEADER if bare else HEADER).encode("utf-8") + b"\r\n")
        for line in rows(answer_key(report), rng, bare):
            if written + len(line) > limit:
                break
            written += out.write(line)


if __name__ == "__main__":
    main()
