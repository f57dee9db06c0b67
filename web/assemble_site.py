#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the browser version's static site together in one folder.

assemble_site.py SITE --page DIR --module MJS WASM --icons DIR --about JPG --licence FILE --fonts WOFF2...

Copies the page's files, the WebAssembly module, the program's icons, the
About picture and the web fonts (into fonts/) into SITE (emptied first), then writes into the service worker
the list of every file and a version made from their contents: a new build
with any file changed replaces the whole offline copy at once, and an
unchanged build keeps it.
"""
import argparse
import hashlib
import json
import shutil
from pathlib import Path

ICON_SIZES = (48, 72, 96, 128, 192, 512)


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
