// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended operations beside the FPU's on the same operands:
// SoftAdd against NativeAdd and so on. The operands are normal numbers of the
// magnitudes a report meets (exponents within ±40 of one), drawn once from a
// fixed seed; each iteration runs the operation over all of them, so the
// figure per item is the cost of one operation when many are in flight.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/soft_extended.h"

namespace {

using veltara::SoftExtended;

// Length of every operand vector. Run indexes up to this bound unchecked, so each vector it
// receives must hold at least this many elements.
constexpr std::size_t kOperands = 1024;

// Index 0 holds left operands and index 1 right ones. Elements at the same side and position carry
// identical bits in both formats, so the two implementations work on equal values.
struct Operands {
  std::vector<SoftExtended> soft[2];
  std::vector<long double> native[2];
};

const Operands& TheOperands() {
  // Built on the first call, which Soft and Native make while evaluating Run's arguments, so the
  // setup stays outside the timed loop.
  static const Operands operands = [] {
    Operands o;
    std::mt19937_64 random(42);
    for (auto side : {0, 1}) {
      for (std::size_t i = 0; i < kOperands; ++i) {
        // Each operand takes three draws in a fixed order: sign, exponent, significand. Reordering
        // them would change the whole operand set.
        const std::uint16_t sign = (random() & 1) ? SoftExtended::kSignBit : 0;
        // The remainder is 0 to 80, so the unbiased exponent runs from -40 to 40: a draw of 0
        // gives -40, and 80 gives 40.
        const int exponent = SoftExtended::kExponentBias - 40 + static_cast<int>(random() % 81);
        // The x87 format stores its leading significand bit explicitly, and a normal number needs
        // it set, so it is forced on over the random bits.
        const SoftExtended x = SoftExtended::FromBits(random() | SoftExtended::kIntegerBit,
                                                      static_cast<std::uint16_t>(sign | exponent));
        long double n = 0;
        const std::uint64_t significand = x.significand();
        const std::uint16_t signAndExponent = x.signAndExponent();
        // Copies the bits instead of converting, so nothing is rounded. This relies on the x87
        // memory layout: eight significand bytes, then two of sign and exponent.
        std::memcpy(&n, &significand, 8);
        std::memcpy(reinterpret_cast<char*>(&n) + 8, &signAndExponent, 2);
        o.soft[side].push_back(x);
        o.native[side].push_back(n);
      }
    }
    return o;
  }();
  return operands;
}

// The square root takes the magnitude: a negative operand leaves the fast path.
template <class Number, class Operation>
void Run(benchmark::State& state, const std::vector<Number>& x, const std::vector<Number>& y, Operation operation) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < kOperands; ++i) {
      // No operation uses the previous result, so the processor may overlap them.
      Number r = operation(x[i], y[i]);
      benchmark::DoNotOptimize(r);
    }
  }
  // Counts single operations: 10 iterations report 10,240 items.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kOperands));
}

template <class Operation>
void Soft(benchmark::State& state, Operation operation) {
  // The lambda's own type is passed through as a template parameter, so the call can be inlined.
  Run(state, TheOperands().soft[0], TheOperands().soft[1], operation);
}
template <class Operation>
void Native(benchmark::State& state, Operation operation) {
  Run(state, TheOperands().native[0], TheOperands().native[1], operation);
}

void SoftAdd(benchmark::State& state) { Soft(state, [](SoftExtended a, SoftExtended b) { return a + b; }); }
void NativeAdd(benchmark::State& state) { Native(state, [](long double a, long double b) { return a + b; }); }
void SoftSubtract(benchmark::State& state) { Soft(state, [](SoftExtended a, SoftExtended b) { return a - b; }); }
void NativeSubtract(benchmark::State& state) { Native(state, [](long double a, long double b) { return a - b; }); }
void SoftMultiply(benchmark::State& state) { Soft(state, [](SoftExtended a, SoftExtended b) { return a * b; }); }
void NativeMultiply(benchmark::State& state) { Native(state, [](long double a, long double b) { return a * b; }); }
void SoftDivide(benchmark::State& state) { Soft(state, [](SoftExtended a, SoftExtended b) { return a / b; }); }
void NativeDivide(benchmark::State& state) { Native(state, [](long double a, long double b) { return a / b; }); }
void SoftSqrt(benchmark::State& state) { Soft(state, [](SoftExtended a, SoftExtended) { return Sqrt(Abs(a)); }); }
void NativeSqrt(benchmark::State& state) {
  Native(state, [](long double a, long double) {
    long double r;
    // The constraints place the operand on top of the x87 stack and take the result from there,
    // with no library call in between.
    asm("fsqrt" : "=t"(r) : "0"(__builtin_fabsl(a)));
    return r;
  });
}
void SoftLess(benchmark::State& state) {
  // Returns the chosen operand, not the comparison's bool, because Run stores a Number.
  Soft(state, [](SoftExtended a, SoftExtended b) { return a < b ? a : b; });
}
void NativeLess(benchmark::State& state) {
  Native(state, [](long double a, long double b) { return a < b ? a : b; });
}
void SoftRoundToInteger(benchmark::State& state) {
  Soft(state, [](SoftExtended a, SoftExtended) { return RoundToInteger(a); });
}
void NativeRoundToInteger(benchmark::State& state) {
  Native(state, [](long double a, long double) {
    long double r;
    // Rounds by the FPU's current rounding mode. Even at exponent 40 a 64-bit significand keeps 23
    // fraction bits, so large operands can need rounding too.
    asm("frndint" : "=t"(r) : "0"(a));
    return r;
  });
}

BENCHMARK(SoftAdd);
BENCHMARK(NativeAdd);
BENCHMARK(SoftSubtract);
BENCHMARK(NativeSubtract);
BENCHMARK(SoftMultiply);
BENCHMARK(NativeMultiply);
BENCHMARK(SoftDivide);
BENCHMARK(NativeDivide);
BENCHMARK(SoftSqrt);
BENCHMARK(NativeSqrt);
BENCHMARK(SoftLess);
BENCHMARK(NativeLess);
BENCHMARK(SoftRoundToInteger);
BENCHMARK(NativeRoundToInteger);

}  // namespace
