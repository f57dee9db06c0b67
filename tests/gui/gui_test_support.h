// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the window tests: finding controls by the names the window
// definitions give them, and watching for modal boxes.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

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

  // Hands modal windows other than message boxes (a file dialog, say) to
  // `handler` instead of closing them; the handler must close them itself.
  void setDialogHandler(std::function<void(QDialog*)> handler) { dialogHandler_ = std::move(handler); }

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
    } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialogHandler_) {
      if (dialog == handled_) return;  // handed over already, not closed yet
      handled_ = dialog;
      connect(dialog, &QDialog::finished, this, [this] { handled_ = nullptr; });
      dialogHandler_(dialog);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      boxes_.append({dialog->windowTitle(), QStringLiteral("<a modal window>"), QMessageBox::NoIcon, {}});
      dialog->reject();
    }
  }

  QWidget* expected_;
  QTimer timer_;
  QList<SeenBox> boxes_;
  std::function<void(QDialog*)> dialogHandler_;
  QDialog* handled_ = nullptr;
};

// Fails the running test on boxes it did not take, naming each.
inline void FailOnUnexpectedBoxes(const QList<SeenBox>& boxes) {
  for (const SeenBox& box : boxes) qWarning("unexpected box: %s", qPrintable(box.text));
  QVERIFY2(boxes.isEmpty(), "a modal box appeared that the test did not expect");
}

}  // namespace veltara::gui::testing

// Forward declarations are not enough for the window fixture below.
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "gui/Unit1.h"

namespace veltara::gui::testing {

// A main window shown for one test, with a box watcher; the test class calls
// openWindow() from init() and closeWindow() from cleanup(), which fails the
// test on any box the test did not take.
class MainWindowFixture {
 public:
  void openWindow() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    watcher_ = std::make_unique<ModalBoxWatcher>();
  }

  void closeWindow() {
    const QList<SeenBox> unexpected = takeBoxes();
    watcher_.reset();
    form_.reset();
    FailOnUnexpectedBoxes(unexpected);
  }

  TForm1& form() { return *form_; }
  ModalBoxWatcher& watcher() { return *watcher_; }

  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = Control<T>(*form_, name);
    if (!found) qFatal("the window has no control %s of the expected kind", name);
    return found;
  }
  QTextEdit* reportArea() { return control<QTextEdit>("RichEdit1"); }
  // Clicks at once, without handling other events first (the keyboard and
  // mouse paths to a click have tests of their own).
  void click(const char* button) { control<QPushButton>(button)->click(); }

  QList<SeenBox> takeBoxes() {
    QList<SeenBox> boxes = watcher_->boxes();
    watcher_->clear();
    return boxes;
  }
  // The text of the only box shown since the last take, or "(N boxes)".
  QString takeOnlyBoxText() {
    const QList<SeenBox> boxes = takeBoxes();
    return boxes.size() == 1 ? boxes.front().text : QStringLiteral("(%1 boxes)").arg(boxes.size());
  }

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<ModalBoxWatcher> watcher_;
};

}  // namespace veltara::gui::testing

#include <QFileDialog>
#include <QLineEdit>

namespace veltara::gui::testing {

// How the test answers the next save dialog, and what the dialog showed.
struct SaveDialogAnswer {
  QString folder;  // the folder to go to first; empty: stay
  QString typed;   // the name typed into the file name box
  bool confirm = true;
  // Filled in when the dialog is up:
  bool shown = false;
  QString title;
  QStringList filters;
  QString offered;  // the path the dialog offered before anything was typed
  bool asksBeforeReplacing = true;
};

// Hands the next file dialog to `answer`: it is read, given the name and
// confirmed, or cancelled.
inline void AnswerSaveDialog(ModalBoxWatcher& watcher, SaveDialogAnswer& answer) {
  watcher.setDialogHandler([&answer](QDialog* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) return dialog->reject();
    answer.shown = true;
    answer.title = files->windowTitle();
    answer.filters = files->nameFilters();
    answer.asksBeforeReplacing = !files->testOption(QFileDialog::DontConfirmOverwrite);
    const QStringList selected = files->selectedFiles();
    auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    answer.offered = nameBox && !nameBox->text().isEmpty() && !selected.isEmpty() ? selected.first() : QString();
    if (!answer.confirm) return files->reject();
    if (!answer.folder.isEmpty()) files->setDirectory(answer.folder);
    if (nameBox) {
      // Typed, as a user does, into the focused box: the dialog then drops
      // the offered file's selection in its list.
      // The offscreen platform does not always hand the activation to a
      // new modal window; a desktop does.
      QApplication::setActiveWindow(files);
      nameBox->setFocus();
      if (!nameBox->hasFocus()) qWarning("the file name box did not take the focus");
      nameBox->setText(answer.typed);
    }
    static_cast<QDialog*>(files)->accept();  // as the Save button does
  });
}

}  // namespace veltara::gui::testing

#include <QContextMenuEvent>
#include <QMenu>

namespace veltara::gui::testing {

// Opens the report area's context menu as a right click does, notes its
// items and chooses `item` (or closes it when `item` is empty).
inline QStringList ChooseFromContextMenu(QTextEdit& area, const QString& item) {
  QStringList items;
  QTimer::singleShot(0, [&items, item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
      if (!item.isEmpty() && action->text() == item) chosen = action;
    }
    if (chosen) {
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      menu->close();
    }
  });
  const QPoint at(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, area.viewport()->mapToGlobal(at));
  QApplication::sendEvent(area.viewport(), &event);
  return items;
}

}  // namespace veltara::gui::testing

#include <QTextBlock>
#include <QTextCursor>

#include "gui/diagram_window.h"

namespace veltara::gui::testing {

// The diagram of the last report, put into the report area at the end of
// line `line` as the diagram window's "Вмъкни в отчета" does.
inline void InsertDiagramAfterLine(MainWindowFixture& window, int line) {
  QTextEdit& area = *window.reportArea();
  QTextCursor cursor(area.document()->findBlockByNumber(line));
  cursor.movePosition(QTextCursor::EndOfBlock);
  area.setTextCursor(cursor);
  window.form().ShowDiagramWindow();
  auto* diagram = window.form().findChild<DiagramWindow*>();
  QVERIFY(diagram);
  diagram->InsertClick();
  diagram->close();
}

}  // namespace veltara::gui::testing
