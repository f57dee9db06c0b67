#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The guides' links: every relative link and picture in README.md and
docs/*.md points to a file that exists, and a link's #anchor to a heading
of that file (as GitHub makes a heading's anchor). The students' guides,
which the desktop's help window and the page's panel render as they are,
hold no HTML, no picture and no relative link, which neither could follow;
each translation has the English guide's headings, one for one, and the
Bulgarian one's are bilingual, "Български (Latin)", as every heading of the
program is. A fault names the file, the line and the link or heading."""

import re
import sys
from pathlib import Path

root = Path(sys.argv[1])
LINK = re.compile(r"(!?)\[[^\]]*\]\(([^)\s]+)\)")
HTML = re.compile(r"<[a-zA-Z/][^>]*>")


def prose(path):
    """The file's lines outside fenced code blocks, each as written and with
    its inline code blanked."""
    fenced = False
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            yield number, re.sub(r"`[^`]*`", "", line), line


def anchors(path):
    found, seen = set(), {}
    for _, _, line in prose(path):
        heading = re.match(r"^#{1,6}\s+(.*?)\s*$", line)
        if not heading:
            continue
        slug = re.sub(r"[^\w\- ]", "", heading.group(1).lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        found.add(slug if count == 0 else f"{slug}-{count}")
    return found


faults = []
guides = [root / "README.md", *sorted((root / "docs").glob("*.md"))]
for guide in guides:
    students = guide.name.startswith("students.")
    for number, line, _ in prose(guide):
        where = f"{guide.relative_to(root)}:{number}"
        if students and HTML.search(line):
            faults.append(f"{where}: HTML in a students' guide, which the help shows as text: {HTML.search(line).group(0)}")
        for picture, target in LINK.findall(line):
            if re.match(r"^[a-z]+:", target):
                continue
            if students:
                faults.append(f"{where}: {'a picture' if picture else 'a relative link'} in a students' guide, "
                              f"which the help cannot follow: {target}")
                continue
            file, _, anchor = target.partition("#")
            linked = (guide.parent / file).resolve() if file else guide
            if not linked.is_file():
                faults.append(f"{where}: {target}: no file {linked.relative_to(root.resolve()) if linked.is_relative_to(root.resolve()) else linked}")
            elif anchor and linked.suffix == ".md" and anchor not in anchors(linked):
                faults.append(f"{where}: {target}: no heading of {linked.name} has the anchor #{anchor}")

CYRILLIC = re.compile("[\u0400-\u04ff]")


def headings(path):
    return [(number, line) for number, _, line in prose(path) if re.match(r"^#{1,6}\s", line)]


english = headings(root / "docs" / "students.md")
for guide in sorted((root / "docs").glob("students.*.md")):
    translated = headings(guide)
    levels = [line.split(" ")[0] for _, line in translated]
    if levels != [line.split(" ")[0] for _, line in english]:
        faults.append(f"docs/{guide.name}: its headings {levels} are not the English guide's, one for one")
    if guide.name != "students.bg.md":
        continue
    for number, line in translated:
        bilingual = re.match(r"^#+\s+(.*\S)\s+\(([^()]*)\)$", line)
        if not bilingual or not CYRILLIC.search(bilingual.group(1)) or CYRILLIC.search(bilingual.group(2)):
            faults.append(f"docs/{guide.name}:{number}: the heading is not \"Български (Latin)\": {line}")

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
