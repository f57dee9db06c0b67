// SPDX-License-Identifier: GPL-3.0-or-later
// Added to the module's own JavaScript by the link (--post-js), beside
// api.js: the course package's calls as plain objects. Nothing here computes.
function courseText(value, fallback) {
  return value === undefined || value === null ? fallback : String(value);
}
function coursePairs(pairs) {
  var flat = [];
  (pairs || []).forEach(function (pair) { flat.push(String(pair[0]), String(pair[1])); });
  return flat;
}
// choices: the teacher's fields as typed (the quantities "Bn,Tn,…" or a list),
// the roster's bytes (a Uint8Array) or none; messages "en" for the
// terminal's English errors. → {error, field, settings}
Module["courseSettings"] = function (choices) {
  choices = choices || {};
  var quantities = choices["quantities"];
  return JSON.parse(Module["courseSettingsJson"]({
    "quantities": Array.isArray(quantities) ? quantities.join(",") : courseText(quantities, "Bn,Tn,B1,B2,alfa1,alfa2,T,Bsr"),
    "points": courseText(choices["points"], ""),
    "followOnCredit": courseText(choices["followOnCredit"], "0.5"),
    "passMark": courseText(choices["passMark"], "60"),
    "variant": courseText(choices["variant"], "0"),
    "roster": choices["roster"] instanceof Uint8Array ? choices["roster"] : courseText(choices["roster"], ""),
    "language": choices["language"] === "en" ? "en" : "bg",
    "showSolution": choices["showSolution"] !== false,
    "messages": choices["messages"] === "en" ? "en" : ""
  }));
};
// settings: the package's settings file as read; answers: [[name, text], …].
Module["courseGrade"] = function (settings, facultyNumber, answers) {
  return JSON.parse(Module["courseGradeJson"]({
    "quantities": settings["quantities"].join(","),
    "points": courseText(settings["points"], ""),
    "followOnCredit": courseText(settings["followOnCredit"], "0.5"),
    "passMark": courseText(settings["passMark"], "60"),
    "variant": courseText(settings["variant"], "0"),
    "language": settings["language"] === "en" ? "en" : "bg"
  }, String(facultyNumber), coursePairs(answers)));
};
// → the state, or null when the text holds none.
Module["readCourseState"] = function (text) {
  return JSON.parse(Module["readCourseStateJson"](String(text || ""))).state;
};
Module["writeCourseState"] = function (state) {
  return Module["writeCourseStateText"]({
    "facultyNumber": courseText(state["facultyNumber"], ""),
    "answers": coursePairs(state["answers"]),
    "submitted": state["submitted"] === true,
    "submittedFacultyNumber": courseText(state["submittedFacultyNumber"], ""),
    "submittedAnswers": coursePairs(state["submittedAnswers"])
  });
};
