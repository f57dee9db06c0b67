// libveltara-render.so: the pictures of veltara-report, on Qt's offscreen
// platform, so a terminal without a display draws them too.

#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "cli/render_module.h"
#include "core/decimal_separator.h"
#include "core/file_store.h"
#include "diagram/diagram_export.h"
#include "diagram/mohr_model.h"

namespace {

// Qt's notes about its platform (no runtime folder, say) are not the report's
// business; its real failures still reach the terminal.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void veltara_write_diagram(const veltara::cli::DiagramRequest& request,
                                                                             veltara::cli::RenderOutcome& outcome) {
  using Kind = veltara::cli::RenderOutcome::Kind;
  veltara::SetDecimalSeparator(request.separator);
  // Qt for this call alone, ended before the program's exit handlers run.
  qInstallMessageHandler(QuietMessages);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "veltara-report";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  try {
    veltara::diagram::SaveDiagram(veltara::diagram::BuildMohrModel(*request.figures),
                                  QString::fromStdString(request.path), request.format,
                                  QSize(request.width, request.height));
    outcome = {Kind::kWritten, {}};
  } catch (const veltara::EFCreateError& error) {
    outcome = {Kind::kCannotCreate, error.message()};
  } catch (const veltara::EStreamError& error) {
    outcome = {Kind::kCannotWrite, error.message()};
  }
}
