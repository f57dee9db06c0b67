// veltara: the desktop program. Builds the windows and runs; nothing else.

#include "gui/Unit1.h"
#include "gui/about.h"
#include "gui/application.h"

int main(int argc, char* argv[]) {
  veltara::gui::Application application(argc, argv);
  // The main window comes first: closing it ends the program. The About
  // window exists, hidden, until then; as the main window's own dialog, the
  // window manager keeps it above the main window and gives the activation
  // back to it when it closes.
  veltara::gui::TForm1 Form1;
  veltara::gui::TForm2 Form2(&Form1);
  Form1.setAboutWindow(&Form2);
  Form1.show();
  application.exec();
  return 0;
}
