// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator the browser's language writes (',' for Bulgarian),
// as the desktop takes it from the user's locale.
//
// Browsers and web views report languages that Intl refuses: WebKitGTK
// under the C locale says "C", some web views "en_US". Each tag is tried in
// the browser's order of preference, and the first one Intl knows decides;
// with none, '.' is used, as the desktop does with a locale it cannot read.
// Nothing here may throw: the page must wake up whatever the setting.

function separatorOf(tag) {
  if (typeof tag !== "string" || tag === "") return null;
  try {
    // A tag that is well formed but names no locale Intl has (a made-up
    // language) would silently fall back to another one: it is skipped too.
    if (Intl.NumberFormat.supportedLocalesOf([tag]).length === 0) return null;
    const parts = new Intl.NumberFormat(tag).formatToParts(1.5);
    return parts.find((part) => part.type === "decimal")?.value ?? null;
  } catch {
    return null; // RangeError: "C", "en_US" and the like; or no Intl at all
  }
}

// tags: the languages in order of preference, anything in it.
export function decimalSeparatorOf(tags) {
  for (const tag of tags) {
    const separator = separatorOf(tag);
    if (separator !== null) return separator;
  }
  return ".";
}

// navigator.languages, then navigator.language.
export function browserDecimalSeparator(browser = globalThis.navigator) {
  let languages = [];
  try {
    languages = Array.from(browser?.languages ?? []);
  } catch {
    // not a list: only navigator.language is left
  }
  return decimalSeparatorOf([...languages, browser?.language]);
}
