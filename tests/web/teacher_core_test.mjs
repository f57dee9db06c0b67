// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page's core in the page's language: with "en" every text the
// core gives (the fault reasons, the tasks, the reports, the diagrams, the
// grades' feedback, the unmatched reasons, the mistakes and every message)
// holds no Cyrillic letter but the roster's names, the booklet is the command
// line's --language en one, and without a language the default stays as it was.
//
//   node --test tests/web/teacher_core_test.mjs   with VELTARA_WEB_MODULE and VELTARA_REPORT

import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { before, describe, test } from "node:test";

import { loadCore, nativeReport } from "./core_fixture.mjs";

let core;
before(async () => {
  core = await loadCore();
});

const cyrillic = /[\u0400-\u04FF]/;
const kNames = ["Иван Петров", "Мария"];
// Line 2 gives no exercise, line 3 cannot be read as CSV.
const kRoster = "30861,Иван Петров\n12ab,Мария\n1234,\"Petrova\n";

// Every string of a JSON value with its path, but those `skip` names.
function strings(value, where = "", skip = () => false) {
  if (skip(where)) return [];
  if (typeof value === "string") return [[where, value]];
  if (value === null || typeof value !== "object") return [];
  return Object.entries(value).flatMap(([key, item]) => strings(item, `${where}.${key}`, skip));
}

function cyrillicBeyondNames(value, skip) {
  return strings(value, "", skip).filter(([, text]) => cyrillic.test(text) && !kNames.includes(text));
}

describe("the teacher's documents in the page's language", () => {
  test("the default is the bilingual one, whether named or not", () => {
    for (const kind of ["sheets", "solutions"]) {
      const unnamed = core.rosterDocument(kRoster, kind);
      assert.deepEqual(core.rosterDocument(kRoster, kind, "", "bg"), unnamed);
      assert.deepEqual(core.rosterDocument(kRoster, kind, "", "de"), unnamed);
      assert.ok(unnamed.pages[1].fault.startsWith("ред 2: „12ab“ не е валиден факултетен номер"), unnamed.pages[1].fault);
    }
    const task = core.rosterDocument(kRoster, "sheets").pages[0].tasks[0];
    assert.deepEqual(task.lines, [task.cyrillic, task.latin]);
  });

  test("the sheets in English: the faults, the tasks, no Cyrillic but the names", () => {
    const sheets = core.rosterDocument(kRoster, "sheets", "", "en");
    assert.equal(sheets.usable, 1);
    assert.equal(sheets.pages[1].fault, "line 2: '12ab' is not a valid faculty number (it needs four leading digits)");
    assert.match(sheets.pages[2].fault, /^line 3: /);
    const tasks = sheets.pages[0].tasks;
    assert.equal(tasks.length, 3);
    assert.deepEqual(tasks.map((task) => task.lines), tasks.map((task) => [task.english]));
    assert.equal(tasks[0].lines[0], "1. Stresses on the plane whose normal makes the angle 37 ° with the x axis.");
    // The bilingual forms stay beside for a page that shows both.
    assert.deepEqual(cyrillicBeyondNames(sheets, (where) => /\.tasks\.\d+\.cyrillic$/.test(where)), []);
  });

  test("the booklet in English is the command line's: its reports and its diagrams", () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "veltara-teacher-en-"));
    try {
      const booklet = core.rosterDocument(kRoster, "solutions", "", "en");
      const page = booklet.pages[0];
      const svg = path.join(folder, "d.svg");
      const native = nativeReport("--faculty-number", "30861", "--language", "en", "--diagram", svg).split("\n");
      // The command line prints the four values and an empty line first.
      assert.deepEqual(page.lines, native.slice(5, native.length - 1));
      assert.equal(page.svg, fs.readFileSync(svg, "utf8"));
      assert.ok(page.svg.includes("τn = −τx′y′ of Gere and Hibbeler"));
      assert.ok(!cyrillic.test(page.svg));
      // The reports' lines are the core's report, held to English by its own tests.
      assert.deepEqual(cyrillicBeyondNames(booklet, (where) => /\.lines\.\d+$/.test(where)), []);
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });

  test("a UTF-16 roster is refused in the page's language", () => {
    const wide = new Uint8Array([0xff, 0xfe, 0x33, 0x00, 0x30, 0x00]);
    const english = core.rosterDocument(wide, "sheets", "", "en");
    assert.match(english.error, /UTF-16/);
    assert.ok(!cyrillic.test(english.error), english.error);
    assert.ok(cyrillic.test(core.rosterDocument(wide, "sheets").error));
  });
});

describe("the teacher's grading in the page's language", () => {
  const kAnswers = "faculty_number;name;Bn;Tn;B1;B2;alfa1;T;Bsr\n" +
    "30861;Иван Петров;5,821;3,313;15;-5,7;30;9,2;\n12ab;Мария;1;2;;;;;\n";
  const grade = (options) => core.gradeAnswers(kAnswers, { map: "", points: "", ...options });

  test("every text of the grades, the unmatched rows and the figures is English but the names", () => {
    const english = grade({ language: "en" });
    assert.equal(english.error, null);
    assert.ok(english.grades.includes("Bn: wrong — the sign of τxy is flipped"), english.grades);
    assert.ok(english.unmatched.includes("'12ab' is not a valid faculty number"), english.unmatched);
    assert.ok(english.statistics.mistakes.length > 0);
    // The files quote the teacher's own rows, names and all.
    const beyond = cyrillicBeyondNames(english, (where) => where === ".grades" || where === ".unmatched");
    assert.deepEqual(beyond, []);
    for (const file of [english.grades, english.unmatched]) {
      assert.ok(!cyrillic.test(file.replaceAll("Иван Петров", "").replaceAll("Мария", "")), file);
    }
    assert.deepEqual(grade({ language: "bg" }), grade({}));
  });

  test("a field's refusal and a class without exercises are said in English", () => {
    const points = grade({ points: "Bn=two", language: "en" });
    assert.equal(points.field, "Points");
    assert.ok(!cyrillic.test(points.error), points.error);
    assert.ok(cyrillic.test(grade({ points: "Bn=two" }).error));
    const credit = grade({ followOnCredit: "2", language: "en" });
    assert.equal(credit.field, "FollowOnCredit");
    assert.ok(!cyrillic.test(credit.error), credit.error);
    const nobody = core.gradeAnswers("faculty_number,Bn\n12ab,1\n", { language: "en" });
    assert.ok(nobody.error && !cyrillic.test(nobody.error), nobody.error);
  });
});
