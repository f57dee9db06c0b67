// SPDX-License-Identifier: GPL-3.0-or-later
// What one press of "Реши:" costs in the window (conversions, report, 27
// appends to the report area, four repaints of the progress bar), next to the
// report alone, and with the diagram window open. Runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise (./dev bench: a real X display).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextEdit>

#include "core/stress_report.h"
#include "gui/Unit1.h"
#include "gui/diagram_window.h"
#include "gui/application.h"
#include "report_output_bench.h"

namespace {

veltara::gui::TForm1* form = nullptr;

void BM_BuildStressReport(benchmark::State& state) {
  const veltara::InitialValues values{"8", "12.6", "4", "37"};
  for (auto _ : state) benchmark::DoNotOptimize(veltara::BuildStressReport(values));
}
BENCHMARK(BM_BuildStressReport)->Name("BuildStressReport");

// One press as the user sees it: the handler, then the event loop's turn that
// paints the new report. α changes between presses (37°, 38°), so every
// press writes a new report and the diagram, when open, has a new picture.
void PressWithNextAngle() {
  static bool odd = false;
  odd = !odd;
  form->findChild<QLineEdit*>("Edit5")->setText(odd ? "38" : "37");
  form->Button2Click();
  QCoreApplication::processEvents();
}

void BM_Button2Click(benchmark::State& state) {
  for (auto _ : state) PressWithNextAngle();
  state.counters["lines"] = static_cast<double>(form->findChild<QTextEdit*>("RichEdit1")->document()->blockCount());
}
BENCHMARK(BM_Button2Click)->Name("Button2Click")->Unit(benchmark::kMicrosecond);

// The same press with the diagram window open: it takes the new figures and
// repaints in the same turn of the event loop.
void BM_Button2ClickWithDiagramOpen(benchmark::State& state) {
  form->ShowDiagramWindow();
  QWidget* diagram = form->findChild<veltara::gui::DiagramWindow*>();
  QCoreApplication::processEvents();
  for (auto _ : state) PressWithNextAngle();
  diagram->close();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_Button2ClickWithDiagramOpen)->Name("Button2Click/diagram window open")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  veltara::gui::Application application(argc, argv);
  veltara::gui::TForm1 window;
  window.show();
  window.Button1Click();  // the default values 8, 12.6, 4, 37
  QCoreApplication::processEvents();
  form = &window;
  veltara::gui::bench::SetReportArea(window.findChild<QTextEdit*>("RichEdit1"));

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
