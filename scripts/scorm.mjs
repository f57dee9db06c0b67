#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
// The course package (SCORM 1.2) from a built site, as `./dev scorm` makes it:
//   node scripts/scorm.mjs WEB_BUILD_DIR [--quantities Bn,Tn,…] [--points …]
//     [--follow-on-credit F] [--pass 60] [--variant K] [--roster FILE]
//     [--language bg|en] [--no-solution] [--output ZIP]
// writes WEB_BUILD_DIR/veltara-scorm.zip unless told otherwise. The core
// (the site's WebAssembly module) reads the choices by --grade's rules and
// refuses a bad one by name; web/site/scorm_package.js writes the zip, as
// the teacher page's button does.
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const kOptions = {
  "--quantities": "quantities", "--points": "points", "--follow-on-credit": "followOnCredit",
  "--pass": "passMark", "--variant": "variant", "--roster": "roster", "--language": "language",
  "--output": "output",
};

function fail(message) {
  process.stderr.write(`dev scorm: ${message}\n`);
  process.exit(64);
}

const [build, ...args] = process.argv.slice(2);
if (!build) fail("usage: scorm.mjs WEB_BUILD_DIR [options]");
// The terminal's errors are English, as veltara-report's.
const choices = { showSolution: true, messages: "en" };
for (let i = 0; i < args.length; ++i) {
  if (args[i] === "--no-solution") {
    choices.showSolution = false;
    continue;
  }
  const key = kOptions[args[i]];
  if (!key) fail(`unknown option '${args[i]}'`);
  if (i + 1 >= args.length) fail(`${args[i]} needs a value`);
  choices[key] = args[++i];
}
if (choices.language !== undefined && choices.language !== "bg" && choices.language !== "en") {
  fail(`--language takes bg or en, not '${choices.language}'`);
}
if (choices.roster !== undefined) {
  try {
    choices.roster = new Uint8Array(fs.readFileSync(choices.roster));
  } catch (error) {
    fail(`cannot read the roster: ${error.message}`);
  }
}

const site = path.join(build, "site");
const { default: createVeltaraCore } = await import(pathToFileURL(path.resolve(build, "web", "veltara_core.mjs")).href);
const core = await createVeltaraCore({ wasmBinary: fs.readFileSync(path.join(build, "web", "veltara_core.wasm")) });
const { settings, error } = core.courseSettings(choices);
if (error !== null) {
  process.stderr.write(`dev scorm: ${error}\n`);
  process.exit(65);
}
const { kSiteFilesList, makePackage, packageFiles } = await import(pathToFileURL(path.resolve(site, "scorm_package.js")).href);
const { zipSync } = await import(pathToFileURL(path.resolve(site, "fflate.js")).href);
const siteFiles = JSON.parse(fs.readFileSync(path.join(site, kSiteFilesList), "utf8"));
const siteBytes = new Map(packageFiles(siteFiles).map((name) => [name, new Uint8Array(fs.readFileSync(path.join(site, name)))]));
const zip = makePackage(zipSync, settings, siteBytes);
const output = choices.output ?? path.join(build, "veltara-scorm.zip");
fs.writeFileSync(output, zip);
process.stdout.write(`dev scorm: ${output} (${zip.length} bytes, ${siteBytes.size + 2} files)\n`);
