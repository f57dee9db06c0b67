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
import subprocess
import sys
import tempfile
import unittest

import page_test
from selenium.webdriver.common.by import By

ROSTER = "30861,Иван Петров\r\n12ab,Мария\r\n\r\n0000,\"Petrov, Ivan\"\r\n"
ANSWERS = ("\ufeffФакултетен номер;Име;Bn;Tn;B1;B2;alfa1;alfa2;T(max/min);Bsr\r\n"
           "30861;Иван Петров;13,51;−3,313;14,91;5,686;59,95;-30,05;4,614;10,3\r\n"
           "30861;Мария;5,821;3,313;15,9;5,69;;60;5,105;10,795\r\n"
           "12ab;Грешен;1;2;3;4;5;6;7;8\r\n")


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
        pathlib.Path(cls.files, "class.csv").write_text(ANSWERS, encoding="utf-8")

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

    def printed(self, button):
        self.open_file("RosterFile", "roster.csv")
        self.wait_until(lambda: self.element(button).is_enabled(), f"{button} stayed disabled")
        self.element(button).click()
        self.assertEqual(self.driver.execute_script("return window.printed"), 1)
        return self.print_preview()

    def test_sheets_print_one_a4_page_per_roster_line_with_the_command_lines_values(self):
        pdf = self.printed("PrintSheets")
        self.assertEqual(pdf_pages(pdf), 3)  # the blank line gives none
        size = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout.decode()
        self.assertIn("(A4)", size)
        first = pdf_text(pdf, 1)
        values = page_test.native_lines("--faculty-number", "30861")[:4]
        for line in ["Иван Петров", "Факултетен номер (Fakulteten nomer): 30861", *values, "Решение: (Re6enie:)"]:
            self.assertIn(line, first)
        self.assertIn("line 2: '12ab' is not a valid faculty number", pdf_text(pdf, 2))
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
            self.assertEqual(self.downloaded("answers-unmatched.csv"), pathlib.Path(work, "unmatched.csv").read_bytes())
        shares = self.driver.find_elements(By.CSS_SELECTOR, "#Shares tbody tr")
        self.assertEqual([row.text.split()[0] for row in shares], ["Bn", "Tn", "B1", "B2", "alfa1", "alfa2", "T", "Bsr"])
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#Histogram rect').length"), 10)
        self.assertIn("1 × знакът на Tn е обратен", self.element("Mistakes").text)
        self.element("ClassStatistics").location_once_scrolled_into_view
        self.screenshot("screenshot-grades.png")

    def native_grades(self, *options):
        with tempfile.TemporaryDirectory() as work:
            run = subprocess.run([page_test.REPORT, "--grade", str(pathlib.Path(self.files, "class.csv")),
                                  "--grades", f"{work}/grades.csv", *options],
                                 capture_output=True, env={**os.environ, "LC_ALL": "C"})
            self.assertEqual(run.returncode, 0, run.stderr)
            return pathlib.Path(work, "grades.csv").read_bytes()

    def set_field(self, field, text):
        self.driver.execute_script(
            "const field = document.getElementById(arguments[0]); field.value = arguments[1];"
            "field.dispatchEvent(new Event('change'));", field, text)

    def test_a_rule_that_means_nothing_is_refused_by_name_and_the_last_grades_stay(self):
        self.open_file("AnswersFile", "class.csv")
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
        self.assertEqual(self.downloaded("class-grades.csv"), self.native_grades("--follow-on-credit", "0.25"))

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
