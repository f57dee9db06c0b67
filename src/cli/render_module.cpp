// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/render_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/file_store.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"

namespace veltara::cli {
namespace {

std::string ProgramFolder() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return ".";
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/'));
}

// Beside the program (the build tree), then where `cmake --install` puts it.
// Only these two places: a module is code, and is never looked up along a
// search path that someone else could write to.
void* LoadModule(std::string& reason) {
  const std::string folder = ProgramFolder();
  for (const std::string& path : {folder + "/" + kRenderModuleName, folder + "/../lib/veltara/" + kRenderModuleName}) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    reason = ::dlerror();
    return nullptr;
  }
  reason = std::string(kRenderModuleName) + " is neither beside the program nor in ../lib/veltara";
  return nullptr;
}

// Loads the module and calls its entry point `symbol` of type Entry with the
// request; `what` starts the message when that cannot be done.
template <class Entry, class Request>
RenderOutcome CallModule(const char* symbol, const Request& request, const std::string& what) {
  std::string reason;
  void* module = LoadModule(reason);
  if (module == nullptr) return {RenderOutcome::Kind::kUnavailable, what + ": " + reason};
  auto entry = reinterpret_cast<Entry>(::dlsym(module, symbol));
  if (entry == nullptr) return {RenderOutcome::Kind::kUnavailable, what + ": " + std::string(::dlerror())};
  RenderOutcome outcome;
  entry(request, outcome);
  // The module stays loaded: Qt's threads and exit handlers live in it.
  return outcome;
}

}  // namespace

RenderOutcome WriteDiagram(const DiagramRequest& request) {
  if (request.format == ImageFormat::kSvg) {
    // SVG is text written by plain C++: no module, no Qt, no display.
    try {
      const diagram::DisplayList list = diagram::LayOutMohrDiagram(diagram::BuildDiagramModel(request.figures, request.space), request.view);
      StoreFile(request.path, diagram::WriteSvg(list, request.width, request.height), StoreRule::kWholeFile);
      return {RenderOutcome::Kind::kWritten, {}};
    } catch (const EFCreateError& error) {
      return {RenderOutcome::Kind::kCannotCreate, error.message()};
    } catch (const EStreamError& error) {
      return {RenderOutcome::Kind::kCannotWrite, error.message() + ": " + error.detail()};
    }
  }
  return CallModule<WriteDiagramEntry>(kWriteDiagramSymbol, request, "cannot draw the diagram");
}

RenderOutcome WriteRosterPdf(const RosterPdfRequest& request) {
  return CallModule<WriteRosterPdfEntry>(kWriteRosterPdfSymbol, request, "cannot write the PDF");
}

RenderOutcome WriteClassReport(const ClassReportRequest& request) {
  return CallModule<WriteClassReportEntry>(kWriteClassReportSymbol, request, "cannot write the class report");
}

}  // namespace veltara::cli
