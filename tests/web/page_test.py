#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version in headless Chromium, as a student uses it.

page_test.py SITE REPORT [unittest arguments]

SITE is the built site (build-web/site), REPORT a native veltara-report whose
lines the page must show. Each test class serves the site on a free port of
127.0.0.1 and drives a Chromium of its own with a fresh profile. With
VELTARA_SCREENSHOTS=DIR the tests also leave screenshot-web.png,
screenshot-web-wide.png, screenshot-web-phone.png,
screenshot-web-phone-diagram.png and screenshot-web-phone-explorer.png there.
axe-core comes from tests/web/node_modules (`npm ci` there; `./dev test`
runs it).
"""
import base64
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SITE = REPORT = None
CHROMIUM_FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync")
WORKED_EXAMPLE = ["8", "12.6", "4", "37"]
AXE = ROOT / "tests/web/node_modules/axe-core/axe.min.js"


def native_lines(*args):
    run = subprocess.run([REPORT, *args], capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
    assert run.returncode in (0, 1), run.stderr  # 1: the report ended with its error lines
    return run.stdout.splitlines()


# Every text node shown that is under 12 px: Lighthouse's "legible font
# sizes" asks 12 or more; the picture's texts are measured on their own.
SMALL_TEXTS = """
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const small = [];
    for (let node; (node = walker.nextNode());) {
      const parent = node.parentElement;
      if (!node.textContent.trim() || parent.closest('svg, [hidden], dialog:not([open])')) continue;
      const size = parseFloat(getComputedStyle(parent).fontSize);
      if (size < 12) small.push(`${parent.id || parent.localName}: ${size}px`);
    }
    return small;"""


# Every shown control a finger aims at whose box is under 44 × 44 CSS px
# (WCAG's target size, as Apple's and Google's guides ask too); a check
# box's target is its label, which takes the tap as well.
SMALL_TARGETS = """
    const small = [];
    const seen = new Set();
    const controls = 'a[href], button, input, select, textarea, [tabindex]:not([tabindex="-1"]), [contenteditable="true"]';
    for (const control of document.querySelectorAll(controls)) {
      const target = ['checkbox', 'radio'].includes(control.type) ? control.closest('label') ?? control : control;
      if (seen.has(target) || !target.checkVisibility({ visibilityProperty: true })) continue;
      seen.add(target);
      const box = target.getBoundingClientRect();
      if (box.width < 44 || box.height < 44) {
        small.push(`${control.id || control.textContent.trim()}: ${box.width.toFixed(1)} × ${box.height.toFixed(1)}`);
      }
    }
    return small;"""


def axe_violations(driver):
    """axe-core's findings on the page as it stands, one text per rule broken.
    axe runs as the test's own script, which the page's policy does not govern."""
    driver.execute_script(AXE.read_text(encoding="utf-8"))
    driver.set_script_timeout(60)
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        axe.run(document).then((result) => done(result.violations.map((rule) =>
            `${rule.id} (${rule.impact}): ${rule.nodes.map((node) => node.target.join(' ')).join(', ')}`)),
            (failure) => done([String(failure)]));""")


def open_every_panel(test):
    """The worked example solved, and every panel open with its results:
    the self-check, the diagram at θ = 23.5 (the explorer's row), the state in space."""
    test.element("Button1").click()
    test.element("Button2").click()
    for button in ("SelfCheckButton", "DiagramButton", "SpaceButton", "Button7"):
        test.element(button).click()
    test.driver.execute_script(
        "const f = document.getElementById('Theta'); f.value = '23.5'; f.dispatchEvent(new Event('change'));")


def part_text_sizes(driver, parts):
    """Every text's em on the screen, by the picture's part (the `parts`
    selector's <svg> elements) whose crop holds it whole: {view: [[text, px]]}."""
    driver.execute_script("return document.fonts.ready")
    return driver.execute_script("""
        const sizes = {};
        for (const part of document.querySelectorAll(arguments[0])) {
          const [x, y, w, h] = part.getAttribute('viewBox').split(' ').map(Number);
          const scale = part.getBoundingClientRect().width / w;
          for (const text of part.querySelectorAll('text')) {
            const box = text.getBBox();
            if (box.x < x || box.y < y || box.x + box.width > x + w || box.y + box.height > y + h) continue;
            sizes[part.dataset.view] ??= [];
            sizes[part.dataset.view].push([text.textContent, Number(text.getAttribute('font-size')) * scale]);
          }
        }
        return sizes;""", parts)


class Server:
    """The site on a free port, until stopped."""

    def __init__(self):
        self.process = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve_site.py"), SITE],
                                        stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)

# The longest texts the explorer's row holds: θ with the report's 15 digits
# and a sign (either minus), and values of the report's longest writing, from
# an exercise of tiny stresses.
LONGEST_THETAS = ("−89.9999999999999", "-89.9999999999999")
TINY_EXERCISE = ["-9.87654321098765E-4000", "-1.23456789012345E-4000", "-2.34567890123456E-4000", "0"]


def explorer_row_faults(test):
    """What is cut or covered in the explorer's row at its longest texts: the
    field scrolled, a line wider than its box, off the screen or over another
    control of the row. A text too long for the field is caught, so the
    measure itself is checked."""
    test.solve(TINY_EXERCISE)
    test.element("DiagramButton").click()
    field = test.element("Theta")
    field.clear()
    field.send_keys("-89.9999999999999", Keys.ENTER)
    test.wait_until(lambda: test.element("ThetaBn").text.startswith("Bn(-89.9999999999999) = -1.23456789012344E-4000"),
                    "the values at θ did not follow Enter")
    return test.driver.execute_script("""
        const faults = [];
        const field = document.getElementById('Theta');
        const scrolls = (text) => { field.value = text; return field.scrollWidth > field.clientWidth; };
        if (!scrolls('-89.99999999999999999999999')) faults.push('the measure sees no overflow');
        for (const text of arguments[0]) if (scrolls(text)) faults.push(`the field cuts ${text}`);
        field.value = arguments[1];
        const row = [...document.querySelectorAll('.diagram-explorer label, .diagram-explorer button, .diagram-explorer output')];
        for (const id of ['ThetaBn', 'ThetaTn']) {
          const line = document.getElementById(id);
          const box = line.getBoundingClientRect();
          if (line.scrollWidth > line.clientWidth + 1) faults.push(`${id} is cut: ${line.textContent}`);
          if (box.left < 0 || box.right > document.documentElement.clientWidth + 0.5) faults.push(`${id} leaves the screen`);
          for (const other of row) {
            if (other === line) continue;
            const o = other.getBoundingClientRect();
            if (box.left < o.right && o.left < box.right && box.top < o.bottom && o.top < box.bottom) {
              faults.push(`${id} runs into ${other.id || other.tagName}`);
            }
          }
        }
        return faults;""", list(LONGEST_THETAS), "-89.9999999999999")


class PageTest(unittest.TestCase):
    """One server and one browser per class; each test starts from a fresh load."""

    language = None
    window = (800, 700)

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.profile = tempfile.mkdtemp(prefix="veltara-chromium-")
        cls.downloads = tempfile.mkdtemp(prefix="veltara-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={cls.profile}")
        options.add_argument(f"--window-size={cls.window[0]},{cls.window[1]}")
        if cls.language:
            options.add_argument(f"--lang={cls.language}")
            options.add_experimental_option("prefs", {"intl.accept_languages": cls.language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                      options=options)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)
        shutil.rmtree(cls.downloads, ignore_errors=True)

    def setUp(self):
        self.open_page()

    def open_page(self):
        self.driver.get(self.server.url)
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the page never became ready")

    def wait_until(self, condition, message, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        self.fail(message)

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def active_id(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def area_lines(self):
        return self.element("RichEdit1").text.split("\n")

    def set_boxes(self, values):
        for box, value in zip(("Edit2", "Edit3", "Edit4", "Edit5"), values):
            self.element(box).clear()
            self.element(box).send_keys(value)

    def solve(self, values=None):
        if values:
            self.set_boxes(values)
        self.element("Button2").click()

    def screenshot(self, name):
        folder = os.environ.get("VELTARA_SCREENSHOTS")
        if folder:
            self.driver.save_screenshot(str(pathlib.Path(folder) / name))


class MainWindowTest(PageTest):
    def test_faculty_number_gives_the_values_and_reshi_the_desktops_report(self):
        self.assertEqual(self.active_id(), "Edit1")
        self.assertTrue(self.driver.execute_script(
            "const e = document.activeElement; return e.selectionStart === 0 && e.selectionEnd === e.value.length"))
        self.element("Edit1").send_keys("11111")  # replaces the selected default
        self.element("Button1").click()
        expected = native_lines("--faculty-number", "11111")
        values = [self.element(box).get_attribute("value") for box in ("Edit2", "Edit3", "Edit4", "Edit5")]
        self.assertEqual([line.split(" = ")[1] for line in expected[:4]], values)
        self.element("Button2").click()
        self.assertEqual(self.area_lines(), expected[5:])

    def test_worked_example_on_a_laptop_screen(self):
        self.element("Button1").click()
        self.element("Button2").click()
        self.assertEqual(self.area_lines(), native_lines(*WORKED_EXAMPLE))
        self.screenshot("screenshot-web.png")

    def test_a_word_in_a_value_box_shows_the_desktop_message_and_the_report_stays(self):
        self.solve(WORKED_EXAMPLE)
        before = self.area_lines()
        self.solve(["8", "abc", "4", "37"])
        box = self.element("ErrorBox")
        self.assertTrue(box.get_property("open"))
        self.assertEqual(box.get_attribute("role"), "alertdialog")
        self.assertEqual(self.element("ErrorBoxText").text, "σy: 'abc' is not a valid floating point value.")
        self.assertEqual(self.area_lines(), before)
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)  # OK has the focus
        self.assertFalse(box.get_property("open"))
        self.assertEqual(self.active_id(), "Button2")

    def test_tau_xy_zero_ends_the_report_with_the_two_error_lines(self):
        self.solve(["5", "5", "0", "30"])
        lines = self.area_lines()
        self.assertEqual(lines, native_lines("5", "5", "0", "30"))
        self.assertEqual(lines[-2:], ["Некоректно въведен начални стойности !!!",
                                      "Nekorektno vyvedeni na4alni stoinosti !!!"])

    def test_a_link_with_a_variant_gives_that_variants_exercise_and_report(self):
        self.driver.get(self.server.url + "?variant=3")
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the page never became ready")
        # The page says which variant it gives, from the start.
        self.assertEqual(self.element("VariantLine").text, "Вариант 3 (Variant 3)")
        self.element("Button1").click()  # the default faculty number, 30861
        expected = native_lines("--faculty-number", "30861", "--variant", "3")
        values = [self.element(box).get_attribute("value") for box in ("Edit2", "Edit3", "Edit4", "Edit5")]
        self.assertEqual([line.split(" = ")[1] for line in expected[:4]], values)
        self.assertNotEqual(values, ["8", "12.6", "4", "37"])
        self.element("Button2").click()
        self.assertEqual(self.area_lines(), expected[5:])

    def test_a_link_whose_variant_is_none_says_so_and_writes_no_box(self):
        self.driver.get(self.server.url + "?variant=1000")
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the page never became ready")
        before = [self.element(box).get_attribute("value") for box in ("Edit2", "Edit3", "Edit4", "Edit5")]
        self.element("Button1").click()
        self.assertTrue(self.element("ErrorBox").get_property("open"))
        self.assertFalse(self.element("VariantLine").is_displayed())
        self.assertEqual(self.element("ErrorBoxText").text,
                         "Вариант: „1000“ не е цяло число от 0 до 999 (Variant: \"1000\" ne e cqlo 4islo ot 0 do 999)")
        self.assertEqual([self.element(box).get_attribute("value") for box in ("Edit2", "Edit3", "Edit4", "Edit5")],
                         before)

    def test_a_faculty_number_with_a_letter_shows_the_two_fault_lines(self):
        self.element("Edit1").send_keys("12a4")
        self.element("Button1").click()
        self.assertEqual(self.element("Edit2").get_attribute("value"), "6")
        self.assertEqual(self.element("Edit3").get_attribute("value"), "0")  # not reached: as it was
        self.assertEqual(self.area_lines(), ["Некоректно въведен факултетен номер !!!",
                                             "Nekorektno vyveden fakulteten nomer !!!"])

    def test_captions_and_latin_hints_are_the_desktops(self):
        expected = {
            "Button1": ("Началните стойности", "Na4alni stoinosti"),
            "Button2": ("Реши:", "Re6i:"),
            "Button3": ("Запамети", "zapameti"),
            "Button4": ("Автор", "avtor"),
            "Button6": ("Разпечати", "razpe4ati"),
            "Label1": ("Легенда:", "Legenda:"),
        }
        for control, (caption, hint) in expected.items():
            with self.subTest(control=control):
                self.assertEqual(self.element(control).text, caption)
                self.assertEqual(self.element(control).get_attribute("title"), hint)
        self.assertEqual(self.element("GroupBox2").get_attribute("title"), "Fakulteten nomer")
        self.assertEqual(self.element("GroupBox1").get_attribute("title"), "Na4alni stoinosti")
        self.assertEqual(self.driver.title, "Велтара")

    def test_nothing_leaves_the_origin_and_nothing_breaks_the_policy(self):
        self.solve(WORKED_EXAMPLE)
        origins = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertTrue(origins)
        self.assertEqual(set(origins), {self.server.url.rstrip("/")})
        problems = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(problems, [])

    def test_the_page_installs_as_an_app_with_the_programs_icons(self):
        self.driver.set_script_timeout(20)
        icons = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const link = document.querySelector('link[rel=manifest]');
            fetch(link.href).then(r => r.json()).then(async manifest => {
              const sizes = [];
              for (const icon of manifest.icons) {
                const response = await fetch(new URL(icon.src, link.href));
                const picture = await createImageBitmap(await response.blob());
                sizes.push([icon.sizes, `${picture.width}x${picture.height}`, manifest.display]);
              }
              done(sizes);
            }, failure => done(String(failure)));""")
        self.assertIsInstance(icons, list, icons)
        self.assertIn("512x512", [declared for declared, _, _ in icons])
        for declared, actual, display in icons:
            self.assertEqual(declared, actual)
            self.assertEqual(display, "standalone")

    def test_about_shows_picture_credits_and_licence(self):
        self.element("Button4").click()
        self.assertTrue(self.element("Form2").get_property("open"))
        self.assertEqual(self.active_id(), "AboutEdit1")
        self.assertTrue(self.driver.execute_script(
            "const e = document.activeElement; return e.selectionStart === 0 && e.selectionEnd === e.value.length"))
        self.assertGreater(self.driver.execute_script("return document.getElementById('Image1').naturalWidth"), 0)
        text = self.element("Form2").text
        for words in ("Велтара", "(Veltara)", "Екип Велтара, 2026", "Ekip Veltara, 2026", "GNU GPL"):
            self.assertIn(words, text)
        self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(self.element("Form2").get_property("open"))
        self.assertEqual(self.active_id(), "Button4")


class KeyboardTest(PageTest):
    def test_tab_goes_in_the_desktops_order_and_enter_presses_the_buttons(self):
        order = ["Edit1", "Button1", "Edit2", "Edit3", "Edit4", "Edit5", "Button2", "RichEdit1",
                 "Button3", "Button6", "Button4", "SelfCheckButton"]
        self.assertEqual(self.active_id(), order[0])
        self.driver.switch_to.active_element.send_keys("11111", Keys.TAB, Keys.ENTER)
        self.assertEqual(self.element("Edit2").get_attribute("value"), "-3")
        seen = [self.active_id()]
        for _ in order[2:]:
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(self.active_id())
        self.assertEqual(seen, order[1:])
        self.driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)  # back to Button4
        for _ in range(4):
            self.driver.switch_to.active_element.send_keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.active_id(), "Button2")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(self.area_lines(), native_lines("--faculty-number", "11111")[5:])


class SelfCheckTest(PageTest):
    def test_f3_opens_the_self_check_and_enter_judges_each_answer_beside_its_box(self):
        self.element("Button1").click()
        self.driver.switch_to.active_element.send_keys(Keys.F3)
        self.assertTrue(self.element("SelfCheck").is_displayed())
        names = [box.get_attribute("name") for box in self.driver.find_elements(By.CSS_SELECTOR, "#SelfCheck input")]
        self.assertEqual(names, ["Bn", "Tn", "B1", "B2", "alfa1", "alfa2", "T", "Bsr"])
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("name"), "Bn")
        self.driver.switch_to.active_element.send_keys("13.51", Keys.TAB, "3.313", Keys.TAB, Keys.TAB, Keys.TAB,
                                                       "59.9", Keys.ENTER)
        verdicts = {name: self.element(f"Verdict{name}").text for name in ("Bn", "Tn", "B1", "alfa1")}
        self.assertEqual(verdicts, {
            "Bn": "[+] вярно (vqrno)",
            "Tn": "[X] грешно: знакът на Tn е обратен (gre6no: znakyt na Tn e obraten)",
            "B1": "",  # left empty: not checked
            "alfa1": "[+] вярно (vqrno)",
        })
        # The verdict is the answer box's description for a screen reader.
        self.assertEqual(self.element("AnswerTn").get_attribute("aria-describedby"), "VerdictTn")
        self.assertEqual(self.element("VerdictTn").get_attribute("data-kind"), "wrong")

    def test_an_answer_that_is_no_number_shows_the_message_and_clears_old_verdicts(self):
        self.element("Button1").click()
        self.element("SelfCheckButton").click()
        self.element("AnswerBn").send_keys("13.51", Keys.ENTER)
        self.assertEqual(self.element("VerdictBn").text, "[+] вярно (vqrno)")
        self.element("AnswerTn").send_keys("3,3x", Keys.ENTER)
        self.assertEqual(self.element("ErrorBoxText").text, "Tn: „3,3x“ не е число (Tn: \"3,3x\" ne e 4islo)")
        self.assertEqual(self.element("VerdictBn").text, "")
        self.assertEqual(self.element("AnswerTn").get_attribute("value"), "3,3x")

    def test_show_the_solution_writes_the_report(self):
        self.set_boxes(WORKED_EXAMPLE)
        self.element("SelfCheckButton").click()
        self.element("ShowSolutionButton").click()
        self.assertEqual(self.area_lines(), native_lines(*WORKED_EXAMPLE))


class SaveAndPrintTest(PageTest):
    def test_zapameti_downloads_the_area_with_hand_edits_as_rtf_libreoffice_reads(self):
        self.solve(WORKED_EXAMPLE)
        area = self.element("RichEdit1")
        area.click()
        area.send_keys(Keys.CONTROL, Keys.END)
        area.send_keys(Keys.ENTER, "Ръчно {добавено} (ra4no)")
        self.element("Button3").click()
        saved = pathlib.Path(self.downloads) / "veltara.rtf"
        self.wait_until(saved.exists, "no RTF file was downloaded")
        self.wait_until(lambda: saved.stat().st_size > 0 and not list(pathlib.Path(self.downloads).glob("*.crdownload")),
                        "the download did not finish")
        with tempfile.TemporaryDirectory() as work:
            profile = pathlib.Path(work, "profile").as_uri()
            subprocess.run(["soffice", "--headless", "--norestore", f"-env:UserInstallation={profile}",
                            "--convert-to", "txt:Text (encoded):UTF8", "--outdir", work, str(saved)],
                           check=True, capture_output=True, timeout=180)
            text = pathlib.Path(work, "veltara.txt").read_text(encoding="utf-8-sig")
        # LibreOffice's plain-text export writes each blank of a run of blanks
        # as a six-per-em space and a space; the file holds plain spaces.
        text = text.replace("\u2006 ", " ")
        self.assertEqual(text.splitlines(), native_lines(*WORKED_EXAMPLE) + ["Ръчно {добавено} (ra4no)"])

    def test_razpechati_prints_the_report_alone(self):
        self.solve(WORKED_EXAMPLE)
        pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {})["data"])
        text = subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True, check=True).stdout
        text = text.decode("utf-8")
        self.assertIn("Bn(37) = 13.5110808653742", text)
        self.assertIn("Bsr = 10.3", text)
        for control_text in ("Реши:", "Запамети", "Разпечати", "Факултетен номер", "Легенда"):
            self.assertNotIn(control_text, text)


class DiagramTest(PageTest):
    """F2: Mohr's circle of the last report, inline, its parts and its files."""

    window = (900, 900)
    SOLVE_FIRST = ("Първо натиснете „Реши:“ в главния прозорец.\n"
                   "(Pyrvo natisnete „Re6i:“ v glavniq prozorec.)")

    def texts(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#DiagramView svg text')].map(t => t.textContent)")

    def count(self, selector):
        return self.driver.execute_script(f"return document.querySelectorAll('#DiagramView svg {selector}').length")

    def b1_line(self, *args):
        return next(line for line in native_lines(*args) if line.startswith("B1 = "))

    def downloaded(self, name):
        saved = pathlib.Path(self.downloads) / name
        self.wait_until(lambda: saved.exists() and saved.stat().st_size > 0
                        and not list(pathlib.Path(self.downloads).glob("*.crdownload")), f"{name} was not downloaded")
        return saved.read_bytes()

    def test_f2_shows_the_message_then_follows_each_report(self):
        self.element("Edit1").send_keys(Keys.F2)
        self.assertFalse(self.element("DiagramPanel").get_attribute("hidden"))
        self.assertEqual(self.element("DiagramView").text, self.SOLVE_FIRST)
        self.assertFalse(self.element("DiagramSave").is_enabled())
        self.solve(WORKED_EXAMPLE)
        self.assertIn(self.b1_line(*WORKED_EXAMPLE), self.texts())
        # Scaled to the panel, never wider than it.
        widths = self.driver.execute_script(
            "return [document.querySelector('#DiagramView svg').getBoundingClientRect().width,"
            " document.getElementById('DiagramView').clientWidth]")
        self.assertAlmostEqual(widths[0], widths[1], delta=1)
        other = ["-20", "30", "-15", "10"]
        self.solve(other)
        self.assertIn(self.b1_line(*other), self.texts())
        self.assertNotIn(self.b1_line(*WORKED_EXAMPLE), self.texts())
        # A report that cannot start leaves the report area and the picture as they were.
        self.solve(["8", "abc", "4", "37"])
        self.element("ErrorBoxOk").click()
        self.assertIn(self.b1_line(*other), self.texts())

    def test_each_check_box_leaves_out_its_part_from_the_keyboard(self):
        self.solve(WORKED_EXAMPLE)
        self.element("Button2").send_keys(Keys.F2)
        self.assertEqual(self.active_id(), "DiagramConstruction")
        full = {"text": self.count("text"), "shapes": self.count("line, path, polygon, polyline, circle, ellipse")}
        cases = [  # box, its hint, what it takes away
            ("DiagramLabels", "Nadpisi", "text"),
            ("DiagramElements", "Elementi", "shapes"),
            ("DiagramConstruction", "Postroenie", "shapes"),
        ]
        for box, hint, kind in cases:
            with self.subTest(box=box):
                checkbox = self.element(box)
                self.assertEqual(checkbox.find_element(By.XPATH, "..").get_attribute("title"), hint)
                checkbox.send_keys(Keys.SPACE)
                self.assertFalse(checkbox.is_selected())
                fewer = self.count("text") if kind == "text" else self.count(
                    "line, path, polygon, polyline, circle, ellipse")
                self.assertLess(fewer, full[kind])
                checkbox.send_keys(Keys.SPACE)
                self.assertEqual(self.count("text"), full["text"])
        self.element("DiagramLabels").send_keys(Keys.SPACE)
        self.assertNotIn(self.b1_line(*WORKED_EXAMPLE), self.texts())

    def test_zapazi_kartinata_saves_the_command_lines_svg_and_a_png(self):
        self.solve(WORKED_EXAMPLE)
        self.element("DiagramButton").click()
        with tempfile.TemporaryDirectory() as work:
            reference = pathlib.Path(work, "diagram.svg")
            native_lines("--diagram", str(reference), *WORKED_EXAMPLE)
            expected = reference.read_bytes()
        for button, name in (("DiagramSaveSvg", "veltara-diagram.svg"), ("DiagramSavePng", "veltara-diagram.png")):
            self.element("DiagramSave").click()
            self.element(button).click()
            data = self.downloaded(name)
            with self.subTest(name=name):
                if name.endswith(".svg"):
                    self.assertEqual(data, expected)
                else:
                    self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
                    self.assertEqual((int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")),
                                     (1200, 880))
        problems = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(problems, [])

    def test_the_picture_is_set_in_the_shipped_cut_of_liberation_sans(self):
        self.solve(WORKED_EXAMPLE)
        self.element("DiagramButton").click()
        self.driver.set_script_timeout(20)
        faces = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            document.fonts.ready.then(() => done([...document.fonts].map(
                f => [f.family.replace(/["']/g, ''), f.weight, f.status])));""")
        self.assertIn(["Veltara Sans", "normal", "loaded"], faces)
        self.assertIn(["Veltara Sans", "bold", "loaded"], faces)
        family = self.driver.execute_script(
            "return getComputedStyle(document.querySelector('#DiagramView svg text')).fontFamily")
        self.assertTrue(family.startswith('"Veltara Sans"'), family)
        fonts = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)"
            ".filter(p => p.startsWith('/fonts/')).sort()")
        self.assertEqual(fonts, ["/fonts/VeltaraSans-Bold.woff2", "/fonts/VeltaraSans-Regular.woff2"])

    def test_a_turned_picture_changed_in_place_is_the_picture_drawn_afresh(self):
        # Turning θ changes only the elements whose lines differ; the result
        # must be the very picture a whole redraw gives.
        self.solve(WORKED_EXAMPLE)
        self.element("DiagramButton").click()
        picture = "return [...document.querySelectorAll('#DiagramView svg')].map(p => p.outerHTML)"
        for theta in ("23.5", "-40", "89.9", "0"):
            self.driver.execute_script(
                "const f = document.getElementById('Theta'); f.value = arguments[0];"
                "f.dispatchEvent(new Event('change'));", theta)
        in_place = self.driver.execute_script(picture)
        for _ in range(2):  # the labels off and on again: a picture of another shape, then the whole one
            self.element("DiagramLabels").click()
        self.assertEqual(self.driver.execute_script(picture), in_place)
        self.assertIn("Tn(0) = ", in_place[0])

    def test_no_two_texts_overlap_as_the_browser_sets_them(self):
        sys.path.insert(0, str(ROOT / "tests/diagram"))
        import svg_text_overlap
        for values in (WORKED_EXAMPLE, ["-20", "30", "-15", "10"], ["0", "0", "50", "45"]):
            self.solve(values)
            self.element("DiagramButton").click()
            self.driver.execute_script("return document.fonts.ready")
            boxes = self.driver.execute_script(
                svg_text_overlap.MEASURE.replace("document.querySelectorAll('text')",
                                                 "document.querySelectorAll('#DiagramView svg text')"))
            with self.subTest(values=values):
                self.assertGreater(len(boxes), 10)
                self.assertEqual(svg_text_overlap.overlapping(boxes), [])


class WideExplorerTest(PageTest):
    window = (1280, 900)

    def test_the_explorers_row_holds_its_longest_texts_at_1280_px(self):
        self.assertEqual(explorer_row_faults(self), [])


class OfflineTest(PageTest):
    def test_after_one_visit_the_page_reloads_and_solves_with_the_server_gone(self):
        self.driver.set_script_timeout(30)
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; navigator.serviceWorker.ready.then(() => done(true));")
        self.open_page()  # the worker, installed with every file stored, answers from this load on
        self.assertTrue(self.driver.execute_script("return navigator.serviceWorker.controller !== null"))
        self.server.stop()
        self.open_page()
        self.solve(WORKED_EXAMPLE)
        self.assertEqual(self.area_lines(), native_lines(*WORKED_EXAMPLE))


class PhoneTest(PageTest):
    window = (360, 740)

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        super().setUp()

    def test_a_360_px_phone_scrolls_no_way_but_down(self):
        self.element("Button1").click()
        self.element("Button2").click()
        self.element("SelfCheckButton").click()
        self.element("AnswerTn").send_keys("3.313", Keys.ENTER)
        self.assertEqual(self.driver.execute_script("return window.innerWidth"), 360)
        width = self.driver.execute_script("return document.documentElement.scrollWidth")
        self.assertLessEqual(width, 360)
        # Stacked: the report under the boxes, the panel under the window.
        boxes, report, window, panel = self.driver.execute_script(
            "return ['GroupBox1', 'RichEdit1', 'Form1', 'SelfCheck']"
            ".map((id) => document.getElementById(id).getBoundingClientRect().toJSON())")
        self.assertGreaterEqual(report["top"], boxes["bottom"])
        self.assertGreaterEqual(panel["top"], window["bottom"])
        self.driver.execute_script("window.scrollTo(0, 0)")
        self.screenshot("screenshot-web-phone.png")

    def test_every_control_is_a_44_px_target_for_a_finger(self):
        self.assertEqual(self.driver.execute_script(SMALL_TARGETS), [], "at the start")
        open_every_panel(self)
        self.assertEqual(self.driver.execute_script(SMALL_TARGETS), [], "every panel open")
        for dialog in ("Form2", "DiagramSaveDialog", "ErrorBox"):
            with self.subTest(dialog=dialog):
                self.driver.execute_script("document.getElementById(arguments[0]).showModal()", dialog)
                self.assertEqual(self.driver.execute_script(SMALL_TARGETS), [])
                self.driver.execute_script("document.getElementById(arguments[0]).close()", dialog)

    def test_axe_finds_nothing_on_a_phone(self):
        self.assertEqual(axe_violations(self.driver), [], "at the start")
        open_every_panel(self)
        self.assertEqual(axe_violations(self.driver), [], "every panel open")

    def touch_drag(self, points):
        """A finger on the screen's point points[0] (CSS px of the viewport),
        moved through the others and lifted, as the touch screen sends it."""
        send = lambda kind, at: self.driver.execute_cdp_cmd(
            "Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": at[0], "y": at[1]}] if at else []})
        send("touchStart", points[0])
        for point in points[1:]:
            send("touchMove", point)
        send("touchEnd", None)

    def test_a_finger_on_n_turns_theta_without_scrolling_and_elsewhere_scrolls_the_page(self):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            self.solve(WORKED_EXAMPLE)
            self.element("DiagramButton").click()
            self.driver.execute_script(
                "document.querySelector('#DiagramView [data-view=circle]').scrollIntoView({block: 'center'})")
            # N's dot on the screen, the page's scroll before the finger lands.
            x, y, before = self.driver.execute_script("""
                const part = document.querySelector('#DiagramView [data-view=circle]');
                const dot = [...part.querySelectorAll('circle[r="4.5"][fill="#c03020"]')]
                    .find((each) => Number(each.getAttribute('cy')) < 600);
                const p = part.createSVGPoint();
                p.x = Number(dot.getAttribute('cx')); p.y = Number(dot.getAttribute('cy'));
                const at = p.matrixTransform(part.getScreenCTM());
                return [at.x, at.y, window.scrollY];""")
            # Straight down, 90 px: the stroke a browser takes for a scroll.
            self.touch_drag([(x, y + 6 * step) for step in range(16)])
            self.wait_until(lambda: self.element("Theta").get_attribute("value") != "37", "the finger did not turn θ")
            theta = self.element("Theta").get_attribute("value")
            self.wait_until(lambda: self.element("ThetaBn").text.startswith(f"Bn({theta}) = "),
                            "θ's values did not follow the finger")
            self.assertEqual(self.driver.execute_script("return window.scrollY"), before)
            # The same stroke on the legend, which holds no handle, scrolls the page.
            x, y = self.driver.execute_script(
                "const box = document.querySelector('#DiagramView [data-view=legend]').getBoundingClientRect();"
                "return [box.x + box.width / 2, box.y + 10]")
            self.touch_drag([(x, y + 6 * step) for step in range(16)][::-1])
            self.wait_until(lambda: self.driver.execute_script("return window.scrollY") > before + 40,
                            "a finger on the legend did not scroll the page")
            self.assertEqual(self.element("Theta").get_attribute("value"), theta)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def test_no_text_on_a_phone_is_smaller_than_12_px(self):
        # Lighthouse's "legible font sizes": text under 12 px needs zooming.
        # The picture's texts are measured by the next test.
        self.solve(WORKED_EXAMPLE)
        self.element("SelfCheckButton").click()
        small = self.driver.execute_script(SMALL_TEXTS)
        self.assertEqual(small, [])

    def part_texts(self):
        return part_text_sizes(self.driver, "#DiagramView svg")

    def drag_on_part(self, view, start, end):
        """A finger pressed on the part's design point `start`, moved to `end` and lifted."""
        self.driver.execute_script("""
            const part = document.querySelector(`#DiagramView [data-view=${arguments[0]}]`);
            const send = (kind, [x, y]) => {
              const p = part.createSVGPoint(); p.x = x; p.y = y;
              const at = p.matrixTransform(part.getScreenCTM());
              part.dispatchEvent(new PointerEvent(kind, {clientX: at.x, clientY: at.y, pointerId: 5,
                  pointerType: 'touch', isPrimary: true, bubbles: true, cancelable: true}));
            };
            send('pointerdown', arguments[1]); send('pointermove', arguments[2]); send('pointerup', arguments[2]);""",
            view, start, end)

    def parts(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#DiagramView svg')].map(p => p.dataset.view)")

    def assert_legible(self, sizes, views):
        for view in views:
            for text, size in sizes[view]:
                self.assertGreaterEqual(size, 9, f"{view}: {text}")

    def test_the_diagram_stands_part_by_part_with_every_text_at_9_px_or_more(self):
        self.solve(WORKED_EXAMPLE)
        self.element("DiagramButton").click()
        self.assertEqual(self.parts(), ["circle", "legend", "element1", "element2", "element3", "foot"])
        sizes = self.part_texts()
        report_numbers = [line for line in native_lines(*WORKED_EXAMPLE) if line.startswith(("B1 = ", "Tn = "))]
        legend = dict(sizes["legend"])
        for line in report_numbers:
            self.assertGreaterEqual(legend[line], 9, line)
        self.assert_legible(sizes, ("circle", "legend", "element1", "element2", "element3", "foot"))
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        self.driver.execute_script("document.getElementById('DiagramPanel').scrollIntoView()")
        self.screenshot("screenshot-web-phone-diagram.png")

    def test_the_explorers_row_holds_its_longest_texts_on_a_phone(self):
        self.assertEqual(explorer_row_faults(self), [])

    def test_the_explorer_stands_in_one_column_its_values_legible_and_its_cursor_dragged(self):
        # The curves and the sign convention as narrow as the element, so
        # their texts (the values at the cursor among them) are as large;
        # a finger on N turns θ on the narrower circle too.
        self.solve(WORKED_EXAMPLE)
        self.element("DiagramButton").click()
        self.driver.execute_script(
            "const f = document.getElementById('Theta'); f.value = '23.5'; f.dispatchEvent(new Event('change'));")
        self.assertEqual(self.parts(), ["circle", "legend", "element1", "curves", "foot"])
        sizes = self.part_texts()
        curves = dict(sizes["curves"])
        for line in (self.element("ThetaBn").text, self.element("ThetaTn").text):
            self.assertGreaterEqual(curves[line], 9, line)
        self.assert_legible(sizes, ("circle", "legend", "element1", "curves", "foot"))
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        self.driver.execute_script("document.querySelector('#DiagramView [data-view=element1]').scrollIntoView()")
        self.screenshot("screenshot-web-phone-explorer.png")
        # A finger on the curves' cursor, dragged to three quarters of the
        # column's plot (80 to 384 of the design), turns θ to 45°.
        self.drag_on_part("curves", [80 + 304 * 0.25, 1017], [80 + 304 * 0.75, 1017])
        self.wait_until(lambda: self.element("Theta").get_attribute("value") == "45", "the drag did not turn θ")
        self.wait_until(lambda: self.element("ThetaBn").text.startswith("Bn(45) = "), "θ's values did not follow")
        # N dragged across the centre from X: 2θ = 180°, θ = -90°.
        n, c, x = self.driver.execute_script("""
            const part = document.querySelector('#DiagramView [data-view=circle]');
            const dots = (fill) => [...part.querySelectorAll(`circle[r="4.5"][fill="${fill}"]`)]
                .map((dot) => [Number(dot.getAttribute('cx')), Number(dot.getAttribute('cy'))]).filter(([, y]) => y < 600);
            // X (σx; −τxy) stands below the σ axis, Y above it.
            return [dots('#c03020')[0], dots('#1f4e9a')[0], dots('#202020').sort((a, b) => b[1] - a[1])[0]];""")
        # θ = 90°: the plane of −90°, in the curves' range (−90°, 90°].
        self.drag_on_part("circle", n, [2 * c[0] - x[0], 2 * c[1] - x[1]])
        self.wait_until(lambda: self.element("Theta").get_attribute("value") == "90", "the drag of N did not turn θ")
        self.drag_on_part("curves", [80 + 304 * 0.25, 1017], [80 + 304 * 0.75, 1017])
        self.wait_until(lambda: self.element("Theta").get_attribute("value") == "45", "the second drag did not turn θ")
        # Saved, the picture is the design's whole, as the command line draws it at that θ.
        with tempfile.TemporaryDirectory() as work:
            reference = pathlib.Path(work, "diagram.svg")
            native_lines("--diagram", str(reference), "--at", "45", *WORKED_EXAMPLE)
            expected = reference.read_bytes()
        self.element("DiagramSave").click()
        self.element("DiagramSaveSvg").click()
        saved = pathlib.Path(self.downloads) / "veltara-diagram.svg"
        self.wait_until(lambda: saved.exists() and saved.stat().st_size > 0
                        and not list(pathlib.Path(self.downloads).glob("*.crdownload")), "the SVG was not saved")
        self.assertEqual(saved.read_bytes(), expected)


class WideScreenTest(PageTest):
    """A laptop's 1280 px: the window beside the open panel, its report and
    the diagram's legend large enough to read."""

    window = (1280, 900)

    def test_the_report_stands_beside_the_open_diagram_both_legible(self):
        self.solve(WORKED_EXAMPLE)
        self.element("DiagramButton").click()
        report, panel = self.driver.execute_script(
            "return ['RichEdit1', 'DiagramPanel'].map((id) => document.getElementById(id).getBoundingClientRect().toJSON())")
        self.assertLessEqual(report["right"], panel["left"])
        self.assertLess(panel["top"], report["bottom"])
        self.assertLess(report["top"], panel["bottom"])
        self.assertGreaterEqual(float(self.driver.execute_script(
            "return getComputedStyle(document.getElementById('RichEdit1')).fontSize")[:-2]), 14)
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"),
                             self.driver.execute_script("return window.innerWidth"))
        self.driver.execute_script("return document.fonts.ready")
        # The legend: every text inside the picture's view of that name.
        legend = self.driver.execute_script("""
            const svg = document.querySelector('#DiagramView svg');
            const [x, y, w, h] = svg.querySelector('view#legend').getAttribute('viewBox').split(' ').map(Number);
            const scale = svg.getBoundingClientRect().width / Number(svg.getAttribute('viewBox').split(' ')[2]);
            return [...svg.querySelectorAll('text')].filter((text) => {
              const box = text.getBBox();
              return box.x >= x && box.y >= y && box.x + box.width <= x + w && box.y + box.height <= y + h;
            }).map((text) => [text.textContent, Number(text.getAttribute('font-size')) * scale]);""")
        self.assertIn(next(line for line in native_lines(*WORKED_EXAMPLE) if line.startswith("B1 = ")),
                      [text for text, _ in legend])
        for text, size in legend:
            self.assertGreaterEqual(size, 12, text)
        self.driver.execute_script("window.scrollTo(0, 0)")
        self.screenshot("screenshot-web-wide.png")

    def test_the_keys_go_as_in_one_column_with_the_panels_beside(self):
        # The layout moves boxes, never the page's order: Tab from the report
        # still goes through the window's buttons, then the open panel.
        self.solve(WORKED_EXAMPLE)
        self.element("Button2").send_keys(Keys.F2)
        self.assertEqual(self.active_id(), "DiagramConstruction")
        self.element("RichEdit1").click()
        seen = []
        for _ in range(8):
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
            seen.append(self.active_id())
        self.assertEqual(seen, ["Button3", "Button6", "Button4", "SelfCheckButton", "DiagramButton", "SpaceButton",
                                "TeacherLink", "DiagramConstruction"])
        for key, panel, first in ((Keys.F3, "SelfCheck", "AnswerBn"), (Keys.F4, "SpacePanel", "Edit6")):
            with self.subTest(panel=panel):
                self.driver.switch_to.active_element.send_keys(key)
                self.assertEqual(self.active_id(), first)
                window, opened = self.driver.execute_script(
                    "return ['Form1', arguments[0]].map((id) => document.getElementById(id).getBoundingClientRect().toJSON())",
                    panel)
                self.assertLessEqual(window["right"], opened["left"])

    def test_axe_finds_nothing_on_a_laptop(self):
        self.assertEqual(axe_violations(self.driver), [], "at the start")
        open_every_panel(self)
        self.assertEqual(axe_violations(self.driver), [], "every panel open")


class BulgarianTest(PageTest):
    language = "bg"

    def test_a_bulgarian_browser_writes_and_reads_a_decimal_comma(self):
        self.element("Button1").click()
        self.assertEqual(self.element("Edit3").get_attribute("value"), "12,6")
        self.element("Button2").click()
        self.assertEqual(self.area_lines(), native_lines("--decimal-separator", ",", "8", "12,6", "4", "37"))

    def test_the_self_check_takes_a_calculators_point_and_a_decimal_comma(self):
        self.element("Button1").click()
        self.element("SelfCheckButton").click()
        for bn, tn in (("13.51", "-3.31"), ("13,51", "\u22123,31")):
            for name, typed in (("Bn", bn), ("Tn", tn)):
                field = self.element(f"Answer{name}")
                field.clear()
                field.send_keys(typed)
            self.element("AnswerTn").send_keys(Keys.ENTER)
            self.assertFalse(self.element("ErrorBox").get_property("open"), self.element("ErrorBoxText").text)
            self.assertEqual([self.element(f"Verdict{name}").text for name in ("Bn", "Tn")],
                             ["[+] вярно (vqrno)", "[+] вярно (vqrno)"], bn)
            self.assertEqual(self.element("AnswerBn").get_attribute("value"), bn)


if __name__ == "__main__":
    SITE, REPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
