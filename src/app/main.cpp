// SPDX-License-Identifier: GPL-3.0-or-later
// veltara: the desktop program. Builds the windows and runs; nothing else.

#include "gui/Unit1.h"
#include "gui/application.h"
#include "gui/first_start_window.h"
#include "gui/fonts.h"
#include "gui/language.h"
#include "gui/settings.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  // --language en|bg speaks that language for this run alone; without it the
  // language chosen in the program holds, else Bulgarian.
  const veltara::gui::LanguageArgument language =
      veltara::gui::ParseLanguageArgument(std::vector<std::string>(argv + 1, argv + argc));
  if (!language.fault.empty()) {
    std::fprintf(stderr, "veltara: %s\n", language.fault.c_str());
    return 2;
  }
  // Fontconfig is read while Qt starts; the window's fonts need it.
  std::thread fontConfiguration = veltara::gui::LoadFontConfigurationAhead();
  veltara::gui::Application application(argc, argv);
  if (fontConfiguration.joinable()) fontConfiguration.join();
  // The settings file is read only when no argument decides.
  veltara::gui::SetWindowLanguage(language.language ? *language.language : veltara::gui::Settings().language());
  // The main window is the program: closing it ends the run. The windows it
  // opens (About, the diagram, the self-check, the state in space) are made when first asked for,
  // so nothing the first frame does not show is built before it.
  veltara::gui::TForm1 Form1;
  Form1.show();
  // Beside it, without taking the activation: the windows and their keys,
  // until the student says they are known.
  veltara::gui::OpenFirstStartWindow(Form1);
  application.exec();
  return 0;
}
