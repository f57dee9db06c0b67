// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram's tests: the model needs nothing, the drawing needs Qt's fonts,
// so a QGuiApplication runs on the offscreen platform for every test.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "core/extended.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  veltara::SetArithmeticMode();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
