#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The pages in English beside the default, and their help, in headless Chromium.

language_test.py SITE REPORT [unittest arguments]

The switch "English | Български" on both pages, ?lang=en and ?lang=bg for a
visit, the choice remembered across a reload, the page's lang attribute,
nothing typed lost by a switch, every visible text and accessible name of
the English pages free of Cyrillic (the switch's own "Български" aside, which
names its language in itself), the report, the diagram, the space panel and
the self-check in English, and the help dialog (F1) with the students'
guide in the page's language. REPORT is the native veltara-report the
page's report is held to. With VELTARA_SCREENSHOTS=DIR the English page is
left there as screenshot-web-en.png.
"""
import pathlib
import subprocess
import sys
import unittest

import page_test
import teacher_test
from page_test import SMALL_TARGETS, WORKED_EXAMPLE, axe_violations, native_lines
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Every text a reader meets that holds a Cyrillic letter: the shown text
# nodes (the inline pictures' included), the document's title, and each shown
# element's accessible name and hint (aria-label, title, placeholder, alt),
# except inside an element that says it is in Bulgarian (lang="bg": the
# switch's "Български").
CYRILLIC_SHOWN = r"""
    const cyrillic = /[\u0400-\u04ff]/;
    const found = [];
    const shown = (element) => {
      const box = element instanceof SVGElement && element.localName !== 'svg' ? element.ownerSVGElement : element;
      return box.checkVisibility({ visibilityProperty: true }) && !box.closest('[hidden], dialog:not([open])');
    };
    const bulgarian = (element) => element.closest('[lang]') !== document.documentElement &&
                                   element.closest('[lang]')?.lang === 'bg';
    if (cyrillic.test(document.title)) found.push(`title: ${document.title}`);
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode());) {
      const parent = node.parentElement;
      if (!parent || !cyrillic.test(node.textContent) || bulgarian(parent)) continue;
      if (['SCRIPT', 'STYLE'].includes(parent.tagName)) continue;
      if (parent.localName === 'title' || shown(parent)) found.push(`${parent.id || parent.localName}: ${node.textContent.trim()}`);
    }
    for (const element of document.body.querySelectorAll('*')) {
      if (bulgarian(element) || !shown(element)) continue;
      for (const name of ['aria-label', 'title', 'placeholder', 'alt']) {
        const value = element.getAttribute(name);
        if (value && cyrillic.test(value)) found.push(`${element.id || element.localName}[${name}]: ${value}`);
      }
    }
    return found;"""

# What a reader of the default page meets: every element's text and hints, in order.
PAGE_TEXTS = """
    return [document.title, document.documentElement.lang,
            ...[...document.querySelectorAll('body *')].map((element) =>
              [element.id, element.childElementCount ? '' : element.textContent,
               element.getAttribute('aria-label'), element.getAttribute('title')].join('|'))];"""


class LanguagePageTest(page_test.PageTest):
    window = (1000, 900)

    def setUp(self):
        self.driver.get(self.server.url)
        self.driver.execute_script("localStorage.clear()")
        super().setUp()

    def open(self, address=""):
        self.driver.get(self.server.url + address)
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        f"{address or 'the page'} never became ready")

    def switch_to(self, language):
        self.driver.find_element(By.CSS_SELECTOR, f'#LanguageSwitch [data-language="{language}"]').click()

    def page_language(self):
        return self.driver.execute_script("return document.documentElement.lang")

    def remembered(self):
        return self.driver.execute_script("return localStorage.getItem('veltara.language')")

    def assert_no_cyrillic(self, when):
        self.assertEqual(self.driver.execute_script(CYRILLIC_SHOWN), [], when)


class SwitchTest(LanguagePageTest):
    def test_the_switch_says_the_page_in_english_remembers_it_and_back_is_the_default_page(self):
        default = self.driver.execute_script(PAGE_TEXTS)
        self.assertEqual(self.page_language(), "bg")
        self.assertEqual(self.element("Button2").text, "Реши:")
        english, bulgarian = self.driver.find_elements(By.CSS_SELECTOR, "#LanguageSwitch button")
        self.assertEqual([english.text, bulgarian.text], ["English", "Български"])
        self.assertEqual([english.get_attribute("aria-pressed"), bulgarian.get_attribute("aria-pressed")],
                         ["false", "true"])
        self.assertEqual(self.element("LanguageSwitch").get_attribute("aria-label"), "Език (Ezik)")
        # By the keyboard: Tab reaches the switch, Enter presses it.
        english.send_keys(Keys.ENTER)
        self.assertEqual(self.page_language(), "en")
        self.assertEqual(self.element("Button2").text, "Solve:")
        self.assertEqual(self.element("Button2").get_attribute("title"), "Solve:")
        self.assertEqual(self.element("SelfCheckButton").get_attribute("title"), "Self-check (F3)")
        self.assertEqual(self.element("Edit1").get_attribute("aria-label"), "Faculty number")
        self.assertEqual(self.driver.title, "Veltara")
        self.assertEqual(english.get_attribute("aria-pressed"), "true")
        self.assertEqual(self.element("LanguageSwitch").get_attribute("aria-label"), "Language")
        # The desktop's opening line, in English.
        self.assertEqual(self.area_lines(), ["Rest the pointer on a control to read its hint. F1 opens the students' guide."])
        self.assert_no_cyrillic("switched to English")
        self.assertEqual(self.remembered(), "en")
        self.open()
        self.assertEqual(self.page_language(), "en", "the choice did not outlive a reload")
        self.assertEqual(self.element("Button1").text, "The initial values")
        self.assert_no_cyrillic("reloaded in English")
        self.switch_to("bg")
        self.assertEqual(self.remembered(), "bg")
        self.assertEqual(self.driver.execute_script(PAGE_TEXTS), default, "switched back")
        self.open()
        self.assertEqual(self.driver.execute_script(PAGE_TEXTS), default, "reloaded in Bulgarian")

    def test_lang_in_the_address_is_for_that_visit_and_goes_on_to_the_other_page(self):
        self.open("?lang=en")
        self.assertEqual(self.page_language(), "en")
        self.assertEqual(self.element("Button2").text, "Solve:")
        self.assertIsNone(self.remembered())
        self.assertTrue(self.element("TeacherLink").get_attribute("href").endswith("teacher.html?lang=en"))
        self.open()
        self.assertEqual(self.page_language(), "bg", "the address's language was remembered")
        # A remembered choice gives way to the address, and stays remembered.
        self.switch_to("en")
        self.assertTrue(self.element("TeacherLink").get_attribute("href").endswith("teacher.html"))
        self.open("?lang=bg")
        self.assertEqual(self.page_language(), "bg")
        self.assertEqual(self.element("Button2").text, "Реши:")
        self.assertEqual(self.remembered(), "en")
        # The switch is a choice: it is remembered and the address no longer speaks.
        self.switch_to("bg")
        self.assertEqual(self.remembered(), "bg")
        self.assertNotIn("lang=", self.driver.current_url)
        for unknown in ("?lang=de", "?lang="):
            self.open(unknown)
            self.assertEqual(self.page_language(), "bg", unknown)

    def test_nothing_typed_is_lost_by_a_switch_and_an_untouched_report_follows_it(self):
        self.element("Edit1").send_keys("11111")
        self.element("Button1").click()
        self.set_boxes(WORKED_EXAMPLE)
        self.solve()
        self.assertEqual(self.area_lines(), native_lines(*WORKED_EXAMPLE))
        self.element("SelfCheckButton").click()
        self.element("AnswerBn").send_keys("13.51")
        self.element("AnswerTn").send_keys("3.313")
        self.element("AnswerTn").send_keys(Keys.ENTER)
        self.element("SpaceButton").click()
        self.element("Edit6").clear()
        self.element("Edit6").send_keys("7")
        self.element("AnswerB1").send_keys("14.9")  # typed after the check: not judged
        typed = lambda: [self.element(box).get_attribute("value")
                         for box in ("Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "AnswerBn", "AnswerTn", "AnswerB1",
                                     "Edit6", "Edit9")]
        before = typed()
        self.switch_to("en")
        self.assertEqual(typed(), before)
        self.assertEqual(self.area_lines(), native_lines("--language", "en", *WORKED_EXAMPLE),
                         "the untouched report in the new language")
        self.assertEqual([self.element(f"Verdict{name}").text for name in ("Bn", "Tn", "B1")],
                         ["right", "wrong — the sign of Tn is reversed", ""])
        # A report the student has edited keeps every character.
        self.driver.execute_script("document.getElementById('RichEdit1').append(' my note')")
        edited = self.area_lines()
        self.switch_to("bg")
        self.assertEqual(typed(), before)
        self.assertEqual(self.area_lines(), edited)
        self.assertEqual(self.element("VerdictBn").text, "[+] вярно (vqrno)")


class EnglishPageTest(LanguagePageTest):
    window = (1280, 900)  # a laptop's: the report beside the open panels

    def setUp(self):
        super().setUp()
        self.open("?lang=en")

    def test_the_report_diagram_space_panel_and_self_check_are_in_english(self):
        self.element("Button1").click()
        self.element("Button2").click()
        self.assertEqual(self.area_lines(), native_lines("--language", "en", *WORKED_EXAMPLE))
        self.assert_no_cyrillic("after a report")
        self.element("DiagramButton").click()
        self.wait_until(lambda: self.driver.find_elements(By.CSS_SELECTOR, "#DiagramView svg"), "no picture")
        self.element("StepNext").click()
        self.assert_no_cyrillic("the diagram at step 1")
        self.element("StepAll").click()
        self.element("Theta").clear()
        self.element("Theta").send_keys("23.5", Keys.ENTER)
        self.wait_until(lambda: self.element("ThetaBn").text != "", "no values at θ")
        self.assert_no_cyrillic("the explorer at 23.5")
        snaps = self.driver.find_elements(By.CSS_SELECTOR, "[data-snap]")
        self.assertEqual([snap.text for snap in snaps], ["α", "θp1", "θp2", "τmax", "τmin"])
        self.assertEqual(snaps[1].get_attribute("aria-label"), "θ = θp1")
        snaps[1].click()
        self.assertEqual(self.element("Theta").get_attribute("value"), "59.9494509193073")
        self.driver.execute_script("window.scrollTo(0, 0)")
        self.screenshot("screenshot-web-en.png")
        self.element("SpaceButton").click()
        self.element("Button7").click()
        self.assertTrue(self.element("SpaceView").text)
        self.element("Button8").click()
        self.assertEqual(self.element("AddNote").text, "The sections are added at the end of the report.")
        self.assert_no_cyrillic("the state in space added to the report")
        self.element("SelfCheckButton").click()
        captions = [label.text for label in self.driver.find_elements(By.CSS_SELECTOR, "#SelfCheck .answer label")]
        self.assertEqual(captions, ["σn(α)", "τn(α)", "σ1", "σ2", "θp1", "θp2", "τmax", "σavg"])
        # The core is asked by the English notation's ASCII names; the boxes keep the course's.
        boxes = self.driver.find_elements(By.CSS_SELECTOR, "#SelfCheck input")
        self.assertEqual([box.get_attribute("data-answer") for box in boxes],
                         ["sn", "tn", "s1", "s2", "thetap1", "thetap2", "tmax", "savg"])
        self.assertEqual([box.get_attribute("name") for box in boxes],
                         ["Bn", "Tn", "B1", "B2", "alfa1", "alfa2", "T", "Bsr"])
        self.element("AnswerBn").send_keys("13.51")
        self.element("AnswerTn").send_keys("3.313", Keys.ENTER)
        self.assertEqual([self.element(f"Verdict{name}").text for name in ("Bn", "Tn")],
                         ["right", "wrong — the sign of Tn is reversed"])
        self.assertEqual(self.element("VerdictBn").get_attribute("aria-label"), "σn(α): result")
        self.assert_no_cyrillic("after a self-check")

    def test_errors_name_the_field_in_english(self):
        self.element("Button1").click()
        self.element("SelfCheckButton").click()
        self.element("AnswerTn").send_keys("3,3x", Keys.ENTER)
        self.assertEqual(self.element("ErrorBoxText").text, "tn: '3,3x' is not a number.")
        self.assert_no_cyrillic("the error box")
        self.element("ErrorBoxOk").click()
        self.element("SpaceButton").click()
        self.element("Edit9").clear()
        self.element("Edit9").send_keys("abc", Keys.ENTER)
        self.assertEqual(self.element("ErrorBoxText").text, "ν: 'abc' is not a number.")
        self.element("ErrorBoxOk").click()
        self.element("Edit1").clear()
        self.element("Edit1").send_keys("3a")
        self.element("Button1").click()
        self.assertEqual(self.area_lines(), ["The faculty number is not valid !!!"])
        self.assert_no_cyrillic("the faculty number's fault")

    def test_axe_finds_nothing_in_english(self):
        page_test.open_every_panel(self)
        self.assertEqual(axe_violations(self.driver), [])


class BulgarianBrowserTest(LanguagePageTest):
    language = "bg"  # the browser's: its decimal comma stays, whatever the page's language

    def test_the_english_page_keeps_the_browsers_decimal_comma(self):
        self.open("?lang=en")
        self.element("Button1").click()
        self.assertEqual(self.element("Edit3").get_attribute("value"), "12,6")
        self.element("Button2").click()
        self.assertEqual(self.area_lines(),
                         native_lines("--language", "en", "--decimal-separator", ",", "8", "12,6", "4", "37"))


class HelpTest(LanguagePageTest):
    def guide_heading(self, name):
        return (ROOT / "docs" / name).read_text(encoding="utf-8").splitlines()[0].lstrip("# ").strip()

    def test_f1_and_the_button_open_the_guide_in_the_pages_language_and_escape_closes_it(self):
        for language, guide in (("bg", "students.bg.md"), ("en", "students.md")):
            with self.subTest(language=language):
                self.switch_to(language)
                self.element("Edit2").click()
                self.driver.switch_to.active_element.send_keys(Keys.F1)
                self.assertTrue(self.element("HelpPanel").get_property("open"), "F1 opened nothing")
                shown = [article for article in self.driver.find_elements(By.CSS_SELECTOR, "#HelpPanel article")
                         if article.is_displayed()]
                self.assertEqual([article.get_attribute("lang") for article in shown], [language])
                self.assertEqual(shown[0].find_element(By.CSS_SELECTOR, "h3").text, self.guide_heading(guide))
                self.assertEqual(self.active_id(), "HelpClose")
                self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
                self.assertFalse(self.element("HelpPanel").get_property("open"))
                self.assertEqual(self.active_id(), "Edit2", "the focus did not come back")
                self.element("HelpButton").click()
                self.assertTrue(self.element("HelpPanel").get_property("open"))
                self.element("HelpClose").click()
                self.assertFalse(self.element("HelpPanel").get_property("open"))
                self.assertEqual(self.active_id(), "HelpButton")
        self.element("HelpButton").click()
        self.assert_no_cyrillic("the English guide")
        self.assertEqual(axe_violations(self.driver), [], "the English guide")


class PhoneLanguageTest(LanguagePageTest):
    window = (360, 740)

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        super().setUp()

    def test_switch_and_help_take_a_finger_at_360_px_in_both_languages(self):
        for language in ("en", "bg"):
            with self.subTest(language=language):
                self.switch_to(language)
                self.assertEqual(self.driver.execute_script(SMALL_TARGETS), [])
                self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"), 360)
                self.element("HelpButton").click()
                help_box = self.driver.execute_script(
                    "return document.getElementById('HelpPanel').getBoundingClientRect().toJSON()")
                self.assertGreaterEqual(help_box["left"], 0)
                self.assertLessEqual(help_box["right"], 360)
                self.assertLessEqual(help_box["bottom"], 740)
                self.assertEqual(self.driver.execute_script(SMALL_TARGETS), [], "the help open")
                self.element("HelpClose").click()


class TeacherLanguageTest(LanguagePageTest):
    def test_the_teachers_page_switches_remembers_and_takes_lang_from_the_address(self):
        self.open("teacher.html")
        self.assertEqual(self.page_language(), "bg")
        self.assertEqual(self.element("PrintSheets").text, "Разпечатай задачите")
        self.switch_to("en")
        self.assertEqual(self.page_language(), "en")
        self.assertEqual(self.element("PrintSheets").text, "Print the exercises")
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "h1").text, "Veltara — for teachers")
        self.assert_no_cyrillic("the teacher's page in English")
        self.assertEqual(axe_violations(self.driver), [], "the teacher's page in English")
        self.open("teacher.html")
        self.assertEqual(self.page_language(), "en")
        self.open()
        self.assertEqual(self.page_language(), "en", "one choice for both pages")
        self.open("teacher.html?lang=bg")
        self.assertEqual(self.element("PrintSheets").text, "Разпечатай задачите")
        self.assertEqual(self.remembered(), "en")


# The texts of the laid-out document, the students' names (its headings) aside.
DOCUMENT_TEXTS = """
    const texts = [];
    const walker = document.createTreeWalker(document.getElementById('PrintDocument'), NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode());) {
      if (!node.parentElement.closest('h2') && node.textContent.trim()) texts.push(node.textContent.trim());
    }
    return texts;"""


class TeacherEnglishDocumentsTest(teacher_test.TeacherPageTest):
    """The teacher's page's own fixtures and helpers, with none of its tests."""

    def setUp(self):
        super().setUp()
        self.driver.execute_script("localStorage.setItem('veltara.language', 'en')")
        self.open_page()

    def test_a_switch_keeps_the_fields_and_the_files_and_says_their_status_again(self):
        self.driver.find_element(By.CSS_SELECTOR, '#LanguageSwitch [data-language="bg"]').click()
        self.open_file("RosterFile", "roster.csv")
        self.wait_until(lambda: self.element("PrintSheets").is_enabled(), "the roster was not read")
        self.assertRegex(self.element("RosterStatus").text, r"^\d+ студенти \(studenti\)$")
        for field, text in (("Points", "Bn=2"), ("ColumnMap", "Response 1=Bn"), ("FollowOnCredit", "0,25")):
            self.element(field).clear()
            self.element(field).send_keys(text)
        typed = lambda: [self.element(field).get_attribute("value") for field in ("Points", "ColumnMap", "FollowOnCredit")]
        before = typed()
        self.driver.find_element(By.CSS_SELECTOR, '#LanguageSwitch [data-language="en"]').click()
        self.assertEqual(typed(), before)
        self.wait_until(lambda: self.element("RosterStatus").text.endswith(" students"), "the status stayed Bulgarian")
        self.assertTrue(self.element("PrintSheets").is_enabled())
        self.assertTrue(self.driver.execute_script("return document.getElementById('RosterFile').files.length === 1"))

    def test_the_sheets_booklet_and_grades_in_english_the_rosters_names_aside(self):
        cyrillic = lambda texts: [text for text in texts if any("\u0400" <= c <= "\u04ff" for c in text)]
        for button in ("PrintSheets", "PrintBooklet"):
            with self.subTest(button=button):
                self.printed(button, times=1 if button == "PrintSheets" else 2)
                texts = self.driver.execute_script(DOCUMENT_TEXTS)
                self.assertTrue(texts)
                self.assertEqual(cyrillic(texts), [])
                svg = " ".join(self.driver.execute_script(
                    "return [...document.querySelectorAll('#PrintDocument svg text')].map((t) => t.textContent)"))
                self.assertEqual(cyrillic([svg]), [])
        self.assertRegex(self.element("RosterStatus").text, r"^\d+ students$")
        self.open_file("AnswersFile", "answers.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")
        self.assertRegex(self.element("GradesStatus").text, r"^\d+ graded, \d+ unmatched$")
        self.assertEqual(self.element("FeedbackLanguage").get_attribute("value"), "en")
        self.assertEqual(cyrillic([self.element("Mistakes").text, self.element("ClassStatistics").text]), [])


for inherited in dir(teacher_test.TeacherPageTest):
    if inherited.startswith("test_"):
        setattr(TeacherEnglishDocumentsTest, inherited, None)  # run where they are defined


if __name__ == "__main__":
    page_test.SITE, page_test.REPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
