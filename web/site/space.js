// SPDX-License-Identifier: GPL-3.0-or-later
// The panel of the state in space and the strength theories (F4 or its
// button): the report's sections 4 and 5 for the main form's exercise (σx,
// σy, τxy as its value boxes hold them when asked) with the panel's σz, τyz,
// τzx, ν, k and [σ], the lines the core writes. "Изчисли" (Button7, or Enter
// in a field) shows them here; "Добави към решението" (Button8) shows them
// and puts them under what the report area holds, after an empty line as the
// command line prints them, so that they are saved and printed with the
// report. The sections need no report: a fault that ended it changes nothing.
// A text that is not a number shows the error box, which names it; every
// field keeps what was typed, and the focus goes to the one to mend. Under
// the lines, the picture of the three circles through S1, S2, S3 beside the
// exercise's own circle, laid out and written by the core as the diagram
// panel's is; its accessible name is its title.

import { bindPanel } from "./panel.js";
import { onLanguageChange } from "./page_texts.js";
import { inlinePicture, narrowScreen, partsToShow } from "./picture_parts.js";

// The core's names for the texts, and the controls that hold them.
const kPanelFields = { sigmaZ: "Edit6", tauYZ: "Edit7", tauZX: "Edit8", nu: "Edit9", k: "Edit10", allowable: "Edit11" };
const kFormFields = { sigmaX: "Edit2", sigmaY: "Edit3", tauXY: "Edit4" };

export function bindSpace(core, { exercise, report, showError }) {
  const panel = document.getElementById("SpacePanel");
  const view = document.getElementById("SpaceView");
  const picture = document.getElementById("SpacePicture");
  let shownRequest = null; // what the shown lines and picture were computed from, or null
  const note = document.getElementById("AddNote");
  let added = []; // the lines the last press of Button8 put into the report area
  const fields = Object.entries(kPanelFields).map(([key, id]) => [key, document.getElementById(id)]);
  // The page's own defaults hold a point; the core writes them as the
  // browser's language does (ν "0,3" in Bulgarian). The panel cannot open
  // before this, so nothing typed is replaced.
  const defaults = core.spaceDefaults();
  for (const [key, field] of fields) field.value = defaults[key];

  // The sections' lines, or null when a text held no number.
  function compute() {
    const request = { exercise: exercise(), narrow: narrowScreen.matches };
    for (const [key, field] of fields) request[key] = field.value;
    const result = core.spaceSections(request);
    if (result.error !== null) {
      // No lines may stand for texts that were not read, nor a picture.
      view.textContent = "";
      shownRequest = null;
      showPicture(null);
      const bad = result.field && document.getElementById(kPanelFields[result.field] ?? kFormFields[result.field]);
      showError(result.error, bad);
      return null;
    }
    view.textContent = result.lines.join("\n");
    shownRequest = request;
    showPicture(result.svg);
    return result.lines;
  }

  function showPicture(svg) {
    picture.hidden = svg === null;
    if (svg === null) {
      picture.replaceChildren();
      return;
    }
    const drawing = inlinePicture(svg);
    drawing.setAttribute("aria-label", drawing.querySelector("title").textContent);
    picture.replaceChildren(...partsToShow(drawing));
  }

  // Pressed again, the lines go in place of those the last press put in while
  // the report area holds them unchanged, else at the end: the core plans
  // where, as for the desktop's window, and the note under the buttons says which.
  function addToReport() {
    const lines = compute();
    if (lines === null) {
      note.textContent = ""; // it spoke of lines no longer shown
      return;
    }
    const adding = ["", ...lines];
    const plan = core.planAddition({ report: report.lines(), added });
    report.replaceLines(plan.first, plan.count, adding);
    added = adding;
    note.textContent = plan.note;
  }

  // The shown picture in the other form, from the texts it was computed from
  // (not what the fields hold since).
  narrowScreen.addEventListener("change", () => {
    if (shownRequest === null) return;
    shownRequest = { ...shownRequest, narrow: narrowScreen.matches };
    showPicture(core.spaceSections(shownRequest).svg);
  });
  // Another language: the shown sections and picture written again from the
  // texts they were computed from; the note spoke of a press in the other.
  onLanguageChange(() => {
    note.textContent = "";
    if (shownRequest === null) return;
    const result = core.spaceSections(shownRequest);
    if (result.error !== null) return;
    view.textContent = result.lines.join("\n");
    showPicture(result.svg);
  });
  document.getElementById("SpaceForm").addEventListener("submit", (event) => {
    event.preventDefault();
    note.textContent = ""; // it spoke of the lines shown before
    compute();
  });
  document.getElementById("Button8").addEventListener("click", addToReport);
  bindPanel({ panel, opener: document.getElementById("SpaceButton"), key: "F4", first: fields[0][1] });
}
