// SPDX-License-Identifier: GPL-3.0-or-later
// The page's decimal separator from the browser's languages: the first tag
// Intl accepts decides, tags it refuses ("C", "en_US") are passed over, and
// with none accepted the separator is '.'. Nothing the browser reports may
// make it throw.
//
//   node --test tests/web/decimal_separator_test.mjs

import assert from "node:assert/strict";
import { test } from "node:test";

import { browserDecimalSeparator, decimalSeparatorOf } from "../../web/site/decimal_separator.js";

test("the first tag that Intl accepts decides", () => {
  const cases = [
    // tags in order of preference, separator
    [["bg"], ","],
    [["en-US"], "."],
    [["C"], "."], // WebKitGTK under the C locale
    [["en_US"], "."], // an underscore: refused
    [["C", "bg"], ","], // refused, then accepted
    [["en_US", "de-DE", "en-US"], ","],
    [["tlh", "fr-CA"], ","], // well formed, but no locale Intl has
    [["bg-BG", "en-US"], ","],
    [["en-US", "bg"], "."], // the first accepted one, not the last
    [["", null, undefined, 42, "bg"], ","],
    [[], "."],
  ];
  for (const [tags, separator] of cases) {
    assert.equal(decimalSeparatorOf(tags), separator, JSON.stringify(tags));
  }
});

test("navigator.languages first, then navigator.language", () => {
  const cases = [
    [{ languages: ["C"], language: "C" }, "."],
    [{ languages: ["C"], language: "bg" }, ","],
    [{ languages: ["en-US"], language: "bg" }, "."],
    [{ languages: [], language: "bg" }, ","],
    [{ language: "bg-BG" }, ","], // an engine without navigator.languages
    [{ languages: null, language: "bg" }, ","],
    [{}, "."],
    [undefined, "."],
  ];
  for (const [browser, separator] of cases) {
    assert.equal(browserDecimalSeparator(browser), separator, JSON.stringify(browser));
  }
});

test("an engine without Intl writes '.'", () => {
  const intl = globalThis.Intl;
  try {
    delete globalThis.Intl;
    assert.equal(decimalSeparatorOf(["bg"]), ".");
  } finally {
    globalThis.Intl = intl;
  }
});

test("a throwing navigator.languages leaves navigator.language", () => {
  const browser = { get languages() { throw new Error("no"); }, language: "bg" };
  assert.equal(browserDecimalSeparator(browser), ",");
});
