// SPDX-License-Identifier: GPL-3.0-or-later
// libveltara-render.so: the pictures and PDFs of veltara-report, on Qt's
// offscreen platform, so a terminal without a display draws them too.

#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "cli/render_module.h"
#include "render/class_report_pdf.h"
#include "render/roster_pdf.h"
#include "core/decimal_separator.h"
#include "core/file_store.h"
#include "diagram/diagram_export.h"
#include "diagram/mohr_model.h"

namespace {

using Kind = veltara::cli::RenderOutcome::Kind;

// Qt's notes about its platform (no runtime folder, say) are not the report's
// business; its real failures still reach the terminal.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Qt for one call of the module, ended before the program's exit handlers run.
class OffscreenQt {
 public:
  explicit OffscreenQt(const veltara::Presentation& presentation) : setup_(presentation) {}

 private:
  struct Setup {
    // The module's own copy of the process's separator, which its writers
    // still read; the request hands it down in its presentation.
    explicit Setup(const veltara::Presentation& presentation) {
      veltara::SetDecimalSeparator(presentation.separator);
      qInstallMessageHandler(QuietMessages);
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  };
  Setup setup_;  // before the application, which reads the platform's name
  int argc_ = 1;
  char name_[15] = "veltara-report";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication application_{argc_, argv_};
};

// Runs `write`, which stores a file, and says how that went.
template <class Write>
void Store(Write write, veltara::cli::RenderOutcome& outcome) {
  try {
    write();
    outcome = {Kind::kWritten, {}};
  } catch (const veltara::EFCreateError& error) {
    outcome = {Kind::kCannotCreate, error.message()};
  } catch (const veltara::EStreamError& error) {
    outcome = {Kind::kCannotWrite, error.message()};
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void veltara_write_diagram(const veltara::cli::DiagramRequest& request,
                                                                             veltara::cli::RenderOutcome& outcome) {
  OffscreenQt qt(request.presentation);
  Store([&] {
    veltara::diagram::SaveDiagram(veltara::diagram::BuildDiagramModel(request.figures, request.space), request.path,
                                  request.format, QSize(request.width, request.height), request.view);
  }, outcome);
}

extern "C" __attribute__((visibility("default"))) void veltara_write_roster_pdf(
    const veltara::cli::RosterPdfRequest& request, veltara::cli::RenderOutcome& outcome) {
  OffscreenQt qt(request.presentation);
  Store([&] {
    const QByteArray bytes = veltara::cli::RosterPdf(request);
    veltara::StoreFile(request.path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }, outcome);
}

extern "C" __attribute__((visibility("default"))) void veltara_write_class_report(
    const veltara::cli::ClassReportRequest& request, veltara::cli::RenderOutcome& outcome) {
  OffscreenQt qt(request.presentation);
  Store([&] {
    const QByteArray bytes = veltara::cli::ClassReportPdf(request);
    veltara::StoreFile(request.path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }, outcome);
}
