// SPDX-License-Identifier: GPL-3.0-or-later
// One report ("Реши:" on 8, 12.6, 4, 37) in the WebAssembly core under node,
// through the page's own call, so the figure includes passing the texts in and
// the 27 lines and figures out.
//   node bench/web_report_bench.mjs build-web/web   → ns per report
import fs from "node:fs";
import path from "node:path";

const moduleDir = path.resolve(process.argv[2] ?? "build-web/web");
const { default: createVeltaraCore } = await import(path.join(moduleDir, "veltara_core.mjs"));
const core = await createVeltaraCore({ wasmBinary: fs.readFileSync(path.join(moduleDir, "veltara_core.wasm")) });
const boxes = ["8", "12.6", "4", "37"];
if (core.solveReport(boxes).lines.length !== 27) throw new Error("the benchmark's report is not the full report");

function run(count) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < count; ++i) core.solveReport(boxes);
  return Number(process.hrtime.bigint() - start) / count;
}
run(2000); // the engine's tiers settle first
const samples = Array.from({ length: 7 }, () => run(5000)).sort((a, b) => a - b);
console.log(JSON.stringify({ nsPerReport: samples[3], min: samples[0], max: samples[6] }));
