// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline for the start-up benchmark: Qt's own first tutorial program,
// "Hello world!" on a push button, in a window of the main window's size. It
// is the least a Qt Widgets program that shows any text pays (the platform
// plugin, the style, the font database); whatever Veltara costs above it is
// its own.

#include <QApplication>
#include <QPushButton>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QPushButton hello("Hello world!");
  hello.resize(641, 345);
  hello.show();
  return application.exec();
}
