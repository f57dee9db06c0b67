// SPDX-License-Identifier: GPL-3.0-or-later
// The self-check panel (F3 or its button): one box per answer of the report,
// named as the command line names them, each verdict beside its box with the
// desktop window's mark, words and hint. Enter checks. The exercise is the
// one in the value boxes at the moment of checking; empty boxes are not
// checked; a box that holds no number shows the error box and judges nothing.

import { bindPanel } from "./panel.js";
import { chosenLanguage, onLanguageChange, say } from "./page_texts.js";

// The answer boxes: the course's name the core knows the quantity by (the
// box's id and name, and the verdicts' names), its caption, and the ASCII
// name of English textbooks' notation (docs/notation.md) the core is asked
// with in English (data-answer). The caption is shown as the core writes it
// in the page's language (σn(α) … σavg in English).
const kAnswers = [
  ["Bn", "Bn(α)", "sn"], ["Tn", "Tn(α)", "tn"], ["B1", "B1", "s1"], ["B2", "B2", "s2"],
  ["alfa1", "alfa1", "thetap1"], ["alfa2", "alfa2", "thetap2"], ["T", "T(max/min)", "tmax"], ["Bsr", "Bsr", "savg"],
];

// Each box's caption, answer name and its verdict's accessible name in the page's language.
function sayCaptions(core, rows) {
  // English's notation for every language but the default, as the core's.
  const english = chosenLanguage() !== "bg";
  for (const [name, caption, englishName] of kAnswers) {
    const { label, input, verdict } = rows.get(name);
    const shown = core.notationOf(caption);
    label.textContent = shown;
    input.dataset.answer = english ? englishName : name;
    verdict.setAttribute("aria-label", `${shown}: ${say("verdict_result")}`);
  }
}

function buildRows(core, container) {
  const rows = new Map();
  for (const [name] of kAnswers) {
    const row = document.createElement("div");
    row.className = "answer";
    const label = document.createElement("label");
    label.htmlFor = `Answer${name}`;
    const input = document.createElement("input");
    Object.assign(input, { id: `Answer${name}`, name, type: "text", autocomplete: "off", spellcheck: false });
    input.inputMode = "decimal";
    const verdict = document.createElement("output");
    verdict.id = `Verdict${name}`;
    verdict.htmlFor = input.id;
    verdict.className = "verdict";
    input.setAttribute("aria-describedby", verdict.id);
    row.append(label, input, verdict);
    container.append(row);
    rows.set(name, { label, input, verdict });
  }
  sayCaptions(core, rows);
  return rows;
}

// onChecked(answers) runs after each check with the answers checked,
// [{name, text}] as the core read them (the diagram shows the wrong ones on
// the circle). Each box takes either decimal mark, whatever the language.
export function bindSelfCheck(core, { exercise, showSolution, showError, onChecked = () => {} }) {
  const panel = document.getElementById("SelfCheck");
  const opener = document.getElementById("SelfCheckButton");
  const form = document.getElementById("SelfCheckForm");
  const rows = buildRows(core, form.querySelector(".answers"));
  let checked = null; // the exercise and answers the shown verdicts judge

  function clearVerdicts() {
    for (const { verdict } of rows.values()) {
      verdict.textContent = "";
      delete verdict.dataset.kind;
    }
  }

  function check() {
    // Old verdicts go first: after a failure none may stand for answers or an
    // exercise that were not checked.
    clearVerdicts();
    checked = null;
    // By the answers' names: the course's, or in English the English notation's.
    const answers = [...rows.values()].map(({ input }) => [input.dataset.answer, input.value]);
    const judged = exercise();
    const result = core.checkAnswers(judged, answers);
    if (result.error !== null) {
      showError(result.error);
      return;
    }
    showVerdicts(result.verdicts);
    checked = { exercise: judged, answers };
    // As the core read them: a "13.51" typed where the separator is ',' is "13,51".
    onChecked(result.answers);
  }

  function showVerdicts(verdicts) {
    for (const { name, kind, text } of verdicts) {
      const { verdict } = rows.get(name);
      verdict.textContent = text;
      verdict.dataset.kind = kind;
    }
  }

  // Another language: the captions, and the shown verdicts said again for
  // the answers they judged (the boxes keep what is typed in them since).
  onLanguageChange(() => {
    sayCaptions(core, rows);
    if (checked === null) return;
    const result = core.checkAnswers(checked.exercise, checked.answers);
    if (result.error === null) showVerdicts(result.verdicts);
  });

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    check();
  });
  document.getElementById("ShowSolutionButton").addEventListener("click", showSolution);
  bindPanel({ panel, opener, key: "F3", first: rows.get("Bn").input });
}

// The same boxes for the page inside a course system (scorm.js).
export { buildRows as buildAnswerRows };
