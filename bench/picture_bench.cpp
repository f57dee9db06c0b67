// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding the About picture, the cost of the About window's first paint: in
// 24-bit colour, and in 236 colours with libjpeg's two-pass quantiser.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture/jpeg_decoder.h"

namespace {

std::vector<std::uint8_t> AboutPicture() {
  std::ifstream file(VELTARA_SOURCE_DIR "/assets/about/about.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void BM_DecodeAboutPicture(benchmark::State& state, veltara::picture::ColourMode mode) {
  const std::vector<std::uint8_t> bytes = AboutPicture();
  if (bytes.empty()) {
    state.SkipWithError("assets/about/about.jpg is missing");
    return;
  }
  for (auto _ : state) {
    veltara::picture::DecodedPicture picture = veltara::picture::DecodeJpeg(bytes, mode);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_DecodeAboutPicture, TrueColour, veltara::picture::ColourMode::kTrueColour)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeAboutPicture, Palette236, veltara::picture::ColourMode::kPalette)
    ->Unit(benchmark::kMillisecond);
