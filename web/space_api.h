// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's panel of the state in space and the strength theories (F4)
// asks of the core: the report's sections 4 and 5 for the main form's plane
// exercise (σx, σy, τxy as typed in its value boxes) and the panel's fields
// (σz, τyz, τzx, ν, k, [σ]), the lines `veltara-report --strength` prints
// after the report, character for character.
//
//   {"100", "20", "0", "-20", "0", "0", "0.3", "1", ""}
//     → lines "4. …", …, "S1 = 104.721359549996", …, "Seq(IV) = 97.9795897113271", …
//   nu "abc" → error "ν: „abc“ не е число (ν: "abc" ne e 4islo)", field "nu", no lines
//   nu "0.6" → error "ν: „0.6“ е извън границите: ν е от 0 до 0.5 (…)", field "nu", no lines
//
// The panel's fields take either decimal mark (core/field_number.h) and the
// strength theories' parameters are held to their ranges
// (core/strength_parameters.h); the main form's σx, σy, τxy keep the
// report's rule and its message, named and cut short.
// The sections do not need the report: a fault that ended it (τxy = 0) leaves
// them as they are, and a calculation fault of their own ends them with the
// report's two fault lines. An allowable stress that is empty or only blanks
// means none, as a blank answer box is no answer.

#include <optional>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_space.h"

namespace veltara::web {

struct SpaceResult {
  std::optional<std::string> error;  // the error box's text, naming the field
  std::optional<std::string> field;  // the field's key: "sigmaX", …, "nu", "k", "allowable"
  std::vector<std::string> lines;
  bool complete = false;  // false when a fault ended the sections
  std::optional<SpaceFigures> figures;  // what the lines print; none after an error
};
// The sections and the errors are worded in `language`, the page's choice.
SpaceResult SolveSpaceTexts(SpaceTexts texts, Language language = Language::kBulgarian);

// The panel's picture as SVG, from the layout and writer the diagram panel
// and `veltara-report --diagram x.svg` use: the exercise's Mohr circle (the
// main form's boxes, α included, as "Реши:" reads them) with the three
// circles of the sections' figures. An exercise whose report cannot start
// (an α that is no number: the sections never read it) leaves the three
// circles alone, as a general state draws them. `narrow`: the narrow
// screen's form (diagram/mohr_layout.h), as the diagram panel's.
std::string SpacePictureSvg(const InitialValues& exercise, const SpaceFigures& figures, bool narrow = false,
                            Language language = Language::kBulgarian);

// The panel's fields as they start: the core's defaults (σz, τyz, τzx 0,
// ν 0.3, k 1, no [σ]) written with the decimal separator in use, so that a
// Bulgarian browser's panel starts at "0,3", which its reader takes.
SpaceTexts DefaultFieldTexts();
// {"sigmaZ": "0", "tauYZ": "0", "tauZX": "0", "nu": "0.3", "k": "1", "allowable": ""}
std::string SpaceDefaultsJson();

// SolveSpaceTexts and its picture at the exercise's α (in the narrow
// screen's form when `narrow`), both in `language`, as the one JSON text the
// module hands the page:
// {"error": …, "field": …, "lines": […], "complete": true|false, "svg": "<svg …" or null}.
std::string SpaceSectionsJson(const std::string& sigmaX, const std::string& sigmaY, const std::string& sigmaZ,
                              const std::string& tauXY, const std::string& tauYZ, const std::string& tauZX,
                              const std::string& nu, const std::string& k, const std::string& allowable,
                              const std::string& alpha, bool narrow, Language language = Language::kBulgarian);

// "Добави към решението" pressed again: PlanAddition (core/report_addition.h)
// for the report area's lines as they read now and the lines the panel's
// last press put in (none yet: empty), with the note that says what the
// press did, as the desktop's window shows it. The page replaces the report
// area's lines [first, first + count) with the new ones; a count of 0 at
// the end appends. The note is in `language`.
//   {"r1", "", "4. …", "S1 = …"}, added {"", "4. …", "S1 = …"}
//     → {"kind": "replaced", "first": 1, "count": 3, "note": "Добавените преди раздели … (Dobavenite …)"}
std::string AdditionPlanJson(const std::vector<std::string>& report, const std::vector<std::string>& added,
                             Language language = Language::kBulgarian);

}  // namespace veltara::web
