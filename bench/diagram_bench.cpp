// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the diagram of the worked exercise into each file format, at the
// default size, building its model from the report's figures, and laying it
// out (label placement included; R = 0, where every point falls on one spot,
// and pure shear, where the points pair up, beside the worked exercise).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "core/stress_report.h"
#include "diagram/diagram_export.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"

namespace {

using veltara::ImageFormat;

const veltara::StressFigures& Figures() {
  static const veltara::StressFigures figures = veltara::SolveStressFigures({"8", "12.6", "4", "37"});
  return figures;
}

void BM_MohrModel(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(veltara::diagram::BuildMohrModel(Figures()));
}
BENCHMARK(BM_MohrModel)->Name("Diagram/model")->Unit(benchmark::kMicrosecond);

void BM_LayOut(benchmark::State& state, veltara::InitialValues values) {
  const veltara::diagram::MohrModel model = veltara::diagram::BuildMohrModel(veltara::SolveStressFigures(values));
  for (auto _ : state) benchmark::DoNotOptimize(veltara::diagram::LayOutMohrDiagram(model));
}
BENCHMARK_CAPTURE(BM_LayOut, worked, veltara::InitialValues{"8", "12.6", "4", "37"})
    ->Name("Diagram/layout worked")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayOut, r0, veltara::InitialValues{"5", "5", "0", "30"})
    ->Name("Diagram/layout R=0")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayOut, shear, veltara::InitialValues{"0", "0", "10", "45"})
    ->Name("Diagram/layout pure shear")->Unit(benchmark::kMicrosecond);

void BM_RenderDiagram(benchmark::State& state, ImageFormat format) {
  const veltara::diagram::MohrModel model = veltara::diagram::BuildMohrModel(Figures());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = static_cast<std::size_t>(veltara::diagram::RenderDiagram(model, format).size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_RenderDiagram, svg, ImageFormat::kSvg)->Name("Diagram/SVG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderDiagram, pdf, ImageFormat::kPdf)->Name("Diagram/PDF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderDiagram, png, ImageFormat::kPng)->Name("Diagram/PNG")->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What the window repaints: the picture at about its default size, into the
// kind of image a window's backing store is.
void BM_PaintDiagram(benchmark::State& state) {
  const veltara::diagram::MohrModel model = veltara::diagram::BuildMohrModel(Figures());
  QImage image(960, 690, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    veltara::diagram::DrawMohrDiagram(painter, QRectF(0, 0, 960, 690), model);
  }
}
BENCHMARK(BM_PaintDiagram)->Name("Diagram/paint 960x690")->Unit(benchmark::kMillisecond);

}  // namespace
