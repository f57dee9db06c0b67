// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's locale set to Bulgarian for one test, as a student's desktop
// has it: bg_BG.UTF-8 built into a folder of its own (the machine need not
// have it installed), LC_ALL and LOCPATH pointed at it and the application
// told of the change, so the program reads its ',' as it does at start-up.
// Everything is put back, and the separator set to '.', when it goes.

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/decimal_separator.h"

namespace veltara::gui::testing {

class BulgarianLocale {
 public:
  BulgarianLocale() : savedLcAll_(qgetenv("LC_ALL")), savedLocPath_(qgetenv("LOCPATH")) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("veltara-gui-locales-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    if (!fs::exists(folder / "bg_BG.UTF-8")) {
      const std::string command =
          "localedef -c -f UTF-8 -i bg_BG '" + (folder / "bg_BG.UTF-8").string() + "' >/dev/null 2>&1";
      std::system(command.c_str());
    }
    built_ = fs::exists(folder / "bg_BG.UTF-8");
    qputenv("LOCPATH", QByteArray::fromStdString(folder.string()));
    qputenv("LC_ALL", "bg_BG.UTF-8");
    Announce();
  }
  ~BulgarianLocale() {
    savedLcAll_.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", savedLcAll_);
    savedLocPath_.isNull() ? qunsetenv("LOCPATH") : qputenv("LOCPATH", savedLocPath_);
    Announce();
    SetDecimalSeparator(kDefaultDecimalSeparator);
  }
  BulgarianLocale(const BulgarianLocale&) = delete;
  BulgarianLocale& operator=(const BulgarianLocale&) = delete;

  // False when localedef could not build it (the package locales is missing).
  bool built() const { return built_; }

 private:
  static void Announce() {
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
  }

  QByteArray savedLcAll_, savedLocPath_;
  bool built_ = false;
};

}  // namespace veltara::gui::testing
