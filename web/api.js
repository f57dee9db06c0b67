// SPDX-License-Identifier: GPL-3.0-or-later
// Added to the module's own JavaScript by the link (--post-js): the page's
// calls as plain objects, parsed from the one JSON text each call returns
// (bindings.cpp says why). Nothing here computes; it only reads. Plain old
// JavaScript: emscripten's minifier drops what it does not know (destructuring).
function veltaraBox(boxes, i) {
  return i < boxes.length ? String(boxes[i]) : "";
}
// variant: the link's ?variant= as written, for the core to read; none is 0.
// A text that is no variant gives {boxes: [], faultLines: [], error}.
Module["deriveInitialValues"] = function (facultyNumber, variant) {
  return JSON.parse(Module["deriveInitialValuesJson"](facultyNumber, variant === undefined || variant === null ? "" : String(variant)));
};
function veltaraBoxes(boxes) {
  return [veltaraBox(boxes, 0), veltaraBox(boxes, 1), veltaraBox(boxes, 2), veltaraBox(boxes, 3)];
}
Module["solveReport"] = function (boxes) {
  var exercise = veltaraBoxes(boxes);
  return JSON.parse(Module["solveReportJson"](exercise[0], exercise[1], exercise[2], exercise[3]));
};
Module["checkAnswers"] = function (boxes, answers) {
  var flat = [];
  for (var i = 0; i < answers.length; ++i) flat.push(String(answers[i][0]), String(answers[i][1]));
  return JSON.parse(Module["checkAnswersJson"](boxes, flat));
};
// The request the module's diagram calls take, from a view; null without an exercise.
function veltaraDiagramRequest(view) {
  view = view || {};
  var exercise = view["exercise"];
  if (!exercise) return null;
  var step = view["step"];
  var theta = view["theta"];
  var ghosts = [];
  var given = view["ghosts"] || [];
  for (var i = 0; i < given.length; ++i) {
    ghosts.push({ "name": String(given[i]["name"]), "text": String(given[i]["text"]) });
  }
  return {
    "exercise": veltaraBoxes(exercise),
    "construction": view["construction"] !== false,
    "elements": view["elements"] !== false,
    "labels": view["labels"] !== false,
    "step": step === undefined || step === "all" ? 0 : Number(step),
    "theta": theta === undefined || theta === null ? null : String(theta),
    "ghosts": ghosts,
    "narrow": view["narrow"] === true
  };
}
// The diagram as SVG text for one view of it, a plain object: {exercise: the
// four boxes of the report it shows, construction, elements, labels (each on
// unless false), step (a number; "all", the default, is the whole picture),
// theta (the angle as the α box takes it; the exercise's α), ghosts
// ([{name, text}], the student's answers), narrow (true for the narrow
// screen's form, whose named views stand one below the other)}. Only the exercise is required:
// the module keeps no report of its own, so the view says which one. null
// without an exercise, or for one whose report cannot start.
Module["diagram"] = function (view) {
  var request = veltaraDiagramRequest(view);
  if (!request) return null;
  var svg = Module["diagramSvg"](request);
  return svg === "" ? null : svg;
};
// Beside the picture of the same view: {snaps: [{name, theta}], bn, tn}
// (at the exercise's α without a theta, empty at a step), or null.
Module["diagramExplorer"] = function (view) {
  var request = veltaraDiagramRequest(view);
  return request ? JSON.parse(Module["diagramExplorerJson"](request)) : null;
};
// One frame of the panel, from one solve: the explorer's texts beside the
// picture and the picture for a panel that shows the one keyed `shownKey`
// (null or "" for none): {snaps, bn, tn, key, svg, moving}. svg is the whole
// SVG text when the keys differ, else null: then putting each of moving's
// [index, tag, [name, value, …], text] in place of the shown picture's item
// at that index (the items are the <svg>'s elements after its title, views and
// background) gives this picture. null as diagram() gives null.
Module["diagramFrame"] = function (view, shownKey) {
  var request = veltaraDiagramRequest(view);
  return request ? JSON.parse(Module["diagramFrameJson"](request, String(shownKey || ""))) : null;
};
// The angle a pointer pressed at press = [x, y] and now at at = [x, y] (the
// picture's own units, its viewBox) gives on the view's picture, or null
// when the press took hold of nothing (N; with a theta the element and the
// curves' cursor too).
Module["diagramDrag"] = function (view, press, at) {
  var request = veltaraDiagramRequest(view);
  if (!request) return null;
  var theta = Module["diagramDragText"](request, Number(press[0]), Number(press[1]), Number(at[0]), Number(at[1]));
  return theta === "" ? null : theta;
};
// theta moved by tenths of a degree, as the α box takes it; null for a theta that is no number.
Module["moveAngle"] = function (theta, tenths) {
  var moved = Module["moveAngleText"](String(theta), Number(tenths));
  return moved === "" ? null : moved;
};
// Sections 4 and 5 of the report, the state in space and the strength
// theories, as a plain object: {exercise: the main form's boxes (σx, σy, τxy
// are read; α only for the picture's plane circle), sigmaZ, tauYZ, tauZX,
// nu, k, allowable (texts; missing ones are the defaults 0, 0, 0, 0.3, 1 and
// none), narrow (true for the narrow screen's form of the picture)} →
// {error, field, lines, complete, svg (the three circles' picture, null
// after an error)}.
Module["spaceSections"] = function (request) {
  request = request || {};
  var exercise = veltaraBoxes(request["exercise"] || []);
  function text(name, fallback) {
    var value = request[name];
    return value === undefined || value === null ? fallback : String(value);
  }
  return JSON.parse(Module["spaceSectionsJson"](exercise[0], exercise[1], text("sigmaZ", "0"), exercise[2],
                                                text("tauYZ", "0"), text("tauZX", "0"), text("nu", "0.3"),
                                                text("k", "1"), text("allowable", ""), exercise[3],
                                                request["narrow"] === true));
};
// The panel's fields as they start, written with the decimal separator in
// use: {sigmaZ, tauYZ, tauZX, nu, k, allowable}.
Module["spaceDefaults"] = function () {
  return JSON.parse(Module["spaceDefaultsJson"]());
};
// Where "Добави към решението" puts its lines, as a plain object: {report:
// the report area's lines as they read now, added: the lines the panel's
// last press put in ([] or missing: none yet)} → {kind: "added", "replaced"
// or "appendedAfterChange", first, count (replace the report's lines
// [first, first + count) with the new ones; 0 at the end appends), note (the
// bilingual text that says which)}.
function veltaraStrings(array) {
  var strings = [];
  array = array || [];
  for (var i = 0; i < array.length; ++i) strings.push(String(array[i]));
  return strings;
}
Module["planAddition"] = function (request) {
  request = request || {};
  return JSON.parse(Module["additionPlanJson"]({
    "report": veltaraStrings(request["report"]),
    "added": veltaraStrings(request["added"])
  }));
};
