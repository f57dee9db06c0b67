// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sets the process-wide decimal separator for one test and puts '.' back after,
// so that no test depends on the order the tests run in.

#include "core/decimal_separator.h"

namespace veltara::testing {

class SeparatorGuard {
 public:
  explicit SeparatorGuard(char32_t separator) { SetDecimalSeparator(separator); }
  ~SeparatorGuard() { SetDecimalSeparator(kDefaultDecimalSeparator); }
  SeparatorGuard(const SeparatorGuard&) = delete;
  SeparatorGuard& operator=(const SeparatorGuard&) = delete;
};

}  // namespace veltara::testing
