#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser version's budgets, measured.

web_bench.py WEB_BUILD_DIR [NATIVE_SOFT_BENCH] [RUNS]

1. What a first visit loads, gzip-compressed: every file of the site, since
   the service worker stores them all on that visit (budget: 400 KB).
2. One report in WebAssembly under node (BuildStressReport, by
   bench/report_wasm_bench.cpp) beside the same call natively in the software
   arithmetic, when NATIVE_SOFT_BENCH names a veltara_bench built with
   -DVELTARA_ARITHMETIC=soft (budget: 3x); and the page's whole call, the
   report's texts out to JavaScript included (bench/web_report_bench.mjs).
   The machines are shared, so each side is its fastest of 7 runs: the time
   the work takes when nothing else interrupts it.
3. From navigation to a usable page (the core loaded, the buttons awake) in
   headless Chromium, beside a page that only instantiates an empty
   WebAssembly module: the median of RUNS loads (default 15) each, with the
   HTTP cache and the service worker out of the way, as on a first visit.
"""
import gzip
import json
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
FLAGS = ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync")
SIZE_BUDGET = 400 * 1024
REPORT_BUDGET = 3.0


def first_visit_bytes(site):
    files = [p for p in sorted(site.rglob("*")) if p.is_file()]
    return sum(len(gzip.compress(p.read_bytes(), 9)) for p in files), sum(p.stat().st_size for p in files), len(files)


def wasm_report_ns(web_build):
    out = subprocess.run(["node", str(web_build / "web/report_wasm_bench.js")],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["min"]


def page_call_ns(web_build):
    out = subprocess.run(["node", str(ROOT / "bench/web_report_bench.mjs"), str(web_build / "web")],
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)["min"]


def native_report_ns(bench):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([bench, "--benchmark_filter=^BuildStressReport$", "--benchmark_repetitions=7",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       capture_output=True, check=True)
        results = json.load(out)
    times = [entry["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6}[entry["time_unit"]]
             for entry in results["benchmarks"] if entry.get("run_type") == "iteration"]
    return min(times)


def serve(folder):
    server = subprocess.Popen([sys.executable, str(ROOT / "scripts/serve_site.py"), str(folder)],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def time_to_usable_ms(driver, url, runs):
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    times = []
    for _ in range(runs + 1):  # the first load warms the browser itself, and is dropped
        driver.get("about:blank")
        driver.get(url)
        deadline = time.monotonic() + 30
        while not driver.execute_script("return document.body && document.body.dataset.ready === 'true'"):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{url} never became usable")
            time.sleep(0.005)
        times.append(driver.execute_script(
            "return performance.getEntriesByName('veltara-ready')[0].startTime"))
    return statistics.median(times[1:])


def main():
    web_build = pathlib.Path(sys.argv[1])
    native_bench = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else None
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    site = web_build / "site"

    packed, raw, count = first_visit_bytes(site)
    verdict = "within" if packed <= SIZE_BUDGET else "OVER"
    print(f"first visit: {count} files, {raw / 1024:.1f} KB, {packed / 1024:.1f} KB gzip "
          f"({verdict} the {SIZE_BUDGET // 1024} KB budget)")

    wasm = wasm_report_ns(web_build)
    if native_bench:
        native = native_report_ns(native_bench)
        ratio = wasm / native
        verdict = "within" if ratio <= REPORT_BUDGET else "OVER"
        print(f"one report (BuildStressReport): WebAssembly (node) {wasm / 1000:.1f} us, native soft "
              f"{native / 1000:.1f} us, {ratio:.2f}x ({verdict} the {REPORT_BUDGET:g}x budget)")
    else:
        print(f"one report (BuildStressReport): WebAssembly (node) {wasm / 1000:.1f} us "
              "(no native soft veltara_bench given)")
    print(f"the page's call (solveReport, lines and figures out to JavaScript): {page_call_ns(web_build) / 1000:.1f} us")

    profile = tempfile.mkdtemp(prefix="veltara-bench-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in FLAGS:
        options.add_argument(flag)
    options.add_argument(f"--user-data-dir={profile}")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    servers = []
    try:
        page_server, page_url = serve(site)
        baseline_server, baseline_url = serve(ROOT / "bench/web_baseline")
        servers = [page_server, baseline_server]
        page = time_to_usable_ms(driver, page_url, runs)
        baseline = time_to_usable_ms(driver, baseline_url, runs)
        print(f"navigation to a usable page (median of {runs}): Veltara {page:.1f} ms, "
              f"empty WebAssembly page {baseline:.1f} ms")
    finally:
        driver.quit()
        for server in servers:
            server.terminate()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
