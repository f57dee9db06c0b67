// SPDX-License-Identifier: GPL-3.0-or-later
// Added to the module's own JavaScript by the link (--post-js): the page's
// calls as plain objects, parsed from the one JSON text each call returns
// (bindings.cpp says why). Nothing here computes; it only reads. Plain old
// JavaScript: emscripten's minifier drops what it does not know (destructuring).
function veltaraBox(boxes, i) {
  return i < boxes.length ? String(boxes[i]) : "";
}
Module["deriveInitialValues"] = function (facultyNumber) {
  return JSON.parse(Module["deriveInitialValuesJson"](facultyNumber));
};
Module["solveReport"] = function (boxes) {
  return JSON.parse(Module["solveReportJson"](veltaraBox(boxes, 0), veltaraBox(boxes, 1), veltaraBox(boxes, 2),
                                              veltaraBox(boxes, 3)));
};
Module["checkAnswers"] = function (boxes, answers) {
  var flat = [];
  for (var i = 0; i < answers.length; ++i) flat.push(String(answers[i][0]), String(answers[i][1]));
  return JSON.parse(Module["checkAnswersJson"](boxes, flat));
};
// The last report's diagram as SVG text, with the parts the panel's check
// boxes leave on ({construction, elements, labels}, each on unless false);
// null before the first report.
Module["diagram"] = function (parts) {
  parts = parts || {};
  var svg = Module["diagramSvg"](parts["construction"] !== false, parts["elements"] !== false,
                                 parts["labels"] !== false);
  return svg === "" ? null : svg;
};
