// SPDX-License-Identifier: GPL-3.0-or-later
// The self-check panel (F3 or its button): one box per answer of the report,
// named as the command line names them, each verdict beside its box with the
// desktop window's mark, words and hint. Enter checks. The exercise is the
// one in the value boxes at the moment of checking; empty boxes are not
// checked; a box that holds no number shows the error box and judges nothing.

import { bindPanel } from "./panel.js";
import { say } from "./page_texts.js";

// The answer boxes: the name the core knows the quantity by, and the caption.
const kAnswers = [
  ["Bn", "Bn(α)"], ["Tn", "Tn(α)"], ["B1", "B1"], ["B2", "B2"],
  ["alfa1", "alfa1"], ["alfa2", "alfa2"], ["T", "T(max/min)"], ["Bsr", "Bsr"],
];

function buildRows(container) {
  const rows = new Map();
  for (const [name, caption] of kAnswers) {
    const row = document.createElement("div");
    row.className = "answer";
    const label = document.createElement("label");
    label.htmlFor = `Answer${name}`;
    label.textContent = caption;
    const input = document.createElement("input");
    Object.assign(input, { id: `Answer${name}`, name, type: "text", autocomplete: "off", spellcheck: false });
    input.inputMode = "decimal";
    const verdict = document.createElement("output");
    verdict.id = `Verdict${name}`;
    verdict.htmlFor = input.id;
    verdict.className = "verdict";
    verdict.setAttribute("aria-label", `${caption}: ${say("verdict_result")}`);
    input.setAttribute("aria-describedby", verdict.id);
    row.append(label, input, verdict);
    container.append(row);
    rows.set(name, { input, verdict });
  }
  return rows;
}

// onChecked(answers) runs after each check with the answers checked,
// [{name, text}] as the core read them (the diagram shows the wrong ones on
// the circle). Each box takes either decimal mark, whatever the language.
export function bindSelfCheck(core, { exercise, showSolution, showError, onChecked = () => {} }) {
  const panel = document.getElementById("SelfCheck");
  const opener = document.getElementById("SelfCheckButton");
  const form = document.getElementById("SelfCheckForm");
  const rows = buildRows(form.querySelector(".answers"));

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
    const answers = [...rows].map(([name, { input }]) => [name, input.value]);
    const result = core.checkAnswers(exercise(), answers);
    if (result.error !== null) {
      showError(result.error);
      return;
    }
    for (const { name, kind, text } of result.verdicts) {
      const { verdict } = rows.get(name);
      verdict.textContent = text;
      verdict.dataset.kind = kind;
    }
    // As the core read them: a "13.51" typed where the separator is ',' is "13,51".
    onChecked(result.answers);
  }

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    check();
  });
  document.getElementById("ShowSolutionButton").addEventListener("click", showSolution);
  bindPanel({ panel, opener, key: "F3", first: rows.get("Bn").input });
}

// The same boxes for the page inside a course system (scorm.js).
export { buildRows as buildAnswerRows };
