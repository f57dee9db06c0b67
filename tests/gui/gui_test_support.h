#pragma once
// Helpers shared by the window tests: finding controls by the names the window
// definitions give them, and watching for modal boxes.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace veltara::gui::testing {

// The control `name` below `window`; null when the definition has none.
template <typename T = QWidget>
T* Control(QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// What an error box showed.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

// Watches, while it lives, for modal boxes: it records each message box and
// presses its OK (or closes any other modal window). A test says how many
// boxes it expects; any other is a failure the test's cleanup reports. A
// window the test opens modally on purpose (`expected`) is left alone.
class ModalBoxWatcher : public QObject {
 public:
  explicit ModalBoxWatcher(QWidget* expected = nullptr) : expected_(expected) {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxWatcher::poll);
    timer_.start(5);
  }

  const QList<SeenBox>& boxes() const { return boxes_; }
  void clear() { boxes_.clear(); }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == expected_) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}};
      for (QAbstractButton* button : box->buttons()) seen.buttons.append(button->text());
      boxes_.append(seen);
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        box->reject();
      }
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      boxes_.append({dialog->windowTitle(), QStringLiteral("<a modal window>"), QMessageBox::NoIcon, {}});
      dialog->reject();
    }
  }

  QWidget* expected_;
  QTimer timer_;
  QList<SeenBox> boxes_;
};

}  // namespace veltara::gui::testing
