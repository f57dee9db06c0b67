#include "gui/application.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QMessageBox>
#include <QWidget>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/extended.h"
#include "gui/fonts.h"
#include "gui/qt_text.h"
#include "gui/style.h"

namespace veltara::gui {
namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 72, 96, 128};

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
  QIcon icon;
  for (int size : kIconSizes) {
    QImage image;
    image.load(QString(":/icons/veltara-%1.png").arg(size), "PNG");
    icon.addPixmap(QPixmap::fromImage(image));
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
