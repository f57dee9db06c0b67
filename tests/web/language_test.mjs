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
