#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The course package (SCORM 1.2) in a course system's player, in headless Chromium.

scorm_test.py SITE REPORT [unittest arguments]

SITE is the built site (build-web/site), REPORT a native veltara-report
whose --grade the package's scores must equal. The package is made as
`./dev scorm` makes it (scripts/scorm.mjs), unpacked beside a harness page
(scorm_harness.html) whose window.API is npm's scorm-again, the SCORM 1.2
runtime, and which opens the launch page in a frame as Moodle does. That
folder is served with .wasm as application/octet-stream, as some course
systems serve it. With VELTARA_SCREENSHOTS=DIR the page after a submission
is left there as screenshot-scorm.png.
"""
import csv
import functools
import http.server
import io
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
import xml.etree.ElementTree as ElementTree
import zipfile

import page_test
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
SITE = REPORT = None
IMSCP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"
QUANTITIES = ["Bn", "Tn", "B1", "B2", "alfa1", "alfa2", "T", "Bsr"]
# The test package's rules, as a teacher gives them to ./dev scorm.
POINTS = "Bn=2,T=2"
PASS = "50"
# 30861: Bn 13.511…, Tn −3.313…, B1 14.914…, B2 5.686…, T 4.614…, Bsr 10.3.
# Right, wrong (Tn's sign reversed), wrong (B1), right with a decimal comma,
# not answered, no number, follow-on from B1 and B2, right.
ANSWERS = {"Bn": "13.5", "Tn": "3.313", "B1": "15.9", "B2": "5,69", "alfa1": "", "alfa2": "abc",
           "T": "5.105", "Bsr": "10.3"}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # A course system that knows nothing of WebAssembly.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".js": "text/javascript", ".wasm": "application/octet-stream"}

    def log_message(self, format, *args):
        pass


def make_package(output, *options):
    run = subprocess.run(["node", str(ROOT / "scripts/scorm.mjs"), str(pathlib.Path(SITE).parent),
                          "--output", str(output), *options], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    return output


def native_grade(answers, *options):
    """The grades file's row for these answers of 30861, as --grade writes it."""
    with tempfile.TemporaryDirectory() as work:
        source = pathlib.Path(work, "answers.csv")
        with open(source, "w", newline="", encoding="utf-8") as file:
            writer = csv.writer(file)
            writer.writerow(["faculty_number", *answers])
            writer.writerow(["30861", *answers.values()])
        run = subprocess.run([REPORT, "--grade", str(source), "--grades", f"{work}/grades.csv", "--language", "en",
                              *options], capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
        assert run.returncode == 0, run.stderr
        rows = list(csv.DictReader(io.StringIO(pathlib.Path(work, "grades.csv").read_text(encoding="utf-8-sig"))))
        return rows[0]


class CoursePackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = pathlib.Path(tempfile.mkdtemp(prefix="veltara-scorm-"))
        cls.zip = make_package(cls.work / "course.zip", "--points", POINTS, "--pass", PASS)
        lms = cls.work / "lms"
        (lms / "package").mkdir(parents=True)
        with zipfile.ZipFile(cls.zip) as package:
            package.extractall(lms / "package")
            cls.manifest = ElementTree.fromstring(package.read("imsmanifest.xml"))
        # An English package that asks two quantities and keeps the solution hidden.
        cls.english_zip = make_package(cls.work / "english.zip", "--language", "en", "--quantities", "Bn,T",
                                       "--no-solution", "--pass", "75")
        with zipfile.ZipFile(cls.english_zip) as package:
            package.extractall(lms / "package-en")
            cls.english_manifest = ElementTree.fromstring(package.read("imsmanifest.xml"))
        for name in ("scorm_harness.html", "scorm_harness.js"):
            shutil.copy(HERE / name, lms / name)
        shutil.copy(HERE / "node_modules/scorm-again/dist/scorm12.js", lms / "scorm12.js")
        cls.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(lms)))
        threading.Thread(target=cls.httpd.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.httpd.server_address[1]}/"
        cls.profile = tempfile.mkdtemp(prefix="veltara-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for flag in page_test.CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={cls.profile}")
        options.add_argument("--window-size=1320,1250")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                      options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.httpd.shutdown()
        shutil.rmtree(cls.profile, ignore_errors=True)
        shutil.rmtree(cls.work, ignore_errors=True)

    # -- the course system's side --------------------------------------------

    def wait_until(self, condition, message, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        self.fail(message)

    def launch_href(self):
        resource = self.manifest.find(f"{IMSCP}resources/{IMSCP}resource")
        return "package/" + resource.get("href")

    def mastery_score(self):
        return self.manifest.find(f".//{IMSCP}item/{ADLCP}masteryscore").text

    def launch(self, start=None, href=None, mastery=None):
        """The activity opened, as a first launch or after `start` (the cmi kept)."""
        self.driver.switch_to.default_content()
        self.driver.get(self.url + "scorm_harness.html")
        self.driver.execute_script("launch(arguments[0], arguments[1], arguments[2])",
                                   href or self.launch_href(), mastery or self.mastery_score(), start)
        self.driver.switch_to.frame("Player")
        self.wait_until(lambda: self.driver.execute_script("return document.body?.dataset.ready === 'true'"),
                        "the package's page never became ready")

    def system(self, script, *args):
        """A script run in the course system's window, the frame kept."""
        self.driver.switch_to.default_content()
        try:
            return self.driver.execute_script(script, *args)
        finally:
            self.driver.switch_to.frame("Player")

    def kept(self):
        return self.system("return kept()")

    def calls(self):
        return [name for name, _ in self.system("return calls")]

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def answer_box(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f"input[name={name}]")

    def type_into(self, box, text):
        box.clear()
        if text:
            box.send_keys(text)

    def get_exercise(self, number="30861"):
        self.type_into(self.element("Edit1"), number)
        self.element("Button1").click()

    def enter(self, answers):
        for name, text in answers.items():
            self.type_into(self.answer_box(name), text)

    def submit(self):
        self.element("SubmitAnswers").click()
        self.wait_until(lambda: self.element("SubmitResult").text != "", "no result after submitting")

    def interactions(self, cmi):
        children = cmi["interactions"]
        items = children["childArray"] if isinstance(children, dict) and "childArray" in children else children
        if isinstance(items, dict):
            items = [items[key] for key in sorted(items, key=int) if key.isdigit()]
        return {item["id"]: item for item in items}

    # -- the package ------------------------------------------------------------

    def test_manifest_has_scorm_12s_elements_and_lists_exactly_the_zips_files(self):
        m = self.manifest
        self.assertEqual(m.tag, f"{IMSCP}manifest")
        self.assertEqual(m.find(f"{IMSCP}metadata/{IMSCP}schema").text, "ADL SCORM")
        self.assertEqual(m.find(f"{IMSCP}metadata/{IMSCP}schemaversion").text, "1.2")
        locations = m.get("{http://www.w3.org/2001/XMLSchema-instance}schemaLocation").split()
        self.assertIn("imscp_rootv1p1p2.xsd", locations)
        self.assertIn("adlcp_rootv1p2.xsd", locations)
        organizations = m.find(f"{IMSCP}organizations")
        organization = organizations.find(f"{IMSCP}organization")
        self.assertEqual(organizations.get("default"), organization.get("identifier"))
        items = organization.findall(f"{IMSCP}item")
        self.assertEqual(len(items), 1, "one SCO")
        self.assertTrue(items[0].find(f"{IMSCP}title").text.startswith("Велтара"))
        self.assertEqual(items[0].find(f"{ADLCP}masteryscore").text, PASS)
        self.assertEqual(items[0].find(f"{ADLCP}datafromlms").text, "variant=0")
        resources = m.findall(f"{IMSCP}resources/{IMSCP}resource")
        self.assertEqual([r.get("identifier") for r in resources], [items[0].get("identifierref")])
        self.assertEqual(resources[0].get(f"{ADLCP}scormtype"), "sco")
        self.assertEqual(resources[0].get("type"), "webcontent")
        listed = [f.get("href") for f in resources[0].findall(f"{IMSCP}file")]
        with zipfile.ZipFile(self.zip) as package:
            names = package.namelist()
            self.assertEqual(package.testzip(), None)
            settings = json.loads(package.read("veltara-course.json"))
        self.assertEqual(sorted(listed), sorted(set(names) - {"imsmanifest.xml"}))
        self.assertEqual(len(listed), len(set(listed)))
        launch = resources[0].get("href").split("?")[0]
        self.assertIn(launch, names)
        self.assertIn("veltara_core.wasm", names)
        # What a course system serves and keeps itself, and the teacher's page, stay out.
        for left_out in ("service-worker.js", "teacher.html", "teacher.js", "fflate.js"):
            self.assertNotIn(left_out, names)
        self.assertEqual(settings["quantities"], QUANTITIES)
        self.assertEqual((settings["points"], settings["followOnCredit"], settings["passMark"], settings["variant"]),
                         (POINTS, "0.5", PASS, 0))

    def test_bad_choices_are_refused_naming_the_option_and_no_zip_is_written(self):
        cases = [("--pass", "101", "--pass takes a percentage from 0 to 100, not '101'"),
                 ("--quantities", "Bn,Sigma", "not 'Sigma'"), ("--quantities", "Bn,Bn", "not 'Bn'"),
                 ("--points", "Bn=x", "'x' is no number of points"), ("--follow-on-credit", "2", "not '2'"),
                 ("--variant", "1000", "--variant takes a number from 0 to 999, not '1000'")]
        for option, value, named in cases:
            with self.subTest(option=option, value=value):
                output = self.work / "refused.zip"
                run = subprocess.run(["node", str(ROOT / "scripts/scorm.mjs"), str(pathlib.Path(SITE).parent),
                                      "--output", str(output), option, value], capture_output=True, text=True)
                self.assertEqual(run.returncode, 65, run.stderr)
                self.assertIn(named, run.stderr)
                self.assertFalse(output.exists())

    # -- the page inside the course system --------------------------------------

    def test_a_submission_gives_the_gradebook_what_grade_gives_and_a_second_one_replaces_it(self):
        self.launch()
        self.assertEqual(self.calls()[:1], ["LMSInitialize"])
        self.assertIn("в курса", self.element("CourseStatus").text)
        self.get_exercise()
        self.assertEqual([self.element(box).get_attribute("value") for box in ("Edit2", "Edit3", "Edit4", "Edit5")],
                         page_test.WORKED_EXAMPLE)
        self.enter(ANSWERS)
        # Before submitting: no solution, no verdict, nothing to open it.
        self.assertEqual(self.element("RichEdit1").text.strip(), "")
        self.assertEqual([v.text for v in self.driver.find_elements(By.CSS_SELECTOR, ".verdict")], [""] * 8)
        for hidden in ("Button2", "SelfCheckButton", "DiagramButton", "SpaceButton", "CheckButton", "ShowSolutionButton"):
            self.assertFalse(self.element(hidden).is_displayed(), hidden)
        self.submit()

        native = native_grade(ANSWERS, "--points", POINTS)
        cmi = self.kept()
        self.assertEqual(cmi["core"]["score"]["raw"], native["Percent"])
        self.assertEqual((cmi["core"]["score"]["min"], cmi["core"]["score"]["max"]), ("0", "100"))
        self.assertEqual(native["Percent"], "50")  # exactly the pass mark: passed
        self.assertEqual(cmi["core"]["lesson_status"], "passed")
        interactions = self.interactions(cmi)
        self.assertEqual(list(interactions), [*QUANTITIES, "faculty_number"])
        # Each answer's result as --grade's feedback names it.
        feedback = dict(part.split(": ", 1) for part in native["Feedback"].split("; "))
        for name in QUANTITIES:
            with self.subTest(name=name):
                item = interactions[name]
                self.assertEqual(item["type"], "numeric")
                self.assertIsNone(re.search(r"\s", item["id"]))
                self.assertLessEqual(len(item["student_response"]), 255)
                said = feedback.get(name, "right")
                expected = ("correct" if said == "right" else "1" if said.startswith("follows from") else "wrong")
                self.assertEqual(item["result"], expected, said)
        self.assertEqual(interactions["B2"]["student_response"], "5.69")
        self.assertEqual(interactions["faculty_number"]["student_response"], "30861")
        self.assertEqual(interactions["faculty_number"]["type"], "fill-in")
        self.assertIn("LMSCommit", self.calls())
        # After it: the verdicts and the solution.
        self.assertIn("следва от вашите отговори за B1 и B2", self.element("VerdictT").text)
        self.assertIn("50 %", self.element("SubmitResult").text)
        self.assertIn("Bn(37) = 13.5110808653742", self.element("RichEdit1").text)
        # The course system's own report of the attempt shows the same figures.
        self.driver.switch_to.default_content()
        gradebook = self.driver.find_element(By.ID, "Gradebook").text
        self.driver.switch_to.frame("Player")
        self.assertIn(f"score {native['Percent']} (0–100)", gradebook)
        self.assertIn("status passed", gradebook)
        self.assertIn("faculty_number 30861", gradebook)
        shots = os.environ.get("VELTARA_SCREENSHOTS")
        if shots:
            self.driver.switch_to.default_content()
            self.driver.save_screenshot(str(pathlib.Path(shots, "screenshot-scorm.png")))
            self.driver.switch_to.frame("Player")

        # Submitting again within the attempt replaces the score and the interactions.
        better = {**ANSWERS, "Tn": "-3.313", "B1": "14.91", "alfa1": "59.9"}
        self.enter(better)
        self.element("SubmitAnswers").click()
        native = native_grade(better, "--points", POINTS)
        self.wait_until(lambda: self.kept()["core"]["score"]["raw"] == native["Percent"], "the score was not replaced")
        self.assertEqual(len(self.interactions(self.kept())), 9)
        self.assertEqual(self.interactions(self.kept())["B1"]["result"], "correct")

    def test_a_second_launch_brings_back_the_answers_and_the_result(self):
        self.launch()
        self.get_exercise()
        self.enter(ANSWERS)
        self.submit()
        self.type_into(self.answer_box("Bsr"), "10.31")  # typed after the submission, not submitted
        self.wait_until(lambda: "10.31" in (self.kept().get("suspend_data") or ""), "the typing was not committed")
        first = self.kept()
        self.assertEqual(first["core"]["exit"], "suspend")
        self.assertLessEqual(len(first["suspend_data"]), 4096)

        self.launch(first)
        self.assertEqual(self.element("Edit1").get_attribute("value"), "30861")
        self.assertEqual(self.element("Edit2").get_attribute("value"), "8")
        shown = {name: self.answer_box(name).get_attribute("value") for name in QUANTITIES}
        self.assertEqual(shown, {**ANSWERS, "Bsr": "10.31"})
        self.assertIn("50 %", self.element("SubmitResult").text)
        self.assertIn("следва от", self.element("VerdictT").text)
        # The result shown is the submitted answers', not the ones typed since.
        self.assertIn("[+]", self.element("VerdictBsr").text)

    def test_an_english_package_asks_its_quantities_in_english_and_keeps_the_solution_hidden(self):
        resource = self.english_manifest.find(f"{IMSCP}resources/{IMSCP}resource")
        self.assertEqual(resource.get("href"), "index.html?course&lang=en")
        mastery = self.english_manifest.find(f".//{IMSCP}item/{ADLCP}masteryscore").text
        self.assertEqual(mastery, "75")
        self.launch(href="package-en/" + resource.get("href"), mastery=mastery)
        self.assertEqual(self.element("CourseStatus").text, "The page is in the course: the result goes to the gradebook")
        self.assertEqual([box.get_attribute("name") for box in self.driver.find_elements(By.CSS_SELECTOR, ".answers input")],
                         ["Bn", "T"])
        self.assertEqual(self.element("SubmitAnswers").text, "Submit")
        self.get_exercise()
        self.enter({"Bn": "13.5", "T": "4.6"})
        self.submit()
        answers = {"Bn": "13.5", "T": "4.6"}
        native = native_grade(answers)
        cmi = self.kept()
        self.assertEqual(cmi["core"]["score"]["raw"], native["Percent"])
        self.assertEqual(cmi["core"]["lesson_status"], "passed" if float(native["Percent"]) >= 75 else "failed")
        self.assertEqual(list(self.interactions(cmi)), ["Bn", "T", "faculty_number"])
        self.assertTrue(self.element("SubmitResult").text.startswith(f"Result: {native['Percent']} %, "))
        self.assertIn("right", self.element("VerdictBn").text)
        self.assertNotIn("Bn(37)", self.element("RichEdit1").text)

    def test_leaving_finishes_the_attempt_suspended(self):
        self.launch()
        self.get_exercise()
        self.type_into(self.answer_box("Bn"), "13.5")
        self.system("document.getElementById('Player').src = 'about:blank'")
        self.driver.switch_to.default_content()
        self.wait_until(lambda: "LMSFinish" in [name for name, _ in self.driver.execute_script("return calls")],
                        "LMSFinish was not called")
        calls = self.driver.execute_script("return calls")
        self.assertEqual(calls[-1], ["LMSFinish", "true"])
        cmi = self.driver.execute_script("return kept()")
        self.assertEqual(cmi["core"]["exit"], "suspend")
        self.assertIn("a Bn 13.5", cmi["suspend_data"])

    def test_course_system_errors_show_in_both_scripts_and_the_answers_are_sent_again(self):
        self.launch()
        self.get_exercise()
        # The system refuses every commit for a while, as a dropped connection does.
        self.system("""
            const api = window.API, commit = api.LMSCommit;
            window.restore = () => { api.LMSCommit = commit; };
            api.LMSCommit = () => { api.lastErrorCode = '101'; return 'false'; };""")
        self.enter(ANSWERS)
        self.submit()
        status = self.element("CourseStatus")
        self.wait_until(lambda: "101" in status.text, "the error was not shown")
        self.assertIn("Грешка 101 на системата на курса", status.text)
        self.assertIn("(Gre6ka 101 na sistemata na kursa", status.text)
        self.assertEqual(self.answer_box("T").get_attribute("value"), "5.105")
        self.system("restore()")
        self.wait_until(lambda: (self.kept().get("suspend_data") or "").find("s T 5.105") >= 0,
                        "the answers were not sent again", timeout=15)
        self.assertEqual(self.kept()["core"]["score"]["raw"], native_grade(ANSWERS, "--points", POINTS)["Percent"])
        self.wait_until(lambda: "в курса" in self.element("CourseStatus").text, "the error stayed shown")

    def test_a_faculty_number_without_an_exercise_is_refused_and_nothing_is_sent(self):
        self.launch()
        self.type_into(self.element("Edit1"), "12ab")
        self.enter({"Bn": "13.5"})
        self.element("SubmitAnswers").click()
        self.wait_until(lambda: "12ab" in self.element("SubmitResult").text, "no refusal")
        self.assertEqual(self.kept()["core"]["score"]["raw"], "")
        self.assertEqual(self.interactions(self.kept()), {})
        self.assertEqual(self.answer_box("Bn").get_attribute("value"), "13.5")

    def test_inside_the_system_nothing_leaves_its_origin_and_no_service_worker_starts(self):
        self.launch()
        self.get_exercise()
        self.enter(ANSWERS)
        self.submit()
        origins = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => new URL(e.name).origin)")
        self.assertEqual(set(origins), {self.url.rstrip("/")})
        registrations = self.driver.execute_async_script(
            "const done = arguments[0]; navigator.serviceWorker.getRegistrations().then(r => done(r.length));")
        self.assertEqual(registrations, 0)
        problems = [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(problems, [])

    def test_launched_without_a_course_system_it_is_the_ordinary_page_and_says_so(self):
        self.driver.switch_to.default_content()
        self.driver.get(self.url + self.launch_href())
        self.wait_until(lambda: self.driver.execute_script("return document.body?.dataset.ready === 'true'"),
                        "the page never became ready")
        self.assertIn("обикновената страница", self.element("CourseStatus").text)
        self.assertTrue(self.element("Button2").is_displayed())
        self.assertEqual(self.driver.find_elements(By.ID, "SubmitAnswers"), [])
        self.element("Button1").click()
        self.element("Button2").click()
        self.wait_until(lambda: "Bn(37) = 13.5110808653742" in self.element("RichEdit1").text, "no report")


class TeacherPackageTest(page_test.PageTest):
    """The teacher page's button makes ./dev scorm's package."""

    def open_page(self):
        self.driver.get(self.server.url + "teacher.html")
        self.wait_until(lambda: self.driver.execute_script("return document.body.dataset.ready === 'true'"),
                        "the teacher's page never became ready")

    def downloaded(self, name):
        saved = pathlib.Path(self.downloads) / name
        self.wait_until(lambda: saved.exists() and saved.stat().st_size > 0
                        and not list(pathlib.Path(self.downloads).glob("*.crdownload")), f"{name} was not downloaded")
        return saved.read_bytes()

    def test_the_pages_package_holds_the_same_files_as_dev_scorms(self):
        self.element("CoursePackage").click()
        page_zip = zipfile.ZipFile(io.BytesIO(self.downloaded("veltara-scorm.zip")))
        with tempfile.TemporaryDirectory() as work:
            made = zipfile.ZipFile(make_package(pathlib.Path(work, "made.zip")))
            self.assertEqual(page_zip.namelist(), made.namelist())
            for name in made.namelist():
                self.assertEqual(page_zip.read(name), made.read(name), name)
        self.assertIn("veltara-scorm.zip", self.element("CoursePackageStatus").text)

    def test_a_bad_choice_is_refused_by_its_field_and_nothing_is_downloaded(self):
        field = self.element("CoursePassMark")
        field.clear()
        field.send_keys("120")
        self.element("CoursePackage").click()
        self.wait_until(lambda: "120" in self.element("CoursePackageStatus").text, "no refusal")
        self.assertIn("Праг за успех: „120“ не е процент от 0 до 100", self.element("CoursePackageStatus").text)
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        self.assertFalse(pathlib.Path(self.downloads, "veltara-scorm.zip").exists())


if __name__ == "__main__":
    SITE, REPORT = sys.argv[1], sys.argv[2]
    page_test.SITE, page_test.REPORT = SITE, REPORT
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
