#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop windows' Qt translation (.ts) in English, from the one catalogue.

The windows' Designer files (src/gui/*.ui) hold their default texts; uic's
retranslateUi asks Qt for each of them by its window's class (the context)
and that text (the source). This script reads every text of the given .ui
files and finds its row in the catalogue (src/core/texts/catalogue.tsv, read
by gen_texts.py's reader): the translation is that row's English. No text is
written here; a window text is matched to a row by its own shape:

  "Кръг на Мор (Kryg na Mor)"   Bulgarian, then its Latin in parentheses
  "Реши:"  "Начални стойности: "  a Bulgarian form, its ": " or "…" kept after it
  "zapameti"                    a Latin form (a hint): the caption's English
  "Bn(α): резултат (rezultat)"  a name before ": " kept as it is
  "&Предишна стъпка"            the mnemonic moved to a letter of the English,
                                one not taken yet in that window

A text that holds a Cyrillic letter and matches no row stops the build, so no
window shows Bulgarian in English; a text without one (a symbol, a number, a
Latin name) is left to show as it is.

The language is English (the catalogue's English forms) or a further
language's file beside the catalogue (src/core/texts/<code>.tsv, read by
gen_texts.py's read_language); a row that file lacks has no message, so the
window shows its default text there, never an empty one.

  gen_ts.py catalogue.tsv --language en --output veltara_en.ts a.ui b.ui …
"""

import argparse
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from xml.sax.saxutils import escape

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_texts  # noqa: E402  (the catalogue's one reader)

TRAILING = re.compile(r"[:…\s]+$")
BILINGUAL = re.compile(r"^(.*\S)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)$", re.S)


def normal(text):
    return " ".join(text.split())


class Catalogue:
    """The rows by their default forms; a text's translation is the form of
    its row in the language (`forms`, by id)."""

    def __init__(self, rows, forms):
        self.forms = forms
        self.by_pair, self.by_bulgarian, self.by_latin = {}, {}, {}
        for row in rows:
            bulgarian, latin = normal(row["bulgarian"]), normal(row["latin"])
            self.by_pair.setdefault((bulgarian, latin), row["id"])
            self.by_bulgarian.setdefault(bulgarian, row["id"])
            self.by_latin.setdefault(latin, row["id"])

    def row(self, text):
        """The id of the row that says a text without its punctuation, or None."""
        text = normal(text)
        pair = BILINGUAL.match(text)
        if pair:
            found = self.by_pair.get((normal(pair.group(1)), normal(pair.group(2))))
            if found is not None:
                return found
        if text in self.by_bulgarian:
            return self.by_bulgarian[text]
        return self.by_latin.get(text)

    def translate(self, source):
        """The translation, the mnemonic's character, and whether a row says
        the text at all (a row the language lacks falls back to the default)."""
        text, mnemonic = strip_mnemonic(source)
        prefix = ""
        found = self.with_trailing(text)
        if found is None and ": " in text:
            at = text.index(": ") + 2
            prefix, rest = text[:at], text[at:]
            found = self.with_trailing(rest)
        if found is None:
            return None, mnemonic, False
        ident, ending = found
        if not self.forms.get(ident):
            return None, mnemonic, True
        return prefix + self.forms[ident] + ending, mnemonic, True

    def with_trailing(self, text):
        whole = self.row(text)
        if whole is not None:
            return whole, ""
        trailing = TRAILING.search(text)
        if not trailing:
            return None
        ident = self.row(text[: trailing.start()])
        # A caption's own punctuation, not its line breaks.
        return None if ident is None else (ident, trailing.group(0).replace("\n", ""))


def language_forms(catalogue, rows, code):
    """A language's forms by id: English from the catalogue, a further
    language from its file beside it (gen_texts.py's reader)."""
    if code == "en":
        return {row["id"]: row["english"] for row in rows}, []
    for path in gen_texts.further_languages(catalogue):
        if path.stem == code:
            language, faults = gen_texts.read_language(path, rows)
            return language["forms"], faults
    return {}, [f"no language '{code}': neither en nor a file {Path(catalogue).parent / (code + '.tsv')}"]


def strip_mnemonic(text):
    """The text without its '&' mark, and the character that followed it."""
    match = re.search(r"&([^&])", text.replace("&&", "\0"))
    if not match:
        return text, None
    plain = text.replace("&&", "\0")
    plain = plain[: match.start()] + plain[match.start() + 1 :]
    return plain.replace("\0", "&&"), match.group(1)


def place_mnemonic(text, wanted, taken):
    """'&' before `wanted` where the text has it, else before its first free letter."""
    candidates = [i for i, c in enumerate(text) if wanted and c.lower() == wanted.lower()]
    candidates += [i for i, c in enumerate(text) if c.isalnum()]
    for i in candidates:
        if text[i].lower() not in taken:
            taken.add(text[i].lower())
            return text[:i] + "&" + text[i:]
    return "&" + text


def window_texts(ui_path):
    """(context, source) of every translatable text of a Designer file, in its order."""
    root = ElementTree.parse(ui_path).getroot()
    context = root.findtext("class")
    texts = []
    for prop in root.iter("property"):
        string = prop.find("string")
        if string is None or string.get("notr") == "true":
            continue
        if prop.get("name") in ("source",):  # a resource path, not a text
            continue
        if string.text:
            texts.append(string.text)
    return context, texts


def ts_file(language, contexts):
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             f'<TS version="2.1" language="{language}" sourcelanguage="bg">']
    for context, messages in contexts:
        lines.append("<context>")
        lines.append(f"    <name>{escape(context)}</name>")
        for source, translation in messages:
            lines.append("    <message>")
            lines.append(f"        <source>{escape(source)}</source>")
            lines.append(f"        <translation>{escape(translation)}</translation>")
            lines.append("    </message>")
        lines.append("</context>")
    lines.append("</TS>")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("catalogue", type=Path)
    parser.add_argument("ui", type=Path, nargs="+")
    parser.add_argument("--language", default="en", help="en, or the code of a further language's file")
    parser.add_argument("--output", type=Path, required=True)
    args = parser.parse_args()

    rows, faults = gen_texts.read(args.catalogue)
    forms, language_faults = language_forms(args.catalogue, rows, args.language)
    faults += language_faults
    catalogue = Catalogue(rows, forms)
    contexts = []
    for ui in args.ui:
        context, texts = window_texts(ui)
        messages, seen, taken = [], set(), set()
        for source in texts:
            if source in seen:
                continue
            seen.add(source)
            translation, mnemonic, known = catalogue.translate(source)
            if translation is None:
                if mnemonic:
                    taken.add(mnemonic.lower())  # shown as it is, its mark stays
                if not known and gen_texts.CYRILLIC.search(source):
                    faults.append(f"{ui}: no catalogue row says {source!r}")
                continue
            if mnemonic:
                translation = place_mnemonic(translation, mnemonic, taken)
            messages.append((source, translation))
        contexts.append((context, messages))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    gen_texts.write_if_changed(args.output, ts_file(args.language, contexts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
