// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out the diagram, in plain C++: the work every redraw repeats, and
// with an angle that follows the pointer, every move of it. The whole worked
// exercise, and the label placer's last resort alone: a label whose every
// candidate place is taken, so that it searches the circle's whole region
// (about 24,000 places on its grid) for the free place nearest its point.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "diagram/label_placer.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/svg_writer.h"

namespace {

using veltara::diagram::Box;
using veltara::diagram::Vec;

void BM_Layout(benchmark::State& state, veltara::InitialValues values) {
  const veltara::diagram::MohrModel model = veltara::diagram::BuildMohrModel(veltara::SolveStressFigures(values));
  for (auto _ : state) benchmark::DoNotOptimize(veltara::diagram::LayOutMohrDiagram(model));
}
BENCHMARK_CAPTURE(BM_Layout, worked, veltara::InitialValues{"8", "12.6", "4", "37"})
    ->Name("Layout/worked exercise")->Unit(benchmark::kMicrosecond);

// One frame of the explorer as a drag turns θ: the report solved again at
// α = θ, the picture laid out with the curves and the cursor, and its SVG,
// which is what the page draws (goal: 2 ms natively). θ walks 120 moves of
// 1.5° over the curves, as a drag across them would.
void BM_ExplorerFrame(benchmark::State& state) {
  const veltara::diagram::MohrModel model = veltara::diagram::BuildMohrModel(
      veltara::SolveStressFigures({"8", "12.6", "4", "37"}));
  std::vector<veltara::diagram::DiagramView> views(120);
  for (std::size_t i = 0; i < views.size(); ++i) {
    views[i].theta = std::to_string(-90 + static_cast<int>(i) * 3 / 2) + (i % 2 ? ".5" : "");
  }
  std::size_t frame = 0, bytes = 0;
  for (auto _ : state) {
    const veltara::diagram::DiagramView& view = views[frame++ % views.size()];
    const std::string svg = veltara::diagram::WriteSvg(veltara::diagram::LayOutMohrDiagram(model, view), 1200, 880);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExplorerFrame)->Name("Explorer/frame: report at θ, layout, SVG")->Unit(benchmark::kMillisecond);

// The construction at each step in turn: a press of "Next".
void BM_StepFrame(benchmark::State& state) {
  const veltara::diagram::MohrModel model = veltara::diagram::BuildMohrModel(
      veltara::SolveStressFigures({"8", "12.6", "4", "37"}));
  veltara::diagram::DiagramView view;
  int step = 0;
  for (auto _ : state) {
    view.step = step++ % 7 + 1;
    benchmark::DoNotOptimize(veltara::diagram::WriteSvg(veltara::diagram::LayOutMohrDiagram(model, view), 1200, 880));
  }
}
BENCHMARK(BM_StepFrame)->Name("Construction/step: layout, SVG")->Unit(benchmark::kMillisecond);

// The circle's region, a point in it, and a block of labels 250 × 150 about
// the point that leaves none of the point's own candidate places free.
void BM_GridFallback(benchmark::State& state) {
  constexpr Box kRegion{2, 46, 736, 596};
  constexpr Vec kPoint{300, 300};
  veltara::diagram::DisplayList list;
  veltara::diagram::Layout crowd(list);
  crowd.marker(kPoint, veltara::diagram::Role::kPlane);
  for (double y = kPoint.y - 75; y < kPoint.y + 75; y += 21) {
    for (double x = kPoint.x - 125; x < kPoint.x + 125; x += 50) {
      crowd.fixed({"Tmax", 17, true}, {x, y}, veltara::diagram::Anchor::kStart);
    }
  }
  const veltara::diagram::Label label{"N = B1", 17, true};
  const std::vector<Vec> candidates = veltara::diagram::AroundPoint(kPoint, 45, 56, 19, {8, 14, 22, 32, 44});
  Box placed;
  for (auto _ : state) {
    veltara::diagram::Layout layout = crowd;
    placed = layout.centred(label, candidates, kPoint, kRegion);
    benchmark::DoNotOptimize(placed);
  }
  state.counters["distance"] = std::hypot((placed.left + placed.right) / 2 - kPoint.x,
                                          (placed.top + placed.bottom) / 2 - kPoint.y);
}
BENCHMARK(BM_GridFallback)->Name("Layout/label placed by the grid search")->Unit(benchmark::kMicrosecond);

}  // namespace
