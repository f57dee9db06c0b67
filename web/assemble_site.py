#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the browser version's static site together in one folder.

assemble_site.py SITE --page DIR --module MJS WASM --icons DIR --about JPG --licence FILE --fonts WOFF2...
                 --texts JS --guides EN_MD BG_MD

Copies the page's files, the WebAssembly module, the program's icons, the
About picture and the web fonts (into fonts/) into SITE (emptied first), puts
the students' guides (Markdown, English and Bulgarian) into the page's help
dialog as HTML, then writes into the service worker
the list of every file and a version made from their contents: a new build
with any file changed replaces the whole offline copy at once, and an
unchanged build keeps it.
"""
import argparse
import hashlib
import json
import re
import shutil
from pathlib import Path

import markdown  # Debian's python3-markdown

ICON_SIZES = (48, 72, 96, 128, 192, 512)


GUIDES_MARK = "<!-- @GUIDES@ -->"
# A run of Bulgarian words (a caption the English guide quotes: "Реши:").
CYRILLIC_RUN = re.compile(r"[\u0400-\u04ff]+(?:[ ,;!?.\u201e\u201c-]+[\u0400-\u04ff]+)*:?")


def mark_bulgarian(html):
    """The English guide's Bulgarian words in spans that say so (lang="bg"),
    so that a screen reader reads them as Bulgarian; only in the text, never
    inside a tag."""
    parts = re.split(r"(<[^>]*>)", html)
    return "".join(part if part.startswith("<") else CYRILLIC_RUN.sub(r'<span lang="bg">\g<0></span>', part)
                   for part in parts)


def guide_html(path, language, shown):
    """A guide as HTML, its headings two levels down: the help dialog's own
    title is the page's h2."""
    html = markdown.markdown(path.read_text(encoding="utf-8"), extensions=["tables", "fenced_code"])
    html = re.sub(r"<(/?)h([1-6])\b", lambda m: f"<{m.group(1)}h{min(6, int(m.group(2)) + 2)}", html)
    if language != "bg":
        html = mark_bulgarian(html)
    hidden = "" if shown else " hidden"
    return f'<article data-guide="{language}" lang="{language}"{hidden}>\n{html}\n</article>'


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", type=Path)
    parser.add_argument("--page", type=Path, required=True)
    parser.add_argument("--module", type=Path, nargs=2, required=True)
    parser.add_argument("--icons", type=Path, required=True)
    parser.add_argument("--about", type=Path, required=True)
    parser.add_argument("--licence", type=Path, required=True)
    parser.add_argument("--fonts", type=Path, nargs="*", default=[])
    parser.add_argument("--texts", type=Path, required=True, help="the page's catalogue, made by scripts/gen_texts.py")
    parser.add_argument("--guides", type=Path, nargs=2, required=True, metavar=("EN_MD", "BG_MD"),
                        help="the students' guides, English and Bulgarian, for the page's help")
    parser.add_argument("--further-guides", type=Path, nargs="*", default=[], metavar="students.CODE.md",
                        help="a further language's guide each, its code in its name")
    args = parser.parse_args()

    site = args.site
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    for source in sorted(args.page.iterdir()):
        if source.is_file():
            shutil.copy2(source, site / source.name)
    # The module as a .js file: every static host serves that as JavaScript,
    # which a browser insists on for a module; .mjs is not known everywhere.
    module, wasm = args.module
    shutil.copy2(module, site / (module.stem + ".js"))
    shutil.copy2(wasm, site / wasm.name)
    shutil.copy2(args.texts, site / "texts.js")
    page = site / "index.html"
    english, bulgarian = args.guides
    # The Bulgarian shows until the page's language says otherwise (help.js).
    guides = guide_html(english, "en", False) + "\n" + guide_html(bulgarian, "bg", True)
    for further in args.further_guides:  # students.de.md: the guide of "de"
        guides += "\n" + guide_html(further, further.name.split(".")[1], False)
    text = page.read_text(encoding="utf-8")
    if GUIDES_MARK not in text:
        raise SystemExit(f"{page}: no {GUIDES_MARK} for the guides")
    page.write_text(text.replace(GUIDES_MARK, guides), encoding="utf-8")
    (site / "icons").mkdir()
    for size in ICON_SIZES:
        name = f"veltara-{size}.png"
        shutil.copy2(args.icons / name, site / "icons" / name)
    shutil.copy2(args.about, site / "about.jpg")
    shutil.copy2(args.licence, site / "LICENSE.txt")
    (site / "fonts").mkdir()
    for font in args.fonts:
        shutil.copy2(font, site / "fonts" / font.name)

    # The site's files by name, for the course package's makers (scorm_package.js).
    site_files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file())
    (site / "site-files.json").write_text(json.dumps(site_files + ["site-files.json"], indent=1) + "\n", encoding="utf-8")

    worker = site / "service-worker.js"
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p != worker)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    listing = ",\n".join(f'  "./{name}"' for name in ["", *files])
    text = worker.read_text(encoding="utf-8")
    text = text.replace('"@VERSION@"', f'"{digest.hexdigest()[:16]}"')
    text = text.replace("/* @FILES@ */", listing)
    worker.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
