// SPDX-License-Identifier: GPL-3.0-or-later
// The main form: the faculty number gives the four value boxes ("Началните
// стойности"), and the value boxes give the report ("Реши:").
//
// As on the desktop, a faculty number that cannot be used writes the boxes
// it got to and puts its two fault lines in the report area; a value box that
// holds no number shows the error box and the report area keeps what it held;
// a calculation fault ends the report with its own two lines.
// After a switch of the page's language, a report the area still holds as
// it was written is written again in the new language, from the boxes it
// was solved from; an area edited since keeps every character.

import { onLanguageChange } from "./page_texts.js";

const kValueBoxIds = ["Edit2", "Edit3", "Edit4", "Edit5"]; // σx, σy, τxy, α

// onReport(exercise) runs after each new report, with the four boxes it was
// solved from (the diagram follows it).
export function bindMainForm(core, report, showError, onReport = () => {}) {
  const facultyNumber = document.getElementById("Edit1");
  const valueBoxes = kValueBoxIds.map((id) => document.getElementById(id));
  const exercise = () => valueBoxes.map((box) => box.value);
  let written = null; // {exercise, lines} of the last report put into the area

  // A link's ?variant=K re-issues the exercise; the core reads K.
  const variant = new URLSearchParams(window.location.search).get("variant");

  // The variant is said from the start, before the boxes are first filled.
  if (variant !== null) {
    const line = core.deriveInitialValues(facultyNumber.value, variant).variantLine;
    const shown = document.getElementById("VariantLine");
    shown.textContent = line ?? "";
    shown.hidden = !line;
  }

  function deriveInitialValues() {
    const derived = core.deriveInitialValues(facultyNumber.value, variant);
    if (derived.error) {
      showError(derived.error);
      return;
    }
    const variantLine = document.getElementById("VariantLine");
    variantLine.textContent = derived.variantLine ?? "";
    variantLine.hidden = !derived.variantLine;
    derived.boxes.forEach((text, i) => { valueBoxes[i].value = text; });
    if (derived.faultLines.length > 0) report.setLines(derived.faultLines);
  }

  function solve() {
    const solved = exercise();
    const solution = core.solveReport(solved);
    if (solution.error !== null) {
      showError(solution.error);
      return;
    }
    report.setLines(solution.lines);
    written = { exercise: solved, lines: solution.lines };
    onReport(solved);
  }

  onLanguageChange(() => {
    const variantLine = document.getElementById("VariantLine");
    if (!variantLine.hidden) variantLine.textContent = core.deriveInitialValues(facultyNumber.value, variant).variantLine ?? "";
    if (written === null) return;
    const shown = report.lines();
    const same = shown.length === written.lines.length && shown.every((line, i) => line === written.lines[i]);
    if (!same) {
      written = null; // edited: the student's text now, in no language of ours
      return;
    }
    const solution = core.solveReport(written.exercise);
    if (solution.error !== null) return;
    report.setLines(solution.lines);
    written = { exercise: written.exercise, lines: solution.lines };
  });

  document.getElementById("Button1").addEventListener("click", deriveInitialValues);
  document.getElementById("Button2").addEventListener("click", solve);
  return { exercise, solve };
}
