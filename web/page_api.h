// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the browser page asks of the core, in plain C++: the same calls the
// desktop window's handlers make, with the texts the window would show. The
// WebAssembly bindings (bindings.cpp) only turn these into JavaScript values,
// so every number and every message on the page comes from here.
//
//   faculty number ─ DeriveBoxes ──────▶ value boxes (or the two fault lines)
//   value boxes    ─ SolveBoxes ───────▶ report lines and figures, or an error box text
//   value boxes + answers ─ CheckBoxes ▶ one verdict text per answer, or an error box text
//   report area's lines ─ LinesRtf ────▶ the RTF file "Запамети" saves
//   exercise + view ─ DiagramSvg ──────▶ the diagram panel's picture (F2)

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/initial_values.h"
#include "core/presentation.h"
#include "core/self_check.h"
#include "core/stress_report.h"
#include "diagram/angle_sweep.h"
#include "diagram/mohr_layout.h"
#include "diagram/svg_writer.h"

namespace veltara::web {

// The value boxes as the window derives them from a faculty number: the texts
// produced, in the order σx, σy, τxy, α (fewer when the number stops the
// derivation part-way; the boxes after them keep what they held), and the two
// lines the report area then holds instead of what it held.
//   "30861" → boxes {"8", "12.6", "4", "37"}, no fault lines
//   "3a"    → boxes {}, {"Некоректно въведен факултетен номер !!!", "Nekorektno …"}
// `variant` is the link's ?variant= as written ("" for none, variant 0): the
// faculty number's exercise re-issued (core/initial_values.h). A text that is
// no variant writes no box and gives its error in `language`, naming it:
//   "30861", "1" → boxes {"2", "-5", "13", "-51"}
//   "30861", "x" → boxes {}, error "Вариант: „x“ не е цяло число от 0 до 999 (Variant: …)"
//   "3a", English → boxes {}, {"The faculty number is not valid !!!"}
struct DerivedBoxes {
  std::vector<std::string> boxes;
  std::vector<std::string> faultLines;
  std::optional<std::string> error;
  std::optional<std::string> variantLine;  // "Вариант 3 (Variant 3)" for a re-issued exercise; none for 0
};
DerivedBoxes DeriveBoxes(const std::string& facultyNumber, const std::string& variant = {},
                         Language language = Language::kBulgarian);

// A failure's message with the text it quotes ('<text>') cut to a short
// prefix (core/field_number.h, QuotedPrefix), so that a pasted megabyte
// does not fill the error box; the message as it is when it quotes no text.
std::string ShortenedMessage(const std::string& message, const std::string& text);

// The first value box, in the order the report reads them (α, σx, σy, τxy),
// that holds no number, as the error box says it: named, its text quoted by
// a short prefix. Nothing when all four convert.
//   {"8", "12.6", "4", "x"} → "α: 'x' is not a valid floating point value."
std::optional<std::string> BoxError(const InitialValues& boxes);

// The text of the desktop's error box for a failure's message: a full stop is
// added unless the message ends in one (or in a character ordered before it).
//   "'abc' is not a valid floating point value" → "'abc' is not a valid floating point value."
std::string ErrorBoxText(const std::string& message);

// "Реши:" on the four value boxes: the report's lines (a calculation fault ends
// them with the report's two fault lines) and its figures; or, when a box
// holds no number, the error box's text and nothing else (BoxError: the box
// named, its text cut short), so the report area keeps what it held. The
// report is written in `language`, the page's choice.
struct Solution {
  std::optional<std::string> error;
  std::vector<std::string> lines;
  std::optional<StressFigures> figures;
};
Solution SolveBoxes(const InitialValues& boxes, Language language = Language::kBulgarian);

// One verdict beside an answer box: the box's quantity by its answer name, the
// verdict's kind ("right", "wrong", "not-defined") for its colour, and the
// core's text of it in the page's language (VerdictText), as the desktop's
// self-check window shows it, the default form mark first:
//   "[+] вярно (vqrno)"
//   "[X] грешно: знакът на Tn е обратен (gre6no: znakyt na Tn e obraten)"
struct VerdictLine {
  std::string name;
  std::string kind;
  std::string text;
};

// "Провери" on the answer boxes, given as {answer name, text} pairs: boxes
// that are empty or hold only blanks are not checked. An answer takes either
// decimal mark (core/field_number.h), whatever the separator. An unknown
// name, a value box (BoxError) or an answer that is not a number gives the
// error box's text alone, the answer's in both scripts, or in English named
// as English textbooks name it:
//   Bn "13.5x" → "Bn: „13.5x“ не е число (Bn: "13.5x" ne e 4islo)"
//   sn "13.5x", English → "sn: '13.5x' is not a number."
// `answers` holds the answers checked, as the report reads them ("13,51"
// for a typed "13.51" where the separator is ','), for the diagram's marks.
struct CheckResult {
  std::optional<std::string> error;
  std::vector<VerdictLine> verdicts;
  std::vector<std::pair<std::string, std::string>> answers;
};
CheckResult CheckBoxes(const InitialValues& exercise, const std::vector<std::pair<std::string, std::string>>& answers,
                       Language language = Language::kBulgarian);

// An answer's name as a message in `language` names it: the course's
// ("Bn") in the default form, the ASCII name of English textbooks' notation
// ("sn") in English.
std::string ShownAnswerName(Quantity quantity, Language language);

// The report area, one paragraph per line in the area's font (MS Sans Serif
// 8 pt, black), as the RTF document the desktop saves for plain text.
std::string LinesRtf(const std::vector<std::string>& lines);

// What the diagram panel asks for, whole: the exercise of the report it
// shows (the four value boxes as that report read them), how to show it, and
// the presentation the boxes are read in and the picture is worded in (the
// page's separator, which it sets once from the browser's language, and the
// language its switch chose; the view's own language is ignored).
struct DiagramRequest {
  InitialValues exercise;
  diagram::DiagramView view;
  Presentation presentation;
};

// The diagram of the request's report: the display list and SVG writer
// `veltara-report --diagram x.svg` uses, at its default size (the page scales
// the picture to its width), so the two give the same bytes for the same
// exercise. The report is solved again from the exercise's texts, which gives
// the same figures to the last bit; nothing when a box holds no number.
std::optional<std::string> DiagramSvg(const DiagramRequest& request);

// What the diagram panel's explorer shows beside the picture: the angles it
// snaps to (angle_sweep.h) and the values at the request's θ, "Bn(θ) = …" and
// "Tn(θ) = …" as in the picture, without θ at the exercise's α (empty at a
// step of the construction, or for a θ that is no number; ValuesAngleOf,
// mohr_layout.h); nothing when a box holds no number.
struct ExplorerTexts {
  std::vector<diagram::SnapAngle> snaps;
  std::string bn, tn;
};
std::optional<ExplorerTexts> DiagramExplorer(const DiagramRequest& request);

// A pointer pressed at `press` and now at `at` (the design's units) on the
// request's picture: the angle θ it gives, as the α box takes it, or nothing
// when the press took hold of no handle (N; with θ, the element and the
// cursor too). The picture is the one the request shows, at the exercise's α
// without θ.
std::optional<std::string> DiagramDrag(const DiagramRequest& request, diagram::Vec press, diagram::Vec at);

// One frame of the diagram panel, from one solve of the report: the
// explorer's texts, and the picture for a panel that shows the one whose key
// (diagram::SvgPatch) is `shownKey` ("" for none): its own key, the elements
// that follow θ, and the whole SVG text only when the keys differ. While θ
// is dragged the panel changes just those elements; the picture it then
// shows is DiagramSvg's, element for element.
struct DiagramFrame {
  ExplorerTexts explorer;
  std::string key;
  std::optional<std::string> svg;
  std::vector<std::pair<std::size_t, diagram::SvgElement>> moving;
};
std::optional<DiagramFrame> DiagramFrameOf(const DiagramRequest& request, const std::string& shownKey);

// The explorer's θ field as the panel's requests take it: either decimal
// mark, read into the separator's ("23.5" → "23,5" where it is ','); a text
// that is no number as it is (the explorer then shows no values).
std::string ExplorerAngle(const std::string& typed);

// The keys' step: θ moved by tenths of a degree; nothing for a θ that is no number.
std::optional<std::string> MoveAngle(const std::string& theta, int tenths);

}  // namespace veltara::web
