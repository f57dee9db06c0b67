// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_classes.h"

namespace veltara::gui::testing {

// Built on first call, whatever order the sources' static registrations run in.
TestClassList& TestClasses() {
  static TestClassList classes;
  return classes;
}

}  // namespace veltara::gui::testing
