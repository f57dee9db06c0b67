// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/power_of_ten.h"

#include <iterator>

#include "core/power_of_ten_table.inc"

namespace veltara {
namespace {

constexpr std::uint64_t kSmallStep = 32;
constexpr std::uint64_t kLargeStep = 512;
constexpr std::uint64_t kThreeStepLimit = 5120;  // 10^(512·10): past the last table entry

}  // namespace

Real ScaleByPowerOfTen(Real x, std::int64_t n) {
  if (n == 0) return x;
  std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // A scale of 10^-5120 or beyond leaves a value of up to 19 digits far below
  // the denormals, but a long text can accumulate up to 10^4932 and still be a
  // normal number after it. Divide by the largest factor until the rest fits
  // the three steps: the result is 0 exactly where the value underflows.
  constexpr std::uint64_t kLargestIndex = std::size(detail::kPowerOfTenLarge) - 1;
  while (n < 0 && m >= kThreeStepLimit) {
    x /= detail::kPowerOfTenLarge[kLargestIndex];
    m -= kLargeStep * kLargestIndex;
    if (x == 0) return x;  // nothing left to scale
  }

  const Real small = detail::kPowerOfTenSmall[m % kSmallStep];
  const std::uint64_t medium = (m / kSmallStep) % (kLargeStep / kSmallStep);
  std::uint64_t large = m / kLargeStep;
  // No multiplication comes here with m ≥ 5120 (exponents stop below 5000);
  // the last entry still keeps the index inside the table.
  if (large > kLargestIndex) large = kLargestIndex;

  if (n > 0) {
    x *= small;
    if (medium != 0) x *= detail::kPowerOfTenMedium[medium];
    if (large != 0) x *= detail::kPowerOfTenLarge[large];
  } else {
    x /= small;
    if (medium != 0) x /= detail::kPowerOfTenMedium[medium];
    if (large != 0) x /= detail::kPowerOfTenLarge[large];
  }
  return x;
}

}  // namespace veltara
