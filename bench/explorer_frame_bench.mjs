// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the diagram's explorer in the page's WebAssembly core under
// node, through the page's own call: the report solved again at α = θ, the
// picture laid out and written, with the values and snaps beside it, handed
// over as the elements that follow θ for a panel that shows the previous
// frame's picture. θ walks 120 moves of 1.5°, as a drag across the curves would.
// Goal: 8 ms a frame.
//   node bench/explorer_frame_bench.mjs build-web/web   → ms per frame
import fs from "node:fs";
import path from "node:path";

const moduleDir = path.resolve(process.argv[2] ?? "build-web/web");
const { default: createVeltaraCore } = await import(path.join(moduleDir, "veltara_core.mjs"));
const core = await createVeltaraCore({ wasmBinary: fs.readFileSync(path.join(moduleDir, "veltara_core.wasm")) });
const exercise = ["8", "12.6", "4", "37"];
const angles = Array.from({ length: 120 }, (_, i) => String(-90 + i * 1.5));
if (!core.diagram({ exercise, theta: "23.5" }).includes("Bn(23.5) = 11.6568185783329")) {
  throw new Error("the benchmark's frame is not the explorer's");
}

function run() {
  let shownKey = "";
  const start = process.hrtime.bigint();
  for (const theta of angles) shownKey = core.diagramFrame({ exercise, theta }, shownKey).key;
  return Number(process.hrtime.bigint() - start) / 1e6 / angles.length;
}
run(); // the engine's tiers settle first
const samples = Array.from({ length: 7 }, run).sort((a, b) => a - b);
console.log(JSON.stringify({ msPerFrame: samples[3], min: samples[0], max: samples[6] }));
