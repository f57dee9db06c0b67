// SPDX-License-Identifier: GPL-3.0-or-later
// The long run of the software extended arithmetic's comparisons:
//
//   soft_extended_soak [N] [SEED]
//
// N random cases per operation (default 10,000,000) against MPFR and, on
// x86-64, against the FPU; one line per operation and reference with the
// cases, bit mismatches and fault mismatches, and the first mismatches
// written out. Exits 1 on any mismatch.
#include <cstdio>
#include <cstdlib>

#include "core/extended.h"
#include "core/soft_check.h"

using namespace veltara::testing;

namespace {

bool Report(const char* operation, const char* reference, const Tally& tally) {
  std::printf("%-9s vs %-5s cases %12llu  bit mismatches %llu  fault mismatches %llu\n", operation, reference,
              static_cast<unsigned long long>(tally.cases), static_cast<unsigned long long>(tally.bitMismatches),
              static_cast<unsigned long long>(tally.faultMismatches));
  for (const std::string& example : tally.examples) std::printf("    %s\n", example.c_str());
  std::fflush(stdout);
  return tally.bitMismatches == 0 && tally.faultMismatches == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const unsigned long long count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000ULL;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240601ULL;
  veltara::SetArithmeticMode();
  bool clean = true;
  const SoftOperation operations[] = {SoftOperation::kAdd, SoftOperation::kSubtract, SoftOperation::kMultiply,
                                      SoftOperation::kDivide, SoftOperation::kSqrt};
  for (const SoftOperation operation : operations) {
    // Each operation and reference its own stream, so a run of one can be
    // repeated alone.
    const std::uint64_t streamSeed = seed * 16 + static_cast<std::uint64_t>(operation);
    clean &= Report(NameOf(operation), "MPFR", CheckAgainstMpfr(operation, count, streamSeed));
#if defined(__x86_64__)
    clean &= Report(NameOf(operation), "x87", CheckAgainstX87(operation, count, streamSeed + 8));
#endif
  }
  return clean ? 0 : 1;
}
