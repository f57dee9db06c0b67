// SPDX-License-Identifier: GPL-3.0-or-later
// One report in WebAssembly, for bench/web_bench.py: BuildStressReport on the
// window's default values, the very call veltara_bench's "BuildStressReport"
// times natively, so the two figures compare the arithmetic and nothing else.
// Built by the browser build (web/CMakeLists.txt) as a program for node:
//   node build-web/web/report_wasm_bench.js   → {"nsPerReport": …}

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "core/extended.h"
#include "core/stress_report.h"

namespace {

double NsPerReport(int count) {
  const veltara::InitialValues values{"8", "12.6", "4", "37"};
  std::size_t lines = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) lines += veltara::BuildStressReport(values).size();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  if (lines != static_cast<std::size_t>(count) * 31) std::fprintf(stderr, "not the full report\n");
  return std::chrono::duration<double, std::nano>(elapsed).count() / count;
}

}  // namespace

int main() {
  veltara::SetArithmeticMode();
  NsPerReport(2000);  // the engine's tiers settle first
  std::array<double, 7> samples{};
  for (double& sample : samples) sample = NsPerReport(5000);
  std::sort(samples.begin(), samples.end());
  std::printf("{\"nsPerReport\": %.1f, \"min\": %.1f, \"max\": %.1f}\n", samples[3], samples[0], samples[6]);
  return 0;
}
