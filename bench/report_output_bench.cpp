// SPDX-License-Identifier: GPL-3.0-or-later
// What "Запамети" and "Разпечати" cost once the user has answered the dialog:
// the report area turned into RTF, stored at a path (written beside the
// target, flushed to disk, renamed over it), and laid out and handed to CUPS.
// Printing runs only on the test queue (PRINTER=veltara-pdf, which ./dev bench
// sets up), never on a real printer.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextEdit>

#include "gui/report_area.h"
#include "gui/report_printing.h"
#include "gui/report_rtf.h"
#include "report_output_bench.h"

namespace veltara::gui::bench {
namespace {

QTextEdit* area = nullptr;

// The default report (27 lines), or `lines` lines of report-like text.
void Fill(int lines) {
  ClearReportArea(*area);
  for (int i = 1; i <= lines; ++i) {
    AppendLine(*area, QStringLiteral("Ред %1: σx = %1,5 MPa, τxy = −%1 MPa, α = %1° (Red %1)").arg(i));
  }
}

void BM_ReportAreaRtf(benchmark::State& state) {
  Fill(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = ReportAreaRtf(*area).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportAreaRtf)->Name("ReportAreaRtf")->Arg(27)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_StoreReportArea(benchmark::State& state) {
  Fill(static_cast<int>(state.range(0)));
  QTemporaryDir folder;
  const QString path = folder.filePath("report.rtf");
  for (auto _ : state) StoreReportArea(*area, path);
}
BENCHMARK(BM_StoreReportArea)->Name("StoreReportArea")->Arg(27)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PrintReportArea(benchmark::State& state) {
  if (qEnvironmentVariable("PRINTER") != QStringLiteral("veltara-pdf")) {
    state.SkipWithError("prints only with PRINTER=veltara-pdf (./dev bench)");
    return;
  }
  Fill(static_cast<int>(state.range(0)));
  for (auto _ : state) PrintReportArea(*area, QStringLiteral("veltara benchmark"));
}
BENCHMARK(BM_PrintReportArea)->Name("PrintReportArea")->Arg(27)->Arg(200)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

void SetReportArea(QTextEdit* reportArea) { area = reportArea; }

}  // namespace veltara::gui::bench
