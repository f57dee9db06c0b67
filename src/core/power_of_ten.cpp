#include "core/power_of_ten.h"

#include "core/power_of_ten_table.inc"

namespace veltara {
namespace {

constexpr std::uint64_t kSmallStep = 32;
constexpr std::uint64_t kLargeStep = 512;
constexpr std::uint64_t kDivisionToZero = 5120;

}  // namespace

long double ScaleByPowerOfTen(long double x, std::int64_t n) {
  if (n == 0) return x;
  const std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  if (n < 0 && m >= kDivisionToZero) return 0.0L;

  const long double small = detail::kPowerOfTenSmall[m % kSmallStep];
  const std::uint64_t medium = (m / kSmallStep) % (kLargeStep / kSmallStep);
  std::uint64_t large = m / kLargeStep;
  // Only a multiplication can get here with more, and none does; the last
  // entry still keeps the index inside the table.
  constexpr std::uint64_t kLargest = sizeof detail::kPowerOfTenLarge / sizeof(long double) - 1;
  if (large > kLargest) large = kLargest;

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
