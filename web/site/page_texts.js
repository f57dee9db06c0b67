// SPDX-License-Identifier: GPL-3.0-or-later
// The page's own texts from the core's catalogue (texts.js, made from
// src/core/texts/catalogue.tsv): the HTML names each caption, label, hint and
// accessible name by its row, and this puts the row's forms in place when the
// page starts, so that no text of the page is written twice. The attributes
// say which forms go where, in the desktop's manner (a Cyrillic caption with
// its Latin as the hint):
//   data-text="id"     the Bulgarian, then "(Latin)" in a span of class latin,
//                      before what the element holds (data-after after each form)
//   data-say="id"      the text "Bulgarian (Latin)"
//   data-bg="id"       the Bulgarian alone (data-after after it)
//   data-caption="id"  the Bulgarian as the text (data-after after it), the
//                      Latin as the title
//   data-label="id"    aria-label "Bulgarian (Latin)"
//   data-title="id"    title: the Latin
//   data-latin="id"    the Latin alone
// with data-before and data-after around a text, data-hint-before and
// data-hint-after around the title (a button's key: "Samoproverka (F3)"),
// and data-label-before before the accessible name: a field's symbol, which
// reads alike in every language ("[σ], допустимо напрежение; …").
// The page loads this module first, and it fills the page once, when it is
// first loaded: it waits for nothing, so the texts stand before the
// WebAssembly core is loaded, and the page's own modules that import it find
// them in place.

import { texts } from "./texts.js";

// The row's forms with `values` in its "{}" slots, in order.
export function formsOf(id, ...values) {
  const row = texts[id];
  if (!row) throw new Error(`no text "${id}" in the catalogue`);
  const fill = (form) => {
    let at = 0;
    return form.replace(/\{\}/g, () => String(values[at++] ?? "{}"));
  };
  return { bg: fill(row.bg), latin: fill(row.latin), en: fill(row.en || "") };
}

// "Bulgarian (Latin)", as the core's Say writes the default form.
export function say(id, ...values) {
  const forms = formsOf(id, ...values);
  return `${forms.bg} (${forms.latin})`;
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  made.textContent = text;
  return made;
}

// "Задачи: (Zada4i:)": the Bulgarian, then the Latin in a span of its own,
// each followed by `after`.
export function bilingualNodes(forms, after = "") {
  return [document.createTextNode(forms.bg + after + " "), element("span", "latin", "(" + forms.latin + after + ")")];
}

// "Първо натиснете „Реши:“ …\n(Pyrvo natisnete …)": the Latin on a line of
// its own, as the core's SayOnTwoLines writes a note in a window.
export function sayOnTwoLines(id, ...values) {
  const forms = formsOf(id, ...values);
  return `${forms.bg}\n(${forms.latin})`;
}

export function sayPageTexts(root = document) {
  const around = (target, text) => (target.dataset.before || "") + text + (target.dataset.after || "");
  const hint = (target, latin) => {
    target.title = (target.dataset.hintBefore || "") + latin + (target.dataset.hintAfter || "");
  };
  for (const target of root.querySelectorAll("[data-text]")) {
    target.prepend(...bilingualNodes(formsOf(target.dataset.text), target.dataset.after || ""));
  }
  for (const target of root.querySelectorAll("[data-say]")) target.textContent = say(target.dataset.say);
  for (const target of root.querySelectorAll("[data-bg]")) target.textContent = around(target, formsOf(target.dataset.bg).bg);
  for (const target of root.querySelectorAll("[data-latin]")) {
    target.textContent = around(target, formsOf(target.dataset.latin).latin);
  }
  for (const target of root.querySelectorAll("[data-caption]")) {
    const forms = formsOf(target.dataset.caption);
    target.textContent = around(target, forms.bg);
    hint(target, forms.latin);
  }
  for (const target of root.querySelectorAll("[data-label]")) {
    target.setAttribute("aria-label", (target.dataset.labelBefore || "") + say(target.dataset.label));
  }
  for (const target of root.querySelectorAll("[data-title]")) hint(target, formsOf(target.dataset.title).latin);
}

sayPageTexts();
