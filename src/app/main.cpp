// SPDX-License-Identifier: GPL-3.0-or-later
// veltara: the desktop program. Builds the windows and runs; nothing else.

#include "gui/Unit1.h"
#include "gui/application.h"
#include "gui/first_start_window.h"
#include "gui/fonts.h"

int main(int argc, char* argv[]) {
  // Fontconfig is read while Qt starts; the window's fonts need it.
  std::thread fontConfiguration = veltara::gui::LoadFontConfigurationAhead();
  veltara::gui::Application application(argc, argv);
  if (fontConfiguration.joinable()) fontConfiguration.join();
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
