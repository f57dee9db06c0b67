// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: the program's start-up settings and its default
// error display.
//
// Every failure that a button handler lets through ends here: the handler is
// abandoned where it failed (what it changed stays changed), a modal box shows
// the message, and the program goes on. Handlers reach it through
// HandleException; anything thrown while Qt delivers an event is caught in
// notify() before it could unwind through Qt.

#include <QApplication>
#include <QIcon>
#include <QString>
#include <exception>

namespace veltara::gui {

// The program's title for error boxes and the task bar, from its executable:
// the file name without its folder, cut before its first full stop, lower case
// after its first character ("/opt/Veltara.Tool.bin" → "Veltara").
QString ApplicationTitle(const QString& executablePath);

// What an error box shows for `message`: a full stop is added when the last
// character lies above '.' (a letter, a digit, ':' or '?'); a message ending in
// '.', '!', ')', a space or another character below '.' stays as it is.
QString ErrorBoxText(const QString& message);

// The application icon in every size the desktop asks for.
QIcon MainIcon();

class Application : public QApplication {
  Q_OBJECT

 public:
  // Starts Qt, then puts the FPU into the calculation's mode and reads the
  // decimal separator from the user's locale, before any window exists, and
  // speaks Bulgarian (language.h): Qt's Bulgarian translation for Qt's own
  // texts.
  Application(int& argc, char** argv);

  // The title derived from this executable's file name.
  static QString Title();

  // The default error display for the exception `error`: releases a mouse
  // capture, shows nothing for EAbort, else a modal stop box with one OK
  // button, titled Title(). Returns when the box is closed.
  static void HandleException(std::exception_ptr error);

  bool notify(QObject* receiver, QEvent* event) override;

 protected:
  // A locale change re-reads the decimal separator.
  bool event(QEvent* event) override;
};

}  // namespace veltara::gui
