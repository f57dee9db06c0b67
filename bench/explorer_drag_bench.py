#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A drag of the diagram's explorer in headless Chromium, its frames timed.

explorer_drag_bench.py SITE [RATE] [--phone]

The page (SITE, a built site) solves the worked example and opens its
diagram; then a scripted pointer drags the curves' cursor across the plot in
120 moves, with the processor slowed RATE times (default 4) through DevTools'
Emulation.setCPUThrottlingRate, as on a modest phone. The page is 1000 px
wide, one picture; with --phone it is a 360 px phone's (DevTools'
Emulation.setDeviceMetricsOverride), where the picture stands part by part
in its narrow form, each part a copy of the whole that the drag changes, and
the finger drags the cursor of the curves' part. Each move is timed from
the start of the frame it lands in to the end of that frame's rendering (a
task posted from the frame's first animation callback runs only once the
frame is drawn): the page's redraw of the picture at the new θ, its style,
layout and paint. Goal: the 95th percentile at most 16.7 ms, a frame at 60 Hz.
"""
import functools
import http.server
import pathlib
import shutil
import sys
import tempfile
import threading

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/web"))
sys.path.insert(0, str(ROOT / "scripts"))
import engines  # noqa: E402
import serve_site  # noqa: E402

GOAL_MS = 16.7
MOVES = 120

# The curves' plot in the design (angle_sweep.h): beside the element at θ,
# or in the narrow form below it.
PLOT = {"left": 480, "right": 1164, "y": 720}
PHONE_PLOT = {"left": 80, "right": 384, "y": 1017}

# In the page: the design's point → the screen, and one pointer event there.
DRAG = """
const view = document.getElementById('DiagramView');
const plot = args[1];
const frame = () => new Promise((resolve) => requestAnimationFrame((start) => setTimeout(() => resolve(start))));
function send(kind, x) {
  const svg = view.querySelector('[data-view=curves]') ?? view.querySelector('svg');
  const p = svg.createSVGPoint(); p.x = x; p.y = plot.y;
  const at = p.matrixTransform(svg.getScreenCTM());
  svg.dispatchEvent(new PointerEvent(kind, {clientX: at.x, clientY: at.y, pointerId: 9, pointerType: 'touch',
                                           isPrimary: true, bubbles: true, cancelable: true}));
}
send('pointerdown', plot.left + 2);
await frame();
const times = [];
for (let i = 1; i <= args[0]; ++i) {
  // The frame's start, taken by a callback queued before the move's own redraw.
  let start = 0;
  requestAnimationFrame((t) => { start = performance.now(); });
  send('pointermove', plot.left + 2 + (plot.right - plot.left - 4) * i / args[0]);
  await frame();
  times.push(performance.now() - start);
}
send('pointerup', plot.right - 2);
return {times, theta: document.getElementById('Theta').value};
"""


def main():
    phone = "--phone" in sys.argv[1:]
    arguments = [argument for argument in sys.argv[1:] if argument != "--phone"]
    site = pathlib.Path(arguments[0])
    rate = float(arguments[1]) if len(arguments) > 1 else 4
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(serve_site.Handler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    downloads = pathlib.Path(tempfile.mkdtemp(prefix="veltara-drag-"))
    engine = engines.Chromium(downloads, (360, 740) if phone else (1000, 1300))
    try:
        if phone:
            engine.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                          {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        engine.goto(f"http://127.0.0.1:{server.server_address[1]}/")
        engine.run("while (document.body.dataset.ready !== 'true') await new Promise((r) => setTimeout(r, 20));")
        for button in ("Button1", "Button2", "DiagramButton", "SnapAlpha"):
            engine.click(button)
        engine.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
        result = engine.run(DRAG, MOVES, PHONE_PLOT if phone else PLOT)
        engine.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    finally:
        engine.quit()
        server.shutdown()
        shutil.rmtree(downloads, ignore_errors=True)
    times = sorted(result["times"])
    p95 = times[int(0.95 * (len(times) - 1) + 0.5)]
    verdict = "within" if p95 <= GOAL_MS else "OVER"
    page = "a 360 px phone's page" if phone else "a 1000 px page"
    print(f"explorer drag in Chromium, {page}, CPU {rate:g}x slower: {len(times)} moves to θ = {result['theta']}, "
          f"median {times[len(times) // 2]:.1f} ms, p95 {p95:.1f} ms a frame ({verdict} the {GOAL_MS} ms goal)")


if __name__ == "__main__":
    main()
