// SPDX-License-Identifier: GPL-3.0-or-later
// The course package's module (web/site/scorm_package.js) and its zip
// library under node, on the built site (VELTARA_WEB_BUILD, build-web):
// the vendored fflate is npm's pinned one; the settings come from the core,
// which reads a roster and refuses by field; the zip is the same bytes for
// the same site and settings; the manifest names the package's language
// and escapes the title.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { before, describe, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const build = process.env.VELTARA_WEB_BUILD;
const site = path.join(build, "site");
let core, scorm, fflate;

before(async () => {
  const { default: createVeltaraCore } = await import(pathToFileURL(path.resolve(build, "web", "veltara_core.mjs")).href);
  core = await createVeltaraCore({ wasmBinary: fs.readFileSync(path.join(build, "web", "veltara_core.wasm")) });
  scorm = await import(pathToFileURL(path.resolve(site, "scorm_package.js")).href);
  fflate = await import(pathToFileURL(path.resolve(site, "fflate.js")).href);
});

describe("the zip library", () => {
  test("the page's fflate is npm's, as the lock file pins it, under its own header", () => {
    const shipped = fs.readFileSync(path.join(here, "../../web/site/fflate.js"), "utf8");
    const npm = fs.readFileSync(path.join(here, "node_modules/fflate/esm/browser.js"), "utf8");
    const version = JSON.parse(fs.readFileSync(path.join(here, "node_modules/fflate/package.json"), "utf8")).version;
    assert.ok(shipped.startsWith(`// fflate ${version}, MIT licence`));
    assert.equal(shipped.split("\n").slice(4).join("\n"), npm);
  });
});

describe("the settings", () => {
  test("a roster's students are carried with their variant; a bad line is refused naming it", () => {
    const roster = new TextEncoder().encode("30861,Иван Петров\n30862,Мария,3\n");
    const { settings } = core.courseSettings({ roster, variant: "7" });
    // A line's own third field re-issues that one student; the others take the package's.
    assert.deepEqual(settings.variants, { 30861: 7, 30862: 3 });
    assert.equal(settings.variant, 7);
    assert.match(settings.title, /вариант 7/);
    const bad = core.courseSettings({ roster: '30861,Иван\n30862,"Мария\n' });
    assert.equal(bad.field, "Roster");
    assert.match(bad.error, /^ред 2: /);
  });

  test("each field's bad text is refused by its field, in English for an English package", () => {
    const cases = [
      [{ quantities: "" }, "Quantities"], [{ quantities: "Bn,,T" }, "Quantities"],
      [{ points: "Bn=0,Tn=0,B1=0,B2=0,alfa1=0,alfa2=0,T=0,Bsr=0" }, "Points"],
      [{ quantities: "Bn", points: "Bn=0" }, "Points"],
      [{ followOnCredit: "1,5" }, "FollowOnCredit"], [{ passMark: "-1" }, "PassMark"],
      [{ passMark: "" }, "PassMark"], [{ variant: "1.5" }, "Variant"],
    ];
    for (const [choices, field] of cases) {
      const refused = core.courseSettings(choices);
      assert.equal(refused.field, field, JSON.stringify(choices));
      assert.equal(refused.settings, null);
    }
    assert.equal(core.courseSettings({ passMark: "101", language: "en" }).error,
                 "--pass takes a percentage from 0 to 100, not '101'");
    // Either decimal mark, as the teacher page's fields take them.
    assert.equal(core.courseSettings({ passMark: "55,5", followOnCredit: "0,25" }).settings.masteryScore, "55.5");
  });
});

describe("the package", () => {
  const siteBytes = () => {
    const list = JSON.parse(fs.readFileSync(path.join(site, scorm.kSiteFilesList), "utf8"));
    return new Map(scorm.packageFiles(list).map((name) => [name, new Uint8Array(fs.readFileSync(path.join(site, name)))]));
  };

  test("one site and one set of settings make the same bytes", () => {
    const { settings } = core.courseSettings({});
    const first = scorm.makePackage(fflate.zipSync, settings, siteBytes());
    const second = scorm.makePackage(fflate.zipSync, settings, siteBytes());
    assert.deepEqual(first, second);
    const names = Object.keys(fflate.unzipSync(first));
    assert.equal(names[0], "imsmanifest.xml");
    assert.ok(names.includes("veltara-course.json"));
  });

  test("an English package launches the page in English; the title is escaped in the manifest", () => {
    const { settings } = core.courseSettings({ language: "en" });
    assert.equal(scorm.launchHref(settings), "index.html?course&lang=en");
    const xml = scorm.manifestXml({ ...settings, title: 'A <b> & "c"' }, ["index.html"]);
    assert.match(xml, /<title>A &lt;b&gt; &amp; &quot;c&quot;<\/title>/);
    assert.match(xml, /href="index.html\?course&amp;lang=en"/);
  });
});
