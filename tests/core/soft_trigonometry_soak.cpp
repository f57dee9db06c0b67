// SPDX-License-Identifier: GPL-3.0-or-later
// soft_trigonometry_soak [N] [SEED]: N arguments per function (default
// 10 000 000) from every family of the unit test, each checked against MPFR;
// prints the cases and mismatches per function and the first few mismatches,
// and exits with 1 if there was any. Too slow for ctest: run it by hand.

#include <cstdio>
#include <cstdlib>

#include "core/soft_extended.h"
#include "core/soft_trigonometry_reference.h"

int main(int argc, char** argv) {
  using namespace veltara;
  using namespace veltara::testing;
  const long long count = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  bool failed = false;
  for (Function function : {Function::kSin, Function::kCos, Function::kArcTan}) {
    Generator random(seed * 3 + static_cast<unsigned>(function));
    long long mismatches = 0;
    for (long long i = 0; i < count; ++i) {
      const SoftExtended x = RandomArgument(random, function);
      const SoftExtended expected = Reference(function, x);
      ClearSoftFlags();
      const SoftExtended result = Evaluate(function, x);
      const std::uint16_t expectedFlags = x.significand() == 0 ? 0 : soft::kInexactFlag;
      if (result.significand() != expected.significand() ||
          result.signAndExponent() != expected.signAndExponent() || SoftFlags() != expectedFlags) {
        if (++mismatches <= 10)
          std::printf("  %s(%s) = %s flags %u; MPFR %s\n", NameOf(function), Hex(x).c_str(), Hex(result).c_str(),
                      SoftFlags(), Hex(expected).c_str());
      }
    }
    std::printf("%-4s cases %lld mismatches %lld\n", NameOf(function), count, mismatches);
    std::fflush(stdout);
    failed |= mismatches != 0;
  }
  return failed ? 1 : 0;
}
