// SPDX-License-Identifier: GPL-3.0-or-later
// The software sine, cosine and arctangent against glibc's sincosl and atanl
// on the same arguments: the report's angles φ = 2·(((α·2)·π)/360) for the
// faculty numbers' α and typed ones, and its tangents τxy/(B1 − σy). A report
// calls SinCos once and ArcTan twice; main.cpp prints the ratios.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/soft_extended.h"

namespace {

using veltara::SoftExtended;

constexpr int kArgumentCount = 1024;
constexpr long double kPi = 0xC90FDAA22168C235p-62L;

SoftExtended ToSoft(long double x) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &x, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signAndExponent);
  return SoftExtended::FromBits(significand, signAndExponent);
}

// Half whole α of the faculty numbers (−56…56), half typed decimals up to
// ±1000°; computed in x87 arithmetic, as the report does.
std::vector<long double> MakeAngles() {
  std::mt19937_64 random(20240612);
  std::vector<long double> angles;
  for (int i = 0; i < kArgumentCount; ++i) {
    const long double alpha = i % 2 ? static_cast<long double>(static_cast<int>(random() % 113) - 56)
                                    : static_cast<long double>(static_cast<long long>(random() % 2000001) - 1000000) / 1000;
    angles.push_back((((alpha * 2) * kPi) / 360) * 2);
  }
  return angles;
}

// τxy/(B1 − σy) with stresses of a few digits: ratios around 0.01…100.
std::vector<long double> MakeTangents() {
  std::mt19937_64 random(20240613);
  std::vector<long double> tangents;
  for (int i = 0; i < kArgumentCount; ++i) {
    const long double tau = static_cast<long double>(static_cast<int>(random() % 2001) - 1000) / 10;
    const long double difference = static_cast<long double>(1 + random() % 50000) / 100;
    tangents.push_back(tau / difference);
  }
  return tangents;
}

template <class Argument, class Call>
void Run(benchmark::State& state, const std::vector<Argument>& arguments, Call call) {
  for (auto _ : state)
    for (const Argument& x : arguments) {
      auto result = call(x);
      benchmark::DoNotOptimize(result);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arguments.size()));
}

std::vector<SoftExtended> Soft(const std::vector<long double>& values) {
  std::vector<SoftExtended> soft;
  for (long double x : values) soft.push_back(ToSoft(x));
  return soft;
}

const std::vector<long double> kAngles = MakeAngles();
const std::vector<long double> kTangents = MakeTangents();
const std::vector<SoftExtended> kSoftAngles = Soft(kAngles);
const std::vector<SoftExtended> kSoftTangents = Soft(kTangents);

struct LongSineCosine {
  long double sine, cosine;
};

void SoftSinCos(benchmark::State& state) {
  Run(state, kSoftAngles, [](SoftExtended x) { return veltara::SinCos(x); });
}
void sincosl(benchmark::State& state) {
  Run(state, kAngles, [](long double x) {
    LongSineCosine r;
    ::sincosl(x, &r.sine, &r.cosine);
    return r;
  });
}
void SoftSin(benchmark::State& state) {
  Run(state, kSoftAngles, [](SoftExtended x) { return veltara::Sin(x); });
}
void sinl(benchmark::State& state) {
  Run(state, kAngles, [](long double x) { return ::sinl(x); });
}
void SoftArcTan(benchmark::State& state) {
  Run(state, kSoftTangents, [](SoftExtended x) { return veltara::ArcTan(x); });
}
void atanl(benchmark::State& state) {
  Run(state, kTangents, [](long double x) { return ::atanl(x); });
}

BENCHMARK(SoftSinCos);
BENCHMARK(sincosl);
BENCHMARK(SoftSin);
BENCHMARK(sinl);
BENCHMARK(SoftArcTan);
BENCHMARK(atanl);

}  // namespace
