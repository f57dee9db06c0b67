// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Veltara's own settings, kept between runs: the state of the windows that
// are ours, in one group "Veltara" of the user's settings file
// (~/.config/veltara/veltara.conf, or under XDG_CONFIG_HOME). Nothing of the
// main window is kept here: it opens as its definition says, every time.
//
// A setting not written yet reads as its default, so a first start and a
// file removed by hand behave alike. Every write reaches the file at once,
// so a run that ends abruptly keeps what was chosen.

#include <QSettings>

#include "core/presentation.h"

namespace veltara::gui {

class Settings {
 public:
  Settings();

  // Whether the first start's window, the one that names our windows and
  // their keys, opens beside the main window; true until its check box says
  // otherwise.
  bool showFirstStartWindow() const;
  void setShowFirstStartWindow(bool show);

  // The windows' language as chosen in the program ("en" or "bg" in the
  // file); Bulgarian until one is chosen, and for a value it does not know.
  // --language overrides it for one run without writing it.
  Language language() const;
  void setLanguage(Language language);

 private:
  QSettings store_;
};

}  // namespace veltara::gui
