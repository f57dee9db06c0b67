// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: the controls work at once (the faculty number has the
// focus with its text selected, as on the desktop); the buttons that need the
// calculation wake when the WebAssembly core is ready. Then each panel binds
// its controls to the core; this file only introduces them to each other.
//
//   faculty number, value boxes ─ main_form.js ─▶ report.js (RichEdit1)
//   value boxes, answer boxes   ─ self_check.js ─▶ verdicts; "show the solution" ─▶ main_form.js
//   each new report             ─ diagram.js (F2) redraws Mohr's circle
//   value boxes, space fields   ─ space.js (F4) ─▶ sections 4 and 5, and into RichEdit1
//   the self-check's answers    ─ diagram.js: the wrong ones on the circle
//   the diagram's "use this angle" ─ the α box, and the report solved again
//   failures                    ─ error_box.js (an alert dialog)
//   the language switch         ─ page_texts.js, language.js: the page's texts, and each part asks the core again
//   help (F1)                   ─ help.js: the students' guide in the page's language

import createVeltaraCore from "./veltara_core.js";
import { bindAbout } from "./about.js";
import { browserDecimalSeparator } from "./decimal_separator.js";
import { bindDiagram } from "./diagram.js";
import { bindHelp } from "./help.js";
import { chosenLanguage, onLanguageChange } from "./page_texts.js";
import { showError } from "./error_box.js";
import { bindMainForm } from "./main_form.js";
import { bindReport } from "./report.js";
import { bindSelfCheck } from "./self_check.js";
import { bindSpace } from "./space.js";
import { courseCoreOptions, courseMode, startCourse } from "./scorm.js";

function giveFirstFocus() {
  const first = document.getElementById("Edit1");
  first.focus();
  first.select();
}

async function start() {
  giveFirstFocus();
  bindAbout();
  bindHelp();
  const course = courseMode();
  const core = await createVeltaraCore(course ? await courseCoreOptions() : {});
  core.setDecimalSeparator(browserDecimalSeparator());
  // Before the parts listen: each asks the core again in the new language.
  core.setLanguage(chosenLanguage());
  onLanguageChange((language) => core.setLanguage(language));

  const report = bindReport(core, showError);
  // Inside a course system the page is its course mode (scorm.js) alone.
  if (course && (await startCourse(core, { report }))) {
    for (const button of document.querySelectorAll("button[disabled]")) button.disabled = false;
    document.body.dataset.ready = "true";
    return;
  }
  // "Use this angle": θ into the α box, and the report solved again.
  const alpha = document.getElementById("Edit5");
  let form = null;
  const useAngle = (theta) => {
    alpha.value = theta;
    form.solve();
  };
  const diagram = bindDiagram(core, showError, useAngle);
  form = bindMainForm(core, report, showError, diagram.redraw);
  bindSelfCheck(core, { exercise: form.exercise, showSolution: form.solve, showError, onChecked: diagram.showAnswers });
  bindSpace(core, { exercise: form.exercise, report, showError });
  for (const button of document.querySelectorAll("button[disabled]")) button.disabled = false;
  // Tests and the start-up benchmark (bench/web_bench.py) wait for these marks.
  performance.mark("veltara-ready");
  document.body.dataset.ready = "true";
}

// Not inside a course system, which serves and keeps the files itself.
if ("serviceWorker" in navigator && !courseMode()) {
  // Every file of the site is kept for offline use after the first visit.
  navigator.serviceWorker.register("./service-worker.js").catch(() => {});
}

start().catch((failure) => showError(String(failure?.message ?? failure)));
