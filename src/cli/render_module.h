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

#include "cli/roster.h"
#include "core/image_format.h"
#include "core/stress_report.h"

namespace veltara::cli {

struct DiagramRequest {
  const StressFigures* figures = nullptr;
  std::string path;
  ImageFormat format = ImageFormat::kSvg;
  int width = 0, height = 0;
  char32_t separator = U'.';  // the module keeps a decimal separator of its own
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

// A PDF for the teacher from a class roster, one entry after another:
//   kSheets:    one A4 page per entry: the name, the faculty number, the four
//               values, the report's three tasks and room to work;
//   kSolutions: per entry a heading, the whole report and its diagram, each
//               entry from a new page.
// An entry that is not valid gets a page saying so. The exercises come solved
// (kSolutions) from PrepareExercises.
struct RosterPdfRequest {
  enum class Document { kSheets, kSolutions };
  Document document = Document::kSheets;
  const std::vector<RosterExercise>* exercises = nullptr;
  std::string path;
  std::string rosterName;     // shown in the document's title; empty for standard input
  char32_t separator = U'.';  // the module keeps a decimal separator of its own
};

using WriteRosterPdfEntry = void (*)(const RosterPdfRequest& request, RenderOutcome& outcome);
inline constexpr const char* kWriteRosterPdfSymbol = "veltara_write_roster_pdf";

RenderOutcome WriteRosterPdf(const RosterPdfRequest& request);

}  // namespace veltara::cli
