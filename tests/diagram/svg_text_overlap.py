#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays SVG files out in headless Chromium and counts the pairs of <text>
# elements whose boxes overlap, as the browser itself placed them (its own
# font, its own text shaping): the judge is not our own metrics.
#
#   svg_text_overlap.py [--list] FILE.svg...
#
# Prints one line per file ("FILE: N overlapping pairs") and, with --list, the
# pairs. Exits 0 when no file has an overlapping pair, 1 when one has, 77 when
# Chromium or its driver is missing. Runs under Debian's /usr/bin/python3,
# where python3-selenium lives.
import os
import shutil
import sys
import tempfile

# Two boxes overlap when they share more than this much in both directions,
# in CSS pixels: texts set on neighbouring lines may touch.
TOLERANCE = 0.5

# Some SVG writers (QtSvg) split one string into a <text> per font run, set
# one after the other on the same baseline; such runs are joined back into
# the string they came from before boxes are compared.
MEASURE = """
const boxes = [];
let last = null;
for (const t of document.querySelectorAll('text')) {
  const r = t.getBoundingClientRect();
  if (t.textContent.trim() === '' || !(r.right > r.left) || !(r.bottom > r.top)) continue;
  const y = t.getAttribute('y');
  if (last && last.node.parentNode === t.parentNode && last.node.nextElementSibling === t &&
      last.y === y && Math.abs(r.left - last.box[3]) < 2) {
    last.box[0] += t.textContent;
    last.box[3] = Math.max(last.box[3], r.right);
    last.box[2] = Math.min(last.box[2], r.top);
    last.box[4] = Math.max(last.box[4], r.bottom);
    last.node = t;
    continue;
  }
  last = {node: t, y: y, box: [t.textContent, r.left, r.top, r.right, r.bottom]};
  boxes.push(last.box);
}
return boxes;
"""


def overlapping(boxes):
    pairs = []
    for i in range(len(boxes)):
        for j in range(i + 1, len(boxes)):
            a, b = boxes[i], boxes[j]
            width = min(a[3], b[3]) - max(a[1], b[1])
            height = min(a[4], b[4]) - max(a[2], b[2])
            if width > TOLERANCE and height > TOLERANCE:
                pairs.append((a, b))
    return pairs


def browser(profile):
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("python3-selenium is missing", file=sys.stderr)
        sys.exit(77)
    chromium = shutil.which("chromium") or "/usr/bin/chromium"
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not (os.path.exists(chromium) and os.path.exists(driver)):
        print("chromium or chromium-driver is missing", file=sys.stderr)
        sys.exit(77)
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1400,1000"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service(driver), options=options)


def main(arguments):
    listing = "--list" in arguments
    files = [a for a in arguments if a != "--list"]
    if not files:
        print(__doc__ or "usage: svg_text_overlap.py [--list] FILE.svg...", file=sys.stderr)
        return 64
    total = 0
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(profile)
        try:
            for path in files:
                driver.get("file://" + os.path.abspath(path))
                boxes = driver.execute_script(MEASURE)
                if not boxes:
                    print(f"{path}: no text laid out", file=sys.stderr)
                    return 1
                pairs = overlapping(boxes)
                total += len(pairs)
                print(f"{path}: {len(pairs)} overlapping pairs of {len(boxes)} texts")
                if listing:
                    for a, b in pairs:
                        print(f"    {a[0]!r} × {b[0]!r}")
        finally:
            driver.quit()
    print(f"total: {total} overlapping pairs")
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
