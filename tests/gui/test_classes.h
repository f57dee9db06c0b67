// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window test classes, by name, for the test runner.

#include <QObject>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace veltara::gui::testing {

using TestClassList = std::vector<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>>;

// Each test source adds its class here with a static registration.
TestClassList& TestClasses();

template <typename T>
struct RegisterTestClass {
  explicit RegisterTestClass(const char* name) {
    TestClasses().emplace_back(name, [] { return std::make_unique<T>(); });
  }
};

}  // namespace veltara::gui::testing
