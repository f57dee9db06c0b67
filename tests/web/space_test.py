#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's panel of the state in space and the strength theories (F4) in
headless Chromium, held to the native veltara-report --strength.

space_test.py SITE REPORT [unittest arguments]

With VELTARA_SCREENSHOTS=DIR the tests also leave screenshot-web-space.png
(the worked example computed) and screenshot-web-phone-space.png there.
"""
import base64
import pathlib
import subprocess
import sys
import unittest

import page_test
from page_test import SMALL_TEXTS, PageTest, native_lines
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


class SpaceTest(PageTest):
    window = (900, 1300)  # the whole panel, for the screenshot

    def panel_lines(self):
        return self.element("SpaceView").text.split("\n")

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
            ("Edit9", "abc", "ν: 'abc' is not a valid floating point value."),
            ("Edit6", "1e5000", "σz: '1e5000' is not a valid floating point value."),
            ("Edit11", "1,5", "[σ]: '1,5' is not a valid floating point value."),
            ("Edit3", "", "σy: '' is not a valid floating point value."),  # the main form's box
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
                self.assertEqual(self.active_id(), field)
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


class SpacePhoneTest(PageTest):
    window = (360, 740)

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        super().setUp()

    def test_the_panel_on_a_360_px_phone_is_no_wider_and_no_text_under_12_px(self):
        self.solve(SPACE_EXAMPLE)
        self.element("SpaceButton").click()
        self.element("Edit11").send_keys("160")
        self.element("Button8").click()  # the longest lines, in the panel and in the report area
        self.assertIn("n(IV) = 1.63299316185545", self.element("SpaceView").text.split("\n"))
        self.assertEqual(self.driver.execute_script("return window.innerWidth"), 360)
        self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)
        too_wide = self.driver.execute_script("""
            return [...document.querySelectorAll('#SpacePanel *')]
              .filter(e => e.getBoundingClientRect().right > window.innerWidth)
              .map(e => e.id || e.localName);""")
        self.assertEqual(too_wide, [])
        self.assertEqual(self.driver.execute_script(SMALL_TEXTS), [])
        self.driver.execute_script("document.getElementById('SpacePanel').scrollIntoView()")
        self.screenshot("screenshot-web-phone-space.png")


if __name__ == "__main__":
    page_test.SITE, page_test.REPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
