// SPDX-License-Identifier: GPL-3.0-or-later
// The text conversions against glibc's, on the same inputs, so that main.cpp
// can turn the pairs into ratios: NumberToText vs snprintf("%.15Lg") and
// TextToNumber vs strtold.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "real_value.h"

namespace {

constexpr int kValueCount = 4096;

// A mix of what the program meets (integers, one-decimal inputs like 12.6,
// quotients like 1/3 with all 64 bits in use) and what stresses a converter
// (magnitudes far from 1, where exponent scaling and long digit strings cost
// most). Every kind appears in both signs. mt19937_64's raw output is fixed
// by the standard, so the set is the same on every machine and run; the
// library distributions are not, which is why they are not used.
std::vector<long double> MakeValues() {
  std::mt19937_64 random(20240611);
  const auto below = [&random](std::uint64_t n) { return random() % n; };
  std::vector<long double> values;
  values.reserve(kValueCount);
  for (int i = 0; i < kValueCount; ++i) {
    long double value = 0;
    switch (i % 6) {
      case 0:  // small integers
        value = static_cast<long double>(below(1000));
        break;
      case 1:  // one decimal, as typed into the value boxes
        value = static_cast<long double>(below(100000)) / 10;
        break;
      case 2:  // quotients of small integers: 1/3, 7/9, ...
        value = static_cast<long double>(1 + below(999)) / static_cast<long double>(1 + below(999));
        break;
      case 3:  // large: about 1e15 … 1e300, a full 64-bit significand
        value = std::ldexp(static_cast<long double>(random() | (1ULL << 63)),
                           static_cast<int>(50 + below(947)) - 64);
        break;
      case 4:  // tiny: about 1e-300 … 1e-5, far from denormal
        value = std::ldexp(static_cast<long double>(random() | (1ULL << 63)),
                           -static_cast<int>(17 + below(980)) - 64);
        break;
      case 5:  // moderate, full significand: the usual result of a calculation
        value = std::ldexp(static_cast<long double>(random() | (1ULL << 63)),
                           static_cast<int>(below(81)) - 40 - 64);
        break;
    }
    values.push_back(random() & 1 ? -value : value);
  }
  return values;
}

// Built on first use, not at static initialisation: main() sets the FPU mode
// first, and the quotients above must be rounded in that mode.
const std::vector<long double>& Values() {
  static const std::vector<long double> values = MakeValues();
  return values;
}

// The same values as the build's Real, for the core (the same bits in
// either arithmetic).
const std::vector<veltara::Real>& RealValues() {
  static const std::vector<veltara::Real> values = [] {
    std::vector<veltara::Real> result;
    for (long double value : Values()) result.push_back(veltara::testing::R(value));
    return result;
  }();
  return values;
}

std::string GlibcText(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
  return buffer;
}

// The texts of the same values, alternately as NumberToText writes them
// ("1.5E-7") and as glibc does ("1.5e-07"), so that neither parser is timed
// only on its own dialect. Both forms are valid input for both.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < Values().size(); ++i)
      result.push_back(i % 2 ? GlibcText(Values()[i]) : veltara::NumberToText(RealValues()[i]));
    return result;
  }();
  return texts;
}

// A parser that rejects part of the set would be timed on its error path;
// report that instead of a figure.
template <class Accepts>
bool AcceptsAll(benchmark::State& state, const char* parser, Accepts accepts) {
  for (const std::string& text : Texts()) {
    if (!accepts(text)) {
      state.SkipWithError((std::string(parser) + " rejects '" + text + "'").c_str());
      return false;
    }
  }
  return true;
}

void BM_NumberToText(benchmark::State& state) {
  for (auto _ : state) {
    for (const veltara::Real& value : RealValues()) {
      std::string text = veltara::NumberToText(value);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

// The text is copied into a std::string as NumberToText returns one, so both
// sides pay for the result's storage (short texts stay in the string's own buffer).
void BM_snprintf(benchmark::State& state) {
  for (auto _ : state) {
    for (long double value : Values()) {
      char buffer[64];
      const int length = std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
      std::string text(buffer, static_cast<std::size_t>(length));
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

void BM_TextToNumber(benchmark::State& state) {
  const auto accepts = [](const std::string& text) {
    try {
      veltara::TextToNumber(text);
      return true;
    } catch (const veltara::EConvertError&) {
      return false;
    }
  };
  if (!AcceptsAll(state, "TextToNumber", accepts)) return;
  for (auto _ : state) {
    for (const std::string& text : Texts()) benchmark::DoNotOptimize(veltara::TextToNumber(text));
  }
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

void BM_strtold(benchmark::State& state) {
  const auto accepts = [](const std::string& text) {
    char* end = nullptr;
    std::strtold(text.c_str(), &end);
    return *end == '\0';
  };
  if (!AcceptsAll(state, "strtold", accepts)) return;
  for (auto _ : state) {
    for (const std::string& text : Texts()) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * kValueCount);
}

}  // namespace

// main.cpp pairs the benchmarks by these names.
BENCHMARK(BM_NumberToText)->Name("NumberToText");
BENCHMARK(BM_snprintf)->Name("snprintf");
BENCHMARK(BM_TextToNumber)->Name("TextToNumber");
BENCHMARK(BM_strtold)->Name("strtold");
