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
// That is the default form. In English (language.js) each of them is the
// English form alone: no Latin span, the English as the hint, and data-latin
// empty.
// The page loads this module first, and it fills the page when it is first
// loaded: it waits for nothing, so the texts stand before the WebAssembly
// core is loaded, and the page's own modules that import it find them in
// place. It binds the language switch (#LanguageSwitch, its buttons named
// by data-language) too: a switch fills the page again at once, in place,
// every field keeping what it holds, and then tells the page's modules
// (onLanguageChange), which ask the core again for what it wrote.

import { texts } from "./texts.js";
import { chooseLanguage, chosenLanguage, languageFromAddress, languageNames, onLanguageChange } from "./language.js";

export { chosenLanguage, onLanguageChange };

// English and a further language (a catalogue file's) each say a row in its
// one form, `own`; where the row has none, the default form stands.

// The row's forms with `values` in its "{}" slots, in order.
export function formsOf(id, ...values) {
  const row = texts[id];
  if (!row) throw new Error(`no text "${id}" in the catalogue`);
  const fill = (form) => {
    let at = 0;
    return form.replace(/\{\}/g, () => String(values[at++] ?? "{}"));
  };
  const chosen = chosenLanguage();
  const own = chosen === "bg" ? "" : fill(row[chosen] || "");
  return { bg: fill(row.bg), latin: fill(row.latin), en: fill(row.en || ""), own };
}

// "Bulgarian (Latin)", as the core's Say writes the default form; in
// English the English form (the default one where the row has none).
function sayForms(forms) {
  return forms.own ? forms.own : `${forms.bg} (${forms.latin})`;
}

export function say(id, ...values) {
  return sayForms(formsOf(id, ...values));
}

// The row's one form that stands alone: the Bulgarian, or in English the English.
export function textOf(id, ...values) {
  const forms = formsOf(id, ...values);
  return forms.own ? forms.own : forms.bg;
}

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  made.textContent = text;
  return made;
}

// "Задачи: (Zada4i:)": the Bulgarian, then the Latin in a span of its own,
// each followed by `after`; in English "Exercises:" alone.
// `forms` is formsOf's, or a row of texts.js as it stands.
export function bilingualNodes(forms, after = "") {
  const own = forms.own ?? (chosenLanguage() === "bg" ? "" : forms[chosenLanguage()] || "");
  if (own) return [document.createTextNode(own + after)];
  return [document.createTextNode(forms.bg + after + " "), element("span", "latin", "(" + forms.latin + after + ")")];
}

// "Първо натиснете „Реши:“ …\n(Pyrvo natisnete …)": the Latin on a line of
// its own, as the core's SayOnTwoLines writes a note in a window.
export function sayOnTwoLines(id, ...values) {
  const forms = formsOf(id, ...values);
  return forms.own ? forms.own : `${forms.bg}\n(${forms.latin})`;
}

// The nodes each data-text element was given, so that the next language's
// take their place and what the element holds besides (a field) stays.
const given = new WeakMap();

export function sayPageTexts(root = document) {
  const around = (target, text) => (target.dataset.before || "") + text + (target.dataset.after || "");
  const hint = (target, text) => {
    target.title = (target.dataset.hintBefore || "") + text + (target.dataset.hintAfter || "");
  };
  // The hint is the Latin; in English the English, the caption's plain words.
  const hintOf = (forms) => (forms.own ? forms.own : forms.latin);
  for (const target of root.querySelectorAll("[data-text]")) {
    for (const node of given.get(target) ?? []) node.remove();
    const nodes = bilingualNodes(formsOf(target.dataset.text), target.dataset.after || "");
    target.prepend(...nodes);
    given.set(target, nodes);
  }
  for (const target of root.querySelectorAll("[data-say]")) target.textContent = say(target.dataset.say);
  for (const target of root.querySelectorAll("[data-bg]")) target.textContent = around(target, textOf(target.dataset.bg));
  for (const target of root.querySelectorAll("[data-latin]")) {
    // English has no second script: the Latin's place stays empty.
    const forms = formsOf(target.dataset.latin);
    target.textContent = forms.own ? "" : around(target, forms.latin);
  }
  for (const target of root.querySelectorAll("[data-caption]")) {
    const forms = formsOf(target.dataset.caption);
    target.textContent = around(target, forms.own ? forms.own : forms.bg);
    hint(target, hintOf(forms));
  }
  for (const target of root.querySelectorAll("[data-label]")) {
    target.setAttribute("aria-label", (target.dataset.labelBefore || "") + say(target.dataset.label));
  }
  for (const target of root.querySelectorAll("[data-title]")) hint(target, hintOf(formsOf(target.dataset.title)));
  document.documentElement.lang = chosenLanguage();
  // A visit's ?lang= goes on to the other page (data-page names the file).
  for (const link of document.querySelectorAll("a[data-page]")) {
    link.href = link.dataset.page + (languageFromAddress() ? `?lang=${chosenLanguage()}` : "");
  }
  for (const button of document.querySelectorAll("#LanguageSwitch [data-language]")) {
    button.setAttribute("aria-pressed", String(button.dataset.language === chosenLanguage()));
  }
}

// The switch's buttons for the languages the page's own markup does not
// name: each language of the texts' table has one, by its name.
function completeLanguageSwitch() {
  for (const group of document.querySelectorAll("#LanguageSwitch")) {
    const named = new Set([...group.querySelectorAll("[data-language]")].map((button) => button.dataset.language));
    for (const { code, name } of languageNames()) {
      if (named.has(code)) continue;
      const separator = element("span", "separator", "|");
      separator.setAttribute("aria-hidden", "true");
      const button = element("button", null, name);
      button.type = "button";
      button.id = `Language_${code}`;
      button.dataset.language = code;
      button.lang = code;
      button.setAttribute("aria-pressed", "false");
      group.append(separator, button);
    }
  }
}

function bindLanguageSwitch() {
  for (const button of document.querySelectorAll("#LanguageSwitch [data-language]")) {
    button.addEventListener("click", () => {
      chooseLanguage(button.dataset.language);
      sayPageTexts(); // the links too, which no longer carry the address's choice
    });
  }
}

// The page's own texts first, before any module that listens says its own.
onLanguageChange(() => sayPageTexts());
completeLanguageSwitch();
sayPageTexts();
bindLanguageSwitch();
