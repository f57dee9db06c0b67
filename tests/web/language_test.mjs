// SPDX-License-Identifier: GPL-3.0-or-later
// The page's languages are texts.js's: with a further language's file the
// build's texts.js lists it, and language.js takes its code from ?lang= and
// from the switch, remembers it, and names it in the switch's order
// ("English | Български | Xxish"). Here language.js runs beside a small
// texts.js with a language "xx", as a catalogue file would add it.
//
//   node --test tests/web/language_test.mjs

import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

const site = fileURLToPath(new URL("../../web/site/", import.meta.url));
const folder = mkdtempSync(join(tmpdir(), "veltara-language-"));
copyFileSync(join(site, "language.js"), join(folder, "language.js"));
writeFileSync(
  join(folder, "texts.js"),
  'export const texts = {};\nexport const languages = [{"code": "bg", "name": "Български"}, ' +
    '{"code": "en", "name": "English"}, {"code": "xx", "name": "Xxish"}];\n',
);

const stored = new Map();
globalThis.localStorage = {
  getItem: (key) => (stored.has(key) ? stored.get(key) : null),
  setItem: (key, value) => stored.set(key, String(value)),
};

let visit = 0;
// language.js as a page starts with `search` in its address.
async function start(search) {
  globalThis.location = { search, href: `https://example.org/index.html${search}` };
  return import(`${pathToFileURL(join(folder, "language.js"))}?visit=${++visit}`);
}

test("the languages and their names are the table's, English first", async () => {
  const language = await start("");
  assert.deepEqual(language.kLanguages, ["bg", "en", "xx"]);
  assert.deepEqual(
    language.languageNames().map(({ code, name }) => `${code}:${name}`),
    ["en:English", "bg:Български", "xx:Xxish"],
  );
  assert.equal(language.chosenLanguage(), "bg");
});

test("?lang= takes the further language's code, and an unknown one leaves the default", async () => {
  const cases = [
    ["?lang=xx", "xx", true],
    ["?lang=en", "en", true],
    ["?lang=yy", "bg", false],
    ["?lang=XX", "bg", false],
  ];
  for (const [search, chosen, byAddress] of cases) {
    stored.clear();
    const language = await start(search);
    assert.equal(language.chosenLanguage(), chosen, search);
    assert.equal(language.languageFromAddress(), byAddress, search);
  }
});

test("the switch chooses the further language and the browser remembers it", async () => {
  stored.clear();
  globalThis.history = { state: null, replaceState() {} };
  const first = await start("");
  const heard = [];
  first.onLanguageChange((code) => heard.push(code));
  first.chooseLanguage("yy"); // no language of the table: nothing happens
  assert.equal(first.chosenLanguage(), "bg");
  first.chooseLanguage("xx");
  assert.equal(first.chosenLanguage(), "xx");
  assert.deepEqual(heard, ["xx"]);
  assert.equal(stored.get(first.kLanguageKey), "xx");
  const next = await start(""); // the next visit
  assert.equal(next.chosenLanguage(), "xx");
});

// A stand-in for the page's markup, enough for page_texts.js: the switch as
// index.html and teacher.html write it (English | Български) and nothing else.
function fakeElement(tag) {
  return {
    tag, children: [], dataset: {}, attributes: {}, textContent: "",
    setAttribute(name, value) { this.attributes[name] = String(value); },
    addEventListener(type, listener) { this.listener = listener; },
    append(...nodes) { this.children.push(...nodes); },
  };
}

test("the switch gains a button for the further language, by its name, pressed when chosen", async () => {
  copyFileSync(join(site, "page_texts.js"), join(folder, "page_texts.js"));
  const group = fakeElement("div");
  for (const code of ["en", "bg"]) {
    const button = fakeElement("button");
    button.dataset.language = code;
    group.children.push(button);
  }
  const buttons = () => group.children.filter((node) => node.dataset?.language);
  group.querySelectorAll = (selector) => (selector === "[data-language]" ? buttons() : []);
  globalThis.document = {
    documentElement: {},
    createElement: fakeElement,
    createTextNode: (text) => ({ text }),
    querySelectorAll(selector) {
      if (selector === "#LanguageSwitch") return [group];
      if (selector === "#LanguageSwitch [data-language]") return buttons();
      return [];
    },
  };
  stored.clear();
  await start("?lang=xx");
  await import(`${pathToFileURL(join(folder, "page_texts.js"))}?visit=${visit}`);
  assert.deepEqual(buttons().map((button) => button.dataset.language), ["en", "bg", "xx"]);
  const added = buttons()[2];
  assert.equal(added.textContent, "Xxish");
  assert.equal(added.lang, "xx");
  assert.equal(added.id, "Language_xx");
  assert.equal(group.children[2].textContent, "|"); // the separator before it
  assert.deepEqual(buttons().map((button) => button.attributes["aria-pressed"]), ["false", "false", "true"]);
  assert.equal(document.documentElement.lang, "xx");
  // Choosing English there presses English's button.
  buttons()[0].listener();
  assert.deepEqual(buttons().map((button) => button.attributes["aria-pressed"]), ["true", "false", "false"]);
  assert.equal(document.documentElement.lang, "en");
});
