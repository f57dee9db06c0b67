#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts a Liberation Sans face down to the characters the page and its diagram
write, as WOFF2, and names the result "Veltara Sans".

The cut-down font is a modified version of Liberation Sans, and the SIL Open
Font License keeps the name "Liberation" (its Reserved Font Name) for the
font as published: a modified version must go by another name. The outlines
and advance widths are Liberation Sans', so the diagram's layout, measured
with them, holds.

  make_web_font.py SOURCE.ttf OUTPUT.woff2 UNICODES
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Veltara Sans"


def main() -> None:
    source, output, unicodes = sys.argv[1:4]
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.hinting = False
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(font)

    names = font["name"]
    style = names.getDebugName(2) or "Regular"
    renamed = {
        1: FAMILY,
        3: f"{FAMILY} {style}; cut from Liberation Sans for Veltara",
        4: f"{FAMILY} {style}" if style != "Regular" else FAMILY,
        6: f"VeltaraSans-{style}",
        16: FAMILY,
    }
    for record in list(names.names):
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
        elif record.nameID == 17:
            record.string = style
    font.flavor = "woff2"
    font.save(output)


if __name__ == "__main__":
    main()
