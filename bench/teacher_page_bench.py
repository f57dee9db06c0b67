#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's page with a class of 300, in headless Chromium.

teacher_page_bench.py SITE [RUNS]

For the sheets and for the booklet: the time from the print button's click
to the document laid out for print (the core's plan, the page's elements and
the browser's layout of them under the print styles), and the time the
browser then takes to make the PDF its "Save as PDF" would save. Each figure
is the median of RUNS runs (default 5), each on a fresh load of the page.
Budget: the 300 sheets ready in 3 s.
"""
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[1]
CLASS_SIZE = 300
BUDGET_SHEETS_S = 3.0


def roster():
    # Faculty numbers spread over the exercises, a name each.
    return "".join(f"{(n * 7919) % 10000:04d}{n % 10},Студент {n}\n" for n in range(CLASS_SIZE))


def main():
    site = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve_site.py"), site],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    folder = pathlib.Path(tempfile.mkdtemp(prefix="veltara-bench-"))
    path = folder / "class.csv"
    path.write_text(roster(), encoding="utf-8")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", f"--user-data-dir={folder / 'profile'}"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    try:
        results = {}
        for button in ("PrintSheets", "PrintBooklet"):
            laid_out, pdf = [], []
            for _ in range(runs):
                driver.get(url + "teacher.html")
                while driver.execute_script("return document.body.dataset.ready") != "true":
                    time.sleep(0.02)
                driver.execute_script("window.print = () => {};")
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
                driver.find_element("id", "RosterFile").send_keys(str(path))
                while not driver.find_element("id", button).is_enabled():
                    time.sleep(0.02)
                laid_out.append(driver.execute_script(f"""
                    const started = performance.now();
                    document.getElementById('{button}').click();
                    document.getElementById('PrintDocument').lastElementChild.getBoundingClientRect();
                    return (performance.now() - started) / 1000;"""))
                started = time.perf_counter()
                driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
                pdf.append(time.perf_counter() - started)
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
            results[button] = (statistics.median(laid_out), statistics.median(pdf))
        sheets = results["PrintSheets"][0]
        print(f"The teacher's page, a class of {CLASS_SIZE}, headless Chromium, median of {runs}:")
        for button, (ready, pdf) in results.items():
            print(f"  {button:<13} laid out for print {ready:6.3f} s, then the PDF made in {pdf:6.3f} s")
        verdict = "met" if sheets <= BUDGET_SHEETS_S else "NOT met"
        print(f"  the sheets ready in {sheets:.3f} s (goal ≤ {BUDGET_SHEETS_S} s): {verdict}")
    finally:
        driver.quit()
        server.terminate()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
