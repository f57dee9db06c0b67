#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text Veltara writes, from the one catalogue (src/core/texts/catalogue.tsv).

The catalogue is tab-separated, one text a line: its id, its Bulgarian form
(Cyrillic), its Latin transliteration and its English form, each with "{}"
where a value goes. Lines that start with "#" and blank lines are comments.

From it this script writes, at build time:
  --header FILE   the C++ table the core writes from (core/texts/catalogue.h's
                  TextId and kCatalogue, in the catalogue's order, checked by
                  a static_assert);
  --module FILE   the page's catalogue, an ES module of the same texts.
The desktop's Qt .ts files are made from the same rows by scripts/gen_ts.py,
through this script's reader (`read`).

A further language is a file beside the catalogue, src/core/texts/<code>.tsv
("de.tsv"): one text a line, its id and its form in that language
(id<TAB>text), with "{}" where the catalogue's forms have theirs, and a line
"# name: Deutsch" that names the language in its own words. This script
finds every such file and adds the language to both outputs: the C++ table
gets a catalogue of its rows (kCatalogueDe, the language's form in the
one-language slot, beside the default forms) and kLanguages lists it; the
page's rows get a "de" form. A row the file lacks falls back to the default,
bilingual form, as an empty English form does, never to an empty string.

--check only reads the catalogue and reports every fault of its shape: a row
without all four forms, forms whose "{}" slots differ in number, a Cyrillic
letter in a Latin or English form (English may quote a name that is typed
in Cyrillic, in straight double quotes), an id given twice; in a further
language's file a line without its two cells, an id that the catalogue does
not hold, a text whose "{}" slots differ from the catalogue's, and every row
of the catalogue that the file lacks; with --docs FOLDER, a language without
its students' guide (FOLDER/students.md for English, students.bg.md,
students.<code>.md). The build runs the shape's part first, so a faulty
catalogue stops the build; the check (a test) fails on any text missing.

A form left empty falls back to the default, bilingual form where the text
is shown (the core's Say), so a text missing from a language is never an
empty string.
"""

import argparse
import json
import re
import sys
from pathlib import Path

FORMS = ("bulgarian", "latin", "english")
SLOT = "{}"
ID = re.compile(r"^[a-z][a-z0-9_]*$")
CODE = re.compile(r"^[a-z]{2,3}$")
NAME = re.compile(r"^#\s*name:\s*(.*\S)\s*$")
# The two languages of the catalogue's own columns, each with its name in its
# own words, as the language switch shows it.
BUILT_IN = (("bg", "Български"), ("en", "English"))
CYRILLIC = re.compile("[\u0400-\u04ff]")
QUOTED = re.compile(r'"[^"]*"')


def read(path):
    rows, faults = [], []
    seen = set()
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), 1):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = f"{path}:{number}"
        if len(cells) > 4:
            faults.append(f"{where}: more than four cells")
            continue
        cells += [""] * (4 - len(cells))
        ident, forms = cells[0], dict(zip(FORMS, cells[1:]))
        if not ID.match(ident):
            faults.append(f"{where}: '{ident}' is no id (lower case, digits and _)")
        if ident in seen:
            faults.append(f"{where}: '{ident}' is given twice")
        seen.add(ident)
        rows.append({"id": ident, "line": number, **forms})
    return rows, faults


def further_languages(catalogue):
    """The further languages' files beside the catalogue, by code."""
    folder = Path(catalogue).parent
    return [path for path in sorted(folder.glob("*.tsv")) if path.resolve() != Path(catalogue).resolve()]


def read_language(path, rows):
    """A further language's file: its code, its name, its forms by id, and its
    faults of shape against the catalogue's `rows`."""
    path = Path(path)
    code, name, forms, faults = path.stem, path.stem, {}, []
    if not CODE.match(code) or code in dict(BUILT_IN):
        faults.append(f"{path}: '{code}' is no code for a further language (two or three lower-case letters, "
                      f"not bg or en): name the file <code>.tsv")
    slots = {row["id"]: row["bulgarian"].count(SLOT) for row in rows}
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        named = NAME.match(line)
        if named:
            name = named.group(1)
            continue
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        where = f"{path}:{number}"
        if len(cells) != 2:
            faults.append(f"{where}: {len(cells)} cells, not two (id<TAB>text)")
            continue
        ident, text = cells
        where = f"{where} ({ident})"
        if ident not in slots:
            faults.append(f"{where}: no row '{ident}' in the catalogue")
        elif ident in forms:
            faults.append(f"{where}: '{ident}' is given twice")
        elif not text:
            faults.append(f"{where}: no text (leave the row out to say it in the default form)")
        elif text.count(SLOT) != slots[ident]:
            faults.append(f"{where}: {text.count(SLOT)} slots, where the catalogue's forms have {slots[ident]}")
        else:
            forms[ident] = text
    return {"code": code, "name": name, "path": path, "forms": forms}, faults


def missing_faults(language, rows):
    path = language["path"]
    return [f"{path}: no text for the catalogue's row '{row['id']}' (line {row['line']}): it is said in the default form"
            for row in rows if row["id"] not in language["forms"]]


def guide_faults(languages, docs):
    faults = []
    for code in [code for code, _ in BUILT_IN] + [language["code"] for language in languages]:
        guide = Path(docs) / ("students.md" if code == "en" else f"students.{code}.md")
        if not guide.is_file() or not guide.read_text(encoding="utf-8").strip():
            faults.append(f"{guide}: no students' guide for the language '{code}' (the help that F1 shows)")
    return faults


def shape_faults(path, rows):
    faults = []
    for row in rows:
        where = f"{path}:{row['line']} ({row['id']})"
        for form in FORMS:
            if not row[form]:
                faults.append(f"{where}: no {form} form")
        slots = {form: row[form].count(SLOT) for form in FORMS if row[form]}
        if len(set(slots.values())) > 1:
            faults.append(f"{where}: the forms' slots differ: {slots}")
        if CYRILLIC.search(row["latin"]):
            faults.append(f"{where}: a Cyrillic letter in the Latin form")
        if CYRILLIC.search(QUOTED.sub("", row["english"])):
            faults.append(f"{where}: a Cyrillic letter in the English form")
    return faults


def enum_name(ident):
    return "k" + "".join(part[:1].upper() + part[1:] for part in ident.split("_"))


def cxx_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def row_line(row, english):
    forms = ", ".join(cxx_string(form) for form in (row["bulgarian"], row["latin"], english))
    return f"    {{TextId::{enum_name(row['id'])}, {cxx_string(row['id'])}, {forms}}},"


def catalogue_name(code):
    return "kCatalogue" + code[:1].upper() + code[1:]


def header(rows, source, languages=()):
    lines = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        f"// Generated by scripts/gen_texts.py from {source}: edit the catalogue, not this.",
        "#pragma once",
        "#include <cstddef>",
        "#include <string_view>",
        "",
        "namespace veltara::texts {",
        "",
        "enum class TextId : unsigned short {",
    ]
    lines += [f"  {enum_name(row['id'])}," for row in rows]
    lines += [
        "};",
        "",
        "struct CatalogueRow {",
        "  TextId id;",
        "  std::string_view name;",
        "  std::string_view bulgarian, latin, english;  // an empty form falls back to the bilingual one",
        "};",
        "",
        "inline constexpr CatalogueRow kCatalogue[] = {",
    ]
    lines += [row_line(row, row["english"]) for row in rows]
    lines += [
        "};",
        "",
        "inline constexpr std::size_t kTextCount = sizeof(kCatalogue) / sizeof(kCatalogue[0]);",
        "",
    ]
    for language in languages:
        lines += [
            f"// {language['name']} ({language['code']}, from src/core/texts/{language['code']}.tsv): its form in the",
            "// one-language slot, empty for a row the file lacks (said in the default form).",
            f"inline constexpr CatalogueRow {catalogue_name(language['code'])}[] = {{",
        ]
        lines += [row_line(row, language["forms"].get(row["id"], "")) for row in rows]
        lines += ["};", ""]
    lines += [
        "// Every language a user can choose, by its code, with its name in its own",
        "// words and its rows (the catalogue's own for bg and en).",
        "struct LanguageCatalogue {",
        "  std::string_view code, name;",
        "  const CatalogueRow* rows;",
        "};",
        "",
        "inline constexpr LanguageCatalogue kLanguages[] = {",
    ]
    lines += [f"    {{{cxx_string(code)}, {cxx_string(name)}, kCatalogue}}," for code, name in BUILT_IN]
    lines += [f"    {{{cxx_string(language['code'])}, {cxx_string(language['name'])}, {catalogue_name(language['code'])}}},"
              for language in languages]
    lines += [
        "};",
        "",
        "inline constexpr std::size_t kLanguageCount = sizeof(kLanguages) / sizeof(kLanguages[0]);",
        "",
        "// Row i is the text of id i, so that a look-up is an index.",
        "constexpr bool InIdOrder() {",
        "  for (std::size_t i = 0; i < kTextCount; ++i) {",
        "    if (static_cast<std::size_t>(kCatalogue[i].id) != i) return false;",
        "  }",
        "  return true;",
        "}",
        'static_assert(InIdOrder(), "the catalogue\'s rows are not in the order of their ids");',
        "",
        "}  // namespace veltara::texts",
        "",
    ]
    return "\n".join(lines)


def module(rows, source, languages=()):
    texts = {}
    for row in rows:
        texts[row["id"]] = {"bg": row["bulgarian"], "latin": row["latin"], "en": row["english"]}
        for language in languages:
            if row["id"] in language["forms"]:
                texts[row["id"]][language["code"]] = language["forms"][row["id"]]
    names = [{"code": code, "name": name} for code, name in BUILT_IN]
    names += [{"code": language["code"], "name": language["name"]} for language in languages]
    return (
        "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        f"// Generated by scripts/gen_texts.py from {source}: edit the catalogue, not this.\n"
        "// The page's texts, the same rows the core writes from. A further language's\n"
        "// form is absent from a row its file lacks: say that row in the default form.\n"
        f"export const texts = {json.dumps(texts, ensure_ascii=False, indent=1)};\n"
        "// Every language a user can choose: its code and its name in its own words.\n"
        f"export const languages = {json.dumps(names, ensure_ascii=False)};\n"
    )


def write_if_changed(path, text):
    path = Path(path)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("catalogue", type=Path)
    parser.add_argument("--header", type=Path)
    parser.add_argument("--module", type=Path)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--docs", type=Path, help="with --check: the folder of the students' guides")
    args = parser.parse_args()
    source = "src/core/texts/catalogue.tsv"
    rows, faults = read(args.catalogue)
    if args.check:
        faults += shape_faults(args.catalogue, rows)
    else:
        faults += [f for f in shape_faults(args.catalogue, rows) if "no english form" not in f]
    languages = []
    for path in further_languages(args.catalogue):
        language, language_faults = read_language(path, rows)
        languages.append(language)
        faults += language_faults
        if args.check:
            faults += missing_faults(language, rows)
    if args.check and args.docs:
        faults += guide_faults(languages, args.docs)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    if args.header:
        write_if_changed(args.header, header(rows, source, languages))
    if args.module:
        write_if_changed(args.module, module(rows, source, languages))
    return 0


if __name__ == "__main__":
    sys.exit(main())
