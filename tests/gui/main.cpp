// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests inside the program's own application object, so that
// they see its error display, style and start-up settings. One test class per
// ctest entry: `veltara_gui_tests MainWindowTest [QtTest options]`; without a
// class name, all of them.

#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "gui/application.h"
#include "test_classes.h"

int main(int argc, char* argv[]) {
  // Headless unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Veltara's settings in a folder of this run's own, set before anything
  // reads them: no test sees the user's settings or leaves any behind.
  QTemporaryDir settings;
  if (!settings.isValid()) qFatal("no folder for the settings");
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  veltara::gui::Application application(argc, argv);

  const char* only = argc > 1 && argv[1][0] != '-' ? argv[1] : nullptr;
  std::vector<char*> arguments(argv, argv + argc);
  if (only) arguments.erase(arguments.begin() + 1);
  int testArgc = static_cast<int>(arguments.size());

  int failures = 0;
  bool ran = false;
  for (const auto& [name, make] : veltara::gui::testing::TestClasses()) {
    if (only && std::strcmp(only, name) != 0) continue;
    std::unique_ptr<QObject> test = make();
    failures += QTest::qExec(test.get(), testArgc, arguments.data());
    ran = true;
  }
  if (!ran) {
    qCritical("no test class named %s", only);
    return 2;
  }
  return failures == 0 ? 0 : 1;
}
