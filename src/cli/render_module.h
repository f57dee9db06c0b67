// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// veltara-report draws its PDF and PNG pictures through a module of its own,
// libveltara-render.so, loaded only when such a picture is asked for: the
// report alone needs no Qt, no display and starts as fast as it ever did. SVG
// needs no module: the diagram's layout and SVG writer are plain C++
// (diagram/svg_writer.h), linked into the program.
//
// The module lies beside the program in the build tree and in
// <prefix>/lib/veltara once installed. Program and module come from one build,
// so they share these C++ types.

#include <string>
#include <vector>

#include "core/self_check.h"
#include "teacher/class_answers.h"
#include "teacher/grading.h"
#include "teacher/roster_plan.h"
#include "core/image_format.h"
#include "core/presentation.h"
#include "core/stress_report.h"
#include "core/stress_space.h"
#include "diagram/mohr_layout.h"

namespace veltara::cli {

// The picture of a report's figures, with the three circles of its sections
// 4 and 5 when `space` is given too; of a general state in space (no
// exercise) `space` alone.
struct DiagramRequest {
  const StressFigures* figures = nullptr;
  const SpaceFigures* space = nullptr;
  diagram::DiagramView view;  // the step or the explorer's angle; the whole picture by default
  std::string path;
  ImageFormat format = ImageFormat::kSvg;
  int width = 0, height = 0;
  Presentation presentation;  // its decimal separator, which the module keeps of its own
};

struct RenderOutcome {
  enum class Kind { kWritten, kCannotCreate, kCannotWrite, kUnavailable };
  Kind kind = Kind::kUnavailable;
  std::string message;
};

// The module's entry point, by this name.
using WriteDiagramEntry = void (*)(const DiagramRequest& request, RenderOutcome& outcome);
inline constexpr const char* kWriteDiagramSymbol = "veltara_write_diagram";
inline constexpr const char* kRenderModuleName = "libveltara-render.so";

// Writes the diagram: SVG here, PDF and PNG by loading the module (once).
// kUnavailable with the loader's reason when the module is needed and cannot
// be found or loaded.
RenderOutcome WriteDiagram(const DiagramRequest& request);

// A PDF for the teacher from a class roster, its pages as the plan gives
// them (teacher/roster_plan.h): kSheets one A4 page per entry, kSolutions per
// entry from a new page its heading, the whole report and its diagram, drawn
// as vectors and text. An entry that is not valid gets a page saying so.
struct RosterPdfRequest {
  const teacher::RosterPlan* plan = nullptr;
  std::string path;
  std::string rosterName;     // shown in the document's title; empty for standard input
  Presentation presentation;  // its decimal separator, which the module keeps of its own
};

using WriteRosterPdfEntry = void (*)(const RosterPdfRequest& request, RenderOutcome& outcome);
inline constexpr const char* kWriteRosterPdfSymbol = "veltara_write_roster_pdf";

RenderOutcome WriteRosterPdf(const RosterPdfRequest& request);

// The class report of --grade: a first page with the share of right answers
// per quantity, the named mistakes from the most common down and a histogram
// of the grades drawn as vectors, then a page per graded student with every
// verdict.
struct ClassReportRequest {
  const teacher::ClassAnswers* answers = nullptr;
  const teacher::ClassGrades* grades = nullptr;
  std::string path;
  std::string answersName;    // shown in the document's title; empty for standard input
  Presentation presentation;  // the feedback's language; the decimal separator, which the module keeps of its own
};

using WriteClassReportEntry = void (*)(const ClassReportRequest& request, RenderOutcome& outcome);
inline constexpr const char* kWriteClassReportSymbol = "veltara_write_class_report";

RenderOutcome WriteClassReport(const ClassReportRequest& request);

}  // namespace veltara::cli
