// SPDX-License-Identifier: GPL-3.0-or-later
// The page's language: English ("en"), the default, Bulgarian with its
// Latin transliteration ("bg"), or a further language whose catalogue file
// the build found (texts.js's languages, src/core/texts/<code>.tsv). A link's
// ?lang=CODE chooses it for that visit alone; the switch "English |
// Български | …" chooses it and the browser remembers the choice
// (localStorage "veltara.language"); otherwise Bulgarian. The decimal
// separator is not the language's: it still follows the browser's languages
// (decimal_separator.js).
//
//   chosenLanguage()            → "bg", "en" or a further code, as the page starts
//   chooseLanguage("en")        remembered, the page's texts said again, each listener told
//   onLanguageChange(listener)  listener("en") after each switch
//   languageNames()             → [{code, name}], every language in its own words, as the switch lists them

import { languages } from "./texts.js";

// Every code of the texts' table: no list of languages is written here.
export const kLanguages = languages.map((language) => language.code);

// English first, then the default, then the files' languages, as the
// switch shows them ("English | Български | …").
export function languageNames() {
  const rank = (code) => (code === "en" ? 0 : code === "bg" ? 1 : 2);
  return [...languages].sort((a, b) => rank(a.code) - rank(b.code));
}
export const kLanguageKey = "veltara.language";

const known = (code) => (kLanguages.includes(code) ? code : null);

function fromAddress() {
  try {
    return known(new URLSearchParams(globalThis.location?.search ?? "").get("lang"));
  } catch {
    return null;
  }
}

function remembered() {
  try {
    return known(globalThis.localStorage?.getItem(kLanguageKey));
  } catch {
    return null; // storage refused (a private window, a policy): the default stands
  }
}

let current = fromAddress() ?? remembered() ?? "bg";
let byAddress = fromAddress() !== null;
const listeners = [];

export function chosenLanguage() {
  return current;
}

// True while the language is the address's (?lang=) rather than a choice
// the browser remembers: the links between the pages then carry it on.
export function languageFromAddress() {
  return byAddress;
}

export function onLanguageChange(listener) {
  listeners.push(listener);
}

// The address without its ?lang=, so that a reload keeps the choice the
// switch made rather than the link's.
function dropAddressLanguage() {
  try {
    const address = new URL(location.href);
    if (!address.searchParams.has("lang")) return;
    address.searchParams.delete("lang");
    history.replaceState(history.state, "", address);
  } catch {
    // an address the page cannot rewrite: the switch still works for this visit
  }
}

export function chooseLanguage(code) {
  if (!known(code)) return;
  try {
    localStorage.setItem(kLanguageKey, code);
  } catch {
    // not remembered, but chosen all the same
  }
  dropAddressLanguage();
  byAddress = false;
  if (code === current) return;
  current = code;
  for (const listener of listeners) listener(code);
}
