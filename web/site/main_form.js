// SPDX-License-Identifier: GPL-3.0-or-later
// The main form: the faculty number gives the four value boxes ("Началните
// стойности"), and the value boxes give the report ("Реши:").
//
// As on the desktop, a faculty number that cannot be used writes the boxes
// it got to and puts its two fault lines in the report area; a value box that
// holds no number shows the error box and the report area keeps what it held;
// a calculation fault ends the report with its own two lines.

const kValueBoxIds = ["Edit2", "Edit3", "Edit4", "Edit5"]; // σx, σy, τxy, α

// onReport(exercise) runs after each new report, with the four boxes it was
// solved from (the diagram follows it).
export function bindMainForm(core, report, showError, onReport = () => {}) {
  const facultyNumber = document.getElementById("Edit1");
  const valueBoxes = kValueBoxIds.map((id) => document.getElementById(id));
  const exercise = () => valueBoxes.map((box) => box.value);

  // A link's ?variant=K re-issues the exercise; the core reads K.
  const variant = new URLSearchParams(window.location.search).get("variant");

  function deriveInitialValues() {
    const derived = core.deriveInitialValues(facultyNumber.value, variant);
    if (derived.error) {
      showError(derived.error);
      return;
    }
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
    onReport(solved);
  }

  document.getElementById("Button1").addEventListener("click", deriveInitialValues);
  document.getElementById("Button2").addEventListener("click", solve);
  return { exercise, solve };
}
