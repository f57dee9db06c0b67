#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's page in headless Chromium: a roster opened, the sheets and
the booklet printed (the print preview saved as PDF, as the browser's "Save
as PDF" does), page for page as the command line's PDF, with nothing sent
anywhere.

teacher_page_test.py SITE REPORT [unittest arguments]

SITE is the built site, REPORT a native veltara-report whose --sheets and
--solutions documents the page's must match. With VELTARA_SCREENSHOTS=DIR
the tests also leave teacher-sheets.pdf there.
"""
import base64
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By

import page_test

# Three students, a line whose number gives no exercise, a line that cannot
# be read, and a blank line, which gets no page.
ROSTER = ('30861,Иван Петров\n'
          '12ab,Мария\n'
          '\n'
          '51234, "Petrov, Ivan"\n'
          '30862,"Petrov\n'
          '99999\n')
PAGES = 5


def pdf_pages(pdf):
    """The text of each page of a PDF, by poppler's pdftotext."""
    with tempfile.NamedTemporaryFile(suffix=".pdf") as file:
        file.write(pdf)
        file.flush()
        info = subprocess.run(["pdfinfo", file.name], capture_output=True, text=True, check=True).stdout
        count = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
        return [subprocess.run(["pdftotext", "-f", str(n), "-l", str(n), "-layout", file.name, "-"],
                               capture_output=True, text=True, check=True).stdout for n in range(1, count + 1)]


def values_on(text):
    return re.findall(r"(?:σx|σy|τxy|α) = \S+", text)


class TeacherPageTest(page_test.PageTest):
    window = (900, 900)

    def open_page(self):
        self.driver.get(self.server.url + "teacher.html")
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the teacher's page never became ready")
        # The print dialog is the browser's; the test reads what it would print.
        self.driver.execute_script("window.printed = 0; window.print = () => { window.printed += 1; };")

    def open_roster(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="veltara-roster-"))
        self.addCleanup(shutil.rmtree, folder, True)
        path = folder / "class.csv"
        path.write_text(ROSTER, encoding="utf-8")
        self.element("RosterFile").send_keys(str(path))
        self.wait_until(lambda: self.element("PrintSheets").is_enabled(), "the roster was not read")
        return path

    def printed_pdf(self, button):
        self.element(button).click()
        self.assertEqual(self.driver.execute_script("return window.printed"), 1)
        printed = self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": False})
        return base64.b64decode(printed["data"])

    def command_line_pdf(self, mode, roster):
        out = pathlib.Path(roster).with_suffix(f".{mode}.pdf")
        run = subprocess.run([page_test.REPORT, f"--{mode}", str(roster), "--pdf", str(out)],
                             capture_output=True, text=True)
        self.assertIn(run.returncode, (0, 1), run.stderr)
        return out.read_bytes()

    def test_the_sheets_print_one_a4_page_per_roster_line_as_the_command_line_does(self):
        roster = self.open_roster()
        pdf = self.printed_pdf("PrintSheets")
        folder = os.environ.get("VELTARA_SCREENSHOTS")
        if folder:
            pathlib.Path(folder, "teacher-sheets.pdf").write_bytes(pdf)
        pages = pdf_pages(pdf)
        expected = pdf_pages(self.command_line_pdf("sheets", roster))
        self.assertEqual(len(pages), PAGES)
        self.assertEqual(len(expected), PAGES)
        for n, (page, theirs) in enumerate(zip(pages, expected), start=1):
            with self.subTest(page=n):
                self.assertEqual(values_on(page), values_on(theirs))
        self.assertIn("Иван Петров", pages[0])
        self.assertEqual(values_on(pages[0]), ["σx = 8", "σy = 12.6", "τxy = 4", "α = 37"])
        self.assertIn("Некоректно въведен факултетен номер !!!", pages[1])
        self.assertIn("Petrov, Ivan", pages[2])
        self.assertIn("Редът от списъка не може да бъде прочетен.", pages[3])
        info = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout.decode()
        self.assertRegex(info, r"Page size:\s+59[45]\.\d+ x 841\.\d+ pts \(A4\)")

    def test_the_booklet_gives_each_student_the_report_and_the_diagram_as_vectors(self):
        self.open_roster()
        pdf = self.printed_pdf("PrintBooklet")
        text = "\n".join(pdf_pages(pdf))
        for number in ("30861", "51234", "99999"):
            b1 = next(line for line in page_test.native_lines("--faculty-number", number) if line.startswith("B1 = "))
            self.assertIn(b1, text)
        self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#PrintDocument svg').length"), 3)
        # Inline SVG prints as vectors: its labels stay text in the PDF.
        self.assertIn("Tmax", text)

    def test_nothing_leaves_the_page_once_it_has_loaded(self):
        loaded = self.driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        self.open_roster()
        self.printed_pdf("PrintBooklet")
        after = self.driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        self.assertEqual(after, loaded)
        problems = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(problems, [])

    def test_the_main_page_links_here(self):
        self.driver.get(self.server.url)
        self.driver.find_element(By.CSS_SELECTOR, "a[href='teacher.html']").click()
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the link did not open the teacher's page")
        self.assertTrue(self.driver.current_url.endswith("/teacher.html"))


if __name__ == "__main__":
    page_test.SITE, page_test.REPORT = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
