// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/first_start_window.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>

#include "gui/Unit1.h"
#include "gui/language.h"
#include "gui/settings.h"
#include "gui/window_keys.h"
#include "gui/window_placement.h"
#include "ui_first_start_window.h"

namespace veltara::gui {
namespace {

// Opens the first start's window once the watched main window is first
// exposed, then goes.
class OpenWhenExposed : public QObject {
 public:
  explicit OpenWhenExposed(TForm1& mainWindow) : QObject(&mainWindow), main_(mainWindow) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // After the exposure has been handled, so that the frame is known.
      QTimer::singleShot(0, this, [this] {
        OpenFirstStartWindow(main_);
        deleteLater();
      });
    }
    return false;
  }

 private:
  TForm1& main_;
};

}  // namespace

FirstStartWindow::FirstStartWindow(TForm1& mainWindow)
    : QWidget(&mainWindow, Qt::Window), ui_(std::make_unique<Ui::FirstStartWindow>()) {
  ui_->setupUi(this);
  designedWidth_ = width();
  // Shown while the main window opens: the activation, and with it the
  // focus in the faculty-number box, stays with the main window.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Of a fixed size: a title bar with the close box alone.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  const QList<QAction*>& actions = mainWindow.windowActions();
  const std::array buttons = this->buttons();
  static_assert(buttons.size() == std::size(kWindowKeys), "a button in first_start_window.ui for every window key");
  for (std::size_t i = 0; i < buttons.size() && i < std::size_t(actions.size()); ++i) {
    connect(buttons[i], &QPushButton::clicked, actions[i], &QAction::trigger);
  }
  retranslate();
  GiveWindowKeys(*this, actions);

  ui_->DontShowAgain->setChecked(!Settings().showFirstStartWindow());
  connect(ui_->DontShowAgain, &QCheckBox::toggled, this,
          [](bool dontShow) { Settings().setShowFirstStartWindow(!dontShow); });
  connect(ui_->CloseButton, &QPushButton::clicked, this, &QWidget::close);
  fitSize();
  PlaceBesideOnFirstShow(*this, mainWindow);
}

FirstStartWindow::~FirstStartWindow() = default;

std::array<QPushButton*, 4> FirstStartWindow::buttons() const {
  return {ui_->DiagramButton, ui_->SelfCheckButton, ui_->SpaceButton, ui_->HelpButton};
}

void FirstStartWindow::retranslate() {
  const Language language = WindowLanguage();
  const std::array buttons = this->buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const QString key = QKeySequence(kWindowKeys[i].key).toString(QKeySequence::NativeText);
    const Words title = WordsOf(kWindowKeys[i].title);
    if (language == Language::kEnglish) {
      buttons[i]->setText(QStringLiteral("%1 — %2").arg(QString::fromStdString(title.english), key));
    } else {
      // Two lines, the transliteration below, so that the window stays narrow
      // enough to stand beside the main window on a laptop's screen.
      buttons[i]->setText(QStringLiteral("%1 — %2\n(%3)")
                              .arg(QString::fromStdString(title.bulgarian), key, QString::fromStdString(title.latin)));
    }
    buttons[i]->setAccessibleName(QStringLiteral("%1, %2").arg(WindowTitle(kWindowKeys[i]), key));
  }
}

void FirstStartWindow::fitSize() {
  // As wide as designed or as the longest caption needs, as tall as the
  // wrapped text then needs.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const int width = std::max(designedWidth_, minimumSizeHint().width());
  setFixedSize(width, std::max(heightForWidth(width), sizeHint().height()));
}

void FirstStartWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && ui_) {
    RetranslateKeepingInput(*this, [this] { ui_->retranslateUi(this); });
    retranslate();
    fitSize();
  }
  QWidget::changeEvent(event);
}

void OpenFirstStartWindow(TForm1& mainWindow) {
  // It stands beside the main window's frame, which the window manager
  // draws only once the main window is on the screen; and nothing of it,
  // not even the settings' file, delays the main window's first frame.
  QWindow* main = mainWindow.windowHandle();
  if (main && !main->isExposed()) {
    main->installEventFilter(new OpenWhenExposed(mainWindow));
    return;
  }
  if (!Settings().showFirstStartWindow()) return;
  (new FirstStartWindow(mainWindow))->show();
}

}  // namespace veltara::gui
