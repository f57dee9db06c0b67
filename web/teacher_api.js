// SPDX-License-Identifier: GPL-3.0-or-later
// Added to the module's own JavaScript by the link (--post-js), beside
// api.js: the teacher's calls as plain objects. Nothing here computes.
// A file is best given as its bytes (a Uint8Array), so that the core decides
// its encoding; a string is taken as UTF-8.
function fileBytes(file) {
  return file instanceof Uint8Array ? file : String(file);
}
// The language of everything the core says: "en" for English, anything else
// (or nothing) the default, Bulgarian with its Latin transliteration.
function languageCode(language) {
  return language === "en" ? "en" : "bg";
}
// variant: the variant field's text (empty or none: 0), for the core to read;
// language: as above, for the fault reasons, the tasks' lines, the reports,
// the diagrams and the notices.
Module["rosterDocument"] = function (file, kind, variant, language) {
  return JSON.parse(Module["rosterDocumentJson"](fileBytes(file), kind === "solutions" ? "solutions" : "sheets",
                                                 variant === undefined || variant === null ? "" : String(variant),
                                                 languageCode(language)));
};
// options: {map, points (texts as the command line's --map and --points
// take them, numbers in either decimal mark), followOnCredit (the field's
// text, a share from 0 to 1 in either mark; "0.5" unless given), language
// ("en" for English feedback, reasons and messages, else bilingual), variant
// (the field's text: the variant of a row without its own; empty for 0)}.
Module["gradeAnswers"] = function (file, options) {
  options = options || {};
  var credit = options["followOnCredit"];
  return JSON.parse(Module["gradeAnswersJson"](fileBytes(file), {
    "map": String(options["map"] || ""),
    "points": String(options["points"] || ""),
    "followOnCredit": credit === undefined || credit === null ? "0.5" : String(credit),
    "language": languageCode(options["language"]),
    "variant": String(options["variant"] || "")
  }));
};
