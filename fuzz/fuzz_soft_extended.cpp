// SPDX-License-Identifier: GPL-3.0-or-later
// The software extended arithmetic against the FPU on any two 80-bit
// patterns: the result's bits and the invalid, zero-divide and overflow
// flags must be the FPU's, for every class (denormals, pseudo-denormals,
// unnormals, pseudo-NaNs and pseudo-infinities, NaNs of either kind).
//
// Input: byte 0 chooses the operation (its value modulo 10: + − × ÷ √,
// FRNDINT, FISTP, FLD of a double, FST to a double, the comparisons); bytes
// 1 … 10 are x and bytes 11 … 20 are y, each in memory order (significand,
// then sign and exponent). FLD reads bytes 1 … 8 as a double. Shorter inputs
// are padded with zeros.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/extended.h"
#include "core/soft_extended.h"
#include "core/x87_reference.h"
#include "fuzz_support.h"

namespace {

using veltara::SoftExtended;
namespace testing = veltara::testing;

constexpr auto kAdd = testing::X87Operation::kAdd, kSubtract = testing::X87Operation::kSubtract,
               kMultiply = testing::X87Operation::kMultiply, kDivide = testing::X87Operation::kDivide;
constexpr std::uint16_t kFaults = veltara::soft::kInvalidFlag | veltara::soft::kZeroDivideFlag |
                                  veltara::soft::kOverflowFlag;

SoftExtended Read(const std::uint8_t* bytes) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  return SoftExtended::FromBits(significand, signAndExponent);
}

std::string Hex(SoftExtended x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", x.signAndExponent(),
                static_cast<unsigned long long>(x.significand()));
  return buffer;
}

void ExpectSame(const char* what, SoftExtended x, SoftExtended y, SoftExtended soft, std::uint16_t softFlags,
                const testing::X87Result& fpu) {
  const bool sameBits =
      soft.significand() == fpu.value.significand() && soft.signAndExponent() == fpu.value.signAndExponent();
  const bool sameFaults = (softFlags & kFaults) == (fpu.flags & kFaults);
  if (sameBits && sameFaults) return;
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%s(%s, %s): soft %s faults %02X, FPU %s faults %02X", what, Hex(x).c_str(),
                Hex(y).c_str(), Hex(soft).c_str(), softFlags & kFaults, Hex(fpu.value).c_str(), fpu.flags & kFaults);
  veltara::fuzz::Finding(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltara::SetArithmeticMode();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[21] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  const SoftExtended x = Read(bytes + 1), y = Read(bytes + 11);

  veltara::ClearSoftFlags();
  switch (bytes[0] % 10) {
    case 0: ExpectSame("+", x, y, x + y, veltara::SoftFlags(), testing::X87Binary(kAdd, x, y)); break;
    case 1: ExpectSame("-", x, y, x - y, veltara::SoftFlags(), testing::X87Binary(kSubtract, x, y)); break;
    case 2: ExpectSame("*", x, y, x * y, veltara::SoftFlags(), testing::X87Binary(kMultiply, x, y)); break;
    case 3: ExpectSame("/", x, y, x / y, veltara::SoftFlags(), testing::X87Binary(kDivide, x, y)); break;
    case 4: ExpectSame("Sqrt", x, x, Sqrt(x), veltara::SoftFlags(), testing::X87Sqrt(x)); break;
    case 5:
      ExpectSame("RoundToInteger", x, x, RoundToInteger(x), veltara::SoftFlags(), testing::X87RoundToInteger(x));
      break;
    case 6: {
      const std::int64_t soft = ToInt64(x);
      const std::uint16_t softFlags = veltara::SoftFlags();
      const testing::X87Integer fpu = testing::X87ToInt64(x);
      const SoftExtended asBits = SoftExtended::FromBits(static_cast<std::uint64_t>(soft), 0);
      ExpectSame("ToInt64", x, x, asBits, softFlags,
                 {SoftExtended::FromBits(static_cast<std::uint64_t>(fpu.value), 0), fpu.flags});
      break;
    }
    case 7: {
      double d;
      std::memcpy(&d, bytes + 1, 8);
      const SoftExtended soft = SoftExtended::FromDouble(d);
      ExpectSame("FromDouble", x, x, soft, veltara::SoftFlags(), testing::X87FromDouble(d));
      break;
    }
    case 8: {
      const double soft = x.ToDouble(), fpu = testing::X87ToDouble(x);
      std::uint64_t softBits, fpuBits;
      std::memcpy(&softBits, &soft, 8);
      std::memcpy(&fpuBits, &fpu, 8);
      ExpectSame("ToDouble", x, x, SoftExtended::FromBits(softBits, 0), veltara::SoftFlags(),
                 {SoftExtended::FromBits(fpuBits, 0), 0});
      break;
    }
    default: {
      const bool equal = x == y, less = x < y;
      veltara::fuzz::Expect(equal == testing::X87Equal(x, y), "== differs from the FPU for " + Hex(x) + ", " + Hex(y));
      veltara::fuzz::Expect(less == testing::X87Less(x, y), "< differs from the FPU for " + Hex(x) + ", " + Hex(y));
      break;
    }
  }
  return 0;
}
