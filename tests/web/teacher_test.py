#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's page (teacher.html) in headless Chromium, as a teacher uses it.

teacher_test.py SITE REPORT [unittest arguments]

A roster opened is printed as the sheets and the booklet (the print preview
saved as PDF, read back with poppler); a class's answers opened give the
grades and the unmatched rows, which must be the command line's byte for
byte; and nothing is asked of any other place than the page's own site. With
VELTARA_SCREENSHOTS=DIR the class's figures are left there as
screenshot-grades.png, the first sheet as sheets-page.pdf.
"""
import base64
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

import page_test
from selenium.webdriver.common.by import By

ROSTER = "30861,Иван Петров\r\n12ab,Мария\r\n\r\n0000,\"Petrov, Ivan\"\r\n"
ANSWERS = ("\ufeffФакултетен номер;Име;Bn;Tn;B1;B2;alfa1;alfa2;T(max/min);Bsr\r\n"
           "30861;Иван Петров;13,51;−3,313;14,91;5,686;59,95;-30,05;4,614;10,3\r\n"
           "30862;=1+2 Мария;5,821;3,313;15,9;5,69;;60;5,105;10,795\r\n"
           "12ab;Грешен;1;2;3;4;5;6;7;8\r\n")
# A class of five, one with a long name, one whose number gives the report's error lines.
CLASS = ("30861,Иван Петров\n30862,Мария Иванова\n11111,\"Александрова-Димитрова, Екатерина\"\n"
         "51234,Ivana Petrova\n5500\n")


def pdf_text(pdf, *pages):
    arguments = ["pdftotext", "-layout"]
    if pages:
        arguments += ["-f", str(pages[0]), "-l", str(pages[-1])]
    return subprocess.run([*arguments, "-", "-"], input=pdf, capture_output=True, check=True).stdout.decode()


def pdf_pages(pdf):
    info = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout.decode()
    return int(next(line.split()[-1] for line in info.splitlines() if line.startswith("Pages:")))


class TeacherPageTest(page_test.PageTest):
    window = (1000, 900)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.files = tempfile.mkdtemp(prefix="veltara-teacher-")
        pathlib.Path(cls.files, "roster.csv").write_text(ROSTER, encoding="utf-8")
        pathlib.Path(cls.files, "answers.csv").write_text(ANSWERS, encoding="utf-8")
        pathlib.Path(cls.files, "class.csv").write_text(CLASS, encoding="utf-8")
        # The same roster as other office machines save it.
        pathlib.Path(cls.files, "roster-1251.csv").write_bytes(ROSTER.encode("cp1251"))
        pathlib.Path(cls.files, "roster-semicolon.csv").write_text(
            ROSTER.replace(",", ";", 2).replace('0000,"Petrov, Ivan"', "0000;Petrov, Ivan"), encoding="utf-8")
        pathlib.Path(cls.files, "roster-utf16.csv").write_bytes(ROSTER.encode("utf-16"))  # with its mark
        pathlib.Path(cls.files, "answers-utf16.csv").write_bytes(ANSWERS.lstrip("\ufeff").encode("utf-16-be"))
        pathlib.Path(cls.files, "answers-1251.csv").write_bytes(ANSWERS.lstrip("\ufeff").replace("−", "-").encode("cp1251"))
        with open(pathlib.Path(cls.files, "huge.csv"), "wb") as huge:
            huge.truncate(64 * 1024 * 1024 + 1)  # sparse: the page must refuse it unread
        pathlib.Path(cls.files, "answers-copy.csv").write_text(ANSWERS, encoding="utf-8")

    def open_page(self):
        self.driver.get(self.server.url + "teacher.html")
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the teacher's page never became ready")
        # The print dialog of a real browser; here only counted.
        self.driver.execute_script("window.printed = 0; window.print = () => { window.printed += 1; };")

    def open_file(self, input_id, name):
        self.element(input_id).send_keys(str(pathlib.Path(self.files, name)))

    def print_preview(self):
        return base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"])

    def notice_shown(self, notice_id):
        return any(notice.is_displayed() for notice in self.driver.find_elements(By.ID, notice_id))

    # ready: that the page has read this roster, not still shows the one before.
    def printed(self, button, roster="roster.csv", times=1, ready=lambda: True):
        self.open_file("RosterFile", roster)
        self.wait_until(lambda: self.element(button).is_enabled() and ready(), f"{button} stayed disabled")
        self.element(button).click()
        self.assertEqual(self.driver.execute_script("return window.printed"), times)
        return self.print_preview()

    def test_windows_1251_and_semicolon_rosters_print_the_utf8_rosters_sheets(self):
        utf8 = pdf_text(self.printed("PrintSheets"))
        self.assertFalse(self.notice_shown("RosterNotice"))
        self.assertIn("Иван Петров", utf8)
        self.assertIn("Petrov, Ivan", utf8)
        windows = self.printed("PrintSheets", "roster-1251.csv", 2, lambda: self.notice_shown("RosterNotice"))
        self.assertEqual(pdf_text(windows), utf8)
        notice = self.element("RosterNotice").text
        self.assertIn("прочетен като Windows-1251", notice)
        self.assertIn("pro4eten kato Windows-1251", notice)
        semicolons = self.printed("PrintSheets", "roster-semicolon.csv", 3, lambda: not self.notice_shown("RosterNotice"))
        self.assertEqual(pdf_text(semicolons), utf8)

    def test_utf16_files_are_refused_with_what_to_do(self):
        self.open_file("RosterFile", "roster-utf16.csv")
        self.wait_until(lambda: "UTF-16" in self.element("RosterStatus").text, "the UTF-16 roster was not refused")
        self.assertIn("запишете го като UTF-8", self.element("RosterStatus").text)
        self.assertIn("zapi6ete go kato UTF-8", self.element("RosterStatus").text)
        self.assertFalse(self.element("PrintSheets").is_enabled())
        self.open_file("AnswersFile", "answers-utf16.csv")
        self.wait_until(lambda: "UTF-16" in self.element("GradesStatus").text, "the UTF-16 answers were not refused")
        self.assertNotIn("faculty number column", self.element("GradesStatus").text)
        self.assertFalse(self.element("DownloadGrades").is_enabled())

    def test_windows_1251_answers_are_graded_and_the_page_says_how_they_were_read(self):
        self.open_file("AnswersFile", "answers-1251.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")
        self.assertTrue(self.element("GradesStatus").text.startswith("2 оценени"), self.element("GradesStatus").text)
        self.assertIn("Windows-1251", self.element("GradesNotice").text)

    def test_a_file_over_64_mib_is_refused_unread_naming_it_and_the_bound(self):
        for input_id, status in (("RosterFile", "RosterStatus"), ("AnswersFile", "GradesStatus")):
            self.open_file(input_id, "huge.csv")
            self.wait_until(lambda: "64 MiB" in self.element(status).text, f"{input_id}: the huge file was read")
            text = self.element(status).text
            self.assertIn("„huge.csv“ е по-голям от 64 MiB", text)
            self.assertIn('"huge.csv" e po-golqm ot 64 MiB', text)
        self.assertFalse(self.element("PrintSheets").is_enabled())
        self.assertFalse(self.element("DownloadGrades").is_enabled())

    def test_sheets_print_one_a4_page_per_roster_line_with_the_command_lines_values(self):
        pdf = self.printed("PrintSheets")
        self.assertEqual(pdf_pages(pdf), 3)  # the blank line gives none
        size = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout.decode()
        self.assertIn("(A4)", size)
        first = pdf_text(pdf, 1)
        values = page_test.native_lines("--faculty-number", "30861")[:4]
        for line in ["Иван Петров", "Факултетен номер (Fakulteten nomer): 30861", *values, "Решение: (Re6enie:)"]:
            self.assertIn(line, first)
        # The reason in the page's words, both scripts, where the terminal would say it in English.
        fault = " ".join(pdf_text(pdf, 2).split())
        self.assertIn("ред 2: „12ab“ не е валиден факултетен номер", fault)
        self.assertIn("\"12ab\" ne e validen fakulteten nomer", fault)
        self.assertNotIn("is not a valid", fault)
        self.assertIn("Petrov, Ivan", pdf_text(pdf, 3))
        for control in ("Разпечатай", "Свали", "Оценки"):
            self.assertNotIn(control, pdf_text(pdf))
        folder = os.environ.get("VELTARA_SCREENSHOTS")
        if folder:
            pathlib.Path(folder, "sheets-page.pdf").write_bytes(pdf)

    def test_booklet_holds_each_report_and_its_diagram_as_vectors(self):
        pdf = self.printed("PrintBooklet")
        text = pdf_text(pdf)
        for line in page_test.native_lines("--faculty-number", "30861")[5:]:
            if line.strip():
                # pdftotext drops a line's trailing blank and widens runs of blanks.
                self.assertIn(line.split("   ")[0].strip(), text)
        self.assertIn("Кръг на Мор", text)  # the diagram's title, as text
        images = subprocess.run(["pdfimages", "-list", "-"], input=pdf, capture_output=True).stdout.decode()
        self.assertEqual(len(images.strip().splitlines()), 2, images)  # the header alone: no picture pasted in

    def test_sheets_and_booklet_have_the_command_lines_pages_each_numbered(self):
        # One A4 page per roster line in both, as veltara-report writes
        # them, and each page's foot "N / PAGES" as there.
        for roster in ("roster.csv", "class.csv"):
            for button, mode in (("PrintSheets", "--sheets"), ("PrintBooklet", "--solutions")):
                with self.subTest(roster=roster, mode=mode), tempfile.TemporaryDirectory() as work:
                    self.open_page()
                    pdf = self.printed(button, roster)
                    run = subprocess.run([page_test.REPORT, mode, str(pathlib.Path(self.files, roster)),
                                          "--pdf", f"{work}/out.pdf"], capture_output=True)
                    self.assertEqual(run.returncode, 0, run.stderr)
                    pages = pdf_pages(pathlib.Path(work, "out.pdf").read_bytes())
                    self.assertEqual(pdf_pages(pdf), pages)
                    self.assertIn("(A4)", subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True,
                                                         check=True).stdout.decode())
                    feet = [pdf_text(pdf, n).strip().splitlines()[-1].strip() for n in range(1, pages + 1)]
                    self.assertEqual([re.sub(r"\s+", "", foot) for foot in feet],
                                     [f"{n}/{pages}" for n in range(1, pages + 1)])

    def show_everything(self):
        """A roster and a class's answers opened: every control and the class's figures shown."""
        self.open_file("RosterFile", "roster.csv")
        self.open_file("AnswersFile", "answers.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")

    def test_every_control_is_a_44_px_target_on_a_phone_and_axe_finds_nothing(self):
        try:
            for width, height, mobile in ((360, 740, True), (1280, 900, False)):
                with self.subTest(width=width):
                    self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": width, "height": height, "deviceScaleFactor": 2 if mobile else 1, "mobile": mobile})
                    self.open_page()
                    self.assertEqual(page_test.axe_violations(self.driver), [], "at the start")
                    self.show_everything()
                    self.assertEqual(page_test.axe_violations(self.driver), [], "the figures shown")
                    if mobile:
                        self.assertEqual(self.driver.execute_script(page_test.SMALL_TARGETS), [])
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def downloaded(self, name):
        saved = pathlib.Path(self.downloads) / name
        self.wait_until(lambda: saved.exists() and saved.stat().st_size > 0
                        and not list(pathlib.Path(self.downloads).glob("*.crdownload")), f"{name} was not downloaded")
        return saved.read_bytes()

    def test_answers_give_the_command_lines_grades_and_unmatched_and_the_figures(self):
        self.open_file("AnswersFile", "answers.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")
        self.element("DownloadGrades").click()
        self.element("DownloadUnmatched").click()
        with tempfile.TemporaryDirectory() as work:
            run = subprocess.run([page_test.REPORT, "--grade", str(pathlib.Path(self.files, "answers.csv")),
                                  "--grades", f"{work}/grades.csv", "--unmatched", f"{work}/unmatched.csv"],
                                 capture_output=True, env={**os.environ, "LC_ALL": "C"})
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(self.downloaded("answers-grades.csv"), pathlib.Path(work, "grades.csv").read_bytes())
            # The command line's file, so the spreadsheet's tests of it hold for the page's too.
            self.assertTrue(self.downloaded("answers-grades.csv").startswith(b"\xef\xbb\xbf"))
            self.assertIn("\r\n30862;'=1+2 Мария;".encode(), self.downloaded("answers-grades.csv"))
            self.assertEqual(self.downloaded("answers-unmatched.csv"), pathlib.Path(work, "unmatched.csv").read_bytes())
        shares = self.driver.find_elements(By.CSS_SELECTOR, "#Shares tbody tr")
        self.assertEqual([row.text.split()[0] for row in shares], ["Bn", "Tn", "B1", "B2", "alfa1", "alfa2", "T", "Bsr"])
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#Histogram rect').length"), 10)
        self.assertIn("1 × знакът на Tn е обратен", self.element("Mistakes").text)
        self.element("ClassStatistics").location_once_scrolled_into_view
        self.screenshot("screenshot-grades.png")

    def native_grades(self, *options):
        with tempfile.TemporaryDirectory() as work:
            run = subprocess.run([page_test.REPORT, "--grade", str(pathlib.Path(self.files, "answers-copy.csv")),
                                  "--grades", f"{work}/grades.csv", *options],
                                 capture_output=True, env={**os.environ, "LC_ALL": "C"})
            self.assertEqual(run.returncode, 0, run.stderr)
            return pathlib.Path(work, "grades.csv").read_bytes()

    def set_field(self, field, text):
        self.driver.execute_script(
            "const field = document.getElementById(arguments[0]); field.value = arguments[1];"
            "field.dispatchEvent(new Event('change'));", field, text)

    def test_a_rule_that_means_nothing_is_refused_by_name_and_the_last_grades_stay(self):
        self.open_file("AnswersFile", "answers-copy.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")
        self.set_field("FollowOnCredit", "0,25")  # a decimal comma, as a Bulgarian teacher types it
        self.wait_until(lambda: "оценени" in self.element("GradesStatus").text, "the credit 0,25 was not taken")
        shown = self.element("ClassStatistics").text
        credit = "Следващи отговори: „{0}“ не е дял от 0 до 1 (Sledva6ti otgovori: \"{0}\" ne e dql ot 0 do 1)"
        cases = [("FollowOnCredit", typed, credit.format(typed)) for typed in ("1000", "-3", "abc", "", "1e400")]
        cases.append(("Points", "Bn=2,T=0,5", "Точки: „5“ не е ИМЕ=ТОЧКИ за Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr "
                                              "(с десетична запетая ги отделяйте с „;“: Bn=2; T=0,5) "
                                              "(To4ki: \"5\" ne e IME=TO4KI za Bn, Tn, B1, B2, alfa1, alfa2, T, Bsr "
                                              "(s deseti4na zapetaq gi otdelqite s \";\": Bn=2; T=0,5))"))
        for field, typed, message in cases:
            with self.subTest(field=field, typed=typed):
                self.set_field(field, typed)
                self.wait_until(lambda: self.element("GradesStatus").text == message,
                                f"the status says {self.element('GradesStatus').text!r}")
                self.assertEqual(self.element(field).get_attribute("aria-invalid"), "true")
                self.assertEqual(self.element(field).get_attribute("value"), typed)
                self.assertTrue(self.element("DownloadGrades").is_enabled())
                self.assertEqual(self.element("ClassStatistics").text, shown)
                self.set_field(field, "0,25" if field == "FollowOnCredit" else "")
        # The grades downloaded are the last good rules' (a credit of 0.25), the command line's.
        self.set_field("FollowOnCredit", "abc")
        self.element("DownloadGrades").click()
        self.assertEqual(self.downloaded("answers-copy-grades.csv"), self.native_grades("--follow-on-credit", "0.25"))

    def test_variants_of_the_roster_and_the_field_print_and_grade_as_the_command_line(self):
        pathlib.Path(self.files, "variants.csv").write_text("30861,Иван Петров,3\n30862,Мария\n30863,Ана,0\n",
                                                            encoding="utf-8")
        self.set_field("RosterVariant", "5")
        pdf = self.printed("PrintSheets", "variants.csv")
        for page, variant in ((1, "3"), (2, "5"), (3, "0")):
            text = pdf_text(pdf, page)
            values = page_test.native_lines("--faculty-number", f"3086{page}", "--variant", variant)[:4]
            for line in values:
                self.assertIn(line, text)
            if variant == "0":
                self.assertNotIn("Вариант", text)
            else:
                self.assertIn(f"Вариант {variant} (Variant {variant})", text)
        # A field that holds no variant: its error, naming it, and nothing to print.
        self.set_field("RosterVariant", "x")
        message = "Вариант: „x“ не е цяло число от 0 до 999 (Variant: \"x\" ne e cqlo 4islo ot 0 do 999)"
        self.wait_until(lambda: self.element("RosterStatus").text == message,
                        f"the status says {self.element('RosterStatus').text!r}")
        self.assertEqual(self.element("RosterVariant").get_attribute("aria-invalid"), "true")
        self.assertFalse(self.element("PrintSheets").is_enabled())
        # The class's variant for the rows without their own, as --variant gives it.
        self.open_file("AnswersFile", "answers-copy.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")
        self.set_field("GradesVariant", "7")
        self.wait_until(lambda: "оценени" in self.element("GradesStatus").text, "the variant 7 was not taken")
        self.set_field("GradesVariant", "1000")
        self.wait_until(lambda: self.element("GradesStatus").text ==
                        "Вариант: „1000“ не е цяло число от 0 до 999 (Variant: \"1000\" ne e cqlo 4islo ot 0 do 999)",
                        f"the status says {self.element('GradesStatus').text!r}")
        self.assertEqual(self.element("GradesVariant").get_attribute("aria-invalid"), "true")
        self.set_field("GradesVariant", "7")
        self.wait_until(lambda: "оценени" in self.element("GradesStatus").text, "the variant 7 was not taken again")
        (pathlib.Path(self.downloads) / "answers-copy-grades.csv").unlink(missing_ok=True)  # another test's
        self.element("DownloadGrades").click()
        self.assertEqual(self.downloaded("answers-copy-grades.csv"), self.native_grades("--variant", "7"))

    def test_no_request_leaves_the_page_after_it_loads(self):
        loaded = self.driver.execute_script("return performance.getEntriesByType('resource').length")
        self.open_file("AnswersFile", "answers.csv")
        self.wait_until(lambda: self.element("DownloadGrades").is_enabled(), "no grades")
        self.element("DownloadGrades").click()
        self.downloaded("answers-grades.csv")
        self.printed("PrintBooklet")
        entries = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)")
        # After the load only the page's own fonts may still arrive, for the print.
        later = [path for path in entries[loaded:] if not path.startswith("/fonts/")]
        self.assertEqual(later, [])
        origins = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertEqual(set(origins), {self.server.url.rstrip("/")})
        problems = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(problems, [])


if __name__ == "__main__":
    page_test.SITE, page_test.REPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
