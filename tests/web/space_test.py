#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's panel of the state in space and the strength theories (F4) in
headless Chromium, held to the native veltara-report --strength.

space_test.py SITE REPORT [unittest arguments]

With VELTARA_SCREENSHOTS=DIR the tests also leave screenshot-web-space.png
(the worked example computed) and screenshot-web-phone-space.png there.
"""
import base64
import html
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

import page_test
from page_test import SMALL_TEXTS, PageTest, native_lines, part_text_sizes
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# The worked example of the state in space: σx 100, σy 20, τxy −20, the rest 0.
SPACE_EXAMPLE = ["100", "20", "-20", "0"]
PANEL_FIELDS = ["Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"]  # σz, τyz, τzx, ν, k, [σ]
# The command line's options for the same fields.
OPTIONS = ["--sigma-z", "--tau-yz", "--tau-zx", "--nu", "--k", "--allowable"]


def strength_args(boxes, fields, separator="."):
    """veltara-report's arguments for the report of `boxes` with the panel's `fields` (id → text)."""
    options = [word for field, option in zip(PANEL_FIELDS, OPTIONS) if field in fields
               for word in (option, fields[field])]
    return ["--decimal-separator", separator, "--strength", *options, "--", *boxes]


def native_sections(boxes, fields, separator="."):
    """Sections 4 and 5 alone, as --strength prints them after the report and an empty line."""
    report = native_lines("--decimal-separator", separator, "--", *boxes)
    full = native_lines(*strength_args(boxes, fields, separator))
    assert full[:len(report) + 1] == [*report, ""], "--strength does not start with the report"
    return full[len(report) + 1:]


def native_picture_texts(boxes, fields):
    """The texts of veltara-report --strength --diagram x.svg for the same state, in order."""
    with tempfile.TemporaryDirectory() as folder:
        picture = pathlib.Path(folder) / "circles.svg"
        subprocess.run([page_test.REPORT, "--diagram", str(picture), *strength_args(boxes, fields)],
                       capture_output=True, check=False)
        svg = picture.read_text(encoding="utf-8")
    return [html.unescape(text) for text in re.findall(r"<text[^>]*>(.*?)</text>", svg)]


class SpaceTest(PageTest):
    window = (900, 1700)  # the whole panel with its picture, for the screenshot

    def panel_lines(self):
        return self.element("SpaceView").text.split("\n")

    def picture_texts(self):
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#SpacePicture svg text')].map(t => t.textContent)")

    def fill(self, fields):
        for field, text in fields.items():
            self.element(field).clear()
            self.element(field).send_keys(text)

    def test_f4_and_the_button_open_the_panel_at_sigma_z_with_the_defaults(self):
        openers = [  # how, what it does
            ("F4 from the faculty number", lambda: self.element("Edit1").send_keys(Keys.F4)),
            ("F4 from the report area", lambda: self.element("RichEdit1").send_keys(Keys.F4)),
            ("its button", lambda: self.element("SpaceButton").click()),
        ]
        for how, open_panel in openers:
            with self.subTest(how=how):
                self.open_page()
                self.assertFalse(self.element("SpacePanel").is_displayed())
                open_panel()
                self.assertTrue(self.element("SpacePanel").is_displayed())
                self.assertEqual(self.active_id(), "Edit6")
                self.assertEqual(self.element("SpaceButton").get_attribute("aria-expanded"), "true")
                self.assertEqual([self.element(field).get_attribute("value") for field in PANEL_FIELDS],
                                 ["0", "0", "0", "0.3", "1", ""])

    def test_izchisli_shows_the_command_lines_sections_4_and_5(self):
        cases = [  # name, value boxes, panel fields, lines that must be there
            ("the worked example", SPACE_EXAMPLE, {},
             ["S1 = 104.721359549996", "S3 = 0", "Seq(IV) = 97.9795897113271"]),
            ("τxy = 0, whose report a fault ends", ["5", "5", "0", "30"], {}, ["S1 = 5", "T13 = 2.5"]),
            ("every field given", ["8", "12.6", "4", "37"],
             {"Edit6": "30", "Edit7": "10", "Edit8": "-5", "Edit9": "0.25", "Edit10": "0.5", "Edit11": "160"}, []),
            ("the worked example with [σ]", SPACE_EXAMPLE, {"Edit11": "160"}, ["n(IV) = 1.63299316185545"]),
        ]
        for name, boxes, fields, shown in cases:
            with self.subTest(name=name):
                self.open_page()
                self.solve(boxes)
                report = self.area_lines()
                self.element("SpaceButton").click()
                self.fill(fields)
                self.element("Button7").click()
                lines = self.panel_lines()
                self.assertEqual(lines, native_sections(boxes, fields))
                for line in shown:
                    self.assertIn(line, lines)
                self.assertEqual(self.area_lines(), report, "Button7 leaves the report area alone")
                # The three circles' picture, text for text the command line's,
                # T13 at the largest circle's top with the sections' digits.
                texts = self.picture_texts()
                self.assertEqual(texts, native_picture_texts(boxes, fields))
                t13 = next(line for line in lines if line.startswith("T13 = "))
                self.assertTrue(any(t13 in text for text in texts), t13)
                self.assertIn("S1", " ".join(texts))

    def test_the_picture_is_an_image_named_by_its_title_with_three_circles(self):
        self.solve(SPACE_EXAMPLE)
        self.element("SpaceButton").click()
        self.assertFalse(self.element("SpacePicture").is_displayed(), "no picture before Изчисли")
        self.element("Button7").click()
        picture = self.driver.find_element("css selector", "#SpacePicture svg")
        self.assertTrue(picture.is_displayed())
        self.assertEqual(picture.get_attribute("role"), "img")
        self.assertEqual(picture.get_attribute("aria-label"), "Кръговете на Мор (Krygovete na Mor)")
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('#SpacePicture svg title').textContent"), picture.get_attribute("aria-label"))
        # The exercise's circle in its blue, and the three in their own colours, the largest dashed.
        strokes = self.driver.execute_script("""
            return [...document.querySelectorAll('#SpacePicture svg circle[fill="none"]')]
              .map(c => c.getAttribute('stroke') + (c.hasAttribute('stroke-dasharray') ? ' dashed' : ''))""")
        self.assertEqual(sorted(strokes), ["#1f4e9a", "#2a936b dashed", "#a81c6c dashed", "#b07200 dashed"])
        self.assertGreater(picture.size["width"], 500, "scaled to the panel")
        # A text that is no number takes the picture away with the lines.
        self.fill({"Edit9": "abc"})
        self.element("Button7").click()
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertFalse(self.element("SpacePicture").is_displayed())

    def test_enter_in_a_field_computes_from_the_boxes_as_they_are_now(self):
        # No "Реши:" first: the panel reads the value boxes itself.
        self.set_boxes(SPACE_EXAMPLE)
        self.element("Edit4").send_keys(Keys.F4)
        self.driver.switch_to.active_element.send_keys(Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB, "160",
                                                       Keys.ENTER)
        self.assertEqual(self.active_id(), "Edit11")
        self.assertEqual(self.panel_lines(), native_sections(SPACE_EXAMPLE, {"Edit11": "160"}))

    def test_a_text_that_is_no_number_is_named_kept_and_given_the_focus(self):
        cases = [  # field, its text, the error box's text
            ("Edit9", "abc", "ν: „abc“ не е число (ν: \"abc\" ne e 4islo)"),
            ("Edit6", "1e5000", "σz: „1e5000“ не е число (σz: \"1e5000\" ne e 4islo)"),
            ("Edit11", "1,5.", "[σ]: „1,5.“ не е число ([σ]: \"1,5.\" ne e 4islo)"),
            ("Edit3", "", "σy: '' is not a valid floating point value."),  # the main form's box
            # The strength theories' parameters, each outside its range.
            ("Edit9", "1e300", "ν: „1e300“ е извън границите: ν е от 0 до 0.5 "
                               "(ν: \"1e300\" e izvyn granicite: ν e ot 0 do 0.5)"),
            ("Edit9", "-1", "ν: „-1“ е извън границите: ν е от 0 до 0.5 (ν: \"-1\" e izvyn granicite: ν e ot 0 do 0.5)"),
            ("Edit9", "0.6", "ν: „0.6“ е извън границите: ν е от 0 до 0.5 "
                             "(ν: \"0.6\" e izvyn granicite: ν e ot 0 do 0.5)"),
            *[("Edit10", k, f"k: „{k}“ е извън границите: k е над 0 и най-много 1000 "
                            f"(k: \"{k}\" e izvyn granicite: k e nad 0 i nai-mnogo 1000)") for k in ("0", "-1", "1e300")],
            *[("Edit11", s, f"[σ]: „{s}“ е извън границите: [σ] е над 0 или празно, ако няма "
                            f"([σ]: \"{s}\" e izvyn granicite: [σ] e nad 0 ili prazno, ako nqma)") for s in ("-5", "0")],
        ]
        for field, text, message in cases:
            with self.subTest(field=field):
                self.open_page()
                self.set_boxes(SPACE_EXAMPLE)
                self.element("SpaceButton").click()
                self.element("Button7").click()
                self.assertIn("S1 = 104.721359549996", self.panel_lines())
                self.fill({"Edit7": "5", field: text})
                self.element("Button7").click()
                box = self.element("ErrorBox")
                self.assertTrue(box.get_property("open"))
                self.assertEqual(self.element("ErrorBoxText").text, message)
                self.assertEqual(self.element("SpaceView").text, "", "old lines stand for texts not read")
                self.driver.switch_to.active_element.send_keys(Keys.ENTER)  # OK
                self.assertFalse(box.get_property("open"))
                # The dialog's close event, which hands the focus back, is a task of its own.
                self.wait_until(lambda: self.active_id() == field, f"the focus is on {self.active_id()}, not {field}")
                self.assertEqual(self.element(field).get_attribute("value"), text)
                self.assertEqual(self.element("Edit7").get_attribute("value"), "5")

    def test_dobavi_puts_the_sections_under_the_report_as_the_command_line_prints_them(self):
        cases = [  # name, value boxes, panel fields
            ("the worked example", SPACE_EXAMPLE, {"Edit11": "160"}),
            ("after the two fault lines of τxy = 0", ["5", "5", "0", "30"], {"Edit6": "-3"}),
        ]
        for name, boxes, fields in cases:
            with self.subTest(name=name):
                self.open_page()
                self.solve(boxes)
                self.element("SpaceButton").click()
                self.fill(fields)
                self.element("Button8").click()
                self.assertEqual(self.area_lines(), native_lines(*strength_args(boxes, fields)))
                self.assertEqual(self.panel_lines(), native_sections(boxes, fields))
        self.assertEqual(self.driver.execute_script(
            "const a = document.getElementById('RichEdit1'); return a.scrollTop + a.clientHeight >= a.scrollHeight - 1"),
            True, "the area shows its new end")

    def type_in_report(self, line, keys):
        """Types `keys` in the report area with the caret at the end of its line number `line`."""
        self.driver.execute_script("""
            const area = document.getElementById('RichEdit1');
            area.focus();
            const offset = area.textContent.split('\\n').slice(0, arguments[0] + 1).join('\\n').length;
            getSelection().collapse(area.firstChild, offset);""", line)
        ActionChains(self.driver).send_keys(keys).perform()

    def test_dobavi_again_replaces_its_lines_while_they_stand_unchanged(self):
        # Pressed again, "Добави към решението" puts its lines in place of
        # those it added before while the report area holds them unchanged,
        # wherever the student wrote around them; once they are changed or
        # gone, the new lines go at the end, and the note under the buttons
        # says which: the desktop's window does the same.
        fields = {"Edit6": "30"}  # σz of the second press, where it differs
        cases = [  # what happens between the presses, the area after the second press, replaced
            ("nothing: the same lines, once", None,
             lambda report, first, second, before: report + second, True),
            ("computed again with σz = 30: the new lines only", lambda self: self.element("Button7").click(),
             lambda report, first, second, before: report + second, True),
            ("a line typed after them: replaced in place",
             lambda self: self.type_in_report(len(self.area_lines()) - 1, Keys.ENTER + "моя бележка"),
             lambda report, first, second, before: report + second + ["моя бележка"], True),
            ("a line of them edited: both, the edited first",
             lambda self: self.type_in_report(len(self.report) + 3, " (виж)"),
             lambda report, first, second, before:
                 report + first[:3] + [first[3] + " (виж)"] + first[4:] + second, False),
            ("a new report: after it", lambda self: self.element("Button2").click(),
             lambda report, first, second, before: report + second, False),
        ]
        notes = {  # the core's note after each press, as AdditionNote writes it
            "added": "Разделите са добавени в края на отчета.\n(Razdelite sa dobaveni v kraq na ot4eta.)",
            True: "Добавените преди раздели в отчета са заменени с тези.\n"
                  "(Dobavenite predi razdeli v ot4eta sa zameneni s tezi.)",
            False: "Добавените преди раздели са променени или ги няма в отчета, затова тези са добавени в края му.\n"
                   "(Dobavenite predi razdeli sa promeneni ili gi nqma v ot4eta, zatova tezi sa dobaveni v kraq mu.)",
        }
        for name, between, expected, replaced in cases:
            with self.subTest(name=name):
                self.open_page()
                self.solve(SPACE_EXAMPLE)
                self.report = self.area_lines()
                self.element("SpaceButton").click()
                self.element("Button8").click()
                first = ["", *native_sections(SPACE_EXAMPLE, {})]
                self.assertEqual(self.area_lines(), self.report + first)
                self.assertEqual(self.element("AddNote").text, notes["added"])
                if between is not None:
                    self.fill(fields)
                    between(self)
                before = self.area_lines()
                if name.startswith("computed again"):
                    self.assertEqual(self.element("AddNote").text, "", "it spoke of the lines shown before")
                second = ["", *native_sections(SPACE_EXAMPLE, {} if between is None else fields)]
                self.element("Button8").click()
                self.assertEqual(self.area_lines(), expected(self.report, first, second, before))
                self.assertEqual(self.element("AddNote").text, notes[replaced])
        note = self.element("AddNote")
        self.assertEqual(note.get_attribute("role"), "status")
        self.assertRegex(note.accessible_name, r"^[А-Яа-я ]+ \([A-Za-z0-9 ]+\)$")

    def test_the_added_sections_are_saved_and_printed_with_the_report(self):
        self.solve(SPACE_EXAMPLE)
        self.element("SpaceButton").click()
        self.element("Button8").click()
        pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {})["data"])
        printed = subprocess.run(["pdftotext", "-layout", "-", "-"], input=pdf, capture_output=True,
                                 check=True).stdout.decode()
        self.element("Button3").click()
        saved = pathlib.Path(self.downloads) / "veltara.rtf"
        self.wait_until(lambda: saved.exists() and saved.stat().st_size > 0
                        and not list(pathlib.Path(self.downloads).glob("*.crdownload")), "no RTF file was downloaded")
        rtf = saved.read_text(encoding="ascii")
        for line in ("B1 = 104.721359549996", "Seq(IV) = 97.9795897113271"):  # the report's, then section 5's
            with self.subTest(line=line):
                self.assertIn(line, printed)
                self.assertIn(line, rtf)
        self.assertNotIn("Iz4isli", printed, "the panel itself is not printed")

    def test_captions_and_names_are_bilingual(self):
        self.element("SpaceButton").click()
        self.assertEqual(self.element("SpaceButton").get_attribute("aria-keyshortcuts"), "F4")
        self.assertIn("(F4)", self.element("SpaceButton").get_attribute("title"))
        for control in ("Button7", "Button8", "SpaceButton"):
            with self.subTest(control=control):
                caption = self.element(control).text
                self.assertRegex(caption, r"^[А-Яа-я ]+ \([A-Za-z0-9 ]+\)$")
        for field in PANEL_FIELDS:
            with self.subTest(field=field):
                name = self.element(field).get_attribute("aria-label")
                self.assertRegex(name, r"[А-Яа-я].*\(.*[a-z].*\)$")
        self.assertRegex(self.element("SpaceView").get_attribute("aria-label"), r"[А-Яа-я].*\(.*[a-z].*\)$")

    def test_the_worked_example_on_a_laptop_screen(self):
        self.element("Button1").click()
        self.element("Button2").click()
        self.set_boxes(SPACE_EXAMPLE)
        self.element("Button2").click()
        self.element("SpaceButton").click()
        self.fill({"Edit11": "160"})
        self.element("Button7").click()
        self.assertIn("Seq(IV) = 97.9795897113271", self.panel_lines())
        self.assertEqual(len(self.driver.find_elements("css selector", "#SpacePicture svg")), 1)
        # At twice the pixels, as a laptop's high-density screen shows it: the
        # picture's legend, a few CSS pixels high, can be read in the file.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 760, "height": 1500, "deviceScaleFactor": 2, "mobile": False})
        self.driver.execute_script("document.getElementById('SpacePanel').scrollIntoView()")
        self.screenshot("screenshot-web-space.png")


class SpaceBulgarianTest(PageTest):
    language = "bg"

    def test_a_bulgarian_browser_starts_nu_at_a_decimal_comma_and_reads_it(self):
        self.element("Button1").click()
        self.element("SpaceButton").click()
        self.assertEqual([self.element(field).get_attribute("value") for field in PANEL_FIELDS],
                         ["0", "0", "0", "0,3", "1", ""])
        self.element("Button7").click()
        self.assertFalse(self.element("ErrorBox").get_property("open"))
        boxes = ["8", "12,6", "4", "37"]
        self.assertEqual(self.element("SpaceView").text.split("\n"), native_sections(boxes, {"Edit9": "0,3"}, ","))

    def test_every_field_takes_a_calculators_point_as_well(self):
        self.element("Button1").click()
        self.element("SpaceButton").click()
        typed = {"Edit6": "13.51", "Edit7": "\u22122.5", "Edit9": "0.25", "Edit10": "0,8", "Edit11": "160.5"}
        for field, text in typed.items():
            self.element(field).clear()
            self.element(field).send_keys(text)
        self.element("Button7").click()
        self.assertFalse(self.element("ErrorBox").get_property("open"), self.element("ErrorBoxText").text)
        boxes = ["8", "12,6", "4", "37"]
        as_the_command_line = {"Edit6": "13,51", "Edit7": "-2,5", "Edit9": "0,25", "Edit10": "0,8", "Edit11": "160,5"}
        self.assertEqual(self.element("SpaceView").text.split("\n"), native_sections(boxes, as_the_command_line, ","))
        self.assertEqual({field: self.element(field).get_attribute("value") for field in typed}, typed)


class SpacePhoneTest(PageTest):
    window = (360, 740)

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        super().setUp()

    def test_the_panel_on_a_360_px_phone_is_no_wider_and_its_texts_legible(self):
        self.solve(SPACE_EXAMPLE)
        self.element("SpaceButton").click()
        self.element("Edit11").send_keys("160")
        self.element("Button8").click()  # the longest lines, in the panel and in the report area
        self.assertIn("n(IV) = 1.63299316185545", self.element("SpaceView").text.split("\n"))
        # The picture part by part, as the diagram panel's on a phone.
        parts = self.driver.execute_script(
            "return [...document.querySelectorAll('#SpacePicture svg')].map(p => p.dataset.view)")
        self.assertEqual(parts, ["circle", "legend", "element1", "element2", "element3", "foot"])
        # In the narrow screen's form every text of it is 9 px or more.
        small = [(view, text, size) for view, texts in part_text_sizes(self.driver, "#SpacePicture svg").items()
                 for text, size in texts if size < 9]
        self.assertEqual(small, [])
        self.assertEqual(self.driver.execute_script("return window.innerWidth"), 360)
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        # A picture's part is its viewBox's crop: what lies outside it is clipped, not wide.
        too_wide = self.driver.execute_script("""
            return [...document.querySelectorAll('#SpacePanel *')]
              .filter(e => e.localName === 'svg' || !e.closest('svg'))
              .filter(e => e.getBoundingClientRect().right > window.innerWidth)
              .map(e => e.id || e.localName);""")
        self.assertEqual(too_wide, [])
        self.assertEqual(self.driver.execute_script(SMALL_TEXTS), [])
        self.driver.execute_script("document.getElementById('SpacePanel').scrollIntoView()")
        self.screenshot("screenshot-web-phone-space.png")


if __name__ == "__main__":
    page_test.SITE, page_test.REPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
