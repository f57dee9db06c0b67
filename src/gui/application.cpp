// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/application.h"

#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QWidget>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/extended.h"
#include "qt_bridge/qt_text.h"
#include "gui/fonts.h"
#include "gui/language.h"
#include "gui/style.h"

namespace veltara::gui {
namespace {

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, Application::Title(), ErrorBoxText(message),
                  QMessageBox::Ok, QApplication::activeWindow());
  // A message quotes what the user typed: it is shown as text, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

QString ApplicationTitle(const QString& executablePath) {
  QString name = QFileInfo(executablePath).fileName();
  name.truncate(name.indexOf(QChar('.')) < 0 ? name.size() : name.indexOf(QChar('.')));
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString ErrorBoxText(const QString& message) {
  if (message.isEmpty()) return message;
  return message.back() > QChar('.') ? message + QChar('.') : message;
}

QIcon MainIcon() {
  // Raw RGBA pictures (scripts/gen_icon.py), each after its size in two
  // bytes: no image decoder, so none of Qt's decoder plug-ins is looked for
  // while the program starts. The resource is stored uncompressed, so the
  // pictures are read where they lie in the program, with no copy.
  const QResource resource(QStringLiteral(":/icons/veltara.icon"));
  QIcon icon;
  if (!resource.isValid()) return icon;
  const QByteArray data = resource.uncompressedData();
  qsizetype at = 0;
  while (at + 2 <= data.size()) {
    const int size = static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8;
    const qsizetype bytes = qsizetype(size) * size * 4;
    at += 2;
    if (size == 0 || at + bytes > data.size()) break;
    const QImage picture(reinterpret_cast<const uchar*>(data.constData() + at), size, size, size * 4,
                         QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(picture));  // converts, so the data need not outlive it
    at += bytes;
  }
  return icon;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Qt has loaded its libraries by now; none of them may change the FPU mode
  // after this, so the mode set here holds for every calculation.
  SetArithmeticMode();
  SetDecimalSeparator(UserDecimalSeparator());
  setStyle(new VeltaraStyle);
  RegisterFontSubstitutes();
  setWindowIcon(MainIcon());
  // Qt's own texts (the report area's editing menu, the save dialog, the
  // buttons of its boxes) in Bulgarian, as every window of ours speaks,
  // whatever the user's locale, until English is chosen (language.h).
  SetWindowLanguage(Language::kBulgarian);
}

QString Application::Title() { return ApplicationTitle(applicationFilePath()); }

void Application::HandleException(std::exception_ptr error) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    // The silent kind: the handler stopped on purpose.
  } catch (const Exception& failure) {
    ShowErrorBox(ToQt(failure.message()));
  } catch (const std::exception& failure) {
    ShowErrorBox(QString::fromLocal8Bit(failure.what()));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown error"));
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
    return false;
  }
}

bool Application::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) SetDecimalSeparator(UserDecimalSeparator());
  return QApplication::event(event);
}

}  // namespace veltara::gui
