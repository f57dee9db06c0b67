#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's page's budgets, measured in headless Chromium.

teacher_web_bench.py WEB_BUILD_DIR VELTARA_REPORT [RUNS]

1. A class of 300 graded: the page's call into WebAssembly (gradeAnswers, the
   grades, the unmatched rows and the figures out to JavaScript) beside the
   command line's whole process on the same file (veltara-report --grade):
   budget 3 times. Each side is its fastest of RUNS runs (default 7): the
   machines are shared, and the fastest run is the work without interruptions.
2. 300 printable sheets: from the press of PrintSheets to the document laid
   out for print, its fonts loaded (the print dialog itself stubbed out):
   budget 3 s, the median of RUNS presses.
"""
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/web"))
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

STUDENTS = 300
GRADING_BUDGET = 3.0
SHEETS_BUDGET_S = 3.0
FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking")


def class_files(folder):
    """The class of bench/class_grading_bench.sh, and its roster."""
    answers = ["\ufeffФакултетен номер;Име;E-mail;Bn;Tn;B1;B2;alfa1;alfa2;T(max/min);Bsr"]
    roster = []
    kinds = ["13,51;−3,313;15,9;5,69;50;−40;5,105;10,795", "5,821;3,313;14,91;5,686;59,95;;9,228;10,3",
             ";;;;;;;", "1;2;3;4;5;6;7;8"]
    for i in range(1, STUDENTS + 1):
        number = f"{(i * 7919) % 10000:04d}{i % 10}"
        answers.append(f"{number};Иван Иванов {i};s{i}@uni.bg;{kinds[i % 4]}")
        roster.append(f"{number},Иван Иванов {i}")
    (folder / "answers.csv").write_text("\r\n".join(answers) + "\r\n", encoding="utf-8")
    (folder / "roster.csv").write_text("\r\n".join(roster) + "\r\n", encoding="utf-8")


def command_line_seconds(report, folder, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([report, "--grade", str(folder / "answers.csv"), "--grades", str(folder / "grades.csv"),
                        "--unmatched", str(folder / "unmatched.csv")], check=True, capture_output=True)
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    web_build, report = pathlib.Path(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    folder = pathlib.Path(tempfile.mkdtemp(prefix="veltara-teacher-bench-"))
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve_site.py"), str(web_build / "site")],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in FLAGS:
        options.add_argument(flag)
    options.add_argument(f"--user-data-dir={folder / 'profile'}")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"), options=options)
    try:
        class_files(folder)
        driver.get(url + "teacher.html")
        while driver.execute_script("return document.body.dataset.ready !== 'true'"):
            time.sleep(0.05)
        text = (folder / "answers.csv").read_text(encoding="utf-8")
        page = driver.execute_async_script("""
            const [text, runs, done] = arguments;
            import("./veltara_core.js").then(async (loaded) => {
              const core = await loaded.default();
              core.setDecimalSeparator(".");
              const times = [];
              for (let i = 0; i < runs; ++i) {
                const start = performance.now();
                core.gradeAnswers(text, {});
                times.push(performance.now() - start);
              }
              done(Math.min(...times) / 1000);
            });""", text, runs)
        native = command_line_seconds(report, folder, runs)

        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        driver.execute_script("window.print = () => { window.printedAt = performance.now(); };")
        driver.find_element(By.ID, "RosterFile").send_keys(str(folder / "roster.csv"))
        while not driver.find_element(By.ID, "PrintSheets").is_enabled():
            time.sleep(0.05)
        sheets = []
        for _ in range(runs):
            sheets.append(driver.execute_async_script("""
                const done = arguments[0];
                const start = performance.now();
                document.getElementById("PrintSheets").click();
                void document.getElementById("PrintDocument").offsetHeight;  // laid out for print
                document.fonts.ready.then(() => done((performance.now() - start) / 1000));"""))
        pages = driver.execute_script("return document.querySelectorAll('#PrintDocument .student').length")
    finally:
        driver.quit()
        server.terminate()
        shutil.rmtree(folder, ignore_errors=True)

    ratio = page / native
    sheets_median = statistics.median(sheets)
    print(f"class of {STUDENTS} graded: page (WebAssembly) {page:.3f} s, command line {native:.3f} s (whole process), "
          f"{ratio:.2f}x  budget {GRADING_BUDGET:.0f}x  {'within' if ratio <= GRADING_BUDGET else 'OVER'}")
    print(f"{pages} printable sheets ready: {sheets_median:.2f} s (median of {runs})  budget {SHEETS_BUDGET_S:.0f} s  "
          f"{'within' if sheets_median <= SHEETS_BUDGET_S else 'OVER'}")


if __name__ == "__main__":
    main()
