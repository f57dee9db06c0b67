#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a student does with the page, step by step, in one browser engine.

flow_test.py ENGINE SITE REPORT [unittest arguments]

ENGINE is chromium, firefox or webkit (engines.py); SITE the built site
(build-web/site); REPORT a native veltara-report whose lines the page must
show. The steps are one table (STEPS), the same for every engine; each starts
from a fresh load of the page. The site is served on a free port of
127.0.0.1; under /languages/TAGS/TAG/ the same site reports TAGS (separated
by commas, "-" for none) as navigator.languages and TAG as
navigator.language, set before any of the page's own scripts runs. With
VELTARA_SCREENSHOTS=DIR the worked example is left there as
screenshot-web-ENGINE.png, its diagram open.
"""
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(ROOT / "scripts"))
import engines  # noqa: E402
import serve_site  # noqa: E402

ENGINE = SITE = REPORT = None
WORKED_EXAMPLE = ["8", "12.6", "4", "37"]  # faculty number 30861, the page's default
WINDOW = (1000, 1300)  # the report and the whole diagram, for the screenshots


def native_lines(*args):
    run = subprocess.run([REPORT, *args], capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    assert run.returncode in (0, 1), run.stderr  # 1: the report ended with its error lines
    return run.stdout.splitlines()


def rtf_lines(data):
    """The text lines of the report area's RTF: one paragraph a line, its
    characters as \\uN? escapes, \\'hh bytes (code page 1252) or themselves."""
    text = data.decode("ascii")
    assert text.startswith("{\\rtf1"), text[:40]
    lines = []
    for paragraph in re.findall(r"\\pard[^ ]* (.*?)(?:\\par\s|\}$)", text, flags=re.S | re.M):
        line = re.sub(r"\\u(-?\d+)\?|\\u(-?\d+)\\'[0-9a-f]{2}|\\'([0-9a-f]{2})|\\([\\{}])",
                      lambda m: (chr(int(m[1] or m[2]) % 65536) if (m[1] or m[2])
                                 else bytes([int(m[3], 16)]).decode("cp1252") if m[3] else m[4]),
                      paragraph)
        lines.append(line)
    return lines


class Handler(serve_site.Handler):
    """The site, and under /languages/TAGS/TAG/ the site with the browser's
    languages set by a script of the same origin (the page's policy allows
    no other) that runs before the page's modules."""

    PREFIX = re.compile(r"^/languages/([^/]*)/([^/]*)(/.*)$")
    # Set: the service worker is a next build's, the version in its store's name changed.
    next_build = False

    def do_GET(self):
        if self.next_build and self.path == "/service-worker.js":
            worker = (pathlib.Path(SITE) / "service-worker.js").read_text(encoding="utf-8")
            next_worker = re.sub(r'(const kVersion = "[^"]*)"', r'\1-next"', worker, count=1)
            assert next_worker != worker
            return self.answer("text/javascript", next_worker.encode())
        match = self.PREFIX.match(urllib.parse.urlsplit(self.path).path)
        if not match:
            return super().do_GET()
        tags = [] if match[1] == "-" else urllib.parse.unquote(match[1]).split(",")
        language, rest = urllib.parse.unquote(match[2]), match[3]
        if rest == "/languages.js":
            return self.answer("text/javascript", (
                "// The browser's languages, as a test sets them.\n"
                f"Object.defineProperty(Navigator.prototype, 'languages', {{ get: () => {json.dumps(tags)}, "
                "configurable: true });\n"
                f"Object.defineProperty(Navigator.prototype, 'language', {{ get: () => {json.dumps(language)}, "
                "configurable: true });\n").encode())
        if rest in ("/", "/index.html"):
            page = (pathlib.Path(SITE) / "index.html").read_text(encoding="utf-8")
            page = page.replace("<script ", '<script src="languages.js"></script>\n<script ', 1)
            return self.answer("text/html", page.encode())
        self.path = rest
        return super().do_GET()

    def answer(self, kind, body):
        self.send_response(200)
        self.send_header("Content-Type", f"{kind}; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server:
    """The site on a port of 127.0.0.1, which a restart keeps."""

    def __init__(self):
        self.port = 0
        self.start()

    def start(self):
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", self.port),
                                                     functools.partial(Handler, directory=SITE))
        self.port = self.httpd.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


class FlowTest(unittest.TestCase):
    """One server and one browser for all steps."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.downloads = pathlib.Path(tempfile.mkdtemp(prefix="veltara-downloads-"))
        cls.engine = engines.ENGINES[ENGINE](cls.downloads, WINDOW)
        print(f"{ENGINE}: {cls.engine.version}", file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        cls.server.stop()
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def setUp(self):
        # An earlier step's file would stand for this one's (or push it to "name (1)").
        for path in self.downloads.iterdir():
            path.unlink()
        self.open()

    # What the steps are written in.

    def open(self, path=""):
        self.engine.goto(self.server.url + path)
        self.wait_until(lambda: self.engine.run("return document.body.dataset.ready === 'true'"),
                        lambda: "the page never became ready; it shows: "
                        + self.engine.run("return document.getElementById('ErrorBoxText').textContent"))

    def wait_until(self, condition, message, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        self.fail(message() if callable(message) else message)

    def value(self, element_id):
        return self.engine.run("return document.getElementById(args[0]).value", element_id)

    def active_id(self):
        return self.engine.run("return document.activeElement.id")

    def area_lines(self):
        # As report.js reads the area: innerText, one "\n" a line break.
        return self.engine.run("return document.getElementById('RichEdit1').innerText"
                               ".replace(/\\r\\n?/g, '\\n').replace(/\\n$/, '').split('\\n')")

    def fill(self, element_id, text):
        """Types text into a box over what it held, as a student would."""
        self.engine.run("const box = document.getElementById(args[0]); box.focus(); box.select();", element_id)
        self.engine.type(text)

    def solve(self, values):
        for box, text in zip(("Edit2", "Edit3", "Edit4", "Edit5"), values):
            self.fill(box, text)
        self.engine.click("Button2")

    def downloaded(self, name):
        saved = self.downloads / name
        self.wait_until(lambda: saved.exists() and saved.stat().st_size > 0 and not any(
            path.name.endswith(self.engine.partial_suffixes) for path in self.downloads.iterdir()),
                        f"{name} was not downloaded")
        return saved.read_bytes()


# The steps: what a student does, and what the page must show.

def faculty_number_gives_the_values_and_reshi_the_desktops_report(t):
    t.assertEqual(t.active_id(), "Edit1")  # with its text selected: typing replaces it
    t.engine.type("11111")
    t.engine.click("Button1")
    expected = native_lines("--faculty-number", "11111")
    values = [t.value(box) for box in ("Edit2", "Edit3", "Edit4", "Edit5")]
    t.assertEqual(values, [line.split(" = ")[1] for line in expected[:4]])
    t.engine.click("Button2")
    t.assertEqual(t.area_lines(), expected[5:])
    # The default faculty number gives the worked example.
    t.fill("Edit1", "30861")
    t.engine.click("Button1")
    t.assertEqual([t.value(box) for box in ("Edit2", "Edit3", "Edit4", "Edit5")], WORKED_EXAMPLE)
    t.engine.click("Button2")
    t.assertEqual(t.area_lines(), native_lines(*WORKED_EXAMPLE))


def a_word_in_a_value_box_shows_the_error_dialog_and_the_report_stays(t):
    t.solve(WORKED_EXAMPLE)
    before = t.area_lines()
    t.solve(["8", "abc", "4", "37"])
    t.assertTrue(t.engine.run("return document.getElementById('ErrorBox').open"))
    t.assertEqual(t.engine.run("return document.getElementById('ErrorBoxText').textContent"),
                  "σy: 'abc' is not a valid floating point value.")
    t.assertEqual(t.area_lines(), before)
    t.assertEqual(t.active_id(), "ErrorBoxOk")
    # Clicked, not Enter: over WebDriver BiDi, Firefox gets Enter on the
    # focused OK (keydown, keypress, keyup) but does not press the button.
    # page_test.py closes it with Enter in Chromium.
    t.engine.click("ErrorBoxOk")
    t.assertFalse(t.engine.run("return document.getElementById('ErrorBox').open"))
    t.assertEqual(t.active_id(), "Button2")  # the focus goes back where it was


def a_calculation_fault_ends_the_report_with_its_two_lines(t):
    t.solve(["5", "5", "0", "30"])
    lines = t.area_lines()
    t.assertEqual(lines, native_lines("5", "5", "0", "30"))
    t.assertEqual(lines[-2:], ["Некоректно въведен начални стойности !!!",
                               "Nekorektno vyvedeni na4alni stoinosti !!!"])


def f2_shows_the_diagram_with_the_reports_numbers(t):
    t.solve(WORKED_EXAMPLE)
    t.engine.press("F2")
    t.assertFalse(t.engine.run("return document.getElementById('DiagramPanel').hidden"))
    t.assertEqual(t.active_id(), "DiagramConstruction")
    texts = t.engine.run("return [...document.querySelectorAll('#DiagramView svg text')].map(e => e.textContent)")
    report = {line.split(" = ")[0]: line for line in native_lines(*WORKED_EXAMPLE) if " = " in line}
    alfa1 = report["tg(alfa1)"].split("=> ")[1]
    for expected in (report["B1"], report["B2"], "R: " + report["T(max/min)"], "C: " + report["Bsr"],
                     alfa1 + "°"):
        t.assertIn(expected, texts)
    # The picture is laid out, not merely present: scaled to the panel's width.
    width, panel = t.engine.run("return [document.querySelector('#DiagramView svg').getBoundingClientRect().width,"
                                " document.getElementById('DiagramView').clientWidth]")
    t.assertAlmostEqual(width, panel, delta=1)
    folder = os.environ.get("VELTARA_SCREENSHOTS")
    if folder:
        t.engine.run("window.scrollTo(0, 0); await document.fonts.ready;")
        t.engine.screenshot(pathlib.Path(folder) / f"screenshot-web-{ENGINE}.png")


def f3_opens_the_self_check_and_names_the_mistake(t):
    t.engine.click("Button1")
    t.engine.press("F3")
    t.assertFalse(t.engine.run("return document.getElementById('SelfCheck').hidden"))
    t.assertEqual(t.active_id(), "AnswerBn")
    t.engine.type("13.51")
    t.engine.press("Tab")
    t.engine.type("3.313")  # the sign of Tn reversed
    t.engine.press("Enter")
    verdicts = t.engine.run("return ['Bn', 'Tn', 'B1'].map(n => document.getElementById('Verdict' + n).textContent)")
    t.assertEqual(verdicts, ["[+] вярно (vqrno)",
                             "[X] грешно: знакът на Tn е обратен (gre6no: znakyt na Tn e obraten)",
                             ""])  # left empty: not checked


def zapameti_downloads_the_report_as_rtf(t):
    t.solve(WORKED_EXAMPLE)
    t.engine.click("Button3")
    t.assertEqual(rtf_lines(t.downloaded("veltara.rtf")), native_lines(*WORKED_EXAMPLE))


# The panels: key, button, panel, the control that gets the focus.
PANELS = [
    ("F2", "DiagramButton", "DiagramPanel", "DiagramConstruction"),
    ("F3", "SelfCheckButton", "SelfCheck", "AnswerBn"),
    ("F4", "SpaceButton", "SpacePanel", "Edit6"),
]


def each_panel_opens_by_its_key_or_button_and_takes_the_focus_once(t):
    t.engine.click("Button1")
    for key, button, panel, first in PANELS:
        with t.subTest(panel=panel):
            state = f"return [document.getElementById('{panel}').hidden," \
                    f" document.getElementById('{button}').getAttribute('aria-expanded')]"
            t.assertEqual(t.engine.run(state), [True, "false"])
            t.engine.run("document.getElementById('Edit2').focus()")
            t.engine.press(key)
            t.assertEqual(t.engine.run(state), [False, "true"])
            t.assertEqual(t.active_id(), first)
            # Open already: the key and the button leave the focus where the student works.
            t.engine.run("document.getElementById('Edit2').focus()")
            t.engine.press(key)
            t.assertEqual(t.active_id(), "Edit2")
            t.engine.click(button)
            t.assertEqual(t.engine.run(state), [False, "true"])
            t.assertEqual(t.active_id(), button)


def each_saved_file_is_whole_and_its_address_outlives_the_click(t):
    """The report's RTF and the diagram's SVG and PNG go through one download;
    the blob's address must still be there when the browser reads it, after
    the click has returned."""
    t.engine.run("""
        window.addresses = { made: [], revoked: [] };
        const make = URL.createObjectURL, revoke = URL.revokeObjectURL;
        URL.createObjectURL = (blob) => { const a = make.call(URL, blob); addresses.made.push(a); return a; };
        URL.revokeObjectURL = (a) => { addresses.revoked.push(a); revoke.call(URL, a); };""")
    t.solve(WORKED_EXAMPLE)
    t.engine.press("F2")
    with tempfile.TemporaryDirectory() as work:
        reference = pathlib.Path(work, "diagram.svg")
        native_lines("--diagram", str(reference), *WORKED_EXAMPLE)
        svg = reference.read_bytes()
    saves = [  # the buttons, the file, what it must hold
        (["Button3"], "veltara.rtf", lambda data: t.assertEqual(rtf_lines(data), native_lines(*WORKED_EXAMPLE))),
        (["DiagramSave", "DiagramSaveSvg"], "veltara-diagram.svg", lambda data: t.assertEqual(data, svg)),
        (["DiagramSave", "DiagramSavePng"], "veltara-diagram.png", lambda data: t.assertEqual(
            (data[:8], int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")),
            (b"\x89PNG\r\n\x1a\n", 1200, 880))),
    ]
    for number, (buttons, name, check) in enumerate(saves, 1):
        with t.subTest(file=name):
            for button in buttons:
                t.engine.click(button)
            check(t.downloaded(name))
            made, revoked = t.engine.run("return [addresses.made, addresses.revoked]")
            t.assertEqual(len(made), number)
            t.assertEqual(revoked, [])


# Languages Intl refuses, as the browser reports them: (navigator.languages,
# navigator.language, the separator the page must write).
LANGUAGES = [
    (["C"], "C", "."),  # WebKitGTK under Debian's default C.UTF-8
    (["en_US"], "en_US", "."),  # an underscore, as some web views write it
    (["C", "bg"], "C", ","),  # the first tag Intl accepts decides
    ([], "bg-BG", ","),  # no list: navigator.language
]


def a_language_intl_refuses_still_gives_a_working_page(t):
    for tags, language, separator in LANGUAGES:
        with t.subTest(languages=tags, language=language):
            t.open(f"languages/{urllib.parse.quote(','.join(tags) or '-')}/{urllib.parse.quote(language)}/")
            t.assertEqual(t.engine.run("return [navigator.languages, navigator.language]"), [tags, language])
            t.engine.click("Button1")
            t.assertEqual(t.value("Edit3"), f"12{separator}6")
            t.engine.click("Button2")
            t.assertEqual(t.area_lines(), native_lines("--decimal-separator", separator, "8", f"12{separator}6",
                                                       "4", "37"))
            t.assertFalse(t.engine.run("return document.getElementById('ErrorBox').open"))


def after_one_visit_the_page_reloads_and_solves_offline(t):
    if not t.engine.run("return 'serviceWorker' in navigator && window.isSecureContext"):
        # Without a service worker the page works online all the same (the
        # earlier steps), says nothing about it, and cannot be tried offline.
        t.assertFalse(t.engine.run("return document.getElementById('ErrorBox').open"))
        t.skipTest(f"{ENGINE} {t.engine.version} offers the page no service worker")
    t.engine.run("await navigator.serviceWorker.ready;")
    t.open()  # the worker, installed with every file stored, answers from this load on
    t.assertTrue(t.engine.run("return navigator.serviceWorker.controller !== null"))
    t.server.stop()
    try:
        t.open()
        t.solve(WORKED_EXAMPLE)
        t.assertEqual(t.area_lines(), native_lines(*WORKED_EXAMPLE))
    finally:
        t.server.start()


def a_new_build_waits_until_no_page_of_the_old_one_is_open(t):
    """A page open on one build must never be served files of another: the
    next build's worker installs, waits, and deletes the old files only
    once no page of the old build is open."""
    if not t.engine.run("return 'serviceWorker' in navigator && window.isSecureContext"):
        t.skipTest(f"{ENGINE} {t.engine.version} offers the page no service worker")
    t.engine.run("await navigator.serviceWorker.ready;")
    t.open()
    t.assertTrue(t.engine.run("return navigator.serviceWorker.controller !== null"))
    (old,) = [name for name in t.engine.run("return await caches.keys()") if name.startswith("veltara-")]
    Handler.next_build = True
    try:
        waiting = t.engine.run("""
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            // Some engines settle update() once the new worker is installed, some before.
            const worker = registration.installing ?? registration.waiting;
            if (worker === null) return 'no new worker';
            if (worker.state === 'installing') {
              await new Promise((installed) => worker.addEventListener('statechange', () => {
                if (worker.state !== 'installing') installed();
              }));
            }
            // Time enough for a worker that takes over open pages to do so.
            await new Promise((later) => setTimeout(later, 1000));
            return [worker.state, registration.waiting === worker, (await caches.keys()).sort()];""")
        t.assertEqual(waiting, ["installed", True, sorted([old, old + "-next"])])
        t.solve(WORKED_EXAMPLE)  # the open page goes on working on its own build's files
        t.assertEqual(t.area_lines(), native_lines(*WORKED_EXAMPLE))
        # The student leaves the page and closes its tab (a page merely left
        # may still be kept for the back button): no page of the old build
        # is open any more, and the next build takes over.
        t.engine.goto("about:blank")
        t.engine.replace_tab()
        t.open()
        t.wait_until(lambda: t.engine.run("return (await caches.keys()).filter(n => n.startsWith('veltara-'))")
                     == [old + "-next"], "the old build's files were never deleted")
        t.assertEqual(t.engine.run("return navigator.serviceWorker.controller.state"), "activated")
    finally:
        Handler.next_build = False

# The diagram panel's construction and explorer. Keys and pointers are
# dispatched as the page's handlers read them (key, modifiers; a pointer's
# place on the picture), the same way in every engine's driver.

def picture_texts(t):
    return t.engine.run("return [...document.querySelectorAll('#DiagramView svg text')].map(e => e.textContent)")


def key_on(t, element_id, key, **modifiers):
    t.engine.run("document.getElementById(args[0]).dispatchEvent(new KeyboardEvent('keydown',"
                 " {key: args[1], ctrlKey: args[2], shiftKey: args[3], bubbles: true, cancelable: true}))",
                 element_id, key, modifiers.get("ctrl", False), modifiers.get("shift", False))


def pointer_on_picture(t, kind, x, y):
    """A pointer event at the design's point (x, y) of the shown picture."""
    t.engine.run("const svg = document.querySelector('#DiagramView svg');"
                 "const p = svg.createSVGPoint(); p.x = args[1]; p.y = args[2];"
                 "const at = p.matrixTransform(svg.getScreenCTM());"
                 "svg.dispatchEvent(new PointerEvent(args[0], {clientX: at.x, clientY: at.y, pointerId: 7,"
                 " pointerType: 'touch', isPrimary: true, bubbles: true, cancelable: true}))", kind, x, y)


def text_of(t, element_id):
    return t.engine.run("return document.getElementById(args[0]).textContent", element_id)


def shown_picture(t):
    """The elements of the panel's picture, each as markup."""
    return t.engine.run("return [...document.querySelector('#DiagramView svg').children].map(e => e.outerHTML)")


def drawn_afresh(t, theta):
    """The elements of the worked example's picture at theta as veltara-report
    draws it whole, parsed the way the panel parses a picture."""
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "at.svg"
        run = subprocess.run([REPORT, "--diagram", str(path), "--at", theta, *WORKED_EXAMPLE], capture_output=True)
        assert run.returncode == 0, run.stderr
        svg = path.read_text(encoding="utf-8")
    return t.engine.run("const holder = document.createElement('div'); holder.innerHTML = args[0];"
                        "return [...holder.querySelector('svg').children].map(e => e.outerHTML)", svg)


def the_construction_goes_step_by_step_by_button_and_key(t):
    t.solve(WORKED_EXAMPLE)
    t.engine.press("F2")
    # (how, the step label after it, a number the legend shows by then, one it still hides)
    steps = [
        ("StepNext", "Стъпка 1 от 7 (Stypka 1 ot 7)", "σx = 8, σy = 12.6, τxy = 4", "(8; -4)"),
        ("StepNext", "Стъпка 2 от 7 (Stypka 2 ot 7)", "(8; -4)", "10.3"),
        ("ctrl+ArrowRight", "Стъпка 3 от 7 (Stypka 3 ot 7)", "10.3", "4.61410879802373"),
        ("ctrl+ArrowRight", "Стъпка 4 от 7 (Stypka 4 ot 7)", "T(max/min) = 4.61410879802373", "14.9141087980237"),
        ("ctrl+ArrowLeft", "Стъпка 3 от 7 (Stypka 3 ot 7)", "10.3", "4.61410879802373"),
        ("ctrl+End", "Цялата картина (Cqlata kartina)", "B1 = 14.9141087980237", None),
        ("StepPrevious", "Стъпка 7 от 7 (Stypka 7 ot 7)", "13.5110808653742", None),
        ("StepAll", "Цялата картина (Cqlata kartina)", "N (Bn(37); Tn(37))", "(σx − σy)/2"),
    ]
    for how, label, shown, hidden in steps:
        if how.startswith("ctrl+"):
            key_on(t, "DiagramPanel", how[len("ctrl+"):], ctrl=True)
        else:
            t.engine.click(how)
        t.assertEqual(text_of(t, "StepLabel"), label, how)
        joined = "\n".join(picture_texts(t))
        t.assertIn(shown, joined, how)
        if hidden:
            t.assertNotIn(hidden, joined, how)


def the_angle_follows_its_field_keys_snaps_and_a_drag_with_the_reports_values(t):
    t.solve(WORKED_EXAMPLE)
    t.engine.press("F2")
    t.assertEqual(t.value("Theta"), "37")  # at first the exercise's α

    def at(theta):
        """The explorer's values at theta: the report's lines 4 and 5 at α = theta."""
        t.assertEqual(t.value("Theta"), theta)
        expected = native_lines("8", "12.6", "4", theta)[3:5]
        t.assertEqual([text_of(t, "ThetaBn"), text_of(t, "ThetaTn")], expected)
        texts = picture_texts(t)
        for line in expected:
            t.assertIn(line, texts)

    # The values at α from the opening, before θ moves; the picture is the
    # whole one until Enter on the field, even on its first text.
    t.assertEqual([text_of(t, "ThetaBn"), text_of(t, "ThetaTn")], native_lines(*WORKED_EXAMPLE)[3:5])
    t.assertNotIn(text_of(t, "ThetaBn"), picture_texts(t))
    # A step of the construction keeps its answers hidden, the values too.
    t.engine.click("StepNext")
    t.assertEqual([text_of(t, "ThetaBn"), text_of(t, "ThetaTn")], ["", ""])
    t.engine.click("StepAll")
    t.assertEqual(text_of(t, "ThetaBn"), native_lines(*WORKED_EXAMPLE)[3])
    t.engine.run("document.getElementById('Theta').focus()")
    t.engine.press("Enter")
    t.wait_until(lambda: text_of(t, "ThetaBn") in picture_texts(t), "Enter on the field's first text showed no explorer")
    at("37")
    t.fill("Theta", "23.5")
    t.engine.press("Tab")  # the field's change
    at("23.5")
    for key, shift, theta in (("ArrowRight", False, "24.5"), ("ArrowLeft", True, "24.4"), ("PageDown", False, "9.4"),
                              ("PageUp", False, "24.4")):
        key_on(t, "DiagramView", key, shift=shift)
        at(theta)
    # The snaps and keys keep θ in (−90°, 90°]: the plane of Tmax, 104.949…°,
    # is -75.0505490806927, and Page Up from 85° comes round to -80°.
    for snap, theta in (("SnapAlfa1", "59.9494509193073"), ("SnapTmin", "14.9494509193073"),
                        ("SnapTmax", "-75.0505490806927"), ("SnapAlpha", "37")):
        t.engine.click(snap)
        at(theta)
    t.fill("Theta", "85")
    t.engine.press("Enter")
    at("85")
    key_on(t, "DiagramView", "PageUp")
    at("-80")
    # The curves' cursor, pressed at 45° on the plot (its θ axis from 480 to
    # 1164 of the design) and dragged to -45°: to a tenth of a degree, as a
    # pointer's whole pixels allow.
    def near(degrees):
        return abs(float(t.value("Theta")) - degrees) <= 0.3

    pointer_on_picture(t, "pointerdown", 480 + 684 * 0.75, 720)
    pressed = t.value("Theta")
    t.assertTrue(near(45), pressed)
    # The picture follows in the next frame.
    t.wait_until(lambda: text_of(t, "ThetaBn").startswith(f"Bn({pressed}) = "), "the picture did not follow the press")
    at(pressed)
    pointer_on_picture(t, "pointermove", 480 + 684 * 0.25, 720)
    t.wait_until(lambda: near(-45), lambda: "the drag left θ at " + t.value("Theta"))
    pointer_on_picture(t, "pointerup", 480 + 684 * 0.25, 720)
    dragged = t.value("Theta")
    t.wait_until(lambda: text_of(t, "ThetaBn").startswith(f"Bn({dragged}) = "), "the picture did not follow the drag")
    at(dragged)
    # The drag changed only what follows θ, in place: the picture is the one
    # drawn whole at that angle, element for element.
    t.assertEqual(shown_picture(t), drawn_afresh(t, dragged))
    # "Use this angle": θ into the α box, and the report solved again.
    t.engine.click("UseTheta")
    t.assertEqual(t.value("Edit5"), dragged)
    t.assertEqual(t.area_lines(), native_lines("8", "12.6", "4", dragged))


def a_wrong_self_check_answer_stands_on_the_circle_named_with_its_mistake(t):
    t.solve(WORKED_EXAMPLE)
    t.engine.press("F2")
    t.engine.press("F3")
    t.fill("AnswerBn", "13.51")  # right: no mark
    t.fill("AnswerB1", "15")  # rounded too coarsely
    t.engine.press("Enter")
    texts = picture_texts(t)
    t.assertIn("B1′", texts)
    t.assertNotIn("N′", texts)
    t.assertIn("B1′ = 15: [X] грешно: закръглено е твърде грубо: пишете", "\n".join(texts))


def the_switch_writes_the_report_in_english_and_the_choice_outlives_a_reload(t):
    t.engine.click("Button1")
    t.engine.click("Button2")
    t.engine.click("LanguageEnglish")
    t.assertEqual(t.engine.run("return document.documentElement.lang"), "en")
    t.assertEqual(t.area_lines(), native_lines("--language", "en", "8", "12.6", "4", "37"))
    t.assertEqual(t.engine.run("return document.getElementById('Button2').textContent"), "Solve:")
    t.open()
    t.assertEqual(t.engine.run("return document.getElementById('Button1').textContent"), "The initial values")
    t.engine.click("LanguageBulgarian")
    t.assertEqual(t.engine.run("return [document.documentElement.lang, localStorage.getItem('veltara.language')]"),
                  ["bg", "bg"])
    t.assertEqual(t.engine.run("return document.getElementById('Button1').textContent"), "Началните стойности")


STEPS = [
    faculty_number_gives_the_values_and_reshi_the_desktops_report,
    a_word_in_a_value_box_shows_the_error_dialog_and_the_report_stays,
    a_calculation_fault_ends_the_report_with_its_two_lines,
    f2_shows_the_diagram_with_the_reports_numbers,
    f3_opens_the_self_check_and_names_the_mistake,
    zapameti_downloads_the_report_as_rtf,
    each_panel_opens_by_its_key_or_button_and_takes_the_focus_once,
    each_saved_file_is_whole_and_its_address_outlives_the_click,
    a_language_intl_refuses_still_gives_a_working_page,
    after_one_visit_the_page_reloads_and_solves_offline,
    a_new_build_waits_until_no_page_of_the_old_one_is_open,
    the_construction_goes_step_by_step_by_button_and_key,
    the_angle_follows_its_field_keys_snaps_and_a_drag_with_the_reports_values,
    a_wrong_self_check_answer_stands_on_the_circle_named_with_its_mistake,
    the_switch_writes_the_report_in_english_and_the_choice_outlives_a_reload,
]
for number, step in enumerate(STEPS, 1):
    setattr(FlowTest, f"test_{number:02d}_{step.__name__}", step)


if __name__ == "__main__":
    ENGINE, SITE, REPORT = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]], verbosity=2)
