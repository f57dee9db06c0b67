// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: a roster file made into the exercise sheets or the
// booklet of worked solutions. The core plans the document (one page per
// roster line, a line that gives no exercise gets a page saying so) and
// gives every text and picture; this file only lays them out as elements in
// #PrintDocument, which the print styles (teacher.css) print alone, and
// opens the browser's print dialog, whose "Save as PDF" makes the file.
//
//   RosterFile ─ core.rosterDocument(text, "sheets" | "solutions") ─▶ #PrintDocument ─▶ print()

import createVeltaraCore from "./veltara_core.js";
import { showError } from "./error_box.js";

function element(name, className, text) {
  const made = document.createElement(name);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// The top of every page: the student, then the faculty number.
function heading(page, into) {
  into.append(element("p", "student", page.student), element("p", "faculty-number", page.facultyNumberLine));
}

function values(page) {
  const row = element("div", "values");
  for (const value of page.values) row.append(element("span", "", value));
  return row;
}

function bilingual(className, cyrillic, latin) {
  const paragraph = element("p", className, cyrillic);
  paragraph.append(element("span", "latin", latin));
  return paragraph;
}

function sheet(page) {
  const section = element("section", "sheet");
  heading(page, section);
  section.append(element("p", "label", page.valuesLabel), values(page), element("p", "label", page.tasksLabel));
  for (const task of page.tasks) section.append(bilingual("task", task.cyrillic, task.latin));
  section.append(element("p", "label", page.workLabel), element("div", "work"));
  return section;
}

// The report's lines as the report area holds them, then the diagram as
// vectors: the core's SVG inline, set in the page's own font.
function solution(page) {
  const section = element("section", "solution");
  heading(page, section);
  section.append(values(page));
  const report = element("div", "report");
  for (const line of page.report) report.append(element("p", "", line));
  section.append(report);
  if (page.svg) {
    const picture = new DOMParser().parseFromString(page.svg, "image/svg+xml").documentElement;
    picture.removeAttribute("width");
    picture.removeAttribute("height");
    section.append(document.importNode(picture, true));
  }
  return section;
}

function faultPage(page) {
  const section = element("section", "fault-page");
  heading(page, section);
  if (page.unreadable) section.append(element("p", "", page.unreadable));
  section.append(element("p", "fault", page.faultCyrillic), element("p", "latin", page.faultLatin));
  return section;
}

const kMakers = { sheet, solution, fault: faultPage };

export function layOutDocument(planned) {
  const target = document.getElementById("PrintDocument");
  target.replaceChildren(...planned.pages.map((page) => kMakers[page.kind](page)));
  document.title = planned.title;
}

async function start() {
  const core = await createVeltaraCore();
  const file = document.getElementById("RosterFile");
  const status = document.getElementById("RosterStatus");
  const buttons = {
    sheets: document.getElementById("PrintSheets"),
    solutions: document.getElementById("PrintBooklet"),
  };
  let roster = null; // { name, text } of the file last opened

  file.addEventListener("change", async () => {
    const chosen = file.files[0];
    if (!chosen) return;
    try {
      roster = { name: chosen.name, text: await chosen.text() };
      const planned = core.rosterDocument(roster.text, "sheets", roster.name);
      status.textContent = planned.summary;
      for (const button of Object.values(buttons)) button.disabled = planned.usable === 0;
    } catch (failure) {
      showError(`${chosen.name}: ${failure?.message ?? failure}`);
    }
  });

  for (const [kind, button] of Object.entries(buttons)) {
    button.addEventListener("click", () => {
      if (!roster) return;
      const started = performance.now();
      layOutDocument(core.rosterDocument(roster.text, kind, roster.name));
      // The benchmark and the tests read how long the document took.
      document.body.dataset.laidOutMs = String(performance.now() - started);
      window.print();
    });
  }
  performance.mark("veltara-ready");
  document.body.dataset.ready = "true";
}

start().catch((failure) => showError(String(failure?.message ?? failure)));
