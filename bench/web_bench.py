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
   each engine of the page's tests (tests/web/engines.py: headless Chromium,
   headless Firefox ESR, WebKitGTK's MiniBrowser, which needs an X display),
   beside a page that only instantiates an empty WebAssembly module: the
   median of RUNS loads (default 15) each, with the HTTP cache and the service
   worker out of the way, as on a first visit. For every engine alike, each
   load is served under an address of its own (/visit-N/…), so that no
   engine's memory of an earlier load (WebKit keeps module scripts, Firefox
   fonts, whatever the headers say) stands in for a request, with
   "Cache-Control: no-store", and with no service worker to give; Chromium
   is also told so over its DevTools protocol.
   VELTARA_BENCH_ENGINES chooses the engines (default: all three).
"""
import functools
import gzip
import http.server
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/web"))
sys.path.insert(0, str(ROOT / "scripts"))
import engines  # noqa: E402
import serve_site  # noqa: E402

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


class FirstVisitHandler(serve_site.Handler):
    """Every file as on a first visit: nothing kept, no service worker. A
    first folder /visit-N/ is the load's own, and stands for the site's root."""

    def translate_path(self, path):
        parts = path.split("/", 2)
        if len(parts) == 3 and parts[1].startswith("visit-"):
            path = "/" + parts[2]
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        if self.path.split("?")[0].endswith("/service-worker.js"):
            self.send_error(404)
            return
        super().do_GET()


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(FirstVisitHandler,
                                                                                 directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def time_to_usable_ms(engine, url, runs):
    if engine.name == "chromium":
        engine.driver.execute_cdp_cmd("Network.enable", {})
        engine.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        engine.driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
    times = []
    for visit in range(runs + 1):  # the first load warms the browser itself, and is dropped
        engine.goto("about:blank")
        engine.goto(f"{url}visit-{time.monotonic_ns()}-{visit}/")
        deadline = time.monotonic() + 30
        while not engine.run("return document.body && document.body.dataset.ready === 'true'"):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{url} never became usable in {engine.name}")
            time.sleep(0.005)
        times.append(engine.run("return performance.getEntriesByName('veltara-ready')[0].startTime"))
    return statistics.median(times[1:])


def time_engines(site, runs):
    names = os.environ.get("VELTARA_BENCH_ENGINES", "chromium firefox webkit").split()
    servers = [serve(site), serve(ROOT / "bench/web_baseline")]
    try:
        for name in names:
            if name == "webkit" and not os.environ.get("DISPLAY"):
                print("navigation to a usable page: webkit left out (MiniBrowser needs an X display: "
                      "run under scripts/with_xvfb.sh)")
                continue
            with tempfile.TemporaryDirectory(prefix="veltara-bench-") as downloads:
                engine = engines.ENGINES[name](pathlib.Path(downloads), (800, 700))
                try:
                    page = time_to_usable_ms(engine, servers[0][1], runs)
                    baseline = time_to_usable_ms(engine, servers[1][1], runs)
                finally:
                    engine.quit()
            print(f"navigation to a usable page, {name} {engine.version} (median of {runs}): "
                  f"Veltara {page:.1f} ms, empty WebAssembly page {baseline:.1f} ms")
    finally:
        for server, _ in servers:
            server.shutdown()
            server.server_close()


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

    time_engines(site, runs)


if __name__ == "__main__":
    main()
