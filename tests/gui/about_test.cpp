// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: its frame and controls as the definition lays them out,
// the picture under the labels, the address box, and how "Автор" shows it
// modally, the same window every time, where the user left it.

#include "gui/about.h"

#include <QClipboard>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "gui/Unit1.h"
#include "gui/jpeg_image.h"
#include "gui/picture_box.h"
#include "gui/report_area.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {

class AboutWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;
  TForm2* about_ = nullptr;  // the main window's, as at start-up
  std::unique_ptr<ModalBoxWatcher> watcher_;

  template <typename T = QWidget>
  T* control(QWidget& window, const char* name) {
    T* found = Control<T>(window, name);
    if (!found) qFatal("the window has no control %s of the expected kind", name);
    return found;
  }
  template <typename T = QWidget>
  T* aboutControl(const char* name) { return control<T>(*about_, name); }
  template <typename T = QWidget>
  T* mainControl(const char* name) { return control<T>(*form_, name); }
  QLineEdit* address() { return aboutControl<QLineEdit>("Edit1"); }

  // Presses "Автор" and runs `whileUp` inside the About window's input loop
  // once it is active; then closes it as its close box does. Returns when
  // the window has closed (the press returns then).
  void showAbout(const std::function<void()>& whileUp) {
    QTimer::singleShot(0, this, [this, whileUp] {
      // The platform may call the window active before Qt has moved the
      // focus into it; the test wants the second.
      if (QTest::qWaitFor([this] { return QApplication::activeWindow() == about_; })) {
        whileUp();
      } else {
        QTest::qFail("the About window did not become active", __FILE__, __LINE__);
      }
      if (about_->isVisible()) about_->windowHandle()->close();
    });
    QTest::mouseClick(mainControl<QPushButton>("Button4"), Qt::LeftButton);
  }

  // A click as the window system delivers it, so that Qt's modality applies
  // (a click sent to the widget itself would bypass it).
  void clickThroughWindow(QWidget* target) {
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QTest::mouseClick(target->window()->windowHandle(), Qt::LeftButton, {}, at);
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    about_ = new TForm2(form_.get());
    form_->setAboutWindow(about_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    watcher_ = std::make_unique<ModalBoxWatcher>(about_);
  }

  void cleanup() {
    const QList<SeenBox> unexpected = watcher_->boxes();
    watcher_.reset();
    form_.reset();  // takes the About window with it
    FailOnUnexpectedBoxes(unexpected);
  }

  void frame() {
    QVERIFY(!about_->isVisible());
    QCOMPARE(about_->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about_->size(), QSize(389, 514));
    QCOMPARE(about_->minimumSize(), QSize(389, 514));
    QCOMPARE(about_->maximumSize(), QSize(389, 514));
    const Qt::WindowFlags flags = about_->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QCOMPARE(about_->font().pixelSize(), 11);
    QCOMPARE(QFontInfo(about_->font()).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(about_->findChildren<QPushButton*>().isEmpty());
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");  // a label's width is its text's
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontHeight");
    auto row = [](const char* name, const char* kind, QRect geometry, const QString& text, int fontHeight) {
      QTest::newRow(name) << name << kind << geometry << text << fontHeight;
    };
    // Listed from the bottom of the stacking order up.
    row("Image1", "veltara::gui::PictureBox", {-8, 0, 400, 513}, "", 11);
    row("Label1", "QLabel", {16, 472, 0, 13}, "Екип Велтара, 2026", 11);
    row("Label2", "QLabel", {8, 8, 0, 16}, "Велтара", 13);
    row("Label3", "QLabel", {184, 472, 0, 13}, "Ekip Veltara, 2026", 11);
    row("Label4", "QLabel", {8, 32, 0, 13}, "(Veltara)", 11);
    row("Edit1", "QLineEdit", {16, 488, 177, 21}, "veltara@example.org", 11);
  }
  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, fontHeight);
    QWidget* w = aboutControl(qPrintable(name));
    QVERIFY(w->inherits(qPrintable(kind)));
    QCOMPARE(w->parentWidget(), about_);
    QCOMPARE(w->font().pixelSize(), fontHeight);

    if (auto* label = qobject_cast<QLabel*>(w)) {
      QCOMPARE(label->text(), text);
      QCOMPARE(label->pos(), geometry.topLeft());
      QCOMPARE(label->height(), geometry.height());
      // Fitted to its text: the whole of it, on one line, and no more.
      const int advance = label->fontMetrics().horizontalAdvance(text);
      QVERIFY2(label->width() >= advance && label->width() <= advance + 2,
               qPrintable(QString("width %1 for a text of %2").arg(label->width()).arg(advance)));
      QVERIFY(label->autoFillBackground());
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      QCOMPARE(label->font().bold(), name == "Label2");
      return;
    }
    QCOMPARE(w->geometry(), geometry);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      QCOMPARE(edit->text(), text);
      QVERIFY(edit->isReadOnly());
      QVERIFY(!edit->hasFrame());
      QVERIFY(edit->focusPolicy() & Qt::TabFocus);
    } else {
      QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }
  }

  void stackingOrderIsTheDefinitionsFromPictureUpToAddress() {
    QStringList order;
    for (QObject* child : about_->children()) {
      if (child->isWidgetType()) order.append(child->objectName());
    }
    QCOMPARE(order, (QStringList{"Image1", "Label1", "Label2", "Label3", "Label4", "Edit1"}));
  }

  void labelsAreWhiteTextInBlackBoxes() {
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
      const QImage box = aboutControl(name)->grab().toImage();
      int darkest = 255, brightest = 0, black = 0;
      bool allGrey = true;
      for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
          const QColor c = box.pixelColor(x, y);
          // The dark blue of the picture would show through a transparent box.
          allGrey = allGrey && qAbs(c.red() - c.blue()) <= 2 && qAbs(c.green() - c.blue()) <= 2;
          darkest = qMin(darkest, c.value());
          brightest = qMax(brightest, c.value());
          black += c.value() == 0;
        }
      }
      QVERIFY2(allGrey, name);
      QCOMPARE(darkest, 0);
      QVERIFY2(brightest >= 230, name);
      QVERIFY2(black * 2 > box.width() * box.height(), name);  // a box, not a black outline
    }
    // The address box: white on black as well.
    const QImage box = address()->grab().toImage();
    QCOMPARE(box.pixelColor(box.width() - 2, box.height() / 2), QColor(Qt::black));
    QCOMPARE(address()->palette().color(QPalette::Text), QColor(Qt::white));
  }

  void pictureIsUnscaledAndShiftedLeft() {
    QFile file(QStringLiteral(":/about/about.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QImage picture = DecodeJpegImage(file.readAll(), picture::ColourMode::kTrueColour);
    QCOMPARE(picture.size(), QSize(400, 513));
    const QImage window = about_->grab().toImage();
    QCOMPARE(window.size(), QSize(389, 514));

    auto same = [&](int x, int y) { return window.pixel(x, y) == picture.pixel(x + 8, y); };
    // A row across the window between the labels, and the first and last
    // columns: picture columns 8 and 396, the 8 before hidden.
    for (int x = 0; x < 389; ++x) QVERIFY2(same(x, 250), qPrintable(QString("at %1,250").arg(x)));
    for (int y = 50; y < 470; ++y) {
      QVERIFY2(same(0, y), qPrintable(QString("at 0,%1").arg(y)));
      QVERIFY2(same(388, y), qPrintable(QString("at 388,%1").arg(y)));
    }
    // Below the picture, the last row shows the window's own background.
    const QColor background = about_->palette().color(QPalette::Window);
    for (int x = 0; x < 389; x += 16) QCOMPARE(window.pixelColor(x, 513), background);
  }

  void authorShowsTheWindowModallyAndTheMainWindowTakesNoInput() {
    const QString faculty = mainControl<QLineEdit>("Edit1")->text();
    const QStringList report = ReportLines(*mainControl<QTextEdit>("RichEdit1"));
    bool ran = false;
    showAbout([&] {
      ran = true;
      QCOMPARE(QApplication::activeModalWidget(), about_);
      QCOMPARE(about_->frameGeometry().topLeft(), QPoint(310, 66));
      QVERIFY(about_->isModal());
      // A click on "Началните стойности" and a key in the faculty number do
      // nothing while the About window is up.
      clickThroughWindow(mainControl("Button1"));
      QTest::keyClick(form_->windowHandle(), Qt::Key_7);
      QCOMPARE(mainControl<QLineEdit>("Edit2")->text(), QStringLiteral("0"));
      QCOMPARE(mainControl<QLineEdit>("Edit1")->text(), faculty);
      // Escape, which closes Qt's dialogs, is no key of this window.
      QTest::keyClick(about_->windowHandle(), Qt::Key_Escape);
      QVERIFY(about_->isVisible());
    });
    QVERIFY(ran);
    QVERIFY(!about_->isVisible());
    QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form_.get(); }));
    QCOMPARE(mainControl<QLineEdit>("Edit1")->text(), faculty);
    QCOMPARE(mainControl<QLineEdit>("Edit2")->text(), QStringLiteral("0"));
    QCOMPARE(ReportLines(*mainControl<QTextEdit>("RichEdit1")), report);
    QCOMPARE(QApplication::focusWidget(), mainControl("Button4"));  // the button pressed
    // The same click reaches the main window now that it is alone, so the
    // checks above saw modality at work and not a click that went nowhere.
    clickThroughWindow(mainControl("Button1"));
    QVERIFY(mainControl<QLineEdit>("Edit2")->text() != QStringLiteral("0"));
  }

  void sameWindowEveryTimeWhereTheUserLeftIt() {
    showAbout([&] {
      QCOMPARE(QApplication::focusWidget(), address());
      QCOMPARE(address()->selectedText(), address()->text());
      address()->deselect();
      about_->move(420, 120);
    });
    QVERIFY(!QTest::currentTestFailed());
    showAbout([&] {
      QCOMPARE(QApplication::activeModalWidget(), about_);
      QCOMPARE(about_->frameGeometry().topLeft(), QPoint(420, 120));
      // The whole address is selected again at this showing.
      QCOMPARE(QApplication::focusWidget(), address());
      QCOMPARE(address()->selectedText(), address()->text());
    });
    QCOMPARE(form_->findChildren<TForm2*>().size(), 1);
  }

  void madeByTheFirstPressAndKeptAfterwards() {
    // The main window as the program starts it, given no About window: none
    // exists until "Автор" is pressed, and every press shows that same one,
    // the main window's own dialog.
    watcher_.reset();
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QVERIFY(form_->findChildren<TForm2*>().isEmpty());
    QList<QDialog*> shown;
    watcher_ = std::make_unique<ModalBoxWatcher>();
    watcher_->setDialogHandler([&shown](QDialog* dialog) {
      shown.append(dialog);
      dialog->windowHandle()->close();
    });
    for (int press = 0; press < 2; ++press) QTest::mouseClick(mainControl<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(shown.size(), 2);
    QVERIFY(qobject_cast<TForm2*>(shown[0]));
    QCOMPARE(shown[1], shown[0]);
    QCOMPARE(shown[0]->parentWidget(), form_.get());
    QCOMPARE(form_->findChildren<TForm2*>().size(), 1);
  }

  // The credits name the program's licence, on a pointer's rest and to a
  // screen reader, in both scripts.
  void creditsNameTheLicence() {
    for (const char* name : {"Label1", "Label3"}) {
      QWidget* credit = aboutControl(name);
      for (const QString& text : {credit->toolTip(), credit->accessibleDescription()}) {
        QVERIFY2(text.contains(QStringLiteral("GNU General Public License")), name);
        QVERIFY2(text.contains(QStringLiteral("GPL-3.0-or-later")), name);
        QVERIFY2(text.contains(QStringLiteral("версия 3 или по-късна")), name);
        QVERIFY2(text.contains(QStringLiteral("versiq 3 ili po-kysna")), name);
      }
    }
  }

  void addressCanBeCopiedButNotChanged() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    showAbout([&] {
      QLineEdit* edit = address();
      const QString text = edit->text();
      clipboard->setText(QStringLiteral("pasted"));
      QTest::keyClicks(edit, "abc");
      for (const auto& [key, modifiers] : {std::pair{Qt::Key_Backspace, Qt::NoModifier},
                                           {Qt::Key_Delete, Qt::NoModifier},
                                           {Qt::Key_V, Qt::ControlModifier},
                                           {Qt::Key_X, Qt::ControlModifier},
                                           {Qt::Key_Z, Qt::ControlModifier}}) {
        edit->selectAll();
        QTest::keyClick(edit, key, modifiers);
        QCOMPARE(edit->text(), text);
      }
      QCOMPARE(clipboard->text(), QStringLiteral("pasted"));  // cutting copies nothing either
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(clipboard->text(), text);
      QVERIFY(about_->isVisible());  // no key closes it
    });
  }
};

static RegisterTestClass<AboutWindowTest> registration("AboutWindowTest");

}  // namespace veltara::gui::testing

#include "about_test.moc"
