// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/extended.h"

// Sets the arithmetic mode before any test runs, as calculations depend on it.
int main(int argc, char** argv) {
  veltara::SetArithmeticMode();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
