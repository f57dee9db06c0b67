// SPDX-License-Identifier: GPL-3.0-or-later
// What the node tests of the page's core share: the WebAssembly module, loaded
// from $VELTARA_WEB_MODULE (built for the page alone, so handed its bytes
// here), and the native command line $VELTARA_REPORT that its texts must equal.

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

export const moduleDir = process.env.VELTARA_WEB_MODULE;
export const reportBinary = process.env.VELTARA_REPORT;

// A fresh instance of the core.
export async function loadCore() {
  const { default: createVeltaraCore } = await import(path.resolve(moduleDir, "veltara_core.mjs"));
  return createVeltaraCore({ wasmBinary: fs.readFileSync(path.join(moduleDir, "veltara_core.wasm")) });
}

// veltara-report's standard output for `args`, in the C locale.
export function nativeReport(...args) {
  try {
    return execFileSync(reportBinary, args, { encoding: "utf8", env: { ...process.env, LC_ALL: "C" } });
  } catch (failure) {
    return failure.stdout; // a calculation fault exits with 1 after the full report
  }
}
